// RemoveSelf: takes its node out of its parent (with cleanup) at once; the last step of a sequence
// that shows an effect and then discards it.
#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    RemoveSelf* clone() const override;
    void update(float progress) override;

private:
    RemoveSelf() = default;
};

} // namespace engine
