// RecordingAudioScope: makes a fresh RecordingAudioEngine the current audio engine while it lives
// and puts the previous engine back when it goes, so a test can assert on the sounds it caused.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"

#include <memory>

namespace engine {

class RecordingAudioScope {
public:
    RecordingAudioScope();
    ~RecordingAudioScope();
    RecordingAudioScope(const RecordingAudioScope&) = delete;
    RecordingAudioScope& operator=(const RecordingAudioScope&) = delete;

    RecordingAudioEngine& engine() const { return *engine_; }

private:
    RecordingAudioEngine* engine_;
    std::unique_ptr<AudioEngine> previous_;
};

} // namespace engine
