// Tests of the sound manager on the recording audio engine: names to files, the "SOUND_SWITCH"
// gate, stopping only playing music, and the fades stepped on the running scene's timers.
#include "Classes/UI/SoundManager.h"

#include "engine/audio/RecordingAudioScope.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Director;

// Each test runs against a fresh director with an empty running scene, because the fades schedule
// their steps on that scene and only advance when the test steps frames. The audio scope stands in
// for real playback, and the tests read back its recorded calls, volume and current file. Both
// scope members are built before SetUp and destroyed after TearDown, so they cover the reloads of
// the user defaults too.
class SoundManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::UserDefault::getInstance().reload();
        Director::getInstance()->reset();
        Director::getInstance()->runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        engine::UserDefault::getInstance().reload();
    }
    static SoundManager& sound() { return *SoundManager::getInstance(); }
    engine::RecordingAudioEngine& audio() const { return audio_.engine(); }
    // Rounds to the nearest whole frame, because the float division can land just under a whole
    // number and the cast would then drop a frame. For example, 0.55 seconds gives 33 frames.
    static void stepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }
    static void switchSound(bool on) {
        engine::UserDefault::getInstance().setBoolForKey("SOUND_SWITCH", on);
    }

    testsupport::WritableDirScope writable_;
    engine::RecordingAudioScope audio_;
};

TEST_F(SoundManagerTest, EffectsPlayTheirMp3OnceAtNeutralPitchPanAndGain) {
    const int id = sound().playEffect("sound/se/common_btn");
    EXPECT_NE(id, 0);
    // An assertion rather than an expectation, since the next line indexes the first call and must
    // not run on an empty list.
    ASSERT_EQ(audio().calls().size(), 1u);
    const engine::AudioCall& call = audio().calls()[0];
    EXPECT_EQ(call.file, "sound/se/common_btn.mp3");
    EXPECT_FALSE(call.loop);
    EXPECT_FLOAT_EQ(call.pitch, 1.0f);
    EXPECT_FLOAT_EQ(call.pan, 0.0f);
    EXPECT_FLOAT_EQ(call.gain, 1.0f);
}

// An empty name has to be turned away before the engine is reached; playEffect reports this with
// the id 0.
TEST_F(SoundManagerTest, EmptyNamesPlayAndLoadNothing) {
    EXPECT_EQ(sound().playEffect(""), 0);
    sound().preloadEffect("");
    sound().removeLoadedSound("");
    sound().playBackgroundMusic("", true);
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(SoundManagerTest, TheSoundSwitchGatesEveryPlayAndResume) {
    switchSound(false);
    EXPECT_EQ(sound().playEffect("sound/se/planet_tap"), 0);
    sound().playBackgroundMusic("sound/bgm/bgm_main", true);
    sound().resumeBackgroundMusic();
    sound().resumeEffect(1);
    EXPECT_TRUE(audio().calls().empty());

    // The same manager obeys the new value at once, so the switch has to be read on each call and
    // not remembered.
    switchSound(true);
    sound().playBackgroundMusic("sound/bgm/bgm_main", true);
    EXPECT_EQ(audio().getBackgroundMusicFile(), "sound/bgm/bgm_main.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicLooping());
}

TEST_F(SoundManagerTest, StoppingOrPausingWithoutMusicDoesNothing) {
    sound().stopBackgroundMusic();
    sound().pauseBackGroundMusic();
    EXPECT_TRUE(audio().calls().empty());

    sound().playBackgroundMusic("sound/bgm/bgm_main", true);
    sound().stopBackgroundMusic();
    EXPECT_EQ(audio().countCalls("stopBackgroundMusic"), 1u);
    // The last recorded call is the stop itself, and its flag shows that the manager did not ask
    // for the data to be released.
    EXPECT_FALSE(audio().calls().back().releaseData) << "the music stays loaded";
    EXPECT_FALSE(sound().isBackgroundMusic());
}

TEST_F(SoundManagerTest, FadeOutReachesTheTargetInTenStepsAndFinishesAtOneAndAHalfSeconds) {
    sound().playBackgroundMusic("sound/bgm/bgm_main", true);
    sound().setBackgroundMusicVolume(0.5f);
    int done = 0;
    sound().fadeOutBackgroundMusic([&] { ++done; }, 0.0f);

    // From 0.5 down to 0 in ten steps is 0.05 a step, so 0.25 means five steps were made. Sampling
    // at 0.55 seconds falls between two steps, which keeps the check clear of frame rounding.
    stepSeconds(0.55f);
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 0.25f, 0.001f);
    stepSeconds(0.5f);
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 0.0f, 0.001f);
    // This brings the total to 1.35 seconds: the volume is already at its target, but the callback
    // must still wait. The next 0.2 seconds cross the 1.5 second mark.
    stepSeconds(0.3f);
    EXPECT_EQ(done, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Director::getInstance()->getRunningScene()->isScheduled("fade_out_scheduler"));
    // Running on well past the end shows that the callback is not repeated.
    stepSeconds(2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SoundManagerTest, FadeInFromZeroStartsTheMusicAndFromAboveOnlyRaisesIt) {
    sound().fadeInBackgroundMusic("sound/bgm/bgm_main", true, 0.0f, 0.5f);
    EXPECT_EQ(audio().countCalls("playBackgroundMusic"), 1u);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    stepSeconds(1.6f);
    // The tolerance is just over one step of 0.05, a tenth of the way from 0 to 0.5, so the fade
    // may settle one step from its target.
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 0.5f, 0.051f);
    EXPECT_FALSE(Director::getInstance()->getRunningScene()->isScheduled("fade_in_scheduler"));

    // The music from the first fade is still playing here, and a start volume above zero must set
    // the volume immediately without a second play call.
    sound().fadeInBackgroundMusic("sound/bgm/bgm_main", true, 0.2f, 0.5f);
    EXPECT_EQ(audio().countCalls("playBackgroundMusic"), 1u) << "not restarted";
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.2f);
    stepSeconds(1.6f);
    EXPECT_NEAR(audio().getBackgroundMusicVolume(), 0.5f, 0.051f);
}

TEST_F(SoundManagerTest, AFadeInStartedWhenAFadeOutEndsEndsAsWell) {
    sound().playBackgroundMusic("sound/bgm/bgm_main", true);
    sound().setBackgroundMusicVolume(1.0f);
    // The callback starts a fade-in while the fade-out is finishing, so clearing up the old fade
    // must not disturb the new one, and the new one must still come to its own end.
    sound().fadeOutBackgroundMusic(
        [] {
            SoundManager::getInstance()->fadeInBackgroundMusic("sound/bgm/bgm_fever", true, 0.0f,
                                                               1.0f);
        },
        0.0f);
    stepSeconds(1.55f);
    EXPECT_EQ(audio().getBackgroundMusicFile(), "sound/bgm/bgm_fever.mp3");
    stepSeconds(1.6f);
    const float settled = audio().getBackgroundMusicVolume();
    EXPECT_GT(settled, 0.7f);
    // Comparing with the settled value rather than with 1.0 checks only that no further step
    // changes the volume.
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), settled) << "the fade-in stopped stepping";
}

} // namespace
