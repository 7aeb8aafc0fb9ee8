// MoveTo: a MoveBy whose offset is measured when the action starts.
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float durationSeconds, const Vec2& destination) {
    auto* action = new MoveTo(durationSeconds, destination);
    action->autorelease();
    return action;
}

MoveTo::MoveTo(float durationSeconds, const Vec2& destination)
    : MoveBy(durationSeconds, Vec2()), destination_(destination) {
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), destination_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    setOffset(destination_ - getStartPosition());
}

} // namespace engine
