// Hide: makes its node invisible at once; a step of a sequence.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    void update(float progress) override;

private:
    Hide() = default;
};

} // namespace engine
