// SdlWindowLoop: real time drives the desktop loop; tests drive the director directly instead.
#include "engine/sdl/SdlWindowLoop.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

// Repeats a cycle of polling events, running one step and sleeping for what is left of the frame
// interval. Events come first, so input is queued before the step that follows. The loop ends when
// a quit event arrives or the step returns false; run supplies a step that advances the director.
SdlWindowLoop::SdlWindowLoop(SdlContext& context, Director& director)
    : director_(director), input_(director, context.getDesignSize()) {
}

void SdlWindowLoop::run(std::uint64_t frameLimit) {
    std::uint64_t frame = 0;
    runFrames([this, frameLimit, &frame](float elapsedSeconds) {
        if (director_.hasEnded()) {
            return false;
        }
        director_.mainLoop(elapsedSeconds);
        ++frame;
        // A limit of 0 means no limit; a limit of 3 stops after the third frame.
        return frameLimit == 0 || frame < frameLimit;
    });
}

void SdlWindowLoop::runFrames(const FrameStep& step) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    while (processEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float elapsed =
            static_cast<float>(static_cast<double>(now - previous) / ticksPerSecond);
        previous = now;
        // After a long stall the step is told of at most kLongestFrameSeconds.
        if (!step(std::min(elapsed, kLongestFrameSeconds))) {
            return;
        }
        const float spent = static_cast<float>(
            static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
        const float rest = director_.getAnimationInterval() - spent;
        if (rest > 0.0f) {
            // Fractions of a millisecond are dropped, so 11.7 ms left sleeps for 11.
            SDL_Delay(static_cast<Uint32>(rest * 1000.0f));
        }
    }
}

bool SdlWindowLoop::processEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // The queue is still drained after a quit event.
            open = false;
        } else if (!eventHook_ || !eventHook_(event)) {
            input_.handleEvent(event);
        }
    }
    return open;
}

} // namespace engine
