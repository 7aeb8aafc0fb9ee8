// TrackBinding: one timeline track bound to the node it animates, with the setter for the track's
// property (and, for a texture track, the node's kind) chosen once when the timeline starts on its
// node, so a frame costs no type checks and copies no values. A value held from a keyframe is set
// once, when the track reaches that keyframe, and not again while it stays in force.
#pragma once

#include "engine/base/Ref.h"
#include "engine/timeline/TimelineTrack.h"

#include <cstddef>

namespace engine {

class Node;

class TrackBinding {
public:
    // `node` is the node the track animates (null: there is none, applying does nothing); a
    // counted one is kept alive for as long as the binding lasts.
    TrackBinding(const TimelineTrack& track, Node* node, bool counted);

    // Sets the track's value at a frame on the node, unless it is a held value this binding set
    // last time.
    void apply(int frame);
    // The next apply sets its value whatever was set before (a timeline played afresh).
    void forgetApplied() { appliedKeyframe_ = kNoneApplied; }
    // False for a texture track on a node that shows no image.
    bool canAnimate() const { return setter_ != nullptr; }

private:
    using Setter = void (*)(Node& node, const TimelineTrack::Span& span);
    static constexpr std::size_t kNoneApplied = static_cast<std::size_t>(-1);

    static Setter setterFor(TimelineProperty property, const Node& node);

    const TimelineTrack* track_;
    Node* node_;
    RefPtr<Node> keptNode_;
    Setter setter_ = nullptr;
    std::size_t appliedKeyframe_ = kNoneApplied;
};

} // namespace engine
