// ScreenRelayout: the game's own rules for a new screen (what may not be cut short, which screen
// comes back) and the order of the steps (shape, output, overlay, screen).
#include "host/ScreenRelayout.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/LogoScene.h"
#include "Classes/Scene/MainScreenBoot.h"
#include "Classes/Scene/SceneFactory.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "host/DesktopHost.h"

#include <utility>

ScreenRelayout::ScreenRelayout(DesktopHost& host, OutputResizer resizeOutput)
    : host_(host), resizeOutput_(std::move(resizeOutput)) {
}

void ScreenRelayout::request(const engine::Size& screen) {
    if (screen == engine::Director::getInstance()->getWinSize()) {
        pending_.reset();
        return;
    }
    pending_ = screen;
}

bool ScreenRelayout::isGameReady() {
    const LogoScene::Outcome boot = LogoScene::getLastOutcome();
    // A game that has not been handed over by the boot answers no here, before the scene or the
    // game data is asked for.
    if (boot != LogoScene::Outcome::kHandedOver) {
        return false;
    }
    engine::Director* const director = engine::Director::getInstance();
    GameData* const gameData = GameData::getInstance();
    return director->getRunningScene() != nullptr && !director->isInTransition() &&
           !gameData->getGradeUpFlg() && !gameData->isStartedFeverAnim();
}

bool ScreenRelayout::applyWhenReady(bool hostBusy) {
    // Every refusal leaves pending_ as it is, so the same call can be repeated until the game is
    // ready. An open modal must hold the layout back because attachOverlay rebuilds all dialogs
    // closed, which would lose the callback waiting for an answer.
    if (!pending_ || hostBusy || host_.overlay().frontModal() != nullptr || !isGameReady()) {
        return false;
    }
    const engine::Size screen = *std::exchange(pending_, std::nullopt);
    engine::Director& director = *engine::Director::getInstance();
    // The director may have reached this size since the request was stored; the request is then
    // spent without replacing the running scene.
    if (screen == director.getWinSize()) {
        return false;
    }
    engine::log("ScreenRelayout: the screen is now %.0f x %.0f", screen.width, screen.height);
    // The size is set first because attachOverlay builds its nodes from getWinSize(), and the
    // fresh scene is created last, once director, output and overlay agree.
    director.setWinSize(screen);
    if (resizeOutput_) {
        resizeOutput_(screen);
    }
    host_.attachOverlay(director);
    const bool tutorialOver =
        GameData::getInstance()->getTutorialPhase() >= MainScreenBoot::kFinishedTutorialPhase;
    engine::Scene* const fresh =
        tutorialOver ? SceneFactory::createMainScene() : SceneFactory::createTutorialMainScene();
    // Still true without a scene: the size, output and overlay have already changed.
    if (fresh == nullptr) {
        engine::log("ScreenRelayout: no screen is registered to lay out again");
        return true;
    }
    director.replaceScene(fresh);
    return true;
}
