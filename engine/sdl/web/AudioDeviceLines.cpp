// AudioDeviceLines in the browser: Web Audio writes nothing of its own, so nothing is routed.
#include "engine/sdl/AudioDeviceLines.h"

namespace engine {

void routeAudioDeviceLines() {
}

} // namespace engine
