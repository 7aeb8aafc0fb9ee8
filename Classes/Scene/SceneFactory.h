// SceneFactory: where the screens the boot and the lifecycle move to are made. The main-screen
// code registers a creator for the main scene and one for the tutorial's main scene; the boot
// scene and the return from the background ask for them here, so they need not know those
// classes. A creator returns a new engine scene ready to run, owned by the release pool.
#pragma once

#include "engine/scene/Scene.h"

#include <functional>

class SceneFactory {
public:
    using SceneCreator = std::function<engine::Scene*()>;

    // Registers (or, with an empty creator, removes) the creator of each screen.
    static void registerMainScene(SceneCreator creator);
    static void registerTutorialMainScene(SceneCreator creator);

    static bool hasMainScene();
    static bool hasTutorialMainScene();

    // A new scene from the registered creator; nullptr when none is registered.
    static engine::Scene* createMainScene();
    static engine::Scene* createTutorialMainScene();

private:
    static SceneCreator& mainSceneCreator();
    static SceneCreator& tutorialMainSceneCreator();
};
