// SdlTouchInput: turns the desktop's mouse and keyboard into the touches the game expects. The
// mouse is touch 0 (press, drag, release). Pinching needs a second finger: holding Ctrl adds
// touch 1 at the pointer's mirror image around the view's centre, so dragging pinches around the
// centre; each notch of the mouse wheel plays a short two-finger pinch around the centre.
#pragma once

#include "engine/base/Geometry.h"

#include <SDL.h>

namespace engine {

class Director;

class SdlTouchInput {
public:
    // How much one wheel notch spreads (up) or closes (down) the two fingers of a wheel pinch.
    static constexpr float kWheelPinchStep = 0.1f;

    // designSize is the director's window; event coordinates are in it, y down.
    SdlTouchInput(Director& director, const Size& designSize);

    // Feeds one event to the director's touch queue; false for events it has no use for.
    bool handleEvent(const SDL_Event& event);

    bool isPointerDown() const { return pointerDown_; }
    bool isMirrorTouchDown() const { return mirrorTouchDown_; }

private:
    Vec2 toDesign(float x, float y) const;
    Vec2 mirrored(const Vec2& point) const;
    void pressPointer(const Vec2& point);
    void movePointer(const Vec2& point);
    void releasePointer(const Vec2& point);
    void holdMirrorKey(bool held);
    void pinchByWheel(float notches);

    Director& director_;
    Size designSize_;
    Vec2 pointer_;
    bool pointerDown_ = false;
    bool mirrorKeyHeld_ = false;
    bool mirrorTouchDown_ = false;
};

} // namespace engine
