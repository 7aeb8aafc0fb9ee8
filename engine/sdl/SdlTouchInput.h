// SdlTouchInput: turns SDL's input into the touches the game expects. Fingers on a touch screen (a
// phone's browser, a desktop touch screen) are touches of their own, numbered from 0 in the order
// they go down, so two fingers pinch. The mouse is touch 0 (press, drag, release); holding Ctrl
// adds touch 1 at the pointer's mirror image around the view's centre, so dragging pinches around
// the centre, and each notch of the mouse wheel plays a short two-finger pinch around the centre.
#pragma once

#include "engine/base/Geometry.h"

#include <SDL.h>
#include <map>
#include <vector>

namespace engine {

class Director;

class SdlTouchInput {
public:
    // How much one wheel notch spreads (up) or closes (down) the two fingers of a wheel pinch.
    static constexpr float kWheelPinchStep = 0.1f;

    // designSize is the director's window; mouse coordinates are in it, y down, and finger
    // coordinates are fractions of it.
    SdlTouchInput(Director& director, const Size& designSize);
    // The window the coordinates are measured in, after the screen was laid out for a new shape.
    void setDesignSize(const Size& designSize) { designSize_ = designSize; }

    // Feeds one event to the director's touch queue; false for events it has no use for.
    bool handleEvent(const SDL_Event& event);

    bool isPointerDown() const { return pointerDown_; }
    bool isMirrorTouchDown() const { return mirrorTouchDown_; }
    int getFingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    struct Finger {
        int touchId;
        Vec2 point;
    };

    bool handleFinger(const SDL_TouchFingerEvent& event, Uint32 type);
    int freeTouchId() const;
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
    std::map<SDL_FingerID, Finger> fingers_;
};

} // namespace engine
