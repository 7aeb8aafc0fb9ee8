// WebSession: the engine's singletons are set up once per page and the application object once
// per start, so a restart the game asks for (or a relaunch after a long absence) builds a fresh
// application on a reset director with the same canvas and host, as the desktop does. The clock
// is the page's own: away time is real time, and a page hidden for hours comes back hours later.
#include "app/vorpel-web/WebSession.h"

#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/GameData.h"
#include "Classes/Scene/MainScreenBoot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "host/ScreenShape.h"

#include <SDL.h>
#include <algorithm>
#include <emscripten.h>

namespace {

// The canvas's size on the page, in CSS pixels; each frame drawn, for the page's measures.
// clang-format off
EM_JS(double, canvasCssWidth, (), { return Module.canvas.getBoundingClientRect().width; });
EM_JS(double, canvasCssHeight, (), { return Module.canvas.getBoundingClientRect().height; });
EM_JS(void, reportFrameDrawn, (int first), { Module.page.frameDrawn(first !== 0); });
// clang-format on

} // namespace

WebSession::WebSession(WebOptions options)
    : options_(std::move(options)), director_(*engine::Director::getInstance()) {
    engine::setLogVerbosity(options_.verbose ? engine::LogVerbosity::kVerbose
                                             : engine::LogVerbosity::kBrief);
    engine::Clock::useSystemTime();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(kDataDir);
    files.setSearchPaths({kAssetsDir});
    // The page unpacks the screens' pictures while the loading screen shows (vorpelContentArrived).
    files.setContentComplete(false);
    engine::UserDefault::getInstance().reload();
    ApiCenter::setBaseUrl(options_.masterUrl);
    engine::logNotice("vorpel: the save is kept in the browser; the master documents come from %s",
                      ApiCenter::getBaseUrl().c_str());

    host_ = std::make_unique<BrowserHost>();
    host_->setRestartHandler([this] { restartAsked_ = true; });
    Host::setCurrent(host_.get());
    relayout_ = std::make_unique<ScreenRelayout>(
        *host_, [this](const engine::Size& screen) { resizeOutput(screen); });
    prepareDirector();
    MainScreenBoot::registerScreens(options_.skipTutorial);
}

WebSession::~WebSession() {
    director_.setRenderer(nullptr);
    director_.reset();
    application_.reset();
    if (Host::current() == host_.get()) {
        Host::setCurrent(nullptr);
    }
    engine::AudioEngine::setInstance(nullptr);
}

void WebSession::start() {
    startApplication();
}

void WebSession::frame() {
    const double nowMs = emscripten_get_now();
    const float elapsed =
        lastFrameMs_ > 0.0
            ? std::min(static_cast<float>((nowMs - lastFrameMs_) / 1000.0), kLongestFrameSeconds)
            : 0.0f;
    lastFrameMs_ = nowMs;
    handleEvents();
    if (restartAsked_) {
        restartApplication();
    }
    if (inBackground_ || director_.hasEnded()) {
        return;
    }
    relayout_->applyWhenReady(host_->isTextFieldShown());
    director_.mainLoop(elapsed);
    const bool first = !firstFrameShown_ && director_.getRunningScene() != nullptr;
    firstFrameShown_ = firstFrameShown_ || first;
    reportFrameDrawn(first ? 1 : 0);
}

void WebSession::pageHidden() {
    if (inBackground_ || !application_) {
        return;
    }
    engine::log("vorpel: the page is hidden; the game goes to the background");
    inBackground_ = true;
    hiddenAt_ = engine::Clock::nowPrecise();
    application_->onEnterBackground();
}

void WebSession::pageShown() {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    lastFrameMs_ = 0.0;
    host_->showMissedNotifications();
    const double awaySeconds = engine::Clock::nowPrecise() - hiddenAt_;
    if (restartAsked_) {
        return;
    }
    if (awaySeconds >= kRelaunchAfterSeconds) {
        engine::log("vorpel: the page is shown after %.0f minutes away; the game starts anew",
                    awaySeconds / 60.0);
        restartAsked_ = true;
        return;
    }
    engine::log("vorpel: the page is shown; the game comes back to the foreground");
    application_->onEnterForeground();
}

void WebSession::prepareDirector() {
    director_.reset();
    director_.setWinSize(canvasScreen());
    director_.setRenderer(renderer_.get());
    host_->attachOverlay(director_);
}

bool WebSession::openCanvas(const std::string& title) {
    if (context_) {
        return true;
    }
    // Keys go to the canvas only, so the page's own text field types as usual.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    const engine::Size screen = director_.getWinSize();
    const int cssWidth = static_cast<int>(canvasCssWidth());
    const int cssHeight = static_cast<int>(canvasCssHeight());
    context_ = engine::SdlContext::createWindow(title, screen, std::max(cssWidth, 1),
                                                std::max(cssHeight, 1));
    if (!context_) {
        return false;
    }
    SDL_RendererInfo drawing{};
    if (SDL_GetRendererInfo(context_->getRenderer(), &drawing) == 0) {
        engine::logNotice("vorpel: drawing with SDL's %s renderer", drawing.name);
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
    director_.setRenderer(renderer_.get());
    input_ = std::make_unique<engine::SdlTouchInput>(director_, screen);
    if (auto audio = engine::SdlAudioEngine::create()) {
        engine::AudioEngine::setInstance(std::move(audio));
    }
    return true;
}

void WebSession::startApplication() {
    application_ = std::make_unique<AppLifecycle>();
    application_->setViewFactory([this](const std::string& title) { return openCanvas(title); });
    application_->onStart();
}

void WebSession::restartApplication() {
    restartAsked_ = false;
    engine::log("vorpel: restarting the application");
    director_.reset();
    application_.reset();
    // A relaunched game is a new process on a phone, whose model starts a new run; the page
    // keeps its one model, so the run's flag is cleared as a new process would have it.
    GameData::getInstance()->setIsAppAlive(false);
    prepareDirector();
    if (context_) {
        resizeOutput(director_.getWinSize());
    }
    startApplication();
}

void WebSession::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            relayout_->request(canvasScreen());
        } else if (input_) {
            input_->handleEvent(event);
        }
    }
}

void WebSession::resizeOutput(const engine::Size& screen) {
    if (context_) {
        context_->setDesignSize(screen);
    }
    if (input_) {
        input_->setDesignSize(screen);
    }
}

engine::Size WebSession::canvasScreen() const {
    return ScreenShape::forArea(static_cast<float>(canvasCssWidth()),
                                static_cast<float>(canvasCssHeight()),
                                static_cast<float>(emscripten_get_device_pixel_ratio()));
}
