// RecordingAudioEngine: an audio engine that plays nothing and remembers the latest calls, for
// tests, headless runs and a window without a sound device. It keeps the state a real engine would
// report (effect ids, which effects and which track are playing or paused, volumes) so code that
// asks "is the music playing?" sees sane answers. What it keeps is bounded, as a game that runs
// for weeks without sound must not grow: the latest kKeptCalls calls, and at most kEffectChannels
// effects playing at once, as a mixer has a fixed number of channels.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One call made on the engine: the operation's name ("playEffect", "stopBackgroundMusic", ...)
// and the arguments it took; fields an operation has no use for keep their defaults.
struct AudioCall {
    std::string operation;
    std::string file;
    int effectId = AudioEngine::kInvalidEffectId;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    bool releaseData = false;
};

class RecordingAudioEngine : public AudioEngine {
public:
    static constexpr std::size_t kKeptCalls = 4096;
    // An effect played on a full set of channels ends the oldest one playing.
    static constexpr std::size_t kEffectChannels = 32;

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void pauseEffect(int effectId) override;
    void resumeEffect(int effectId) override;
    void stopEffect(int effectId) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    bool isEffectPlaying(int effectId) const override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    // What was asked, in order: the latest kKeptCalls calls.
    const std::deque<AudioCall>& calls() const { return calls_; }
    std::size_t countCalls(const std::string& operation) const;
    // The files of the effects played among the calls kept, in order.
    std::vector<std::string> playedEffects() const;
    void clearCalls() { calls_.clear(); }

    // The current track (kept after a stop unless its data was released).
    const std::string& getBackgroundMusicFile() const { return musicFile_; }
    bool isBackgroundMusicLooping() const { return musicLoops_; }
    bool isBackgroundMusicPaused() const { return musicState_ == MusicState::Paused; }
    bool isEffectPreloaded(const std::string& file) const;

    // A test's stand-in for time passing: the effect or a track played once reaches its end.
    void finishEffect(int effectId);
    void finishBackgroundMusic();

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void record(AudioCall call);
    void recordOperation(const std::string& operation, int effectId = kInvalidEffectId);

    std::deque<AudioCall> calls_;
    std::map<int, Effect> effects_;
    std::set<std::string> preloadedEffects_;
    int nextEffectId_ = 1;
    std::string musicFile_;
    bool musicLoops_ = false;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
