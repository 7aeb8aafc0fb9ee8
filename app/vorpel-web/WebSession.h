// WebSession: the game in a browser page. It sets up the engine (the packed assets, the save's
// IndexedDB-backed folder, the page's clock), the browser host and its overlay, the canvas and the
// audio, makes the game's application object and starts it; then the page's animation frames
// step it. Hiding the page sends the game to the background and showing it brings it back, or
// starts a new run of the application after a long absence, as a phone reclaims an app it kept
// in the background; a canvas of a new shape lays the screen out again.
#pragma once

#include "Classes/Native/AppLifecycle.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTouchInput.h"
#include "host/ScreenRelayout.h"
#include "host/web/BrowserHost.h"

#include <memory>
#include <string>

struct WebOptions {
    // The master documents' base URL (the page's folder unless ?master= gave another).
    std::string masterUrl;
    bool skipTutorial = false;
    bool verbose = false;
};

class WebSession {
public:
    // The folder the page mounts the IndexedDB-backed save in, and where the packs put the assets.
    static constexpr const char* kDataDir = "/data/";
    static constexpr const char* kAssetsDir = "/assets";
    // Away longer than this, the browser is taken to have closed the game: showing the page
    // starts a new run (with the comeback), as a phone relaunches an app it reclaimed.
    static constexpr double kRelaunchAfterSeconds = 15.0 * 60.0;
    // A frame longer than this (a stalled tab) counts as this long.
    static constexpr float kLongestFrameSeconds = 0.1f;

    explicit WebSession(WebOptions options);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    void start();
    // One animation frame: input, a pending restart or new layout, then the game's frame.
    void frame();
    void pageHidden();
    void pageShown();

private:
    void prepareDirector();
    bool openCanvas(const std::string& title);
    void startApplication();
    void restartApplication();
    void handleEvents();
    void resizeOutput(const engine::Size& screen);
    engine::Size canvasScreen() const;

    WebOptions options_;
    engine::Director& director_;
    std::unique_ptr<BrowserHost> host_;
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlTouchInput> input_;
    std::unique_ptr<ScreenRelayout> relayout_;
    std::unique_ptr<AppLifecycle> application_;
    double lastFrameMs_ = 0.0;
    double hiddenAt_ = 0.0;
    bool restartAsked_ = false;
    bool inBackground_ = false;
    bool firstFrameShown_ = false;
};
