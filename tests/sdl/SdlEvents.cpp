// SdlEvents: only the fields the engine reads are set; the rest stay zero.
#include "tests/sdl/SdlEvents.h"

namespace sdltest {

// Builds zeroed SDL events and fills in the part of the event union that matches the type, so
// tests can feed input code without a device. Positions are passed on unconverted. The finger's
// mouse copy is made by the plain mouse builders and then marked as coming from touch.
SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event wheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    // The cast drops the fraction: half a notch gives y 0, and only preciseY still shows the turn.
    event.wheel.y = static_cast<Sint32>(notches);
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event mouseCopyOfFinger(Uint32 type, int x, int y) {
    SDL_Event event = type == SDL_MOUSEMOTION ? mouseMotion(x, y) : mouseButton(type, x, y);
    event.button.which = SDL_TOUCH_MOUSEID;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = SDL_TOUCH_MOUSEID;
    }
    return event;
}

} // namespace sdltest
