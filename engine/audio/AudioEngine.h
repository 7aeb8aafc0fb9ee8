// AudioEngine: the engine's sound output behind one interface: short effects played by file (each
// play returns an id), one background music track, and their volumes. The process has one current
// audio engine: a recording one until the desktop host installs the SDL2_mixer backend.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    // The id of an effect that was not played; real ids start at 1.
    static constexpr int kInvalidEffectId = 0;

    virtual ~AudioEngine() = default;

    // The current audio engine; a RecordingAudioEngine until one is installed.
    static AudioEngine& getInstance();
    // Makes engine the current one and hands back the one it replaces; nullptr restores the
    // recording default.
    static std::unique_ptr<AudioEngine> setInstance(std::unique_ptr<AudioEngine> engine);

    // Effects. pitch 1.0 plays as recorded; pan runs from -1 (left) to 1 (right); gain from 0 to
    // 1 scales the effects volume. A file that cannot be loaded is logged and returns
    // kInvalidEffectId.
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void pauseEffect(int effectId) = 0;
    virtual void resumeEffect(int effectId) = 0;
    virtual void stopEffect(int effectId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(int effectId) const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Background music: one track at a time; playing another replaces the current one.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the track; its loaded data stays loaded unless releaseData is set.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    // True while a track is playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Volumes from 0 to 1; values outside are clamped.
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
