// Tests of the recording audio engine and the process's current audio engine: the state it
// reports is what code asking "is this playing?" relies on in headless runs.
#include "engine/audio/RecordingAudioEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioScope.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioEngine;
using engine::RecordingAudioEngine;

// An empty file name yields the invalid id and uses up no number, so the first real play still
// gets 1 and the next gets 2.
TEST(RecordingAudioEngineTest, EffectIdsCountFromOneAndAnEmptyFilePlaysNothing) {
    RecordingAudioEngine audio;
    EXPECT_EQ(audio.playEffect(""), AudioEngine::kInvalidEffectId);
    const int first = audio.playEffect("sound/se/common_btn.mp3", false, 1.0f, -0.5f, 0.25f);
    const int second = audio.playEffect("sound/se/planet_tap.mp3");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(audio.playedEffects(),
              (std::vector<std::string>{"sound/se/common_btn.mp3", "sound/se/planet_tap.mp3"}));
    // Index 1 rather than 0, because the empty play is kept in the call list too, although
    // playedEffects() leaves it out. The pan and gain checked below are the fourth and fifth
    // arguments of the first real play.
    const engine::AudioCall& call = audio.calls()[1];
    EXPECT_EQ(call.effectId, first);
    EXPECT_FLOAT_EQ(call.pan, -0.5f);
    EXPECT_FLOAT_EQ(call.gain, 0.25f);
}

TEST(RecordingAudioEngineTest, EffectsReportPlayingUntilPausedStoppedOrFinished) {
    RecordingAudioEngine audio;
    const int once = audio.playEffect("a.mp3");
    const int looping = audio.playEffect("b.mp3", true);
    EXPECT_TRUE(audio.isEffectPlaying(once));
    // Pausing makes the effect report that it is not playing but keeps its id valid, so a resume
    // with the same id brings it back.
    audio.pauseEffect(once);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    audio.resumeEffect(once);
    EXPECT_TRUE(audio.isEffectPlaying(once));

    // finishEffect stands in for the sound reaching its end, as no sound is mixed here to do so.
    // Both effects get the same call, so only the loop flag can make their answers differ.
    audio.finishEffect(once);
    audio.finishEffect(looping);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looping)) << "a looping effect never reaches its end";

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    EXPECT_EQ(audio.countCalls("stopAllEffects"), 1u);
}

TEST(RecordingAudioEngineTest, MusicPausesResumesAndStopsLikeAMixer) {
    RecordingAudioEngine audio;
    // A resume with no track started must not turn the playing state on.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "nothing to resume yet";

    audio.playBackgroundMusic("sound/bgm/bgm_main.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // A plain stop keeps the file name, so a known name does not mean that a track can be resumed.
    // Only the stop with true, further down, empties the name.
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "sound/bgm/bgm_main.mp3");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a stopped track is not resumed";
    audio.stopBackgroundMusic(true);
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");
}

TEST(RecordingAudioEngineTest, ATrackPlayedOnceEndsButALoopingOneKeepsPlaying) {
    RecordingAudioEngine audio;
    audio.playBackgroundMusic("once.mp3", false);
    // Stands in for the track reaching its end. It ends the track played once and leaves the
    // looping one playing.
    audio.finishBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("loop.mp3", true);
    audio.finishBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudioEngineTest, VolumesAreClampedToTheUnitRange) {
    RecordingAudioEngine audio;
    // Out-of-range values are pulled to the nearer bound: 1.5 becomes 1.0 and -0.2 becomes 0.0,
    // while 0.45 passes unchanged.
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.setBackgroundMusicVolume(0.45f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.45f);
    EXPECT_FLOAT_EQ(audio.calls().back().volume, 0.45f);
}

TEST(RecordingAudioEngineTest, PreloadAndUnloadTrackLoadedEffects) {
    RecordingAudioEngine audio;
    audio.preloadEffect("a.mp3");
    EXPECT_TRUE(audio.isEffectPreloaded("a.mp3"));
    audio.unloadEffect("a.mp3");
    EXPECT_FALSE(audio.isEffectPreloaded("a.mp3"));
}

// A game without sound plays for weeks on this engine: it keeps the latest calls and a mixer's
// worth of effects, the newest ones, however many were played.
TEST(RecordingAudioEngineTest, AnEndlessRunKeepsTheLatestCallsAndAChannelSetOfEffects) {
    RecordingAudioEngine audio;
    // Played first, this effect has the oldest id, so it is the first to lose its channel once
    // newer effects need one.
    const int looping = audio.playEffect("sound/se/loop.mp3", true);
    int last = AudioEngine::kInvalidEffectId;
    // Three times the kept number of calls makes the list drop its oldest entries, the looping
    // play among them.
    for (std::size_t play = 0; play < 3 * RecordingAudioEngine::kKeptCalls; ++play) {
        last = audio.playEffect("sound/se/planet_tap.mp3");
    }
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(audio.calls().size(), RecordingAudioEngine::kKeptCalls);
    EXPECT_EQ(audio.calls().back().operation, "setEffectsVolume");
    // The volume call takes one of the kept places, which leaves kKeptCalls - 1 plays with ids
    // ending at last. With 4 kept calls they would be last - 2, last - 1 and last, so the front is
    // last - 4 + 2.
    EXPECT_EQ(audio.calls().front().effectId,
              last - static_cast<int>(RecordingAudioEngine::kKeptCalls) + 2);
    EXPECT_TRUE(audio.isEffectPlaying(last));
    const int channels = static_cast<int>(RecordingAudioEngine::kEffectChannels);
    // The newest plays hold the channels, so the ids from last - channels + 1 to last still play,
    // and the one just below that range does not.
    EXPECT_TRUE(audio.isEffectPlaying(last - channels + 1));
    EXPECT_FALSE(audio.isEffectPlaying(last - channels)) << "its channel was taken";
    // Looping does not protect an effect: it never reaches its end, yet it loses its channel to
    // newer plays.
    EXPECT_FALSE(audio.isEffectPlaying(looping));
}

TEST(AudioEngineInstanceTest, AScopeInstallsARecorderAndRestoresThePreviousEngine) {
    // Kept as a reference so that the addresses can be compared: the same engine object must be
    // back once the scope has closed, not just an equal one.
    AudioEngine& before = AudioEngine::getInstance();
    {
        engine::RecordingAudioScope scope;
        EXPECT_EQ(&AudioEngine::getInstance(), &scope.engine());
        AudioEngine::getInstance().playEffect("x.mp3");
        EXPECT_EQ(scope.engine().playedEffects().size(), 1u);
    }
    EXPECT_EQ(&AudioEngine::getInstance(), &before);
}

} // namespace
