// TimelineTrack: the keyframes of one property of one named node in a timeline. Between two
// keyframes the value moves linearly (unless the earlier one is marked not to tween, then it is
// held); visibility and the image (a sprite's or image view's texture, for frame animations) are
// always held; after the last keyframe its value stays; before the first, the track leaves the
// node alone. A TrackBinding applies a track to the node it animates.
#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Node;

enum class TimelineProperty {
    Position,
    ScaleX,
    ScaleY,
    Rotation,
    Opacity,
    Color,
    Visible,
    Texture
};

// Position: Vec2; scale, rotation and opacity (0 to 255): float; colour: Color3B; visibility: bool;
// texture: the image file's name.
using TimelineValue = std::variant<float, Vec2, Color3B, bool, std::string>;

struct TimelineKeyframe {
    int frameIndex = 0;
    TimelineValue value;
    bool tween = true;
};

class TimelineTrack {
public:
    TimelineTrack(std::string nodeName, TimelineProperty property);

    const std::string& getNodeName() const { return nodeName_; }
    TimelineProperty getProperty() const { return property_; }
    const std::vector<TimelineKeyframe>& getKeyframes() const { return keyframes_; }
    // Keeps the keyframes in frame order; a second keyframe on the same frame replaces the first.
    // A value of the wrong kind for the property is refused with a log line.
    bool addKeyframe(const TimelineKeyframe& keyframe);

    // Where a frame falls: the keyframe whose value is in force (none before the first), and,
    // while the value moves on towards the next keyframe, that one and how far along it is. A
    // span whose value stays put (no next keyframe, no tween, a held property, or a next keyframe
    // of the same value) has no `to`.
    struct Span {
        const TimelineKeyframe* from = nullptr;
        const TimelineKeyframe* to = nullptr;
        float progress = 0.0f;
        std::size_t fromIndex = 0;
    };
    Span spanAt(int frame) const;

private:
    bool acceptsValue(const TimelineValue& value) const;
    bool isHeld() const;

    std::string nodeName_;
    TimelineProperty property_;
    std::vector<TimelineKeyframe> keyframes_;
};

} // namespace engine
