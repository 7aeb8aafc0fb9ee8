// Tests of the fever state and the UFO channel clock: nobody falls asleep while the fever runs,
// the multipliers follow the fever flag, the channel reopens one interval later, and the stored
// flags survive in the player table.
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

namespace {

using namespace rulestest;

// Follows one resident through the fever and reads back the production, the tap stars, the sleep
// plan and the stored flags. startFeverAnim holds off sleeping and startFever switches the
// multipliers; the tests start them separately, and exitFever ends either. Time moves only through
// setNow, and getSleepID is the regular check that plans the next sleeper.
class GameDataFeverTest : public RulesFixture {
protected:
    // One resident producing 7 stars a second on a planet giving 3 stars a tap, with fever
    // factors 2.5 (production) and 1.5 (tap).
    GameData& startedWithProducer() {
        writeContent({charaRow(1, {{kBaseProduction, "7"}})});
        writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{kTapStars, "3"}})});
        writeMaster(sqliteDAO::kTableSettings,
                    {settingsRow({{kFeverAutoFactor, "2.5"}, {kFeverTapFactor, "1.5"}})});
        finishTutorial();
        putResident(1);
        return started();
    }
};

TEST_F(GameDataFeverTest, NobodyFallsAsleepDuringTheFeverAndPlanningResumesAfter) {
    GameData& game = startedWithProducer();
    const long now = engine::Clock::now();
    // Puts the resident to sleep 10 s ago with two taps, so that the start of the fever has
    // something to undo.
    PlayerDAO::getInstance()->getPlayerCharaDAO()->updateBySentence(
        "sleep = " + std::to_string(now - 10) + ", tap = 2", "id = 1");

    game.startFeverAnim();
    EXPECT_TRUE(game.isStartedFeverAnim());
    EXPECT_EQ(game.getSleepTime(1), 0) << "the fever wakes everybody";
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::tap), "0");
    // Checks at 0, 100 and 200 s; the clock then stays at now + 200 for the rest of the test.
    for (int frame = 0; frame < 3; ++frame) {
        setNow(now + frame * 100);
        EXPECT_EQ(game.getSleepID(), 0);
    }
    EXPECT_EQ(game.getSleepTime(1), 0) << "no sleeper was planned during the fever";

    game.exitFever();
    EXPECT_FALSE(game.isStartedFeverAnim());
    // One planning pass uses two draws; with zeros the resident is to sleep at the current time,
    // now + 200.
    engine::queueRandom01({0.0, 0.0});
    EXPECT_EQ(game.getSleepID(), 0);
    EXPECT_EQ(game.getSleepTime(1), now + 200) << "the first check after the fever plans at once";
}

TEST_F(GameDataFeverTest, MultipliersFollowTheFeverFlag) {
    GameData& game = startedWithProducer();
    EXPECT_FALSE(game.isFever());
    game.startFever();
    EXPECT_TRUE(game.isFever());
    // 7 x 2.5 = 17.5, and the fraction is dropped.
    EXPECT_EQ(game.getProductStars(), 17);
    // 3 x 1.5 = 4.5, cut to 4 in the same way.
    EXPECT_EQ(game.getEarnedStarCount(), 4);
    game.exitFever();
    EXPECT_FALSE(game.isFever());
    EXPECT_EQ(game.getProductStars(), 7);
    EXPECT_EQ(game.getEarnedStarCount(), 3);
}

TEST_F(GameDataFeverTest, EndingAFeverThatNeverStartedOnlyRecomputes) {
    GameData& game = startedWithProducer();
    // With no fever running this must leave the plain rates, not divide them by the factors.
    game.exitFever();
    EXPECT_EQ(game.getProductStars(), 7);
    EXPECT_EQ(game.getEarnedStarCount(), 3);
}

TEST_F(GameDataFeverTest, ChannelReopensOneIntervalLater) {
    GameData& game = startedWithProducer();
    EXPECT_EQ(game.getFeverTime(), 30);
    EXPECT_EQ(game.getFeverInterval(), 7200);
    const long now = engine::Clock::now();
    game.resetNextUfoChFeverTime();
    EXPECT_EQ(game.getNextUfoChFeverTime(), now + 7200);
    EXPECT_EQ(playerCell(PlayerDAO::nextUfoChFeverTime), std::to_string(now + 7200));
    // An arbitrary value, far from now + 7200, that shows whether the memory or the table answers.
    game.setNextUfoChFeverTime(5);
    EXPECT_EQ(game.getNextUfoChFeverTime(), 5);
    EXPECT_EQ(playerCell(PlayerDAO::nextUfoChFeverTime), std::to_string(now + 7200))
        << "setting the time is for memory only";
}

TEST_F(GameDataFeverTest, GrantedFeverAndFirstVideoAreStored) {
    GameData& game = startedWithProducer();
    EXPECT_FALSE(game.getStartFeverFlg());
    EXPECT_FALSE(game.getDoneWatchingFirstUfoAdFlg());
    game.setStartFeverFlg(true);
    game.setDoneWatchingFirstUfoAdFlg(true);
    EXPECT_EQ(playerCell(PlayerDAO::canStartFever), "1");
    EXPECT_EQ(playerCell(PlayerDAO::done_watching_first_ufo_ad), "1");
    EXPECT_TRUE(game.getStartFeverFlg());
    EXPECT_TRUE(game.getDoneWatchingFirstUfoAdFlg());
    // The flag can be taken back, unlike a mark that is only ever set.
    game.setStartFeverFlg(false);
    EXPECT_FALSE(game.getStartFeverFlg());
}

} // namespace
