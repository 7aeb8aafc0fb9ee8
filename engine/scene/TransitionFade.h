// TransitionFade: the outgoing scene fades into a colour (black unless given) during the first
// half, the incoming one out of it during the second.
#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float durationSeconds, Scene* inScene,
                                  const Color3B& color = Color3B::BLACK);

protected:
    void applyProgress(float progress) override;

private:
    TransitionFade(float durationSeconds, Scene* inScene, const Color3B& color);

    Color3B color_;
};

} // namespace engine
