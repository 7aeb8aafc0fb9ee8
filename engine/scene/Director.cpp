// Director: the frame's order matters to the game: input first, so a touch handler's timers and
// actions move in the same frame; scene changes after the actions step, so the scene that asked
// for the change has finished its callbacks; the pool drain last, so an object created and not
// kept lives exactly to the end of the frame it was made in.
#include "engine/scene/Director.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <utility>

namespace engine {

// The director is built on the first call and the same instance is returned from then on. Node's
// constructor calls this, so creating a node is enough to bring the director into being.
Director* Director::getInstance() {
    static Director director;
    return &director;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // With a scene already running, the start becomes an ordinary deferred replacement. Otherwise
    // the switch happens inside this call.
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    // mainLoop returns early while ended_ is set, so starting a scene after end() has to clear it.
    ended_ = false;
    switchTo(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene) {
        // Several requests before the change is applied leave just the last one, and a null scene
        // leaves an earlier request standing.
        pendingScene_ = scene;
    }
}

bool Director::isInTransition() const {
    return runningTransition() != nullptr;
}

void Director::end() {
    pendingScene_.reset();
    endRunningScene();
    ended_ = true;
}

void Director::setOverlay(Node* overlay) {
    // Setting the same overlay again must not send it through exit, cleanup and a second entry.
    if (overlay == overlay_.get()) {
        return;
    }
    takeOffOverlay();
    overlay_ = overlay;
    if (overlay_) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float deltaSeconds) {
    if (!animating_ || ended_) {
        return;
    }
    deltaSeconds_ = deltaSeconds;
    ++totalFrames_;
    deliverQueuedTouches();
    MainThreadQueue::getInstance().drain();
    // A paused director still delivers touches, runs queued tasks, applies a scene change and
    // draws. Timers, actions and a transition's progress stand still.
    if (!paused_) {
        scheduler_.update(deltaSeconds);
        actionManager_.update(deltaSeconds);
        advanceTransition(deltaSeconds);
    }
    applyPendingScene();
    // A callback earlier in this frame may have called end(), which leaves no running scene to
    // draw.
    if (renderer_ && runningScene_) {
        renderer_->render(*runningScene_, overlay_.get());
    }
    AutoreleasePool::getInstance().clear();
}

void Director::touchBegan(int id, const Vec2& point) {
    queueTouches(TouchPhase::Began, {{id, point}});
}

void Director::touchMoved(int id, const Vec2& point) {
    queueTouches(TouchPhase::Moved, {{id, point}});
}

void Director::touchEnded(int id, const Vec2& point) {
    queueTouches(TouchPhase::Ended, {{id, point}});
}

void Director::touchCancelled(int id, const Vec2& point) {
    queueTouches(TouchPhase::Cancelled, {{id, point}});
}

void Director::queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    queuedTouches_.push_back({phase, points});
}

void Director::reset() {
    pendingScene_.reset();
    // The scene leaves first, so whatever its exit callbacks schedule, register or queue is swept
    // away by the clearing steps below.
    endRunningScene();
    takeOffOverlay();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    eventDispatcher_.removeAllEventListeners();
    eventDispatcher_.clearTouches();
    eventDispatcher_.setTouchesEnabled(true);
    queuedTouches_.clear();
    MainThreadQueue::getInstance().clear();
    AutoreleasePool::getInstance().clear();
    renderer_ = nullptr;
    view_.setFrameSize(View::defaultFrameSize());
    animationIntervalSeconds_ = 1.0f / 60.0f;
    deltaSeconds_ = 0.0f;
    totalFrames_ = 0;
    animating_ = true;
    paused_ = false;
    ended_ = false;
}

void Director::deliverQueuedTouches() {
    std::vector<QueuedTouches> delivering;
    // The queue is emptied before any handler runs. A touch queued from inside a handler therefore
    // lands in the fresh vector and waits for the next frame, and the loop's own vector does not
    // change under it.
    delivering.swap(queuedTouches_);
    for (const QueuedTouches& queued : delivering) {
        eventDispatcher_.dispatchTouches(queued.phase, queued.points);
    }
}

void Director::advanceTransition(float deltaSeconds) {
    if (TransitionScene* transition = runningTransition()) {
        if (transition->advance(deltaSeconds)) {
            finishTransition();
        }
    }
}

void Director::finishTransition() {
    // This reference keeps the transition alive after runningScene_ is pointed at the incoming
    // scene below.
    const RefPtr<TransitionScene> transition = runningTransition();
    if (!transition) {
        return;
    }
    const RefPtr<Scene> outScene = transition->getOutScene();
    const RefPtr<Scene> inScene = transition->getInScene();
    transition->restoreScenes();
    runningScene_ = inScene;
    if (outScene) {
        outScene->onExit();
        outScene->cleanup();
    }
    transition->onExit();
    transition->cleanup();
    // Undoes the switch-off made in switchTo when the transition started.
    eventDispatcher_.setTouchesEnabled(true);
    if (inScene) {
        inScene->onEnterTransitionDidFinish();
    }
}

void Director::applyPendingScene() {
    if (!pendingScene_) {
        return;
    }
    // A transition still playing is completed first, so the next switch starts from its incoming
    // scene and not from the transition itself. The pending scene is read afterwards, so a request
    // made by the callbacks of that completion is the one that counts.
    if (isInTransition()) {
        finishTransition();
    }
    const RefPtr<Scene> next = pendingScene_;
    // Cleared before switching: a replaceScene made from the exit or enter callbacks is then kept
    // for the next frame instead of being wiped.
    pendingScene_.reset();
    switchTo(next.get());
}

void Director::switchTo(Scene* scene) {
    // Holds the old scene through its exit and cleanup, since runningScene_ may have had the last
    // reference to it.
    const RefPtr<Scene> outgoing = runningScene_;
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        // The outgoing scene is handed to the transition and does not exit here. finishTransition
        // sends it onExit and cleanup, or endRunningScene does if the run is cut short.
        transition->start(outgoing.get());
        runningScene_ = transition;
        eventDispatcher_.setTouchesEnabled(false);
        transition->onEnter();
        return;
    }
    runningScene_ = scene;
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::endRunningScene() {
    const RefPtr<Scene> running = runningScene_;
    // Cleared before the callbacks, so getRunningScene() gives null while the scene is being taken
    // down.
    runningScene_.reset();
    if (!running) {
        return;
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) {
        for (Scene* scene : {transition->getOutScene(), transition->getInScene()}) {
            // Either scene may be missing or not running, and one that is not running gets no exit
            // call.
            if (scene && scene->isRunning()) {
                scene->onExit();
                scene->cleanup();
            }
        }
        transition->restoreScenes();
    }
    if (running->isRunning()) {
        running->onExit();
    }
    running->cleanup();
}

void Director::takeOffOverlay() {
    // The member is already null when the exit callbacks run, while the local reference keeps the
    // node alive until they are done.
    const RefPtr<Node> overlay = std::exchange(overlay_, nullptr);
    if (!overlay) {
        return;
    }
    if (overlay->isRunning()) {
        overlay->onExit();
    }
    overlay->cleanup();
}

TransitionScene* Director::runningTransition() const {
    // The cast gives null both for an ordinary scene and when no scene runs, so callers need one
    // check.
    return dynamic_cast<TransitionScene*>(runningScene_.get());
}

} // namespace engine
