// Tests of the away-time progress: the replay of the time away with residents stopping one after
// another, the background sleep plan and its windows, leaving and returning, and the prediction
// the notifications use.
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

namespace {

using namespace rulestest;

// Takes GameData through leaving, planning, replay and return, on small tables that each test
// writes itself. Content and settings rows are written before started() hands out the model;
// residents and the player row may change afterwards. A test then either calls calcEarnedStarInBg
// or onSleepInBg directly, or goes through onPause and onResume, which also use the stored
// lastPlayedAt. Planning uses up queued random draws in pairs, first the offset inside the window
// and then the pick of the resident, so the draws must be queued just before the call that plans.
class GameDataAwayTest : public RulesFixture {
protected:
    // Residents producing 2 and 3 stars a second and a bonus resident (no production, +20 %),
    // at an away-time efficiency of 50 %.
    void writeProducers() {
        // Residents 1 and 2 together make 5 stars a second, and 6 while resident 3 is awake. The
        // unequal rates let a wrong order of sleepers show in the totals.
        writeContent({charaRow(1, {{kBaseProduction, "2"}}), charaRow(2, {{kBaseProduction, "3"}}),
                      charaRow(3, {{kBonusPercent, "20"}})});
        // The efficiency is applied to the finished sum, so the expected values below add up whole
        // intervals first and halve them last.
        writeMaster(sqliteDAO::kTableSettings, {settingsRow({{kAwayEfficiency, "50"}})});
    }
    // A planet whose first background sleeper falls asleep 100 to 200 s after leaving.
    void writeWindows(const std::string& start, const std::string& length, const std::string& gap) {
        // The cells are seconds written as text. With "100", "100", "10" the first window runs
        // from 100 to 200 s after leaving and the second from 200 to 300 s, while two sleepers
        // stay at least 10 s apart.
        writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{kAwayWindowStart, start},
                                                            {kAwayWindowLength, length},
                                                            {kAwayLeastGap, gap}})});
    }
    // The replay works on the rows it is handed, so this is called after the residents are put
    // and, where a test plans sleepers, after onSleepInBg.
    RowList residentRows() { return PlayerDAO::getInstance()->getPlayerCharaDAO()->getAllData(); }
};

// Appears as 1450926000 in the expected log lines below, so those texts must follow if the
// constant changes.
constexpr long kLeftAt = modeltest::kFixedNow;
// Leaving times on both sides of January 2038, where 32-bit times end: the replay and the return
// count the same however late the clock.
constexpr GameTime kLeftIn2039 = 2182561200;
// Like the time before it, this lies above 2147483647, the largest signed 32-bit number.
constexpr GameTime kLeftIn2100 = 4102455600;
// The replay and return tests run once for each of these, with the same expected stars.
constexpr GameTime kLeavingTimes[] = {kLeftAt, kLeftIn2039, kLeftIn2100};

struct ReplayCase {
    const char* name;
    // Only the residents listed here are handed to the replay; the text is a list of SQL
    // assignments, empty for one that stays awake.
    std::vector<std::pair<int, std::string>> residents; // id and its assignments
    // Seconds from leaving to returning; negative when the clock was set back meanwhile.
    long returnAfter;
    long long expected;
};

// Gives the decimal text used both in SQL assignments and in comparisons with stored cells.
std::string at(GameTime time) {
    return std::to_string(time);
}

TEST_F(GameDataAwayTest, ReplayCountsEachResidentUntilItStops) {
    writeProducers();
    GameData& game = started();
    for (const GameTime leftAt : kLeavingTimes) {
        // Built anew for each leaving time because sleep and last_date hold absolute times. The
        // guest case earns 3 x 50 = 150, halved to 75. In the never case 2147483647 is smaller
        // than the two later leaving times, yet it must not count as a sleep or departure already
        // past: 3 x 1000, halved, is 1500.
        const ReplayCase cases[] = {
            // 2 x 100 + 3 x 1000 = 3200, halved.
            {"one sleeps after 100 s", {{1, "sleep = " + at(leftAt + 100)}, {2, ""}}, 1000, 1600},
            // (2 x 100 + 3 x 100) x 1.2 + 3 x 300 x 1.2 + 3 x 600 = 3480, halved.
            {"a bonus resident raises production until it sleeps",
             {{1, "sleep = " + at(leftAt + 100)}, {2, ""}, {3, "sleep = " + at(leftAt + 400)}},
             1000,
             1740},
            {"asleep before leaving gives nothing", {{1, "sleep = " + at(leftAt - 1)}}, 1000, 0},
            {"a guest produces until it leaves", {{2, "last_date = " + at(leftAt + 50)}}, 1000, 75},
            {"the stored never is never, however late the clock",
             {{2, "sleep = 2147483647, last_date = 2147483647"}},
             1000,
             1500},
            {"a clock set back gives nothing", {{2, ""}}, -500, 0},
            {"no residents give nothing", {}, 1000, 0},
            {"a resident that left produces nothing",
             {{2, "stay = 0, last_date = " + at(leftAt + 900)}},
             1000,
             0},
        };
        for (const ReplayCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", left at " + at(leftAt));
            RowList rows;
            // The assignments of the case come after the defaults, since SQLite keeps the
            // rightmost value when an UPDATE names a column twice.
            for (const auto& [id, assignments] : c.residents) {
                // Every case starts the resident afresh: awake, staying, without departure.
                putResident(id, "sleep = 0, last_date = 0, stay = 1" +
                                    (assignments.empty() ? "" : ", " + assignments));
                // Collecting only the ids of this case keeps residents put by earlier cases out of
                // the sum.
                rows.push_back(PlayerDAO::getInstance()->getPlayerCharaDAO()->getDataById(id));
            }
            // The return time comes first and the leaving time second; swapped, the call would
            // look like a clock set back.
            EXPECT_EQ(game.calcEarnedStarInBg(leftAt + c.returnAfter, leftAt, rows), c.expected);
        }
    }
}

TEST_F(GameDataAwayTest, ReplayLogsEveryInterval) {
    writeProducers();
    // This sleep splits the 1000 s away into two intervals, 100 s with both residents and 900 s
    // with resident 2 alone.
    putResident(1, "sleep = " + std::to_string(kLeftAt + 100));
    putResident(2);
    GameData& game = started();
    engine::LogCapture log;
    game.calcEarnedStarInBg(kLeftAt + 1000, kLeftAt, residentRows());
    EXPECT_TRUE(
        log.hasLine("calcEarnedStarInBg : resumeTime[1450927000] lastPlayedTime[1450926000]"));
    // (2 + 3) x 100 = 500: the logged interval is still without the away-time efficiency.
    EXPECT_TRUE(log.hasLine(
        "calcEarnedStar : start[1450926000] end[1450926100] diff[100] return[500.000000]"));
    // 3 x 900 = 2700, from resident 2 alone.
    EXPECT_TRUE(log.hasLine(
        "calcEarnedStar : start[1450926100] end[1450927000] diff[900] return[2700.000000]"));
    // (500 + 2700) x 50 % = 1600, the only logged figure that includes the efficiency.
    EXPECT_TRUE(log.hasLine("calcEarnedStarInBg return[1600]"));
}

TEST_F(GameDataAwayTest, ReturningAddsTheStarsAndCancelsSleepsNotYetCome) {
    writeProducers();
    GameData& game = started();
    for (const GameTime leftAt : kLeavingTimes) {
        SCOPED_TRACE("left at " + at(leftAt));
        // The taps are set to nonzero values so that the checks can tell a sleep that is kept,
        // with its taps, from one that is cancelled, which also clears them.
        putResident(1, "sleep = " + at(leftAt + 100) + ", tap = 2");
        putResident(2, "sleep = " + at(leftAt + 5000) + ", tap = 1");
        setPlayer("lastPlayedAt = " + at(leftAt));
        // Starts every round from 10 again; otherwise the stars of the round before would add to
        // the expected 1610.
        game.setStar(10);
        game.onResume(leftAt + 1000);
        EXPECT_EQ(game.getEarnedStarInBg(), 1600);
        EXPECT_EQ(game.getStar(), 1610);
        EXPECT_EQ(game.getSleepTime(1), leftAt + 100) << "asleep since 100 s: stays asleep";
        EXPECT_EQ(residentCell(1, PlayerCharaDAO::tap), "2");
        // Resident 2 was to sleep 5000 s after leaving but the player is back after 1000 s, so the
        // planned sleep is withdrawn.
        EXPECT_EQ(game.getSleepTime(2), 0);
        EXPECT_EQ(residentCell(2, PlayerCharaDAO::tap), "0");
    }
}

// The clock set a day back and then forward again: the day it was set back by earns nothing, at
// either end, and a ten-minute absence after it earns ten minutes.
TEST_F(GameDataAwayTest, AClockSetBackEarnsNothingAndTheSavedTimeNeverGoesBack) {
    writeProducers();
    writeWindows("1000", "100", "10");
    putResident(1);
    putResident(2);
    setPlayer("lastPlayedAt = " + at(kLeftAt));
    GameData& game = started();
    // Without this onPause would skip both the saving and the planning.
    game.setReady(true);
    const GameTime dayBack = kLeftAt - 86400;

    engine::LogCapture log;
    game.onResume(dayBack);
    EXPECT_EQ(game.getEarnedStarInBg(), 0);
    EXPECT_EQ(log.countContaining("is behind the last time the game was seen running"), 1);
    setNow(dayBack + 60);
    // Two awake residents need two draws each; zeros put each sleeper at the very start of its
    // window.
    engine::queueRandom01({0.0, 0.0, 0.0, 0.0});
    game.onPause(dayBack + 60);
    EXPECT_EQ(playerCell(PlayerDAO::lastPlayedAt), at(kLeftAt)) << "never moved back";
    // The sleepers are planned from the time the return counts from, not from the day before.
    EXPECT_EQ(game.getSleepTime(1), kLeftAt + 1000);

    // Both planned sleeps lie at least 1000 s after kLeftAt, so both residents produce for the
    // whole 600 s.
    game.onResume(kLeftAt + 600);
    // (2 + 3) x 600, halved: ten minutes, not a day and ten minutes.
    EXPECT_EQ(game.getEarnedStarInBg(), 1500);
    EXPECT_EQ(log.countContaining("is behind the last time"), 1) << "a clock ahead says nothing";
    // Storing the time directly works forward; only a step back is held off.
    game.setLastPlayedAt(kLeftAt + 600);
    EXPECT_EQ(playerCell(PlayerDAO::lastPlayedAt), at(kLeftAt + 600)) << "later times are kept";
}

TEST_F(GameDataAwayTest, LeavingBeforeTheDataIsReadyPlansNothing) {
    writeProducers();
    putResident(1);
    // A small marker value: any save during onPause would overwrite it.
    setPlayer("lastPlayedAt = 5");
    GameData& game = started();
    engine::LogCapture log;
    game.onPause(kLeftAt);
    EXPECT_TRUE(log.hasLine("GameData::onPause[now:1450926000] --->"));
    EXPECT_TRUE(log.hasLine("GameData::onPause - Skip!!"));
    EXPECT_TRUE(log.hasLine("GameData::onPause <---"));
    EXPECT_EQ(playerCell(PlayerDAO::lastPlayedAt), "5");
    EXPECT_EQ(game.getSleepTime(1), 0);
    EXPECT_TRUE(game.sleepListInBg.empty());
}

TEST_F(GameDataAwayTest, LeavingSavesAndPlansEveryAwakeResident) {
    writeProducers();
    writeWindows("100", "100", "10");
    putResident(1);
    putResident(2, "sleep = " + std::to_string(kLeftAt - 60));
    putResident(3);
    GameData& game = started();
    game.setReady(true);
    game.setStar(77);
    // Pass 1: offset 50 of [100, 200), first row; pass 2: the window is [200, 300), offset 0.
    engine::queueRandom01({0.5, 0.0, 0.0, 0.0});
    engine::LogCapture log;
    game.onPause(kLeftAt);
    EXPECT_EQ(playerCell(PlayerDAO::star), "77");
    EXPECT_EQ(playerCell(PlayerDAO::lastPlayedAt), std::to_string(kLeftAt));
    // Resident 2 is missing because it sleeps already. Resident 1 gets 100 + 0.5 x 100 = 150 s and
    // resident 3 the start of the second window, 200 s.
    const std::vector<std::pair<int, long>> plan = {{1, kLeftAt + 150}, {3, kLeftAt + 200}};
    EXPECT_EQ(game.sleepListInBg, plan);
    EXPECT_EQ(game.getSleepTime(1), kLeftAt + 150);
    EXPECT_EQ(game.getSleepTime(2), kLeftAt - 60) << "already asleep: not planned again";
    EXPECT_EQ(game.getSleepTime(3), kLeftAt + 200);
    EXPECT_TRUE(log.hasLine("GameData::onSleepInBg --->"));
    EXPECT_TRUE(log.hasLine("GameData::onSleepInBg <---"));
}

TEST_F(GameDataAwayTest, BackgroundPickLeavesOutTheLastUnitOfWeight) {
    struct PickCase {
        double draw;
        int first;
    };
    // Weights 1 and 1: the pick runs over 1 only, so the second comes first only on a draw of 1.
    const PickCase cases[] = {{0.0, 1}, {0.99, 1}, {1.0, 2}};
    writeContent({charaRow(1), charaRow(2)});
    putResident(1);
    putResident(2);
    GameData& game = started();
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.draw);
        // Clears the sleep times planned in the round before; residents already asleep are not
        // planned again, so the list would otherwise stay empty.
        game.onWakeupCharaAll();
        // The draw under test is the second one, because the first sets the offset in the window.
        engine::queueRandom01({0.0, c.draw, 0.0, 0.0});
        game.onSleepInBg(kLeftAt);
        ASSERT_EQ(game.sleepListInBg.size(), 2u);
        EXPECT_EQ(game.sleepListInBg.front().first, c.first);
    }
}

TEST_F(GameDataAwayTest, GuestIsPlannedToSleepNoLaterThanItsDeparture) {
    writeProducers();
    writeWindows("100", "100", "10");
    putResident(2, "last_date = " + std::to_string(kLeftAt + 50));
    GameData& game = started();
    // The draw alone would give 100 + 0.5 x 100 = 150 s; the departure at 50 s cuts it short.
    engine::queueRandom01({0.5, 0.0});
    game.onSleepInBg(kLeftAt);
    EXPECT_EQ(game.getSleepTime(2), kLeftAt + 50);
    EXPECT_EQ(game.calcEarnedStarInBg(kLeftAt + 1000, kLeftAt, residentRows()), 75);
}

TEST_F(GameDataAwayTest, ClosedWindowsStillKeepTheLeastGapBetweenSleepers) {
    // A gap of 100 s between sleepers in windows only 10 s long.
    writeContent({charaRow(1), charaRow(2), charaRow(3)});
    writeWindows("0", "10", "100");
    for (int id = 1; id <= 3; ++id) {
        putResident(id);
    }
    GameData& game = started();
    // The first sleeper lands at 0.5 x 10 = 5 s. The next windows end long before the 100 s gap is
    // over, so the two draws of 0.9 add nothing and the times are exactly 105 and 205.
    engine::queueRandom01({0.5, 0.0, 0.9, 0.0, 0.9, 0.0});
    game.onSleepInBg(kLeftAt);
    const std::vector<std::pair<int, long>> plan = {
        {1, kLeftAt + 5}, {2, kLeftAt + 105}, {3, kLeftAt + 205}};
    EXPECT_EQ(game.sleepListInBg, plan);
}

TEST_F(GameDataAwayTest, DepartedAndWeightlessResidentsAreNotPlanned) {
    writeContent({charaRow(1, {{kSleepWeight, "0"}}), charaRow(2)});
    putResident(1);
    putResident(2, "stay = 0");
    GameData& game = started();
    // A leftover entry for a resident that does not exist here: planning has to empty the list
    // even when it finds nobody to plan.
    game.sleepListInBg = {{9, 9}};
    game.onSleepInBg(kLeftAt);
    EXPECT_TRUE(game.sleepListInBg.empty());
    EXPECT_EQ(game.getSleepTime(1), 0);
    EXPECT_EQ(game.getSleepTime(2), 0);
}

TEST_F(GameDataAwayTest, WithoutResidentsThePlanIsEmptied) {
    writeProducers();
    GameData& game = started();
    game.sleepListInBg = {{1, 5}};
    game.onSleepInBg(kLeftAt);
    EXPECT_TRUE(game.sleepListInBg.empty());
}

TEST_F(GameDataAwayTest, PredictionGrowsUntilEveryoneSleepsThenStaysFlat) {
    writeProducers();
    writeWindows("100", "100", "10");
    putResident(1);
    putResident(2);
    GameData& game = started();
    game.setReady(true);
    // Zero draws put resident 1 to sleep at 100 s and resident 2 at 200 s.
    engine::queueRandom01({0.0, 0.0, 0.0, 0.0});
    game.onPause(kLeftAt);
    ASSERT_EQ(game.sleepListInBg.size(), 2u);
    const long lastSleep = game.sleepListInBg.back().second;
    // After 50 s the prediction is 5 x 50 = 250, halved to 125; after 150 s it is 2 x 100 + 3 x
    // 150 = 650, halved to 325.
    EXPECT_LT(game.getEarnedStarInBgForLP(kLeftAt + 50),
              game.getEarnedStarInBgForLP(kLeftAt + 150));
    // Nobody is awake after the last planned sleep, so another day adds nothing.
    EXPECT_EQ(game.getEarnedStarInBgForLP(lastSleep),
              game.getEarnedStarInBgForLP(lastSleep + 86400));
    // 2 x 100 + 3 x 200, halved.
    EXPECT_EQ(game.getEarnedStarInBgForLP(lastSleep), 400);
}

TEST_F(GameDataAwayTest, FirstGameUntilBothDocumentsWereStored) {
    writeContent({});
    setPlayer("firstPlayDate = " + std::to_string(kLeftAt));
    GameData& game = started();
    EXPECT_TRUE(game.isFirstGame());
    // Storing one of the two versions is not enough; the first game ends only once both setting
    // and word are stored.
    game.setSettingVersion("1.0.0");
    EXPECT_TRUE(game.isFirstGame());
    game.setWordVersion("1.0.0");
    EXPECT_FALSE(game.isFirstGame());
    // The stored 1450926000 is 03:00 UTC on that day.
    EXPECT_EQ(game.getFirstPlayDate(), "2015/12/24");
    // The flag is a number and not a yes or no, so 2 must come back as 2.
    game.setFirstTimeToEnterFgFlg(2);
    EXPECT_EQ(game.getFirstTimeToEnterFgFlg(), 2);
    EXPECT_EQ(playerCell(PlayerDAO::firstTimeToEnterFg), "2");
}

} // namespace
