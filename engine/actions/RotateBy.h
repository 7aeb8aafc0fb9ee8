// RotateBy: turns its node by a fixed number of degrees (clockwise) over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float durationSeconds, float degrees);

    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy(float durationSeconds, float degrees);

    float degrees_;
    float startRotation_ = 0.0f;
};

} // namespace engine
