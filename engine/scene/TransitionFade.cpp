// TransitionFade: the overlay's alpha rises to full at the midpoint, where the scenes swap
// visibility, and falls back to none.
#include "engine/scene/TransitionFade.h"

#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float durationSeconds, Scene* inScene,
                                       const Color3B& color) {
    auto* transition = new TransitionFade(durationSeconds, inScene, color);
    transition->autorelease();
    return transition;
}

TransitionFade::TransitionFade(float durationSeconds, Scene* inScene, const Color3B& color)
    : TransitionScene(durationSeconds, inScene, true), color_(color) {
}

void TransitionFade::applyProgress(float progress) {
    const bool firstHalf = progress < 0.5f;
    const float cover = firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f;
    setOverlayColor(
        {color_.r, color_.g, color_.b, static_cast<std::uint8_t>(std::lround(255.0f * cover))});
    if (Scene* out = getOutScene()) {
        out->setVisible(firstHalf);
    }
    if (Scene* in = getInScene()) {
        in->setVisible(!firstHalf);
    }
}

} // namespace engine
