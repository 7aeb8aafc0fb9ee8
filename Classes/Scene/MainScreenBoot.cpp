// MainScreenBoot: the creators the factory hands to the boot and to the lifecycle.
#include "Classes/Scene/MainScreenBoot.h"

#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/Scene/TutorialMainScene.h"
#include "engine/base/Log.h"

// Fills the factory's two slots with creators that build a scene only when called. Skipping
// therefore marks the tutorial finished when its scene is requested, not at registration.
void MainScreenBoot::registerScreens(bool skipTutorial) {
    SceneFactory::registerMainScene([] { return MainScene::createScene(); });
    if (skipTutorial) {
        SceneFactory::registerTutorialMainScene([] {
            finishTutorial();
            return MainScene::createScene();
        });
    } else {
        SceneFactory::registerTutorialMainScene([] { return TutorialMainScene::createScene(); });
    }
}

void MainScreenBoot::finishTutorial() {
    GameData* const gameData = GameData::getInstance();
    // A phase of 9 or more returns early, so asking for the tutorial slot again does not send the
    // measurement point a second time.
    if (gameData->getTutorialPhase() >= kFinishedTutorialPhase) {
        return;
    }
    engine::log("MainScreenBoot: the tutorial is skipped and marked as finished");
    gameData->setTutuorialPahse(kFinishedTutorialPhase);
    FoxPlugin::sendLtv(build_settings::kLtvPointTutorialDone);
}
