// TransitionCrossFade: the outgoing scene, drawn over the incoming one, fades out.
#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float durationSeconds, Scene* inScene);

protected:
    void applyProgress(float progress) override;

private:
    TransitionCrossFade(float durationSeconds, Scene* inScene);
};

} // namespace engine
