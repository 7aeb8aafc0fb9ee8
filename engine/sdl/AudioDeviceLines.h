// AudioDeviceLines: where the sound system's own messages go while SDL looks for a device. On
// the desktop ALSA writes them to standard error (nine lines on a machine without a sound card);
// they become the engine's detail lines, and the audio engine says in one line that the game
// plays silently. The browser's audio has no such lines.
#pragma once

namespace engine {

// Sends the sound system's own messages to the engine's log from now on.
void routeAudioDeviceLines();

} // namespace engine
