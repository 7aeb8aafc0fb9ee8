// ActionTimeline: whole frames are applied one at a time, so every keyframe and every arrival at
// the last frame is seen even when a frame is long. The callback runs after playing has stopped
// (for a single play), so a callback that plays the next animation takes over cleanly: the
// generation counter ends this step's walk as soon as anything restarts the timeline.
#include "engine/timeline/ActionTimeline.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
// Plays keyframe tracks on a target node and its descendants, frame by frame. The play functions
// all end in startPlaying, which sets the range and shows its first frame; step then turns elapsed
// time into whole frames and reports each arrival at the end through reachLastFrame. Frames reach
// the nodes through bindings_, which startWithTarget builds from tracks_ and stop clears. A
// timeline can be played or paused before it has a target: the frame is kept in currentFrame_ and
// applied once one is set.
constexpr double kFrameTolerance = 1e-4;
}

ActionTimeline* ActionTimeline::create() {
    auto* timeline = new ActionTimeline();
    timeline->autorelease();
    return timeline;
}

void ActionTimeline::setDuration(int lastFrame) {
    duration_ = std::max(lastFrame, 0);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& animation) {
    if (!animation.isValid() || animation.name.empty()) {
        log("ActionTimeline: animation \"%s\" has no valid frame range (%d to %d)",
            animation.name.c_str(), animation.startIndex, animation.endIndex);
        return;
    }
    // Removing first keeps one entry per name, so adding a known name replaces its range. The
    // duration does not shrink when the old range was longer.
    removeAnimationInfo(animation.name);
    animations_.push_back(animation);
    coverFrame(animation.endIndex);
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
    std::erase_if(animations_, [&name](const AnimationInfo& info) { return info.name == name; });
}

bool ActionTimeline::addKeyframe(const std::string& nodeName, TimelineProperty property,
                                 const TimelineKeyframe& keyframe) {
    // Each pair of node name and property has one track, made when its first keyframe arrives.
    auto track = std::find_if(tracks_.begin(), tracks_.end(), [&](const TimelineTrack& existing) {
        return existing.getNodeName() == nodeName && existing.getProperty() == property;
    });
    if (track == tracks_.end()) {
        tracks_.emplace_back(nodeName, property);
        track = tracks_.end() - 1;
    }
    if (!track->addKeyframe(keyframe)) {
        return false;
    }
    // The bindings point into the tracks and remember keyframes by their place.
    if (getTarget()) {
        bindTracks();
    }
    coverFrame(keyframe.frameIndex);
    return true;
}

// The play position, callback and bindings are not copied. Bindings point into this timeline's own
// tracks, so the copy must build its own in startWithTarget.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->duration_ = duration_;
    copy->animations_ = animations_;
    copy->tracks_ = tracks_;
    copy->timeSpeed_ = timeSpeed_;
    return copy;
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo animation = getAnimationInfo(animationName);
    // An unknown name returns before startPlaying, so whatever is playing goes on undisturbed.
    if (!animation.isValid()) {
        log("ActionTimeline: no animation named \"%s\"", animationName.c_str());
        return;
    }
    startPlaying(animation.startIndex, animation.endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame) {
    gotoFrameAndPlay(startFrame, true);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    // The end is the duration at this moment; keyframes added later do not lengthen a play already
    // under way.
    startPlaying(startFrame, duration_, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startPlaying(startFrame, endFrame, loop);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    // Also ends the loop in step when this is called from the last-frame callback.
    ++playGeneration_;
    playing_ = false;
    lastFramePending_ = false;
    currentFrame_ = frame;
    frameProgress_ = 0.0;
    applyWholeFrame(frame);
}

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const {
    return getAnimationInfo(name).isValid();
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    const auto found =
        std::find_if(animations_.begin(), animations_.end(),
                     [&name](const AnimationInfo& info) { return info.name == name; });
    return found == animations_.end() ? AnimationInfo{} : *found;
}

void ActionTimeline::setLastFrameCallFunc(std::function<void()> callback) {
    lastFrameCallback_ = std::move(callback);
}

void ActionTimeline::clearLastFrameCallFunc() {
    lastFrameCallback_ = nullptr;
}

void ActionTimeline::startWithTarget(Node* target) {
    // The base class must store the target first, because bindTracks and applyFrame read it
    // through getTarget().
    Action::startWithTarget(target);
    setTag(target->getTag());
    bindTracks();
    applyFrame(currentFrame_);
}

void ActionTimeline::step(float deltaSeconds) {
    if (!playing_) {
        return;
    }
    // A range of one frame has already arrived when it starts. Reporting that on the next step
    // lets a caller set the callback just after starting the play.
    if (lastFramePending_) {
        lastFramePending_ = false;
        reachLastFrame();
        return;
    }
    frameProgress_ += static_cast<double>(deltaSeconds) * kFramesPerSecond * timeSpeed_;
    const std::uint64_t generation = playGeneration_;
    // The tolerance counts a frame whose summed time falls just short through rounding, such as
    // 0.99995. Progress may then dip slightly below zero, which carries the difference over, so no
    // time is gained. Progress of 2.5 applies two frames and keeps 0.5.
    while (playing_ && generation == playGeneration_ && frameProgress_ + kFrameTolerance >= 1.0) {
        frameProgress_ -= 1.0;
        if (currentFrame_ >= endFrame_) {
            if (!loop_) {
                playing_ = false;
                break;
            }
            // Going back to the start takes a frame of its own: a loop over 10 to 12 shows 10, 11,
            // 12, 10 and so lasts three frames.
            currentFrame_ = startFrame_;
        } else {
            ++currentFrame_;
        }
        applyFrame(currentFrame_);
        // Tested after the frame is applied, so the callback finds the nodes in their final pose.
        if (currentFrame_ == endFrame_) {
            reachLastFrame();
        }
    }
}

void ActionTimeline::stop() {
    bindings_.clear();
    Action::stop();
}

void ActionTimeline::startPlaying(int startFrame, int endFrame, bool loop) {
    ++playGeneration_;
    // A negative start becomes 0 and an end before the start is raised to it: 10 to 4 plays as the
    // single frame 10.
    startFrame_ = std::max(startFrame, 0);
    endFrame_ = std::max(endFrame, startFrame_);
    currentFrame_ = startFrame_;
    frameProgress_ = 0.0;
    loop_ = loop;
    playing_ = true;
    lastFramePending_ = startFrame_ == endFrame_;
    applyWholeFrame(currentFrame_);
}

void ActionTimeline::bindTracks() {
    bindings_.clear();
    Node* target = getTarget();
    for (const TimelineTrack& track : tracks_) {
        Node* node = target ? target->findDescendant(track.getNodeName()) : nullptr;
        // The target itself is matched only when no descendant has the name, so a descendant wins.
        // A track with no match still gets a binding, without a node and without a log line.
        const bool onTarget = !node && target && target->getName() == track.getNodeName();
        const TrackBinding& binding =
            bindings_.emplace_back(track, onTarget ? target : node, !onTarget);
        if ((node || onTarget) && !binding.canAnimate()) {
            log("ActionTimeline: node \"%s\" shows no image, its texture track does nothing",
                track.getNodeName().c_str());
        }
    }
}

// Used for jumps: the bindings drop what they remember of earlier frames, whereas the frames
// walked by step keep it.
void ActionTimeline::applyWholeFrame(int frame) {
    for (TrackBinding& binding : bindings_) {
        binding.forgetApplied();
    }
    applyFrame(frame);
}

void ActionTimeline::applyFrame(int frame) {
    if (!getTarget()) {
        return;
    }
    for (TrackBinding& binding : bindings_) {
        binding.apply(frame);
    }
}

void ActionTimeline::reachLastFrame() {
    if (!loop_) {
        playing_ = false;
    }
    // The callback is copied because it may replace or clear lastFrameCallback_ while it runs. The
    // extra reference keeps the timeline alive if the callback lets go of it.
    if (const std::function<void()> callback = lastFrameCallback_) {
        const RefPtr<ActionTimeline> keep(this);
        callback();
    }
}

void ActionTimeline::coverFrame(int frame) {
    duration_ = std::max(duration_, frame);
}

} // namespace engine
