// TimelineTrack: lookup by binary search over frame-ordered keyframes.
#include "engine/timeline/TimelineTrack.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

// Stores one property's keyframes in ascending frame order and finds which of them govern a given
// frame. Insertion type-checks the value, then uses a binary search to keep frames unique and
// sorted. The lookup in spanAt relies on that order, and TrackBinding turns the resulting span
// into a value on the node.
TimelineTrack::TimelineTrack(std::string nodeName, TimelineProperty property)
    : nodeName_(std::move(nodeName)), property_(property) {
}

bool TimelineTrack::addKeyframe(const TimelineKeyframe& keyframe) {
    if (!acceptsValue(keyframe.value)) {
        log("TimelineTrack: keyframe %d of \"%s\" has a value of the wrong kind",
            keyframe.frameIndex, nodeName_.c_str());
        return false;
    }
    // Finds the first keyframe at or after the new frame: either the one to replace or the place
    // to insert.
    const auto place = std::lower_bound(
        keyframes_.begin(), keyframes_.end(), keyframe.frameIndex,
        [](const TimelineKeyframe& existing, int frame) { return existing.frameIndex < frame; });
    if (place != keyframes_.end() && place->frameIndex == keyframe.frameIndex) {
        *place = keyframe;
    } else {
        keyframes_.insert(place, keyframe);
    }
    return true;
}

TimelineTrack::Span TimelineTrack::spanAt(int frame) const {
    // Finds the first keyframe strictly after the frame, so one exactly on the frame counts as
    // reached: with keyframes at 0, 10 and 20, frame 10 gives `before` 10 and `after` 20.
    const auto after = std::upper_bound(
        keyframes_.begin(), keyframes_.end(), frame,
        [](int value, const TimelineKeyframe& keyframe) { return value < keyframe.frameIndex; });
    if (after == keyframes_.begin()) {
        return {};
    }
    const TimelineKeyframe& before = *(after - 1);
    // The span points into keyframes_, so it must be used before another keyframe is added.
    Span span{.from = &before,
              .fromIndex = static_cast<std::size_t>(after - 1 - keyframes_.begin())};
    if (after == keyframes_.end() || !before.tween || isHeld() || before.value == after->value) {
        return span;
    }
    span.to = &*after;
    // Between keyframes 10 and 20, frame 13 gives 0.3. The divisor is above zero because frames
    // are unique and sorted.
    span.progress = static_cast<float>(frame - before.frameIndex) /
                    static_cast<float>(after->frameIndex - before.frameIndex);
    return span;
}

bool TimelineTrack::isHeld() const {
    return property_ == TimelineProperty::Visible || property_ == TimelineProperty::Texture;
}

bool TimelineTrack::acceptsValue(const TimelineValue& value) const {
    switch (property_) {
    case TimelineProperty::Position:
        return std::holds_alternative<Vec2>(value);
    case TimelineProperty::Color:
        return std::holds_alternative<Color3B>(value);
    case TimelineProperty::Visible:
        return std::holds_alternative<bool>(value);
    case TimelineProperty::Texture:
        return std::holds_alternative<std::string>(value);
    default:
        return std::holds_alternative<float>(value);
    }
}

} // namespace engine
