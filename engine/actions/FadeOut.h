// FadeOut: fades its node to fully transparent over the duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float durationSeconds);

    FadeOut* clone() const override;

private:
    explicit FadeOut(float durationSeconds);
};

} // namespace engine
