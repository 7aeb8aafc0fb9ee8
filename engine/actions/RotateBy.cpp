// RotateBy: linear turn from the rotation found at the start.
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

// Turns a node by computing each angle from the rotation saved at the start, not from the last
// frame, so rounding errors do not add up. From 30 degrees, a turn of 90 is at 75 when progress is
// 0.5.
RotateBy* RotateBy::create(float durationSeconds, float degrees) {
    auto* action = new RotateBy(durationSeconds, degrees);
    action->autorelease();
    return action;
}

RotateBy::RotateBy(float durationSeconds, float degrees)
    : ActionInterval(durationSeconds), degrees_(degrees) {
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), degrees_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startRotation_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (Node* target = getTarget()) {
        target->setRotation(startRotation_ + degrees_ * progress);
    }
}

} // namespace engine
