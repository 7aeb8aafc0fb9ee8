// FadeIn: fades its node to fully opaque over the duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float durationSeconds);

    FadeIn* clone() const override;

private:
    explicit FadeIn(float durationSeconds);
};

} // namespace engine
