// FadeOut: a FadeTo with the end opacity 0.
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float durationSeconds) {
    auto* action = new FadeOut(durationSeconds);
    action->autorelease();
    return action;
}

FadeOut::FadeOut(float durationSeconds) : FadeTo(durationSeconds, 0) {
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

} // namespace engine
