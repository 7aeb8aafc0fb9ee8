// DelayTime: waits for its duration and changes nothing; the pause inside a sequence.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float durationSeconds);

    DelayTime* clone() const override;

private:
    explicit DelayTime(float durationSeconds);
};

} // namespace engine
