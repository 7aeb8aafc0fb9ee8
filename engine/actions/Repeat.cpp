// Repeat: completes every round whose end the progress has reached (each gets update(1)), then
// gives the running round its share of the progress.
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Plays one action several times over by turning overall progress into a time and cutting that
// time into rounds. A single action object serves them all, so it is started afresh for each
// round. update first completes the rounds already reached through finishRound, then gives the
// running round what is left.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), action_(action),
      times_(times) {
}

Repeat* Repeat::clone() const {
    return create(action_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    roundsDone_ = 0;
    roundStarted_ = false;
}

void Repeat::update(float progress) {
    const double roundDuration = action_->getDuration();
    const double time = progress * static_cast<double>(getDuration());
    // Three rounds of 2 s at progress 0.75 give 4.5 s: two rounds are reached, and the third gets
    // (4.5 - 4) / 2 = 0.25.
    const unsigned roundsReached =
        roundDuration <= 0.0
            ? (progress >= 1.0f ? times_ : 0)
            : std::min(times_,
                       static_cast<unsigned>(std::floor((time + kTimeTolerance) / roundDuration)));
    while (roundsDone_ < roundsReached) {
        if (!finishRound()) {
            return;
        }
    }
    if (roundsDone_ < times_ && getTarget()) {
        if (!roundStarted_) {
            action_->startWithTarget(getTarget());
            roundStarted_ = true;
        }
        action_->update(static_cast<float>((time - roundsDone_ * roundDuration) / roundDuration));
    }
}

bool Repeat::finishRound() {
    // A long frame can reach the end of a round that no earlier update started.
    if (!roundStarted_) {
        action_->startWithTarget(getTarget());
    }
    action_->update(1.0f);
    // If the action's last update cleared the target, the round is not counted and update returns
    // at once.
    if (!getTarget()) {
        return false;
    }
    action_->stop();
    roundStarted_ = false;
    ++roundsDone_;
    return true;
}

void Repeat::stop() {
    if (roundStarted_) {
        action_->stop();
        roundStarted_ = false;
    }
    ActionInterval::stop();
}

} // namespace engine
