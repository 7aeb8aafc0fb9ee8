// TimelineTrack: the keyframes of one property of one named node in a timeline. Between two
// keyframes the value moves linearly (unless the earlier one is marked not to tween, then it is
// held); visibility and the image (a sprite's or image view's texture, for frame animations) are
// always held; after the last keyframe its value stays; before the first, the track leaves the
// node alone.
#pragma once

#include "engine/base/Geometry.h"

#include <optional>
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

    std::optional<TimelineValue> valueAt(int frame) const;
    // A texture track changes only a Sprite or an ImageView, and only when the image differs, so
    // a held frame costs no lookup; on other nodes it does nothing.
    void applyTo(Node& node, int frame) const;
    // Whether this track can change that node (a texture track needs an image node).
    bool canAnimate(const Node& node) const;

private:
    bool acceptsValue(const TimelineValue& value) const;

    std::string nodeName_;
    TimelineProperty property_;
    std::vector<TimelineKeyframe> keyframes_;
};

} // namespace engine
