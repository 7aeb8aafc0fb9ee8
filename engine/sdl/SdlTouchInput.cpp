// SdlTouchInput: every input event becomes one queued touch event of the director, so touches
// arrive at the start of the next frame exactly as a test's injected touches do.
#include "engine/sdl/SdlTouchInput.h"

#include "engine/events/EventTouch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {
namespace {

// Sorts SDL events into presses, drags, releases, mirror-key changes and wheel pinches, and hands
// the resulting touches to the director. Three flags link one event to the next: pointer down,
// mirror key held and mirror touch begun. The key can be held with no button pressed, but its
// touch begins only while the pointer is down, and ends with the pointer or when the key is let
// go.
constexpr int kPointerTouch = 0;
constexpr int kMirrorTouch = 1;

bool isMirrorKey(SDL_Keycode key) {
    return key == SDLK_LCTRL || key == SDLK_RCTRL;
}

} // namespace

SdlTouchInput::SdlTouchInput(Director& director, const Size& designSize)
    : director_(director), designSize_(designSize) {
}

bool SdlTouchInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        pressPointer(
            toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (!pointerDown_) {
            return false;
        }
        movePointer(
            toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) {
            return false;
        }
        releasePointer(
            toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats its key-down event; only the first one changes anything.
        if (!isMirrorKey(event.key.keysym.sym) || event.key.repeat != 0) {
            return false;
        }
        holdMirrorKey(event.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEWHEEL:
        // A wheel pinch uses the same two touch ids as the pointer and its mirror, so it is
        // refused during a drag.
        if (pointerDown_ || event.wheel.preciseY == 0.0f) {
            return false;
        }
        pinchByWheel(event.wheel.preciseY);
        return true;
    default:
        return false;
    }
}

Vec2 SdlTouchInput::toDesign(float x, float y) const {
    return Vec2(x, designSize_.height - y);
}

Vec2 SdlTouchInput::mirrored(const Vec2& point) const {
    // Both axes are reflected through the centre: in a 960 by 640 view, (100, 200) maps to (860,
    // 440).
    return Vec2(designSize_.width - point.x, designSize_.height - point.y);
}

void SdlTouchInput::pressPointer(const Vec2& point) {
    pointer_ = point;
    pointerDown_ = true;
    director_.touchBegan(kPointerTouch, point);
    // The key may have gone down before the button. This comes after pointer_ and pointerDown_ are
    // set, because holdMirrorKey reads both.
    if (mirrorKeyHeld_) {
        holdMirrorKey(true);
    }
}

void SdlTouchInput::movePointer(const Vec2& point) {
    pointer_ = point;
    if (mirrorTouchDown_) {
        // Both fingers go in one call, so the pinch is never queued with one finger moved and the
        // other still at its old place.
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
        // Only the touch ends here; mirrorKeyHeld_ is left alone, so the next press with the key
        // still down starts a new pair.
        mirrorTouchDown_ = false;
        director_.queueTouches(TouchPhase::Ended,
                               {{kPointerTouch, point}, {kMirrorTouch, mirrored(point)}});
    } else {
        director_.touchEnded(kPointerTouch, point);
    }
}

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
    // The spread is each finger's distance from the centre. At a width of 960 it starts at 240;
    // one notch up gives 264. Ten notches down would give 0, so the factor stops at 0.1, which is
    // 24, and the fingers never meet or cross.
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
