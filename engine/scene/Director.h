// Director: runs the scenes and the frame loop. It owns the window size, the scheduler, the action
// manager and the event dispatcher. mainLoop(delta) is one frame: queued touches and main-thread
// tasks, the scheduler (updates and timers), actions and timelines, the transition, a pending
// scene change, drawing through the renderer if one is set (the running scene, then the overlay
// over it), and the release-pool drain. Tests call mainLoop with a fixed delta; the window host
// calls it from its loop.
#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;
class Renderer;
class Scene;
class TransitionScene;

class Director {
public:
    static Director* getInstance();

    // Scenes. runWithScene starts the first scene at once (enter, then entry finished); later
    // changes through replaceScene take effect in the next frame, after the actions step, so a
    // scene is never torn down from inside its own callbacks. A TransitionScene plays first.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const;
    // Ends the running scene and the frame loop; the host quits or restarts on hasEnded().
    void end();
    bool hasEnded() const { return ended_; }

    // A node drawn over the running scene in every frame, whichever scene runs: the host's own
    // dialogs. It runs (its actions and timers move) while it is set; setting another one or
    // nullptr takes the old one off (exit and cleanup). reset() takes it off too.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }

    // The screen the game draws on (its size in pixels is the window size the game works in).
    View& getView() { return view_; }
    const View& getView() const { return view_; }
    // The view's frame size. Tests fix it with setWinSize.
    const Size& getWinSize() const { return view_.getFrameSize(); }
    void setWinSize(const Size& winSize) { view_.setFrameSize(winSize); }
    Size getVisibleSize() const { return view_.getFrameSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    // The frame loop. stopAnimation holds it entirely (mainLoop does nothing) until
    // startAnimation; pause holds the scheduler and actions while input and drawing go on.
    float getAnimationInterval() const { return animationIntervalSeconds_; }
    void setAnimationInterval(float seconds) { animationIntervalSeconds_ = seconds; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void mainLoop(float deltaSeconds);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaSeconds_; }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }
    // Not owned; the host keeps the renderer alive while it is set. Null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // Input. Touches are queued and delivered, in order, at the start of the next frame; one call
    // is one input event (queueTouches carries several fingers at once).
    void touchBegan(int id, const Vec2& point);
    void touchMoved(int id, const Vec2& point);
    void touchEnded(int id, const Vec2& point);
    void touchCancelled(int id, const Vec2& point);
    void queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points);

    // Back to a fresh director: the running scene exits and is cleaned up, and every timer,
    // action, listener, queued touch and task goes, and so does the overlay; the pool is drained;
    // the window is 960×640.
    void reset();

private:
    struct QueuedTouches {
        TouchPhase phase;
        std::vector<TouchPoint> points;
    };

    Director() = default;
    void deliverQueuedTouches();
    void advanceTransition(float deltaSeconds);
    void finishTransition();
    void applyPendingScene();
    void switchTo(Scene* scene);
    void endRunningScene();
    void takeOffOverlay();
    TransitionScene* runningTransition() const;

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    RefPtr<Node> overlay_;
    Renderer* renderer_ = nullptr;
    std::vector<QueuedTouches> queuedTouches_;
    View view_;
    float animationIntervalSeconds_ = 1.0f / 60.0f;
    float deltaSeconds_ = 0.0f;
    std::uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
};

} // namespace engine
