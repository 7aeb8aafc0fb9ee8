// Show: makes its node visible at once; a step of a sequence.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    void update(float progress) override;

private:
    Show() = default;
};

} // namespace engine
