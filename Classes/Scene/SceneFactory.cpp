// SceneFactory: two process-wide creator slots, filled by whoever provides the screens.
#include "Classes/Scene/SceneFactory.h"

#include <utility>

// Each register call stores a creator in its slot, replacing the one before, and the matching
// create call runs it for a new scene.
void SceneFactory::registerMainScene(SceneCreator creator) {
    mainSceneCreator() = std::move(creator);
}

void SceneFactory::registerTutorialMainScene(SceneCreator creator) {
    tutorialMainSceneCreator() = std::move(creator);
}

bool SceneFactory::hasMainScene() {
    return static_cast<bool>(mainSceneCreator());
}

bool SceneFactory::hasTutorialMainScene() {
    return static_cast<bool>(tutorialMainSceneCreator());
}

engine::Scene* SceneFactory::createMainScene() {
    // The check comes first because calling an empty std::function throws.
    return hasMainScene() ? mainSceneCreator()() : nullptr;
}

engine::Scene* SceneFactory::createTutorialMainScene() {
    return hasTutorialMainScene() ? tutorialMainSceneCreator()() : nullptr;
}

// The slot is built on first use, so a creator can be registered even during static
// initialisation. Returning a reference lets registration assign to it.
SceneFactory::SceneCreator& SceneFactory::mainSceneCreator() {
    static SceneCreator creator;
    return creator;
}

SceneFactory::SceneCreator& SceneFactory::tutorialMainSceneCreator() {
    static SceneCreator creator;
    return creator;
}
