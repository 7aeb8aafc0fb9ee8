// FrameShots: pictures of a run. The frame drawn at the end of the run goes to one file, a
// series can be written every so many seconds of game time, and a picture can wait for a named
// node to be shown; headless, a screenshot the game asks for (sharing) is drawn off screen too,
// whether or not pictures were asked for. In a window the window's own renderer draws them;
// headless, an off-screen surface of the window's size does, made before the game starts so
// images and texts are measured as in a window.
#pragma once

#include "app/vorpel/VorpelOptions.h"
#include "engine/base/Geometry.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"

#include <memory>
#include <string>
#include <vector>

class FrameShots {
public:
    FrameShots(const VorpelOptions& options, const engine::Size& designSize);
    ~FrameShots();
    FrameShots(const FrameShots&) = delete;
    FrameShots& operator=(const FrameShots&) = delete;

    // Headless: makes the off-screen surface, which also answers the game's own screenshots.
    // Call before the game starts.
    void prepareOffScreen();
    // A window was opened: its renderer draws the pictures from now on.
    void useWindow(engine::SdlContext& context, engine::SdlRenderer& renderer);
    // After each frame: writes the series' next picture once its time has come, and each node's
    // picture once its node has been shown long enough.
    void afterFrame(double simulatedSeconds);
    // At the end of the run: writes the last frame to the shot file and names each node's
    // picture that was never written.
    void finish();

    // Headless: draws a frame off screen when the game waits for a screenshot.
    void answerCaptures();
    // Draws the running scene and writes it as PNG; false, with a log line, when it cannot.
    bool write(const std::string& path);

private:
    struct PendingNodeShot {
        VorpelOptions::NodeShot shot;
        // Since when the node has been shown without a break; negative while it is not.
        double shownSince = -1.0;
        bool written = false;
    };

    void writeNodeShots(double simulatedSeconds);

    std::string shotFile_;
    double everySeconds_ = 0.0;
    std::string shotDir_;
    double nextShotSeconds_ = 0.0;
    int shotsWritten_ = 0;
    std::vector<PendingNodeShot> nodeShots_;
    engine::Size designSize_;
    std::unique_ptr<engine::SdlContext> offScreenContext_;
    std::unique_ptr<engine::SdlRenderer> offScreenRenderer_;
    engine::SdlContext* context_ = nullptr;
    engine::SdlRenderer* renderer_ = nullptr;
};
