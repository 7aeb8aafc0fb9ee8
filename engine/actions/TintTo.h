// TintTo: brings its node's colour to a fixed colour over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float durationSeconds, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(float durationSeconds, const Color3B& color);

    Color3B endColor_;
    Color3B startColor_;
};

} // namespace engine
