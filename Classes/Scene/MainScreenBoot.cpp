// MainScreenBoot: the creators the factory hands to the boot, the lifecycle and every move between
// screens: the one place that knows every screen's class.
#include "Classes/Scene/MainScreenBoot.h"

#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Scene/HistoryScene.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/Scene/SettingScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Scene/TutorialMainScene.h"
#include "Classes/Scene/TutorialShopScene.h"
#include "engine/base/Log.h"

// Fills the scene factory with creators, which build nothing until the factory calls them. The
// flag only decides what stands in the tutorial main slot: the tutorial scene, or a creator that
// calls finishTutorial() and then builds the main scene. The tutorial is therefore marked as
// finished when that slot is first used, not at registration. The other slots are the same either
// way.
void MainScreenBoot::registerScreens(bool skipTutorial) {
    using Screen = SceneFactory::Screen;
    SceneFactory::registerScreen(Screen::Main, [] { return MainScene::createScene(); });
    SceneFactory::registerScreen(Screen::Shop, [] { return ShopScene::createScene(); });
    SceneFactory::registerScreen(Screen::History, [] { return HistoryScene::createScene(); });
    SceneFactory::registerScreen(Screen::Setting, [] { return SettingScene::createScene(); });
    SceneFactory::registerScreen(Screen::TutorialShop,
                                 [] { return TutorialShopScene::createScene(); });
    if (skipTutorial) {
        SceneFactory::registerScreen(Screen::TutorialMain, [] {
            finishTutorial();
            return MainScene::createScene();
        });
    } else {
        SceneFactory::registerScreen(Screen::TutorialMain,
                                     [] { return TutorialMainScene::createScene(); });
    }
}

void MainScreenBoot::finishTutorial() {
    GameData* const gameData = GameData::getInstance();
    // Makes repeated calls harmless to the stored phase: the creator runs this each time its slot
    // is used, but a player already at phase 9 or beyond gets neither a new phase nor another
    // measurement call.
    if (gameData->getTutorialPhase() >= kFinishedTutorialPhase) {
        return;
    }
    engine::log("MainScreenBoot: the tutorial is skipped and marked as finished");
    gameData->setTutuorialPahse(kFinishedTutorialPhase);
    FoxPlugin::sendLtv(build_settings::kLtvPointTutorialDone);
}
