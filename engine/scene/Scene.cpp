// Scene: a node whose content size is the window size, placed at the window's origin.
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setContentSize(Director::getInstance()->getWinSize());
}

} // namespace engine
