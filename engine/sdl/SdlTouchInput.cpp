// SdlTouchInput: every input event becomes one queued touch event of the director, so touches
// arrive at the start of the next frame exactly as a test's injected touches do.
#include "engine/sdl/SdlTouchInput.h"

#include "engine/events/EventTouch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {
namespace {

// Turns SDL finger, mouse, Ctrl and wheel events into director touches in design coordinates with
// y up. handleEvent sorts each event into a branch and returns whether it was used. Fingers go to
// handleFinger, which keeps their touch ids and last points in fingers_. The mouse functions share
// pointer_, pointerDown_ and mirrorTouchDown_, and use the two fixed ids below. A wheel pinch is
// queued complete in one call and leaves no state behind.
constexpr int kPointerTouch = 0;
constexpr int kMirrorTouch = 1;

bool isMirrorKey(SDL_Keycode key) {
    return key == SDLK_LCTRL || key == SDLK_RCTRL;
}

// SDL_Event is a union, so the device id must be read from the member that belongs to the event's
// type.
bool isFingerCopiedAsMouse(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
        return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL:
        return event.wheel.which == SDL_TOUCH_MOUSEID;
    default:
        return false;
    }
}

} // namespace

SdlTouchInput::SdlTouchInput(Director& director, const Size& designSize)
    : director_(director), designSize_(designSize) {
}

bool SdlTouchInput::handleEvent(const SDL_Event& event) {
    // SDL also reports every finger as a mouse and, when asked to, the mouse as a finger; only
    // the originals count, so nothing arrives twice.
    if (isFingerCopiedAsMouse(event)) {
        return false;
    }
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // SDL_MOUSE_TOUCHID marks finger events that SDL made from the mouse, the reverse of the
        // case filtered above.
        return event.tfinger.touchId != SDL_MOUSE_TOUCHID &&
               handleFinger(event.tfinger, event.type);
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        pressPointer(
            toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        // Motion with no button held is only hovering and makes no touch.
        if (!pointerDown_) {
            return false;
        }
        movePointer(
            toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was never taken is dropped, so the director gets no end without a
        // beginning.
        if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) {
            return false;
        }
        releasePointer(
            toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats its down event; only the real press and release change the mirror
        // touch.
        if (!isMirrorKey(event.key.keysym.sym) || event.key.repeat != 0) {
            return false;
        }
        holdMirrorKey(event.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEWHEEL:
        // The wheel pinch uses the same two touch ids as the mouse, so it must not start during a
        // drag. Purely sideways scrolling has a preciseY of 0 and is left alone too.
        if (pointerDown_ || event.wheel.preciseY == 0.0f) {
            return false;
        }
        pinchByWheel(event.wheel.preciseY);
        return true;
    default:
        return false;
    }
}

// A move reports every finger that is down, as a phone's multi-touch does, so a pinch sees both
// fingers in each move whichever of them moved.
bool SdlTouchInput::handleFinger(const SDL_TouchFingerEvent& event, Uint32 type) {
    // Finger positions are fractions with y down. In a 960×640 design, (0.25, 0.25) becomes (240,
    // 480).
    const Vec2 point(event.x * designSize_.width, (1.0f - event.y) * designSize_.height);
    const auto known = fingers_.find(event.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) {
            return false;
        }
        const int touchId = freeTouchId();
        fingers_.emplace(event.fingerId, Finger{touchId, point});
        director_.touchBegan(touchId, point);
        return true;
    }
    if (known == fingers_.end()) {
        return false;
    }
    if (type == SDL_FINGERUP) {
        // The id is copied out first because erasing the entry invalidates the iterator. From then
        // on freeTouchId can give the id to another finger.
        const int touchId = known->second.touchId;
        fingers_.erase(known);
        director_.touchEnded(touchId, point);
        return true;
    }
    // Stored before the list is built, so the list carries this finger's new point beside the last
    // known points of the others.
    known->second.point = point;
    std::vector<TouchPoint> moved;
    for (const auto& [fingerId, finger] : fingers_) {
        moved.push_back({finger.touchId, finger.point});
    }
    // The map is ordered by SDL's finger ids, which need not follow the touch ids.
    std::sort(moved.begin(), moved.end(),
              [](const TouchPoint& a, const TouchPoint& b) { return a.id < b.id; });
    director_.queueTouches(TouchPhase::Moved, moved);
    return true;
}

// The lowest touch id no finger, pointer or mirror touch holds.
int SdlTouchInput::freeTouchId() const {
    // Ends because only finitely many ids are held. With fingers on 0 and 2 it returns 1; with
    // only the mouse pressed, 0 is taken and a new finger also gets 1.
    for (int candidate = 0;; ++candidate) {
        const bool heldByMouse = (pointerDown_ && candidate == kPointerTouch) ||
                                 (mirrorTouchDown_ && candidate == kMirrorTouch);
        const bool heldByFinger =
            std::any_of(fingers_.begin(), fingers_.end(), [candidate](const auto& entry) {
                return entry.second.touchId == candidate;
            });
        if (!heldByMouse && !heldByFinger) {
            return candidate;
        }
    }
}

// Mouse positions are already in design units, so only y is flipped: at height 640, y 100 becomes
// 540.
Vec2 SdlTouchInput::toDesign(float x, float y) const {
    return Vec2(x, designSize_.height - y);
}

// A half turn around the view's centre: in 960×640, (300, 200) gives (660, 440), and the midpoint
// of the two is the centre (480, 320).
Vec2 SdlTouchInput::mirrored(const Vec2& point) const {
    return Vec2(designSize_.width - point.x, designSize_.height - point.y);
}

// The position and the flag are set before holdMirrorKey is called, since it reads both. If Ctrl
// was already down, touch 1 begins right after touch 0.
void SdlTouchInput::pressPointer(const Vec2& point) {
    pointer_ = point;
    pointerDown_ = true;
    director_.touchBegan(kPointerTouch, point);
    if (mirrorKeyHeld_) {
        holdMirrorKey(true);
    }
}

void SdlTouchInput::movePointer(const Vec2& point) {
    pointer_ = point;
    if (mirrorTouchDown_) {
        // Both touches go in one call, so a pinch is measured from two points of the same moment.
        director_.queueTouches(TouchPhase::Moved,
                               {{kPointerTouch, point}, {kMirrorTouch, mirrored(point)}});
    } else {
        director_.touchMoved(kPointerTouch, point);
    }
}

void SdlTouchInput::releasePointer(const Vec2& point) {
    pointer_ = point;
    pointerDown_ = false;
    if (mirrorTouchDown_) {
        // mirrorKeyHeld_ stays set, so if Ctrl is still down the next press begins both touches
        // again.
        mirrorTouchDown_ = false;
        director_.queueTouches(TouchPhase::Ended,
                               {{kPointerTouch, point}, {kMirrorTouch, mirrored(point)}});
    } else {
        director_.touchEnded(kPointerTouch, point);
    }
}

// The key state is remembered even when no button is down, for pressPointer to pick up later.
// Checking mirrorTouchDown_ keeps touch 1 from beginning twice. Letting go of Ctrl ends touch 1
// alone, and touch 0 goes on dragging.
void SdlTouchInput::holdMirrorKey(bool held) {
    mirrorKeyHeld_ = held;
    if (held && pointerDown_ && !mirrorTouchDown_) {
        mirrorTouchDown_ = true;
        director_.touchBegan(kMirrorTouch, mirrored(pointer_));
    } else if (!held && mirrorTouchDown_) {
        mirrorTouchDown_ = false;
        director_.touchEnded(kMirrorTouch, mirrored(pointer_));
    }
}

void SdlTouchInput::pinchByWheel(float notches) {
    const Vec2 centre(designSize_.width * 0.5f, designSize_.height * 0.5f);
    const float startSpread = designSize_.width * 0.25f;
    // At width 960 each finger starts 240 from the centre; one notch up moves it to 264, one down
    // to 216. The floor of 0.1 keeps a large downward scroll from making the fingers meet or
    // cross: ten notches down stop at 24.
    const float endSpread = startSpread * std::max(1.0f + kWheelPinchStep * notches, 0.1f);
    const auto fingers = [&centre](float spread) {
        return std::vector<TouchPoint>{{kPointerTouch, Vec2(centre.x - spread, centre.y)},
                                       {kMirrorTouch, Vec2(centre.x + spread, centre.y)}};
    };
    director_.queueTouches(TouchPhase::Began, fingers(startSpread));
    director_.queueTouches(TouchPhase::Moved, fingers(endSpread));
    director_.queueTouches(TouchPhase::Ended, fingers(endSpread));
}

} // namespace engine
