// RepeatForever: when a round ends, the next starts at once and is given the time left over from
// the frame, so rounds do not drift.
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(ActionInterval* action) : action_(action) {
}

RepeatForever* RepeatForever::clone() const {
    return create(action_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::step(float deltaSeconds) {
    action_->step(deltaSeconds);
    if (!getTarget() || !action_->isDone()) {
        return;
    }
    const double leftOver = action_->getElapsed() - action_->getDuration();
    action_->stop();
    action_->startWithTarget(getTarget());
    if (leftOver > ActionInterval::kTimeTolerance && action_->getDuration() > 0.0f) {
        action_->step(static_cast<float>(leftOver));
    }
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

} // namespace engine
