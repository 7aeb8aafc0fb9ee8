// TrackBinding: one setter per property; moving values are worked out between the two keyframes of
// their span, held ones read straight from their keyframe.
#include "engine/timeline/TrackBinding.h"

#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Writes a track's value for a frame onto its node. The constructor picks a setter from the
// property and node kind; apply() asks the track for the span at the frame, skips a held keyframe
// it has already set, and otherwise hands the span to the setter. The setters read values through
// valueOf or fileOf, which depend on the track having refused values of the wrong kind.
std::uint8_t toChannel(float value) {
    // Clamping comes before the narrowing cast, which would otherwise wrap: 300 becomes 255 and -5
    // becomes 0, while 127.5 rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

float between(float from, float to, float progress) {
    return from + (to - from) * progress;
}

Vec2 between(const Vec2& from, const Vec2& to, float progress) {
    return from + (to - from) * progress;
}

Color3B between(const Color3B& from, const Color3B& to, float progress) {
    return Color3B{toChannel(from.r + (to.r - from.r) * progress),
                   toChannel(from.g + (to.g - from.g) * progress),
                   toChannel(from.b + (to.b - from.b) * progress)};
}

template <typename Value>
Value valueOf(const TimelineTrack::Span& span) {
    // std::get throws if the variant holds another type; TimelineTrack::addKeyframe keeps such
    // values out.
    const Value& from = std::get<Value>(span.from->value);
    return span.to ? between(from, std::get<Value>(span.to->value), span.progress) : from;
}

// Returns a reference into the keyframe, so comparing file names copies no string. The `to` side
// needs no reading because texture tracks are held.
const std::string& fileOf(const TimelineTrack::Span& span) {
    return std::get<std::string>(span.from->value);
}

} // namespace

// The track is kept by address, so it must outlive the binding and stay where it is in memory. An
// uncounted node is held by plain pointer alone, so its lifetime is the caller's concern.
TrackBinding::TrackBinding(const TimelineTrack& track, Node* node, bool counted)
    : track_(&track), node_(node), keptNode_(counted ? node : nullptr) {
    if (node != nullptr) {
        setter_ = setterFor(track.getProperty(), *node);
    }
}

void TrackBinding::apply(int frame) {
    // Covers both a missing node and a texture track on a node without an image.
    if (setter_ == nullptr) {
        return;
    }
    const TimelineTrack::Span span = track_->spanAt(frame);
    if (span.from == nullptr) {
        return;
    }
    // With held keyframes at 0 and 30, frame 0 sets the first, frames 1 to 29 return here, and
    // frame 30 sets the second because its index differs.
    if (span.to == nullptr && span.fromIndex == appliedKeyframe_) {
        return;
    }
    // A moving value clears the memory, so a keyframe that was held earlier is set again when the
    // track comes back to it, as in a loop.
    appliedKeyframe_ = span.to == nullptr ? span.fromIndex : kNoneApplied;
    setter_(*node_, span);
}

TrackBinding::Setter TrackBinding::setterFor(TimelineProperty property, const Node& node) {
    switch (property) {
    case TimelineProperty::Position:
        // The lambdas capture nothing, which lets them convert to the plain function pointer
        // Setter.
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setPosition(valueOf<Vec2>(span));
        };
    case TimelineProperty::ScaleX:
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setScaleX(valueOf<float>(span));
        };
    case TimelineProperty::ScaleY:
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setScaleY(valueOf<float>(span));
        };
    case TimelineProperty::Rotation:
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setRotation(valueOf<float>(span));
        };
    case TimelineProperty::Opacity:
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setOpacity(toChannel(valueOf<float>(span)));
        };
    case TimelineProperty::Color:
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setColor(valueOf<Color3B>(span));
        };
    case TimelineProperty::Visible:
        return [](Node& target, const TimelineTrack::Span& span) {
            target.setVisible(std::get<bool>(span.from->value));
        };
    case TimelineProperty::Texture:
        // An image is only looked up when it differs from the one shown.
        if (node.getKind() == NodeKind::Sprite) {
            return [](Node& target, const TimelineTrack::Span& span) {
                // The cast holds because this setter is chosen after checking the kind of the same
                // node that apply() passes in.
                auto& sprite = static_cast<Sprite&>(target);
                if (sprite.getTextureFile() != fileOf(span)) {
                    sprite.setTexture(fileOf(span));
                }
            };
        }
        if (node.getKind() == NodeKind::ImageView) {
            return [](Node& target, const TimelineTrack::Span& span) {
                auto& image = static_cast<ui::ImageView&>(target);
                if (image.getTextureFile() != fileOf(span)) {
                    image.loadTexture(fileOf(span));
                }
            };
        }
        // With no setter, canAnimate() returns false and apply() does nothing.
        return nullptr;
    }
    return nullptr;
}

} // namespace engine
