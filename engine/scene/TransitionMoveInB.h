// TransitionMoveInB: the incoming scene slides in from below the window and covers the outgoing
// one.
#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionMoveInB : public TransitionScene {
public:
    static TransitionMoveInB* create(float durationSeconds, Scene* inScene);

protected:
    void applyProgress(float progress) override;

private:
    TransitionMoveInB(float durationSeconds, Scene* inScene);
};

} // namespace engine
