// TransitionScene: the incoming scene enters with the transition and the progress is applied at
// once, so the first frame drawn already shows the transition's starting state.
#include "engine/scene/TransitionScene.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-5;
}

TransitionScene::TransitionScene(float durationSeconds, Scene* inScene, bool incomingOnTop)
    : durationSeconds_(std::max(durationSeconds, 0.0f)), inScene_(inScene),
      incomingOnTop_(incomingOnTop) {
}

float TransitionScene::getProgress() const {
    if (durationSeconds_ <= 0.0f) {
        return 1.0f;
    }
    return static_cast<float>(std::clamp(elapsedSeconds_ / durationSeconds_, 0.0, 1.0));
}

void TransitionScene::start(Scene* outScene) {
    outScene_ = outScene;
    elapsedSeconds_ = 0.0;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (inScene_) {
        inScene_->onEnter();
    }
    applyProgress(0.0f);
}

bool TransitionScene::advance(float deltaSeconds) {
    elapsedSeconds_ += deltaSeconds;
    const bool finished = elapsedSeconds_ + kTimeTolerance >= durationSeconds_;
    applyProgress(finished ? 1.0f : getProgress());
    return finished;
}

void TransitionScene::restoreScenes() {
    for (Scene* scene : {inScene_.get(), outScene_.get()}) {
        if (scene) {
            scene->setVisible(true);
            scene->setOpacity(255);
            scene->setPosition(0.0f, 0.0f);
        }
    }
    overlayColor_.a = 0;
}

} // namespace engine
