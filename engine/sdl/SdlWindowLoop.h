// SdlWindowLoop: the desktop window's frame loop. Each turn reads the window's events (input to
// the director's touch queue, closing the window ends the loop), steps the director by the real
// time since the last frame and waits out the rest of the frame interval. An event hook set by
// the executable sees every event before the touch input does (its own keys, typed text).
#pragma once

#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlTouchInput.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Director;

class SdlWindowLoop {
public:
    // A frame longer than this (a debugger stop, a dragged window) counts as this long.
    static constexpr float kLongestFrameSeconds = 0.1f;

    // Returns true for an event it has used up, which then goes no further.
    using EventHook = std::function<bool(const SDL_Event& event)>;
    // Steps one frame of whatever the caller drives by the real time since the last frame (at
    // most kLongestFrameSeconds); false ends the loop.
    using FrameStep = std::function<bool(float elapsedSeconds)>;

    SdlWindowLoop(SdlContext& context, Director& director);

    void setEventHook(EventHook hook) { eventHook_ = std::move(hook); }

    // Steps the director until the window is closed or the director ends, or for frameLimit
    // frames when it is above 0.
    void run(std::uint64_t frameLimit = 0);
    // Runs frames paced to the director's frame interval until the window is closed or the step
    // returns false.
    void runFrames(const FrameStep& step);
    // Handles every waiting event; false once the window was asked to close.
    bool processEvents();

private:
    Director& director_;
    SdlTouchInput input_;
    EventHook eventHook_;
};

} // namespace engine
