// Tests of the SDL2_mixer audio engine on the dummy audio driver: calls reach the mixer with no
// sound device, and missing or broken files are logged and leave nothing playing.
#include "engine/sdl/SdlAudioEngine.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::AudioEngine;

// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz with empty side information decode as silence;
// 400 of them last about ten seconds, longer than any test here runs.
std::string silentMp3() {
    std::string frame = {'\xFF', '\xFB', '\x90', '\x64'};
    // At 128 kbit/s and 44.1 kHz a frame takes 144 x 128000 / 44100 = 417.96 bytes, cut to 417
    // without padding. The length must match, because a decoder looks for the next header right
    // where this frame ends.
    frame.resize(417, '\0');
    std::string file;
    // A frame holds 1152 samples, about 26 ms at 44.1 kHz, so 400 frames last about 10.4 seconds.
    for (int index = 0; index < 400; ++index) {
        file += frame;
    }
    return file;
}

// Gives each test a new engine and a temporary directory holding two silent tracks and one file
// that is not audio. Tests name files relative to that directory.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The search paths belong to a shared FileUtils, so they are kept here for TearDown to put
        // back.
        savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        // With this as the only search path, a missing file cannot be found by chance somewhere
        // else.
        engine::FileUtils::getInstance().setSearchPaths({writable_.path()});
        // This also makes the parent folder sound, where bgm.mp3 goes.
        engine::FileUtils::getInstance().createDirectories(writable_.path() + "sound/se");
        engine::FileUtils::getInstance().writeStringToFile(silentMp3(),
                                                           writable_.path() + "sound/se/tap.mp3");
        engine::FileUtils::getInstance().writeStringToFile(silentMp3(),
                                                           writable_.path() + "sound/bgm.mp3");
        // This file is found but cannot be decoded, which is a different failure from a missing
        // file.
        engine::FileUtils::getInstance().writeStringToFile("not a sound",
                                                           writable_.path() + "broken.mp3");
        audio_ = engine::SdlAudioEngine::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests use audio_
        // without checking it again.
        ASSERT_NE(audio_, nullptr) << "SDL_AUDIODRIVER=dummy opens without a device";
    }
    void TearDown() override {
        // The engine goes first, while its files still exist: writable_ is destroyed only with the
        // fixture, after TearDown.
        audio_.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    testsupport::WritableDirScope writable_;
    std::vector<std::string> savedSearchPaths_;
    std::unique_ptr<engine::SdlAudioEngine> audio_;
};

TEST_F(SdlAudioEngineTest, EffectsPlayPauseResumeAndStopOnTheMixer) {
    // Looped, so the effect cannot end by itself between the checks.
    const int effectId = audio_->playEffect("sound/se/tap.mp3", true);
    ASSERT_NE(effectId, AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(audio_->isEffectPlaying(effectId));
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio_->pauseEffect(effectId);
    // SDL_mixer counts a paused channel as playing, so Mix_Playing alone could not give this
    // answer.
    EXPECT_FALSE(audio_->isEffectPlaying(effectId));
    audio_->resumeEffect(effectId);
    EXPECT_TRUE(audio_->isEffectPlaying(effectId));
    audio_->stopEffect(effectId);
    EXPECT_FALSE(audio_->isEffectPlaying(effectId));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioEngineTest, EveryPlayGetsItsOwnIdAndStopAllEndsThemAll) {
    const int plain = audio_->playEffect("sound/se/tap.mp3");
    const int shifted = audio_->playEffect("sound/se/tap.mp3", false, 1.5f, 0.8f, 0.5f);
    ASSERT_NE(plain, AudioEngine::kInvalidEffectId);
    ASSERT_NE(shifted, AudioEngine::kInvalidEffectId);
    EXPECT_NE(plain, shifted);
    EXPECT_TRUE(audio_->isEffectPlaying(shifted));
    // Two channels are busy: the second play of the same file runs beside the first instead of
    // replacing it.
    EXPECT_EQ(Mix_Playing(-1), 2);

    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(plain));
    EXPECT_FALSE(audio_->isEffectPlaying(shifted));
}

TEST_F(SdlAudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("sound/bgm.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    // SDL_mixer still reports paused music as playing, so the engine has to take the pause into
    // account.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    audio_->rewindBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("sound/bgm.mp3", false);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying()) << "a stopped track stays loaded and replays";
}

TEST_F(SdlAudioEngineTest, VolumesReachTheMixerClamped) {
    audio_->setBackgroundMusicVolume(0.5f);
    // A volume of -1 only queries the mixer. MIX_MAX_VOLUME is 128, so 0.5 gives 64, and the 3.0
    // below is cut to 1.0 and gives 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio_->setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    audio_->setEffectsVolume(0.0f);
    // Started after the volume was set, so the channel must take on the stored volume as the play
    // begins.
    audio_->playEffect("sound/se/tap.mp3");
    EXPECT_EQ(Mix_Volume(0, -1), 0) << "the first effect plays on channel 0, silenced";
    audio_->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME) << "a new volume reaches effects already playing";
}

TEST_F(SdlAudioEngineTest, MissingAndBrokenFilesAreLoggedAndPlayNothing) {
    // Made before the calls below, so that it sees what they log.
    engine::LogCapture logs;
    EXPECT_EQ(audio_->playEffect("sound/se/missing.mp3"), AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(logs.contains("sound/se/missing.mp3"));
    EXPECT_EQ(audio_->playEffect("broken.mp3"), AudioEngine::kInvalidEffectId);
    EXPECT_TRUE(logs.contains("not a sound the mixer can decode"));

    audio_->playBackgroundMusic("sound/bgm/missing.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->preloadEffect("also-missing.mp3");
    // The test gets no result from the preload, so the log line is what shows the failure.
    EXPECT_TRUE(logs.contains("also-missing.mp3"));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioEngineTest, UnloadingAnEffectEndsItsPlaysAndTheNextPlayLoadsItAgain) {
    audio_->preloadEffect("sound/se/tap.mp3");
    // The play loops, so only the unload can have ended it by the check below.
    const int effectId = audio_->playEffect("sound/se/tap.mp3", true, 0.5f);
    ASSERT_TRUE(audio_->isEffectPlaying(effectId));
    audio_->unloadEffect("sound/se/tap.mp3");
    EXPECT_FALSE(audio_->isEffectPlaying(effectId));
    EXPECT_TRUE(audio_->isEffectPlaying(audio_->playEffect("sound/se/tap.mp3")));
}

} // namespace
