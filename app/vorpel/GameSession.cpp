// GameSession: the engine's singletons (director, files, clock, audio, host) are set up once per
// run and the application object once per start, so a restart asked for by the game builds a
// fresh application on a reset director in the same process, with the same window and host.
// The clock is simulated in both modes: a window moves it by the real time of each frame, a
// headless run by a fixed frame time, and the away-time key can jump it ahead. A headless run's
// clock runs ahead of the wall clock, since its frames come as fast as they can; the save keeps
// the time the run's clock reached, since a played time never moves back.
#include "app/vorpel/GameSession.h"

#include "BuildSettings.h"
#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/GameData.h"
#include "Classes/Scene/LogoScene.h"
#include "Classes/Scene/MainScreenBoot.h"
#include "app/vorpel/autoplay/HistoryScreenPlayer.h"
#include "app/vorpel/autoplay/MainScreenPlayer.h"
#include "app/vorpel/autoplay/MainTripPlayer.h"
#include "app/vorpel/autoplay/SettingScreenPlayer.h"
#include "app/vorpel/autoplay/SharePlayer.h"
#include "app/vorpel/autoplay/ShopScreenPlayer.h"
#include "app/vorpel/autoplay/TutorialScreenPlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/SdlAudioEngine.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

// How long a headless run waiting for the master server waits for the worker's result each time
// before it steps a frame again.
constexpr std::chrono::milliseconds kRequestWait(50);
constexpr const char* kBackgroundTitle = " (in the background: F returns, H adds an hour)";

std::string localTimeText(std::int64_t secondsSinceEpoch) {
    const std::tm local = engine::Clock::localTime(secondsSinceEpoch);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

bool isUsableDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error) && ::access(path.c_str(), W_OK) == 0;
}

} // namespace

std::atomic<bool> GameSession::stopRequested_{false};

GameSession::GameSession(VorpelOptions options, bool wantsWindow)
    : options_(std::move(options)), wantsWindow_(wantsWindow),
      director_(*engine::Director::getInstance()) {
    stopRequested_ = false;
    if (!applyOptions()) {
        return;
    }
    host_ = std::make_unique<DesktopHost>();
    host_->overlay().setAutoAnswer(options_.answerDialogs);
    host_->videoAds().setMode(options_.videoAds);
    host_->setRestartHandler([this] { restartAsked_ = true; });
    Host::setCurrent(host_.get());
    prepareDirector();
    MainScreenBoot::registerScreens(options_.skipTutorial);
    shots_ = std::make_unique<FrameShots>(options_, options_.screen);
    if (!wantsWindow_) {
        shots_->prepareOffScreen();
    }
    if (options_.autoplay) {
        autoplay_ = std::make_unique<Autoplay>();
        // Asked in this order: a share under way first, then a trip off the main screen.
        autoplay_->addPlayer(std::make_unique<SharePlayer>());
        autoplay_->addPlayer(std::make_unique<TutorialScreenPlayer>());
        autoplay_->addPlayer(std::make_unique<MainTripPlayer>(*autoplay_));
        autoplay_->addPlayer(std::make_unique<MainScreenPlayer>());
        autoplay_->addPlayer(std::make_unique<ShopScreenPlayer>());
        autoplay_->addPlayer(std::make_unique<HistoryScreenPlayer>());
        autoplay_->addPlayer(std::make_unique<SettingScreenPlayer>());
    }
}

GameSession::~GameSession() {
    director_.setRenderer(nullptr);
    director_.reset();
    application_.reset();
    if (host_ && Host::current() == host_.get()) {
        Host::setCurrent(nullptr);
    }
    host_.reset();
    if (context_) {
        engine::AudioEngine::setInstance(nullptr);
    }
    windowLoop_.reset();
    renderer_.reset();
    context_.reset();
    engine::Clock::useSystemTime();
}

int GameSession::run() {
    if (!isReady()) {
        return setupStatus_;
    }
    startApplication();
    if (hasWindow()) {
        runWindow();
    } else {
        runHeadless();
        if (options_.awayHours > 0.0 && !stopRequested_) {
            returnAfterAway(options_.awayHours);
        }
    }
    shots_->finish();
    if (autoplay_) {
        autoplay_->finish();
    }
    finish();
    return endOfRunStatus();
}

int GameSession::endOfRunStatus() const {
    if (application_ && !application_->getSaveProblem().empty()) {
        return application_->isSaveInUse() ? kExitInUse : kExitSaveUnusable;
    }
    switch (const LogoScene::Outcome outcome = LogoScene::getLastOutcome()) {
    case LogoScene::Outcome::kStarted:
    case LogoScene::Outcome::kHandedOver:
    case LogoScene::Outcome::kNoMainScreen:
        return kExitGameStarted;
    case LogoScene::Outcome::kLoading:
        engine::logProblem("vorpel: the run ended before the boot had started the game");
        return kExitNoGame;
    default:
        engine::logProblem("vorpel: the boot ended without a game (%s)",
                           LogoScene::outcomeName(outcome));
        return kExitNoGame;
    }
}

void GameSession::requestStop() {
    stopRequested_ = true;
}

void GameSession::startApplication() {
    application_ = std::make_unique<AppLifecycle>();
    if (wantsWindow_) {
        application_->setViewFactory(
            [this](const std::string& title) { return openWindow(title); });
    }
    application_->onStart();
    if (wantsWindow_ && !hasWindow()) {
        engine::logNotice("vorpel: no window could be opened; running headless");
        wantsWindow_ = false;
        shots_->prepareOffScreen();
    }
}

void GameSession::stepHeadless() {
    restartIfAsked();
    if (director_.hasEnded()) {
        return;
    }
    if (inBackground_) {
        engine::Clock::advance(kHeadlessFrameSeconds);
        host_->deliverDueNotifications();
        return;
    }
    // The master documents arrive on a worker thread in real time; the game's clock waits for
    // them, so a headless run plays the same whatever the network's speed.
    if (isWaitingForMaster()) {
        director_.mainLoop(0.0f);
        engine::MainThreadQueue::getInstance().waitForTask(kRequestWait);
        return;
    }
    engine::Clock::advance(kHeadlessFrameSeconds);
    simulatedSeconds_ += kHeadlessFrameSeconds;
    if (autoplay_) {
        autoplay_->beforeFrame(kHeadlessFrameSeconds);
    }
    director_.mainLoop(kHeadlessFrameSeconds);
    shots_->afterFrame(simulatedSeconds_);
}

void GameSession::enterBackground() {
    if (inBackground_ || !application_) {
        return;
    }
    engine::log("vorpel: the game goes to the background");
    inBackground_ = true;
    application_->onEnterBackground();
    if (restartAsked_) {
        // The fresh application comes up in the foreground, as a relaunched one does.
        return;
    }
    host_->showScheduledNotifications();
    showWindowState();
}

void GameSession::enterForeground() {
    if (!inBackground_) {
        return;
    }
    host_->deliverDueNotifications();
    engine::log("vorpel: the game comes back to the foreground at %s",
                localTimeText(engine::Clock::now()).c_str());
    inBackground_ = false;
    application_->onEnterForeground();
    showWindowState();
}

void GameSession::advanceClockWhileAway(double seconds) {
    if (!inBackground_) {
        engine::log("vorpel: the clock jumps only while the game is in the background (B)");
        return;
    }
    engine::Clock::advance(seconds);
    engine::log("vorpel: the clock moves on to %s", localTimeText(engine::Clock::now()).c_str());
    host_->deliverDueNotifications();
}

void GameSession::returnAfterAway(double hours) {
    engine::log("vorpel: the player closes the game and stays away %.1f hours", hours);
    enterBackground();
    advanceClockWhileAway(hours * 3600.0);
    // The phone closed the game meanwhile: the return is a new run of the application.
    restartAsked_ = true;
    options_.seconds = simulatedSeconds_ + kReturnSeconds;
    runHeadless();
}

void GameSession::finish() {
    if (finished_ || !application_) {
        return;
    }
    finished_ = true;
    if (!inBackground_ && !restartAsked_ && !director_.hasEnded()) {
        engine::log("vorpel: the player leaves the game");
        inBackground_ = true;
        application_->onEnterBackground();
        host_->showScheduledNotifications();
    }
}

bool GameSession::applyOptions() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(options_.dataDir);
    if (!isUsableDirectory(files.getWritablePath())) {
        error_ = "the data directory " + options_.dataDir + " cannot be made or written";
        return false;
    }
    directoryLock_ = std::make_unique<DataDirectoryLock>(files.getWritablePath());
    if (!directoryLock_->isHeld()) {
        error_ = directoryLock_->getProblem();
        setupStatus_ = directoryLock_->isInUseElsewhere() ? kExitInUse : kExitNotSetUp;
        return false;
    }
    std::error_code noFolder;
    if (!std::filesystem::is_directory(build_settings::kAssetsDir, noFolder)) {
        error_ = std::string("the content folder ") + build_settings::kAssetsDir +
                 " (layouts, images, sounds, plist/info.plist) is missing";
        return false;
    }
    engine::UserDefault::getInstance().reload();
    files.setSearchPaths({build_settings::kAssetsDir});

    if (!options_.masterUrl.empty()) {
        ApiCenter::setBaseUrl(options_.masterUrl);
        const std::string& base = ApiCenter::getBaseUrl();
        if (base != options_.masterUrl && base != options_.masterUrl + "/") {
            error_ = "the master URL " + options_.masterUrl + " is not usable (no scheme)";
            return false;
        }
    }
    engine::Clock::setNow(engine::Clock::nowPrecise());
    engine::logNotice("vorpel: the save is %svorpel.db; the master documents come from %s",
                      files.getWritablePath().c_str(), ApiCenter::getBaseUrl().c_str());
    return true;
}

void GameSession::prepareDirector() {
    director_.reset();
    director_.setWinSize(options_.screen);
    director_.setRenderer(renderer_.get());
    host_->attachOverlay(director_);
}

bool GameSession::openWindow(const std::string& title) {
    windowTitle_ = title;
    if (context_) {
        showWindowState();
        return true;
    }
    int pixelWidth = 0;
    int pixelHeight = 0;
    engine::SdlContext::defaultWindowPixels(options_.screen, pixelWidth, pixelHeight);
    context_ = engine::SdlContext::createWindow(title, options_.screen, pixelWidth, pixelHeight);
    if (!context_) {
        return false;
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
    director_.setRenderer(renderer_.get());
    shots_->useWindow(*context_, *renderer_);
    windowLoop_ = std::make_unique<engine::SdlWindowLoop>(*context_, director_);
    windowLoop_->setEventHook([this](const SDL_Event& event) { return handleWindowEvent(event); });
    SDL_StartTextInput();
    if (auto audio = engine::SdlAudioEngine::create()) {
        engine::AudioEngine::setInstance(std::move(audio));
    } else {
        engine::logNotice("vorpel: no sound device could be opened; the game plays silently");
    }
    engine::logNotice(
        "vorpel: keys: B to the background, F back to the foreground, H an hour later "
        "while away, V the next video-ad mode");
    return true;
}

void GameSession::restartIfAsked() {
    if (restartAsked_) {
        restartApplication();
    }
}

void GameSession::restartApplication() {
    restartAsked_ = false;
    engine::log("vorpel: restarting the application");
    director_.reset();
    application_.reset();
    // A relaunched game is a new process on a phone, whose model starts a new run; the desktop
    // keeps its one model, so the run's flag is cleared as a new process would have it.
    GameData::getInstance()->setIsAppAlive(false);
    prepareDirector();
    inBackground_ = false;
    ++restartCount_;
    startApplication();
    showWindowState();
}

bool GameSession::isTimeUp() const {
    return options_.seconds && simulatedSeconds_ >= *options_.seconds;
}

// Only a running frame loop delivers the responses, so a held loop waits for nothing.
bool GameSession::isWaitingForMaster() const {
    return director_.isAnimating() && ApiCenter::getInstance()->getRequestsInFlight() > 0;
}

void GameSession::runHeadless() {
    while (!stopRequested_) {
        if (director_.hasEnded() && !restartAsked_) {
            engine::log("vorpel: the game ended");
            return;
        }
        if (isTimeUp() && !isWaitingForMaster()) {
            return;
        }
        stepHeadless();
    }
}

void GameSession::runWindow() {
    windowLoop_->runFrames([this](float elapsedSeconds) {
        if (stopRequested_) {
            return false;
        }
        restartIfAsked();
        if (director_.hasEnded()) {
            engine::log("vorpel: the game ended");
            return false;
        }
        engine::Clock::advance(elapsedSeconds);
        if (inBackground_) {
            host_->deliverDueNotifications();
        } else {
            simulatedSeconds_ += elapsedSeconds;
            if (autoplay_) {
                autoplay_->beforeFrame(elapsedSeconds);
            }
            director_.mainLoop(elapsedSeconds);
            shots_->afterFrame(simulatedSeconds_);
        }
        return !isTimeUp();
    });
}

bool GameSession::handleWindowEvent(const SDL_Event& event) {
    if (host_->overlay().textField().isFocused() && handleTextFieldKey(event)) {
        return true;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    switch (event.key.keysym.sym) {
    case SDLK_b:
        enterBackground();
        return true;
    case SDLK_f:
        enterForeground();
        return true;
    case SDLK_h:
        advanceClockWhileAway(kAwayStepSeconds);
        return true;
    case SDLK_v: {
        DesktopVideoAds& videoAds = host_->videoAds();
        videoAds.setMode(videoAds.nextMode());
        engine::log("vorpel: video ads now: %s", DesktopVideoAds::nameOf(videoAds.getMode()));
        return true;
    }
    default:
        return false;
    }
}

// While the field has the keyboard, typing is for the field: no key is a shortcut, and only Ctrl
// (the pinch key) reaches the touch input.
bool GameSession::handleTextFieldKey(const SDL_Event& event) {
    TextFieldView& field = host_->overlay().textField();
    if (event.type == SDL_TEXTINPUT) {
        field.insertText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) {
        return false;
    }
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
        field.deleteBackward();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        field.insertText("\n");
        return true;
    case SDLK_ESCAPE:
        field.blur();
        return true;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return false;
    default:
        return true;
    }
}

void GameSession::showWindowState() const {
    if (context_ && context_->getWindow() != nullptr) {
        const std::string title = inBackground_ ? windowTitle_ + kBackgroundTitle : windowTitle_;
        SDL_SetWindowTitle(context_->getWindow(), title.c_str());
    }
}
