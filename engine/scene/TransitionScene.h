// TransitionScene: plays while one scene replaces another. The director makes it the running scene
// for its duration: the incoming scene enters when it starts, and when it ends the outgoing scene
// exits and the incoming one becomes the running scene and hears onEnterTransitionDidFinish. Both
// scenes keep running meanwhile; a renderer draws the outgoing scene, then the incoming one (or
// the other way round, see isIncomingOnTop), then the overlay colour over the whole window.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return durationSeconds_; }
    // 0 when it starts, 1 when it is over.
    float getProgress() const;
    bool isIncomingOnTop() const { return incomingOnTop_; }
    // A colour laid over both scenes (alpha 0: none).
    const Color4B& getOverlayColor() const { return overlayColor_; }

    // Called by the director.
    void start(Scene* outScene);
    // Adds the frame time; true once the transition is over.
    bool advance(float deltaSeconds);
    // Puts the scenes' properties back as they were before the transition.
    void restoreScenes();

    void onEnter() override;

protected:
    TransitionScene(float durationSeconds, Scene* inScene, bool incomingOnTop);
    virtual void applyProgress(float progress) = 0;
    void setOverlayColor(const Color4B& color) { overlayColor_ = color; }

private:
    float durationSeconds_;
    double elapsedSeconds_ = 0.0;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    bool incomingOnTop_;
    Color4B overlayColor_{0, 0, 0, 0};
};

} // namespace engine
