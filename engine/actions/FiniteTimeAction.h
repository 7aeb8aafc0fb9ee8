// FiniteTimeAction: an action with a known duration, the kind that sequences, spawns and repeats
// can hold. Instant actions have a duration of 0.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return durationSeconds_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float durationSeconds);

private:
    float durationSeconds_;
};

} // namespace engine
