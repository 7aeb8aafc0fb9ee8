// SoundManager: the game's one way into the engine's audio engine. Sounds are named by their path
// without extension ("sound/se/common_btn" plays "sound/se/common_btn.mp3"); every play and resume
// is gated by the engine's stored switch "SOUND_SWITCH", and the music fades step on timers of the
// running scene, so they end with it.
#pragma once

#include <functional>
#include <string>

class SoundManager {
public:
    // The stored switch that gates every play and resume; absent means on.
    static constexpr const char* kSoundSwitchKey = "SOUND_SWITCH";

    static SoundManager* getInstance();
    // The file a sound name plays.
    static std::string fileOf(const std::string& name);

    // Effects. playEffect returns the engine's effect id, 0 when nothing was played.
    int playEffect(const std::string& name);
    void preloadEffect(const std::string& name);
    void removeLoadedSound(const std::string& name);
    void stopEffect(int effectId);
    void pauseEffect(int effectId);
    void resumeEffect(int effectId);
    void setEffectVolume(float volume);

    // Background music.
    void playBackgroundMusic(const std::string& name, bool loop);
    void preloadBackgroundMusic(const std::string& name);
    void stopBackgroundMusic();
    void pauseBackGroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusic() const;
    void setBackgroundMusicVolume(float volume);

    // Lowers the music volume by 0.05 every 0.1 s while above `target`; after 1.5 s the stepping
    // stops and onDone runs.
    void fadeOutBackgroundMusic(std::function<void()> onDone, float target);
    // Sets the volume to `from` (starting the music when `from` is 0), then raises it by 0.05
    // every 0.1 s while below `to`; after 1.5 s the stepping stops.
    void fadeInBackgroundMusic(const std::string& name, bool loop, float from, float to);

private:
    SoundManager() = default;
    static bool isSoundSwitchOn();
};
