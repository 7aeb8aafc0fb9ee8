// TimelineTrack: lookup by binary search over frame-ordered keyframes; interpolation per kind.
#include "engine/timeline/TimelineTrack.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps one property's keyframes sorted by frame and turns a frame number into a value set on a
// node. addKeyframe() checks the value's kind with acceptsValue(), which is what lets
// interpolate() and applyTo() read the variant without checking again. applyTo() asks valueAt()
// for the value, which picks the keyframes around the frame and blends them when the property can
// move, then calls the matching setter. Blended colours and opacity both pass through toChannel(),
// which clamps to 0 to 255 and rounds to the nearest whole number.
std::uint8_t toChannel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

// Both values must be of the same kind, or std::get throws. Kinds that cannot be blended return
// the earlier value.
TimelineValue interpolate(const TimelineValue& from, const TimelineValue& to, float progress) {
    if (const auto* number = std::get_if<float>(&from)) {
        return *number + (std::get<float>(to) - *number) * progress;
    }
    if (const auto* point = std::get_if<Vec2>(&from)) {
        return *point + (std::get<Vec2>(to) - *point) * progress;
    }
    if (const auto* color = std::get_if<Color3B>(&from)) {
        const Color3B& end = std::get<Color3B>(to);
        // A falling channel works through a negative difference: 200 to 100 at progress 0.25 gives
        // 175.
        return Color3B{toChannel(color->r + (end.r - color->r) * progress),
                       toChannel(color->g + (end.g - color->g) * progress),
                       toChannel(color->b + (end.b - color->b) * progress)};
    }
    return from;
}

void applyTexture(Node& node, const std::string& file) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (sprite->getTextureFile() != file) {
            sprite->setTexture(file);
        }
    } else if (auto* image = dynamic_cast<ui::ImageView*>(&node)) {
        if (image->getTextureFile() != file) {
            image->loadTexture(file);
        }
    }
}

} // namespace

TimelineTrack::TimelineTrack(std::string nodeName, TimelineProperty property)
    : nodeName_(std::move(nodeName)), property_(property) {
}

bool TimelineTrack::addKeyframe(const TimelineKeyframe& keyframe) {
    if (!acceptsValue(keyframe.value)) {
        log("TimelineTrack: keyframe %d of \"%s\" has a value of the wrong kind",
            keyframe.frameIndex, nodeName_.c_str());
        return false;
    }
    // Finds the first keyframe at or after the new frame. With keyframes at 0, 10 and 20, frame 10
    // replaces the middle one and frame 15 goes in before 20. Frames therefore stay unique, which
    // valueAt() needs for its division.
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

std::optional<TimelineValue> TimelineTrack::valueAt(int frame) const {
    // Finds the first keyframe strictly after the frame, so a frame that has its own keyframe
    // takes that one as the earlier of the pair and gets its exact value.
    const auto after = std::upper_bound(
        keyframes_.begin(), keyframes_.end(), frame,
        [](int value, const TimelineKeyframe& keyframe) { return value < keyframe.frameIndex; });
    // Also covers a track with no keyframes, where begin and end are the same.
    if (after == keyframes_.begin()) {
        return std::nullopt;
    }
    const TimelineKeyframe& before = *(after - 1);
    if (after == keyframes_.end() || !before.tween || property_ == TimelineProperty::Visible ||
        property_ == TimelineProperty::Texture) {
        return before.value;
    }
    // Cast before dividing, since whole-number division would give 0. The result is at least 0 and
    // below 1: frame 15 between keyframes 10 and 30 gives 5 / 20 = 0.25.
    const float progress = static_cast<float>(frame - before.frameIndex) /
                           static_cast<float>(after->frameIndex - before.frameIndex);
    return interpolate(before.value, after->value, progress);
}

void TimelineTrack::applyTo(Node& node, int frame) const {
    const std::optional<TimelineValue> value = valueAt(frame);
    if (!value) {
        return;
    }
    switch (property_) {
    case TimelineProperty::Position:
        node.setPosition(std::get<Vec2>(*value));
        break;
    case TimelineProperty::ScaleX:
        node.setScaleX(std::get<float>(*value));
        break;
    case TimelineProperty::ScaleY:
        node.setScaleY(std::get<float>(*value));
        break;
    case TimelineProperty::Rotation:
        node.setRotation(std::get<float>(*value));
        break;
    case TimelineProperty::Opacity:
        // Opacity is blended as a float and rounded only here: halfway from 0 to 255 is 127.5, set
        // as 128.
        node.setOpacity(toChannel(std::get<float>(*value)));
        break;
    case TimelineProperty::Color:
        node.setColor(std::get<Color3B>(*value));
        break;
    case TimelineProperty::Visible:
        node.setVisible(std::get<bool>(*value));
        break;
    case TimelineProperty::Texture:
        applyTexture(node, std::get<std::string>(*value));
        break;
    }
}

// Must name the same node types as applyTexture(); a new image node type has to be added to both.
bool TimelineTrack::canAnimate(const Node& node) const {
    return property_ != TimelineProperty::Texture || dynamic_cast<const Sprite*>(&node) ||
           dynamic_cast<const ui::ImageView*>(&node);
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
    // Scale, rotation and opacity. A new property lands here too unless it gets its own case, and
    // it also needs one in applyTo().
    default:
        return std::holds_alternative<float>(value);
    }
}

} // namespace engine
