// ActionInterval: elapsed time kept in double; a zero duration completes on the first step.
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

ActionInterval::ActionInterval(float durationSeconds) : FiniteTimeAction(durationSeconds) {
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsedSeconds_ = 0.0;
}

void ActionInterval::step(float deltaSeconds) {
    elapsedSeconds_ += deltaSeconds;
    if (isDone()) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(std::clamp(elapsedSeconds_ / getDuration(), 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return elapsedSeconds_ + kTimeTolerance >= getDuration();
}

} // namespace engine
