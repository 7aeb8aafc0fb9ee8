// CheckedGame: the session is the game executable's own, so the check boots, stores and plays the
// content exactly as a player's start does; the check then moves screens itself. The renderer is
// made before the session, since the image loader it installs decides the sizes images are laid
// out at; it is never given to the director, so frames cost nothing until a picture is drawn.
#include "app/vorpel/screencheck/CheckedGame.h"

#include "Classes/Scene/LogoScene.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Clock.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlScreenCapture.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

// Frames the boot may take, waits for the master documents included.
constexpr int kBootFrames = 3000;
// How long the boot's move to the first screen is given to settle.
constexpr float kHandOverSeconds = 1.5f;
constexpr int kTouchId = 1;

engine::TextAlignment alignmentOf(engine::TextHAlignment alignment) {
    switch (alignment) {
    case engine::TextHAlignment::CENTER:
        return engine::TextAlignment::Center;
    case engine::TextHAlignment::RIGHT:
        return engine::TextAlignment::Right;
    case engine::TextHAlignment::LEFT:
        break;
    }
    return engine::TextAlignment::Left;
}

} // namespace

CheckedGame::CheckedGame(const VorpelOptions& options, const std::string& dataDir)
    : shape_(options.screen) {
    makeSurface(shape_);
    VorpelOptions sessionOptions = options;
    sessionOptions.headless = true;
    sessionOptions.autoplay = false;
    sessionOptions.skipTutorial = false;
    sessionOptions.awayHours = 0.0;
    sessionOptions.shotFile.clear();
    sessionOptions.shotEverySeconds = 0.0;
    sessionOptions.nodeShots.clear();
    sessionOptions.dataDir = dataDir;
    session_ = std::make_unique<GameSession>(sessionOptions, false);
}

CheckedGame::~CheckedGame() {
    session_.reset();
    textInk_.reset();
    renderer_.reset();
    context_.reset();
}

bool CheckedGame::boot(std::string& error) {
    if (!context_) {
        error = "no off-screen surface to measure and draw the screens on";
        bootFailureStatus_ = GameSession::kExitNotSetUp;
        return false;
    }
    if (!session_->isReady()) {
        error = session_->getError();
        bootFailureStatus_ = GameSession::kExitNotSetUp;
        return false;
    }
    session_->startApplication();
    for (int frame = 0; frame < kBootFrames; ++frame) {
        const LogoScene::Outcome outcome = LogoScene::getLastOutcome();
        if (outcome == LogoScene::Outcome::kHandedOver) {
            run(kHandOverSeconds);
            return true;
        }
        if (outcome != LogoScene::Outcome::kLoading && outcome != LogoScene::Outcome::kStarted) {
            error = std::string("the boot ended without a game (") +
                    LogoScene::outcomeName(outcome) + ")";
            return false;
        }
        if (engine::Director::getInstance()->hasEnded()) {
            break;
        }
        session_->stepHeadless();
    }
    error = "the boot did not hand over to a screen";
    return false;
}

bool CheckedGame::makeSurface(const engine::Size& shape) {
    // The renderer gives up the text measurer it installed when it goes, so the old one goes
    // before the new one comes.
    textInk_.reset();
    renderer_.reset();
    context_.reset();
    int pixelWidth = 0;
    int pixelHeight = 0;
    engine::SdlContext::defaultWindowPixels(shape, pixelWidth, pixelHeight);
    context_ = engine::SdlContext::createOffScreen(shape, pixelWidth, pixelHeight);
    if (!context_) {
        return false;
    }
    renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
    textInk_ = std::make_unique<engine::SdlTextCache>(context_->getRenderer());
    return true;
}

bool CheckedGame::useShape(const engine::Size& shape) {
    shape_ = shape;
    engine::Director::getInstance()->setWinSize(shape);
    return makeSurface(shape);
}

void CheckedGame::show(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
    run(kFrameSeconds);
}

void CheckedGame::run(float seconds) {
    engine::Director* const director = engine::Director::getInstance();
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    for (int frame = 0; frame < frames; ++frame) {
        engine::Clock::advance(kFrameSeconds);
        director->mainLoop(kFrameSeconds);
        // A screenshot the game asked for is written when a frame is drawn.
        const auto* const capture =
            dynamic_cast<const engine::SdlScreenCapture*>(&engine::ScreenCapture::getInstance());
        if (renderer_ && capture != nullptr && capture->hasPending() &&
            director->getRunningScene() != nullptr) {
            renderer_->render(*director->getRunningScene(), director->getOverlay());
        }
    }
}

engine::Scene* CheckedGame::getRunningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

void CheckedGame::tapAt(const engine::Vec2& point) {
    engine::Director* const director = engine::Director::getInstance();
    director->touchBegan(kTouchId, point);
    run(kFrameSeconds);
    director->touchEnded(kTouchId, point);
    run(kFrameSeconds);
}

bool CheckedGame::tap(const std::string& nodeName, engine::Node* root) {
    engine::Node* const searched = root != nullptr ? root : getRunningScene();
    engine::Node* const node =
        searched ? ScreenGestures::findVisible(*searched, nodeName) : nullptr;
    if (node == nullptr) {
        return false;
    }
    tapAt(ScreenGestures::centre(*node));
    return true;
}

std::vector<LayoutFinding> CheckedGame::inspect(const InspectedScreen& screen) {
    engine::Scene* const scene = getRunningScene();
    if (scene == nullptr) {
        return {{"(screen)", "", "no screen is running"}};
    }
    const LayoutInspector inspector(shape_, [this](const engine::ui::Text& text) {
        const engine::TextStyle style{
            .fontName = text.getFontName(),
            .fontSize = static_cast<int>(std::lround(text.getFontSize())),
            .wrapWidth = static_cast<int>(std::lround(text.getTextAreaSize().width)),
            .alignment = alignmentOf(text.getTextHorizontalAlignment()),
        };
        const engine::TextImage image = textInk_->getText(text.getString(), style);
        return engine::Size(static_cast<float>(image.width), static_cast<float>(image.height));
    });
    std::vector<LayoutFinding> findings =
        inspector.inspect(*scene, engine::Director::getInstance()->getOverlay(), screen);
    textInk_->endFrame();
    return findings;
}

engine::SurfacePtr CheckedGame::picture() {
    engine::Director* const director = engine::Director::getInstance();
    if (!renderer_ || director->getRunningScene() == nullptr) {
        return nullptr;
    }
    renderer_->render(*director->getRunningScene(), director->getOverlay());
    return context_->readFrame();
}
