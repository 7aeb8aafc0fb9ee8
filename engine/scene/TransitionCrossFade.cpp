// TransitionCrossFade: the outgoing scene's opacity carries down its tree through the displayed
// opacity, so the whole screen fades as one.
#include "engine/scene/TransitionCrossFade.h"

#include <cmath>

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float durationSeconds, Scene* inScene) {
    auto* transition = new TransitionCrossFade(durationSeconds, inScene);
    transition->autorelease();
    return transition;
}

TransitionCrossFade::TransitionCrossFade(float durationSeconds, Scene* inScene)
    : TransitionScene(durationSeconds, inScene, false) {
}

void TransitionCrossFade::applyProgress(float progress) {
    if (Scene* out = getOutScene()) {
        out->setOpacity(static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - progress))));
    }
}

} // namespace engine
