// FadeTo: linear in opacity, rounded to the nearest step.
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float durationSeconds, std::uint8_t opacity) {
    auto* action = new FadeTo(durationSeconds, opacity);
    action->autorelease();
    return action;
}

FadeTo::FadeTo(float durationSeconds, std::uint8_t opacity)
    : ActionInterval(durationSeconds), endOpacity_(opacity) {
}

FadeTo* FadeTo::clone() const {
    // The copy takes only the duration and end opacity; its start opacity is read when it starts
    // on its own node.
    return create(getDuration(), endOpacity_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (Node* target = getTarget()) {
        // Both opacities promote to int, so a downward fade gets a negative difference instead of
        // wrapping: 255 to 0 at progress 0.25 gives 191.25, set as 191.
        const float opacity = startOpacity_ + (endOpacity_ - startOpacity_) * progress;
        target->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
    }
}

} // namespace engine
