// ScaleTo: brings its node's horizontal and vertical scale to fixed values over the duration.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float durationSeconds, float scale);
    static ScaleTo* create(float durationSeconds, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ScaleTo(float durationSeconds, float scaleX, float scaleY);

    float endScaleX_;
    float endScaleY_;
    float startScaleX_ = 1.0f;
    float startScaleY_ = 1.0f;
};

} // namespace engine
