// RecordingAudioEngine: every operation appends its call, then updates the state a real mixer would
// have, so effect ids count up from 1 and pause, resume and stop behave as they would with sound.
// Effect ids only grow, so the lowest id playing is the oldest effect.
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>
#include <utility>

namespace engine {

// Keeps a bounded log of calls beside a small model of what would be sounding. Operations change
// the model, with effects keyed by id and one music track moving between stopped, playing and
// paused, and they log through record, directly or by way of recordOperation. Queries such as
// isEffectPlaying read the model, while countCalls and playedEffects read only the log, so
// clearing or trimming the log leaves playback state alone. Nothing ends by itself: finishEffect
// and finishBackgroundMusic have to be called for a sound to run out.
int RecordingAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    // An empty name uses up no id, yet the call is still logged with kInvalidEffectId.
    const int effectId = file.empty() ? kInvalidEffectId : nextEffectId_++;
    record({.operation = "playEffect",
            .file = file,
            .effectId = effectId,
            .loop = loop,
            .pitch = pitch,
            .pan = pan,
            .gain = gain});
    if (effectId != kInvalidEffectId) {
        // Paused effects hold a channel too. With ids 1 to 32 held, playing 33 drops 1 before 33
        // is added, so the map never exceeds kEffectChannels.
        if (effects_.size() >= kEffectChannels) {
            effects_.erase(effects_.begin());
        }
        effects_[effectId] = Effect{.file = file, .loop = loop};
    }
    return effectId;
}

void RecordingAudioEngine::pauseEffect(int effectId) {
    recordOperation("pauseEffect", effectId);
    // Looks the id up with find, because operator[] would add an entry for an unknown or ended id.
    if (const auto found = effects_.find(effectId); found != effects_.end()) {
        found->second.paused = true;
    }
}

void RecordingAudioEngine::resumeEffect(int effectId) {
    recordOperation("resumeEffect", effectId);
    if (const auto found = effects_.find(effectId); found != effects_.end()) {
        found->second.paused = false;
    }
}

void RecordingAudioEngine::stopEffect(int effectId) {
    recordOperation("stopEffect", effectId);
    effects_.erase(effectId);
}

void RecordingAudioEngine::pauseAllEffects() {
    recordOperation("pauseAllEffects");
    // Touches only the effects held now; one played afterwards starts unpaused.
    for (auto& [effectId, effect] : effects_) {
        effect.paused = true;
    }
}

void RecordingAudioEngine::resumeAllEffects() {
    recordOperation("resumeAllEffects");
    // Also resumes effects that were paused one by one through pauseEffect.
    for (auto& [effectId, effect] : effects_) {
        effect.paused = false;
    }
}

void RecordingAudioEngine::stopAllEffects() {
    recordOperation("stopAllEffects");
    // nextEffectId_ is not reset, so an id from before the stop cannot match a later effect.
    effects_.clear();
}

bool RecordingAudioEngine::isEffectPlaying(int effectId) const {
    const auto found = effects_.find(effectId);
    return found != effects_.end() && !found->second.paused;
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    record({.operation = "preloadEffect", .file = file});
    if (!file.empty()) {
        // A set holds each file once, so a single unloadEffect undoes any number of preloads.
        preloadedEffects_.insert(file);
    }
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
    record({.operation = "unloadEffect", .file = file});
    preloadedEffects_.erase(file);
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record({.operation = "preloadBackgroundMusic", .file = file});
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record({.operation = "playBackgroundMusic", .file = file, .loop = loop});
    // An empty name is logged but leaves the current track and its state as they were.
    if (file.empty()) {
        return;
    }
    musicFile_ = file;
    musicLoops_ = loop;
    musicState_ = MusicState::Playing;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    AudioCall call;
    call.operation = "stopBackgroundMusic";
    call.releaseData = releaseData;
    record(std::move(call));
    musicState_ = MusicState::Stopped;
    if (releaseData) {
        musicFile_.clear();
    }
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    recordOperation("pauseBackgroundMusic");
    // Only a playing track can become paused, so a resume after a stop does not restart the music.
    if (musicState_ == MusicState::Playing) {
        musicState_ = MusicState::Paused;
    }
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    recordOperation("resumeBackgroundMusic");
    if (musicState_ == MusicState::Paused) {
        musicState_ = MusicState::Playing;
    }
}

void RecordingAudioEngine::rewindBackgroundMusic() {
    recordOperation("rewindBackgroundMusic");
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    return musicState_ == MusicState::Playing;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before logging, so a request for 1.5 is stored and logged as 1.0.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioCall call;
    call.operation = "setBackgroundMusicVolume";
    call.volume = musicVolume_;
    record(std::move(call));
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioCall call;
    call.operation = "setEffectsVolume";
    call.volume = effectsVolume_;
    record(std::move(call));
}

std::size_t RecordingAudioEngine::countCalls(const std::string& operation) const {
    // Counts only calls still in the log; those trimmed by record or removed by clearCalls are
    // missing.
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(),
                      [&operation](const AudioCall& call) { return call.operation == operation; }));
}

std::vector<std::string> RecordingAudioEngine::playedEffects() const {
    std::vector<std::string> files;
    for (const AudioCall& call : calls_) {
        if (call.operation == "playEffect" && call.effectId != kInvalidEffectId) {
            files.push_back(call.file);
        }
    }
    return files;
}

bool RecordingAudioEngine::isEffectPreloaded(const std::string& file) const {
    return preloadedEffects_.contains(file);
}

void RecordingAudioEngine::finishEffect(int effectId) {
    const auto found = effects_.find(effectId);
    // A looping effect has no end of its own and stays until it is stopped or loses its channel.
    if (found != effects_.end() && !found->second.loop) {
        effects_.erase(found);
    }
}

void RecordingAudioEngine::finishBackgroundMusic() {
    // A paused track does not reach its end, and musicFile_ survives the finish.
    if (musicState_ == MusicState::Playing && !musicLoops_) {
        musicState_ = MusicState::Stopped;
    }
}

void RecordingAudioEngine::record(AudioCall call) {
    // Makes room before appending, so call 4097 pushes out the first and the size stays at
    // kKeptCalls.
    if (calls_.size() >= kKeptCalls) {
        calls_.pop_front();
    }
    calls_.push_back(std::move(call));
}

void RecordingAudioEngine::recordOperation(const std::string& operation, int effectId) {
    AudioCall call;
    call.operation = operation;
    call.effectId = effectId;
    record(std::move(call));
}

} // namespace engine
