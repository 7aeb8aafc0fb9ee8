// Sequence: walks forward from the current action, finishing every action whose end time the
// progress has reached. A finished action gets update(1) (an instant action runs then) before the
// next one starts; if a step stops the sequence itself (a call that stops its node's actions),
// the walk ends there.
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        }
    }
    auto* sequence = new Sequence(std::move(kept));
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    double startTime = 0.0;
    for (const auto& action : actions_) {
        startTimes_.push_back(startTime);
        startTime += action->getDuration();
    }
}

float Sequence::totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float total = 0.0f;
    for (const auto& action : actions) {
        total += action->getDuration();
    }
    return total;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    const double time = progress * static_cast<double>(getDuration());
    while (current_ < actions_.size() && getTarget()) {
        FiniteTimeAction& action = *actions_[current_];
        if (!currentStarted_) {
            action.startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const double startTime = startTimes_[current_];
        const double endTime = startTime + action.getDuration();
        if (time + kTimeTolerance < endTime) {
            action.update(static_cast<float>((time - startTime) / action.getDuration()));
            return;
        }
        action.update(1.0f);
        if (!getTarget()) {
            return;
        }
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

} // namespace engine
