// TransitionMoveInB: linear slide by one window height.
#include "engine/scene/TransitionMoveInB.h"

#include "engine/scene/Director.h"

namespace engine {

// Makes an autoreleased transition that turns each progress value into a vertical offset for the
// incoming scene and leaves the outgoing one where it is.
TransitionMoveInB* TransitionMoveInB::create(float durationSeconds, Scene* inScene) {
    auto* transition = new TransitionMoveInB(durationSeconds, inScene);
    transition->autorelease();
    return transition;
}

TransitionMoveInB::TransitionMoveInB(float durationSeconds, Scene* inScene)
    : TransitionScene(durationSeconds, inScene, true) {
}

void TransitionMoveInB::applyProgress(float progress) {
    if (Scene* in = getInScene()) {
        const float height = Director::getInstance()->getWinSize().height;
        // With a height of 1000, progress 0.25 gives y = -750.
        in->setPosition(0.0f, -height * (1.0f - progress));
    }
}

} // namespace engine
