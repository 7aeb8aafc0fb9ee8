// SdlEvents: window events built the way SDL delivers them, for the input and window-loop tests.
#pragma once

#include <SDL.h>

namespace sdltest {

SDL_Event mouseButton(Uint32 type, int x, int y);
SDL_Event mouseMotion(int x, int y);
SDL_Event key(Uint32 type, SDL_Keycode code);
// A wheel turned by `notches` (positive away from the user).
SDL_Event wheel(float notches);
// A finger at (x, y), fractions of the view from its top-left corner.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y);
// The mouse event SDL adds for a finger.
SDL_Event mouseCopyOfFinger(Uint32 type, int x, int y);

} // namespace sdltest
