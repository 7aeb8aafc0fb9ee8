// RecordingAudioScope: swaps the current audio engine in and out through AudioEngine::setInstance.
#include "engine/audio/RecordingAudioScope.h"

namespace engine {

RecordingAudioScope::RecordingAudioScope() {
    auto recorder = std::make_unique<RecordingAudioEngine>();
    engine_ = recorder.get();
    previous_ = AudioEngine::setInstance(std::move(recorder));
}

RecordingAudioScope::~RecordingAudioScope() {
    AudioEngine::setInstance(std::move(previous_));
}

} // namespace engine
