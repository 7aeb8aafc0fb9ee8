// MoveBy: linear motion from the start position.
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float durationSeconds, const Vec2& offset) {
    auto* action = new MoveBy(durationSeconds, offset);
    action->autorelease();
    return action;
}

MoveBy::MoveBy(float durationSeconds, const Vec2& offset)
    : ActionInterval(durationSeconds), offset_(offset) {
}

MoveBy* MoveBy::clone() const {
    // The start position is not passed on, so the copy moves from where its own node stands.
    return create(getDuration(), offset_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (Node* target = getTarget()) {
        // Each step is worked out from the start position, not the current one, so rounding does
        // not build up, and a position set elsewhere during the move is overwritten.
        target->setPosition(startPosition_ + offset_ * progress);
    }
}

} // namespace engine
