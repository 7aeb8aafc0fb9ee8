// ActionInterval: an action spread over its duration. step() adds the frame time and applies
// update() with the progress; the last step applies exactly 1, so end states are exact and the
// action is done on the frame its time is reached.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Within this many seconds of the end an interval counts as finished, so sums of float frame
    // times land on the frame their time is reached.
    static constexpr double kTimeTolerance = 1e-5;

    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;
    bool isDone() const override;
    double getElapsed() const { return elapsedSeconds_; }

protected:
    explicit ActionInterval(float durationSeconds);

private:
    double elapsedSeconds_ = 0.0;
};

} // namespace engine
