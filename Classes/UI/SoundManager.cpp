// SoundManager: sound names to ".mp3" files, the "SOUND_SWITCH" gate and the music fades, which
// step on keyed timers of the running scene.
#include "Classes/UI/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Turns extensionless sound names into audio engine calls; playing and resuming ask the stored
// switch first, while stopping, pausing, preloading and volume changes do not. A fade is a pair of
// timers on the running scene: a repeating one nudges the music volume, and a one-shot one removes
// it after a fixed time. The volume itself lives in the audio engine and is read back at each
// step, so no fade state is kept here.
constexpr float kFadeStepSeconds = 0.1f;
constexpr float kFadeStepVolume = 0.05f;
// About fifteen steps fit into this time, so together with the step volume it caps the change made
// by one fade at roughly 0.75.
constexpr float kFadeDurationSeconds = 1.5f;
constexpr const char* kFadeOutKey = "fade_out_scheduler";
constexpr const char* kFadeInKey = "fade_in_scheduler";

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

// Every fade gets its own end timer, so the callback of each one runs even when fades overlap.
std::string nextFadeEndKey(const char* stepKey) {
    // Shared by both kinds of fade and raised before use, so the first key of a run is, for
    // example, "fade_out_scheduler_end_1".
    static unsigned fadeCount = 0;
    return std::string(stepKey) + "_end_" + std::to_string(++fadeCount);
}

} // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager instance;
    return &instance;
}

bool SoundManager::isSoundSwitchOn() {
    // Read from the store on each call, so a changed switch takes effect at the next play or
    // resume.
    return engine::UserDefault::getInstance().getBoolForKey(kSoundSwitchKey, true);
}

std::string SoundManager::fileOf(const std::string& name) {
    return name + ".mp3";
}

int SoundManager::playEffect(const std::string& name) {
    if (!isSoundSwitchOn() || name.empty()) {
        return engine::AudioEngine::kInvalidEffectId;
    }
    return audio().playEffect(fileOf(name), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::preloadEffect(const std::string& name) {
    if (!name.empty()) {
        audio().preloadEffect(fileOf(name));
    }
}

void SoundManager::removeLoadedSound(const std::string& name) {
    if (!name.empty()) {
        audio().unloadEffect(fileOf(name));
    }
}

void SoundManager::stopEffect(int effectId) {
    audio().stopEffect(effectId);
}

void SoundManager::pauseEffect(int effectId) {
    audio().pauseEffect(effectId);
}

void SoundManager::resumeEffect(int effectId) {
    // Pausing ignores the switch but resuming obeys it, so an effect paused before the switch went
    // off stays paused.
    if (isSoundSwitchOn()) {
        audio().resumeEffect(effectId);
    }
}

void SoundManager::setEffectVolume(float volume) {
    audio().setEffectsVolume(volume);
}

void SoundManager::playBackgroundMusic(const std::string& name, bool loop) {
    if (isSoundSwitchOn() && !name.empty()) {
        audio().playBackgroundMusic(fileOf(name), loop);
    }
}

void SoundManager::preloadBackgroundMusic(const std::string& name) {
    if (!name.empty()) {
        audio().preloadBackgroundMusic(fileOf(name));
    }
}

void SoundManager::stopBackgroundMusic() {
    if (audio().isBackgroundMusicPlaying()) {
        audio().stopBackgroundMusic(false);
    }
}

void SoundManager::pauseBackGroundMusic() {
    if (audio().isBackgroundMusicPlaying()) {
        audio().pauseBackgroundMusic();
    }
}

void SoundManager::resumeBackgroundMusic() {
    if (isSoundSwitchOn()) {
        audio().resumeBackgroundMusic();
    }
}

void SoundManager::rewindBackgroundMusic() {
    audio().rewindBackgroundMusic();
}

bool SoundManager::isBackgroundMusic() const {
    return audio().isBackgroundMusicPlaying();
}

void SoundManager::setBackgroundMusicVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

void SoundManager::fadeOutBackgroundMusic(std::function<void()> onDone, float target) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        // Nothing to step on: the fade is skipped, but whatever waits for it still goes on.
        engine::log("SoundManager::fadeOutBackgroundMusic: no running scene, fade skipped");
        // Calling an empty std::function throws, so this test is what lets a caller pass no
        // callback.
        if (onDone) {
            onDone();
        }
        return;
    }
    scene->schedule(
        [target](float) {
            // The test comes before the subtraction, so the last step may pass the target by less
            // than one step: from 0.30 with a target of 0.28 it sets 0.25.
            if (audio().getBackgroundMusicVolume() > target) {
                audio().setBackgroundMusicVolume(audio().getBackgroundMusicVolume() -
                                                 kFadeStepVolume);
            }
        },
        kFadeOutKey, kFadeStepSeconds);
    // Runs after the fixed time whether or not the target was reached. The step timer is removed
    // before onDone is called, so a callback that sets the volume or starts other music is not
    // disturbed by it.
    scene->scheduleOnce(
        [scene, onDone = std::move(onDone)](float) {
            scene->unschedule(kFadeOutKey);
            if (onDone) {
                onDone();
            }
        },
        nextFadeEndKey(kFadeOutKey), kFadeDurationSeconds);
}

void SoundManager::fadeInBackgroundMusic(const std::string& name, bool loop, float from, float to) {
    // Set before the music is started, so that it begins at the fade's first volume and not at the
    // one left from before.
    setBackgroundMusicVolume(from);
    // With any other start value the fade works on the music already playing, and `name` and
    // `loop` are not used.
    if (from == 0.0f) {
        playBackgroundMusic(name, loop);
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("SoundManager::fadeInBackgroundMusic: no running scene, volume set at once");
        setBackgroundMusicVolume(to);
        return;
    }
    scene->schedule(
        [to](float) {
            if (audio().getBackgroundMusicVolume() < to) {
                audio().setBackgroundMusicVolume(audio().getBackgroundMusicVolume() +
                                                 kFadeStepVolume);
            }
        },
        kFadeInKey, kFadeStepSeconds);
    scene->scheduleOnce([scene](float) { scene->unschedule(kFadeInKey); },
                        nextFadeEndKey(kFadeInKey), kFadeDurationSeconds);
}
