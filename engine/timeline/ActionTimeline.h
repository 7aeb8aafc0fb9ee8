// ActionTimeline: the animation timeline of a loaded layout, run as an action on the layout's
// root. Frames advance at 60 per second times the time speed; an animation is a named frame range,
// played once (it stops on its last frame) or looping (after the last frame comes the first). The
// last-frame callback runs every time the last frame of the range is reached, until it is
// replaced or cleared. Run on a node, the timeline takes the node's tag as its own, so
// node->getActionByTag(node->getTag()) finds it; it stays on the node, playing or not, until the
// node's actions are stopped. Keyframe tracks address nodes by name below that node.
#pragma once

#include "engine/actions/Action.h"
#include "engine/timeline/AnimationInfo.h"
#include "engine/timeline/TimelineTrack.h"
#include "engine/timeline/TrackBinding.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ActionTimeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    static ActionTimeline* create();

    // Building (the layout loader). The duration is the timeline's last frame, the end used when
    // playing without one; it grows to cover every animation and keyframe added.
    void setDuration(int lastFrame);
    int getDuration() const { return duration_; }
    void addAnimationInfo(const AnimationInfo& animation);
    void removeAnimationInfo(const std::string& name);
    bool addKeyframe(const std::string& nodeName, TimelineProperty property,
                     const TimelineKeyframe& keyframe);
    const std::vector<TimelineTrack>& getTracks() const { return tracks_; }
    // A fresh timeline with the same animations, keyframes and time speed, not running.
    ActionTimeline* clone() const override;

    // Playing. play() with an unknown name logs and changes nothing.
    void play(const std::string& animationName, bool loop);
    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    int getCurrentFrame() const { return currentFrame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    float getTimeSpeed() const { return timeSpeed_; }
    void setTimeSpeed(float timeSpeed) { timeSpeed_ = timeSpeed; }
    bool isAnimationInfoExists(const std::string& name) const;
    // The frame range of a named animation; an unknown one is invalid (-1 to -1).
    AnimationInfo getAnimationInfo(const std::string& name) const;
    // An empty function clears the callback.
    void setLastFrameCallFunc(std::function<void()> callback);
    void clearLastFrameCallFunc();

    // Action.
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    ActionTimeline() = default;
    void startPlaying(int startFrame, int endFrame, bool loop);
    void bindTracks();
    // A frame of a fresh play or jump: every track sets its value, held or not.
    void applyWholeFrame(int frame);
    void applyFrame(int frame);
    void reachLastFrame();
    void coverFrame(int frame);

    int duration_ = 0;
    std::vector<AnimationInfo> animations_;
    std::vector<TimelineTrack> tracks_;
    // Each track bound to the node it animates while the timeline runs on its node: descendants
    // are kept counted, the timeline's own node is not (it would keep itself alive through its
    // own action).
    std::vector<TrackBinding> bindings_;
    float timeSpeed_ = 1.0f;
    int startFrame_ = 0;
    int endFrame_ = 0;
    int currentFrame_ = 0;
    double frameProgress_ = 0.0;
    bool playing_ = false;
    bool loop_ = false;
    bool lastFramePending_ = false;
    std::uint64_t playGeneration_ = 0;
    std::function<void()> lastFrameCallback_;
};

} // namespace engine
