// AudioDeviceLines on the desktop: ALSA's error handler writes to the engine's log.
#include "engine/sdl/AudioDeviceLines.h"

#include "engine/base/Log.h"

#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

void logAlsaLine(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
    char text[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    log("audio: ALSA %s:%d (%s): %s%s%s", file, line, function, text, error != 0 ? ": " : "",
        error != 0 ? snd_strerror(error) : "");
}

} // namespace

void routeAudioDeviceLines() {
    snd_lib_error_set_handler(&logAlsaLine);
}

} // namespace engine
