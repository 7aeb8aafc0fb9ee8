// SdlWindowLoop: real time drives the desktop loop; tests drive the director directly instead.
#include "engine/sdl/SdlWindowLoop.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

SdlWindowLoop::SdlWindowLoop(SdlContext& context, Director& director)
    : director_(director), input_(director, context.getDesignSize()) {
}

void SdlWindowLoop::run(std::uint64_t frameLimit) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    for (std::uint64_t frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
        if (!processEvents() || director_.hasEnded()) {
            return;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float elapsed =
            static_cast<float>(static_cast<double>(now - previous) / ticksPerSecond);
        previous = now;
        director_.mainLoop(std::min(elapsed, kLongestFrameSeconds));

        const float spent = static_cast<float>(
            static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
        const float rest = director_.getAnimationInterval() - spent;
        if (rest > 0.0f) {
            SDL_Delay(static_cast<Uint32>(rest * 1000.0f));
        }
    }
}

bool SdlWindowLoop::processEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            open = false;
        } else if (!eventHook_ || !eventHook_(event)) {
            input_.handleEvent(event);
        }
    }
    return open;
}

} // namespace engine
