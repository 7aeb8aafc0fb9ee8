// FadeIn: a FadeTo with the end opacity 255.
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float durationSeconds) {
    auto* action = new FadeIn(durationSeconds);
    action->autorelease();
    return action;
}

FadeIn::FadeIn(float durationSeconds) : FadeTo(durationSeconds, 255) {
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

} // namespace engine
