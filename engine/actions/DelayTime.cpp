// DelayTime: nothing to apply; the interval's own time keeping is the whole action.
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float durationSeconds) {
    auto* action = new DelayTime(durationSeconds);
    action->autorelease();
    return action;
}

DelayTime::DelayTime(float durationSeconds) : ActionInterval(durationSeconds) {
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

} // namespace engine
