// SdlAudioEngine: the desktop's real audio engine on SDL2_mixer. Effects are decoded once into
// chunks and mixed on channels; the background music streams from its file. Files are found
// through FileUtils' search paths; with SDL_AUDIODRIVER=dummy it runs without a sound device.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    // Opens the audio device; nullptr and a log line when there is none to open.
    static std::unique_ptr<SdlAudioEngine> create();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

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

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    // A decoded effect; an effect played at another pitch owns its resampled samples.
    struct LoadedEffect {
        std::vector<Uint8> resampledSamples;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    struct PlayingEffect {
        int channel = -1;
        float gain = 1.0f;
    };

    SdlAudioEngine(int frequency, Uint16 format, int outputChannels);

    std::string findSound(const std::string& file) const;
    Mix_Chunk* loadEffect(const std::string& fullPath);
    Mix_Chunk* loadEffectAtPitch(const std::string& fullPath, float pitch);
    Mix_Music* loadMusic(const std::string& fullPath);
    // The mixer channel an effect still plays (or pauses) on; -1 once it ended or was replaced.
    int channelOf(int effectId) const;
    void applyChannelVolume(int channel, float gain) const;

    int frequency_;
    Uint16 format_;
    int outputChannels_;
    std::map<std::string, LoadedEffect> effects_;
    std::map<int, PlayingEffect> playing_;
    std::vector<int> channelOwners_;
    int nextEffectId_ = 1;
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> music_;
    std::string currentMusicPath_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
