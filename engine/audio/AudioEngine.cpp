// AudioEngine: holds the process's current audio engine, made on first use as a recording engine
// so that headless runs and tests that install nothing still have one.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& currentEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& engine = currentEngine();
    if (!engine) {
        engine = std::make_unique<RecordingAudioEngine>();
    }
    return *engine;
}

std::unique_ptr<AudioEngine> AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    return std::exchange(currentEngine(), std::move(engine));
}

} // namespace engine
