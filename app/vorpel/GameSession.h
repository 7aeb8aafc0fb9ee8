// GameSession: one run of the game executable. It sets up the engine (writable directory, content
// search path, clock, window size), the desktop host and its overlay, the audio, and the master
// server's base URL; then it makes the game's application object, starts it and runs frames, in
// a window at the real pace or headless as fast as possible, until the window closes, the time
// limit is reached or a stop is requested. It restarts the application when the game asks, and
// moves it to the background and back on request (the window's keys).
#pragma once

#include "Classes/Native/AppLifecycle.h"
#include "app/vorpel/DataDirectoryLock.h"
#include "app/vorpel/FrameShots.h"
#include "app/vorpel/VorpelOptions.h"
#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindowLoop.h"
#include "host/DesktopHost.h"

#include <SDL.h>
#include <atomic>
#include <memory>
#include <string>

class GameSession {
public:
    // A headless frame, in simulated seconds.
    static constexpr float kHeadlessFrameSeconds = 1.0f / 30.0f;
    // What the away-time key adds to the clock while the game is in the background.
    static constexpr double kAwayStepSeconds = 3600.0;
    // Exit statuses of run(), so scripts can tell how a run ended (2 is a bad command line).
    static constexpr int kExitGameStarted = 0;
    static constexpr int kExitNotSetUp = 1;
    static constexpr int kExitNoGame = 3;
    static constexpr int kExitSaveUnusable = 4;
    static constexpr int kExitInUse = 5;

    // Prepares the engine and the host; nothing is started yet. Check isReady() before run().
    explicit GameSession(VorpelOptions options, bool wantsWindow);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, with the reason in getError(), when the data directory or the master URL is unusable,
    // or another game holds the data directory.
    bool isReady() const { return error_.empty(); }
    const std::string& getError() const { return error_; }
    // The exit status of a session that is not ready: kExitInUse when another game holds the data
    // directory, else kExitNotSetUp.
    int getSetupStatus() const { return setupStatus_; }

    // Starts the application and runs frames until the run ends; the application goes to the
    // background once at the end, as a phone's does when the player leaves, so the game is saved
    // and its notifications scheduled. Returns the exit status: kExitGameStarted when the boot
    // started the game, whether or not a screen was there to hand over to; kExitNoGame when it
    // refused or had not finished; kExitSaveUnusable when the save could not be used, and
    // kExitInUse when another program held it locked.
    int run();
    // Asks the running loop to end after its current frame; safe from a signal handler.
    static void requestStop();

    // ---- the steps run() is made of, for tests and the window's keys
    void startApplication();
    // One headless frame: waits without simulated time while master requests are under way,
    // otherwise steps kHeadlessFrameSeconds; restarts the application first when it asked to.
    void stepHeadless();
    void enterBackground();
    void enterForeground();
    // Only while in the background: the clock jumps ahead and what comes due is shown.
    void advanceClockWhileAway(double seconds);
    // The player leaves, the game is closed for `hours`, and a new run of the application plays
    // on for kReturnSeconds.
    void returnAfterAway(double hours);
    static constexpr double kReturnSeconds = 20.0;
    // Leaves for the last time (the background step of the end of a run).
    void finish();

    bool isInBackground() const { return inBackground_; }
    bool hasWindow() const { return context_ != nullptr; }
    int getRestartCount() const { return restartCount_; }
    double getSimulatedSeconds() const { return simulatedSeconds_; }
    DesktopHost& getHost() { return *host_; }

private:
    bool applyOptions();
    void prepareDirector();
    bool openWindow(const std::string& title);
    void restartIfAsked();
    void restartApplication();
    bool isTimeUp() const;
    int endOfRunStatus() const;
    bool isWaitingForMaster() const;
    void runHeadless();
    void runWindow();
    bool handleWindowEvent(const SDL_Event& event);
    bool handleTextFieldKey(const SDL_Event& event);
    void showWindowState() const;

    VorpelOptions options_;
    bool wantsWindow_ = false;
    std::string error_;
    int setupStatus_ = kExitNotSetUp;
    // Held for the whole run, restarts included: one game per data directory.
    std::unique_ptr<DataDirectoryLock> directoryLock_;
    engine::Director& director_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlWindowLoop> windowLoop_;
    std::unique_ptr<AppLifecycle> application_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<FrameShots> shots_;
    std::string windowTitle_;
    double simulatedSeconds_ = 0.0;
    int restartCount_ = 0;
    bool restartAsked_ = false;
    bool inBackground_ = false;
    bool finished_ = false;

    static std::atomic<bool> stopRequested_;
};
