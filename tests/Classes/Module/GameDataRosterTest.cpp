// Tests of the resident roster and the foreground sleep cycle: the move-in rule at its window,
// weekday, version, chance, star and grade boundaries; choosing and moving in newcomers, guests
// and the review resident; planning sleepers by weight; waking by taps.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

#include <ctime>
#include <functional>

namespace {

using namespace rulestest;

// Tests of the roster write master rows, usually call finishTutorial so that more than the first
// resident may come, place residents, and then call started(). Calling started() again loads
// changed player fields into the same object, so earlier references remain usable. Time and chance
// are fixed through setNow, setLocalNow and queueRandom01; queued draws are used in order, so a
// test must queue them in the order the rules ask for them.
class GameDataRosterTest : public RulesFixture {};

// A local calendar time with the full year and months counted from 1, in the order setLocalNow
// takes its arguments.
struct LocalTime {
    int year, month, day, hour, minute, second;
};

// cells overrides columns of an otherwise ordinary resident row, so a case restricts just what it
// names. A starTotal of -1 switches the star test off, and a chance of 0 switches the chance test
// off.
struct MoveInCase {
    const char* name;
    Cells cells;
    LocalTime at;
    const char* appVersion;
    int grade;
    long long starTotal;
    int chance;
    bool checkTime;
    bool accepted;
};

// Calls canShowChara directly with grade, star total and roll as arguments, so each condition can
// be tried without player state or random draws. The object comes from model(), as nothing here
// depends on a started game.
TEST_F(GameDataRosterTest, MoveInRuleAcceptsExactlyInsideEachCondition) {
    // The window includes its start and excludes its end: 10:00:00 and 17:59:59 are inside,
    // 9:59:59 and 18:00:00 are outside.
    const Cells dayWindow = {{kStartTime, "10:00"}, {kEndTime, "18:00"}};
    // Falls inside no weekend and inside the day window, so cases about version, chance, stars or
    // grade are not decided by the time.
    const LocalTime thursdayNoon = {2015, 12, 24, 12, 0, 0};
    const MoveInCase cases[] = {
        {"window opens at its start",
         dayWindow,
         {2015, 12, 24, 10, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         true,
         true},
        {"window still open a second before its end",
         dayWindow,
         {2015, 12, 24, 17, 59, 59},
         "1.2.0",
         1,
         -1,
         0,
         true,
         true},
        {"window closed at its end",
         dayWindow,
         {2015, 12, 24, 18, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         true,
         false},
        {"window closed a second before its start",
         dayWindow,
         {2015, 12, 24, 9, 59, 59},
         "1.2.0",
         1,
         -1,
         0,
         true,
         false},
        {"window ignored without the time check",
         dayWindow,
         {2015, 12, 24, 18, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         false,
         true},
        {"weekend resident refused on a Friday",
         {{kWeekdays, "土,日"}},
         {2015, 12, 25, 12, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         true,
         false},
        {"weekend resident accepted on a Saturday",
         {{kWeekdays, "土,日"}},
         {2015, 12, 26, 12, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         true,
         true},
        {"no weekday list means every day",
         {{kWeekdays, ""}},
         {2015, 12, 25, 12, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         true,
         true},
        {"older app refused",
         {{kLeastVersion, "1.3.0"}},
         thursdayNoon,
         "1.2.9",
         1,
         -1,
         0,
         true,
         false},
        {"least app version accepted",
         {{kLeastVersion, "1.3.0"}},
         thursdayNoon,
         "1.3.0",
         1,
         -1,
         0,
         true,
         true},
        {"newer major accepted",
         {{kLeastVersion, "1.3.0"}},
         thursdayNoon,
         "2.0.0",
         1,
         -1,
         0,
         true,
         true},
        {"version 0 imposes nothing",
         {{kLeastVersion, "0"}},
         thursdayNoon,
         "0.0.1",
         1,
         -1,
         0,
         true,
         true},
        {"chance 0 does not consult the column",
         {{kChance, "0"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         0,
         true,
         true},
        {"roll 30 passes chance 30",
         {{kChance, "30"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         30,
         true,
         true},
        {"roll 30 fails chance 29",
         {{kChance, "29"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         30,
         true,
         false},
        {"too few stars",
         {{kStarTotalNeeded, "100"}},
         thursdayNoon,
         "1.2.0",
         1,
         99,
         0,
         true,
         false},
        {"just enough stars",
         {{kStarTotalNeeded, "100"}},
         thursdayNoon,
         "1.2.0",
         1,
         100,
         0,
         true,
         true},
        {"no star limit", {{kStarTotalNeeded, "100"}}, thursdayNoon, "1.2.0", 1, -1, 0, true, true},
        {"grade too low", {{kGradeNeeded, "3"}}, thursdayNoon, "1.2.0", 2, -1, 0, true, false},
        {"grade reached", {{kGradeNeeded, "3"}}, thursdayNoon, "1.2.0", 3, -1, 0, true, true},
        {"before the start date",
         {{kStartDate, "2015/12/25"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         0,
         false,
         false},
        {"on the start date",
         {{kStartDate, "2015/12/25"}},
         {2015, 12, 25, 0, 0, 0},
         "1.2.0",
         1,
         -1,
         0,
         false,
         true},
        {"the end date is excluded",
         {{kEndDate, "2015/12/24"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         0,
         false,
         false},
        {"before the end date",
         {{kEndDate, "2015/12/25"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         0,
         false,
         true},
        {"every December", {{kStartDate, "*/12/*"}}, thursdayNoon, "1.2.0", 1, -1, 0, false, true},
        {"an app the table does not know",
         {{kApps, "7"}},
         thursdayNoon,
         "1.2.0",
         1,
         -1,
         0,
         true,
         false},
    };
    writeContent({});
    GameData& game = model();
    for (const MoveInCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock must be set before the call below, which passes the current time to the rule
        // as an argument.
        setLocalNow(c.at.year, c.at.month, c.at.day, c.at.hour, c.at.minute, c.at.second);
        game.setAppVersion(c.appVersion);
        EXPECT_EQ(game.canShowChara(charaRow(1, c.cells), engine::Clock::now(), c.grade,
                                    c.starTotal, c.chance, c.checkTime),
                  c.accepted);
    }
}

// The tutorial hands out resident 1 and then nobody, although resident 2 has no condition against
// it.
TEST_F(GameDataRosterTest, DuringTheTutorialOnlyTheFirstResidentMovesIn) {
    writeContent({charaRow(1), charaRow(2)});
    GameData& game = started();
    EXPECT_EQ(game.createChara(), 1);
    EXPECT_EQ(game.getMovableChara(), 0);
    finishTutorial();
    // Finishing the tutorial changes stored state, so the game is started again to load it; game
    // still refers to the same object.
    started();
    EXPECT_EQ(game.getMovableChara(), 2);
}

// Candidates are tried by ascending id against a single roll. With roll 30, resident 1 fails at 29
// and resident 2 passes at 30. Rolling anew for each candidate would make later residents likelier
// than their chance column says.
TEST_F(GameDataRosterTest, OneRollDecidesTheChanceOfEveryCandidate) {
    struct RollCase {
        double draw;
        int expected;
    };
    const RollCase cases[] = {
        {0.30, 2},  // roll 30: chance 29 fails, chance 30 passes
        {0.10, 1},  // roll 10: the first candidate passes
        {0.995, 0}, // roll 99: nobody's chance is high enough
        {1.0, 1},   // a draw of exactly 1 rolls 0, which makes no chance test
        {0.0, 1},   // roll 0: no chance test
    };
    writeContent({charaRow(1, {{kChance, "29"}}), charaRow(2, {{kChance, "30"}})});
    finishTutorial();
    GameData& game = started();
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.draw);
        // One draw is queued for both candidates, since choosing takes a single roll.
        engine::queueRandom01({c.draw});
        EXPECT_EQ(game.getMovableChara(), c.expected);
    }
}

// Having a resident row is what excludes an ordinary resident, whether it lives here or has stay =
// 0, so the first one without a row is chosen.
TEST_F(GameDataRosterTest, ResidentsLivingHereOrGoneForGoodAreNoCandidates) {
    writeContent({charaRow(1), charaRow(2), charaRow(3)});
    finishTutorial();
    putResident(1);
    putResident(2, "stay = 0");
    EXPECT_EQ(started().getMovableChara(), 3);
}

// The newcomer is asked for on every tap, and what was decided at one tap is kept for the next;
// each step changes one thing that decides it and the answer must follow at once.
TEST_F(GameDataRosterTest, NewcomerFollowsEachChangeBetweenOneTapAndTheNext) {
    // Steps build on each other: each apply changes the state the previous one left, so reordering
    // them or inserting one changes the later expected ids.
    struct Step {
        const char* change;
        std::function<void(GameData&)> apply;
        int expected;
    };
    writeContent({charaRow(1, {{kWeekdays, "土"}}), charaRow(2, {{kGradeNeeded, "2"}}),
                  charaRow(3, {{kStartTime, "10:30"}, {kEndTime, "18:00"}}),
                  charaRow(4, {{kStarTotalNeeded, "500"}})});
    finishTutorial();
    // Friday 2015-12-25 10:29:59, grade 1, no stars: every resident is held back by one test.
    setLocalNow(2015, 12, 25, 10, 29, 59);
    GameData& game = started();
    // The lowest acceptable id wins, so the answer falls from 4 to 1 as the residents become free
    // one by one. On Friday at 23:59:59 resident 1 is refused again and the window of resident 3
    // has closed, which leaves 2 and, once 2 has moved in, 4. Leaving does not make resident 2 a
    // candidate again. Any kept decision has to be dropped at each of these changes, including a
    // clock that runs backwards.
    const Step steps[] = {
        {"nothing yet", [](GameData&) {}, 0},
        {"the star total reaches 500", [](GameData& g) { g.setStarTotal(500); }, 4},
        {"the window opens within the hour",
         [](GameData&) { setLocalNow(2015, 12, 25, 10, 30, 0); }, 3},
        {"the grade rises", [](GameData& g) { g.setPlanetGrade(2); }, 2},
        {"Saturday begins", [](GameData&) { setLocalNow(2015, 12, 26, 0, 0, 0); }, 1},
        {"the clock goes back to Friday night",
         [](GameData&) { setLocalNow(2015, 12, 25, 23, 59, 59); }, 2},
        {"resident 2 moves in", [](GameData& g) { ASSERT_EQ(g.createChara(), 2); }, 4},
        {"resident 2 leaves for good", [](GameData& g) { g.removeChara(2); }, 4},
        {"the master rows are replaced",
         [this](GameData&) { writeMaster(sqliteDAO::kTableChara, {charaRow(7)}); }, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        // A failed ASSERT_EQ inside a step's lambda leaves that lambda only, so the expectation
        // below still runs and reports the step.
        step.apply(game);
        EXPECT_EQ(game.getMovableChara(), step.expected);
    }
}

// A time of day that leaves the minute to the clock ("*:*:30") names a moment in every minute.
TEST_F(GameDataRosterTest, WindowTakingItsMinuteFromTheClockOpensInEveryMinute) {
    struct Case {
        int minute;
        int second;
        int expected;
    };
    // With no end time the window runs from second 30 to the end of the minute, so it closes at
    // 32:00 and opens again at 32:30. An answer kept from minute 31 would be wrong at both of
    // these moments.
    const Case cases[] = {{31, 29, 0}, {31, 30, 1}, {31, 59, 1}, {32, 0, 0}, {32, 30, 1}};
    writeContent({charaRow(1, {{kStartTime, "*:*:30"}})});
    finishTutorial();
    setLocalNow(2015, 12, 25, 10, 31, 0);
    GameData& game = started();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "10:" << c.minute << ":" << c.second);
        setLocalNow(2015, 12, 25, 10, c.minute, c.second);
        EXPECT_EQ(game.getMovableChara(), c.expected);
    }
}

// The two refused residents make the search pass over ids that have no resident row. That is the
// normal state of someone not yet met, so looking them up must not be logged as a missing record.
TEST_F(GameDataRosterTest, ChoosingANewcomerLogsNoMissForResidentsNeverMet) {
    writeContent(
        {charaRow(1, {{kGradeNeeded, "9"}}), charaRow(2, {{kGradeNeeded, "9"}}), charaRow(3)});
    finishTutorial();
    GameData& game = started();
    // Created after started(), so that the check concerns what choosing the newcomer logs and not
    // what starting the game logs.
    engine::LogCapture log;
    EXPECT_EQ(game.getMovableChara(), 3);
    EXPECT_FALSE(log.contains("no-record found")) << "residents 1 to 3 have no resident row";
}

// Resident 2 needs grade 99 and still comes, because a resident of kind R is tied to the review
// alone. Without a review it is passed over, even when nobody else can come.
TEST_F(GameDataRosterTest, ReviewResidentComesOnceTheVersionIsReviewedWithoutOtherTests) {
    writeContent(
        {charaRow(1, {{kGradeNeeded, "2"}}), charaRow(2, {{kKind, "R"}, {kGradeNeeded, "99"}})});
    finishTutorial();
    EXPECT_EQ(started().getMovableChara(), 0) << "not reviewed: the review resident is skipped";

    setPlayer("review_ver = '1.2.0'");
    // The review version was changed in the stored player, so the game has to be started again to
    // see it.
    GameData& game = started();
    EXPECT_EQ(game.createChara(), 2);
    EXPECT_EQ(residentCell(2, PlayerCharaDAO::guest), "1");
    EXPECT_EQ(playerCell(PlayerDAO::reviewCharaDone), "1");
    EXPECT_TRUE(game.isReviewCharaGiven());

    // reviewCharaDone, set on moving in, is what keeps the resident away now; having left would
    // not be enough, as the next test shows.
    game.removeChara(2);
    EXPECT_EQ(game.getMovableChara(), 0) << "given for this version: it does not come again";
}

// Exception to the rule that a resident who left is no candidate: with reviewCharaDone back at 0
// and a reviewed version, the old row with stay = 0 does not stand in the way.
TEST_F(GameDataRosterTest, ReviewResidentThatLeftComesAgainAfterANewReview) {
    writeContent({charaRow(1, {{kKind, "R"}})});
    finishTutorial();
    putResident(1, "stay = 0, guest = 1");
    setPlayer("review_ver = '1.2.0', reviewCharaDone = 0");
    EXPECT_EQ(started().getMovableChara(), 1);
}

TEST_F(GameDataRosterTest, MovingInMarksTheResidentByKind) {
    struct KindCase {
        const char* kind;
        const char* normal;
        const char* guest;
    };
    // An empty kind marks a normal resident and G a guest, while T sets neither mark, so code must
    // not conclude from a missing guest mark that a resident is normal.
    const KindCase cases[] = {{"", "1", "0"}, {"T", "0", "0"}, {"G", "0", "1"}};
    RowList charas;
    // Ids run from 1 in the order of the cases, so that id - 1 finds the case. The loop below
    // relies on createChara taking the lowest free id.
    for (int id = 1; id <= 3; ++id) {
        charas.push_back(charaRow(id, {{kKind, cases[id - 1].kind}}));
    }
    writeContent(charas);
    finishTutorial();
    GameData& game = started();
    for (int id = 1; id <= 3; ++id) {
        const KindCase& c = cases[id - 1];
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(game.createChara(), id);
        EXPECT_EQ(residentCell(id, PlayerCharaDAO::normal), c.normal);
        EXPECT_EQ(residentCell(id, PlayerCharaDAO::guest), c.guest);
        EXPECT_EQ(residentCell(id, PlayerCharaDAO::stay), "1");
        EXPECT_EQ(game.getCharaLastDate(id), 0)
            << "a resident without a stay length stays for good";
    }
}

// Five hours from 22:30 end at 03:30, so both the day and the hour have to carry over midnight
// while the minutes are kept.
TEST_F(GameDataRosterTest, GuestMovingInAtHalfPastTenLeavesAtHalfPastThreeNextDay) {
    writeContent({charaRow(1, {{kKind, "G"}, {kStayHours, "5"}})});
    setLocalNow(2015, 12, 24, 22, 30, 0);
    GameData& game = started();
    ASSERT_EQ(game.createChara(), 1);
    const std::tm departure = engine::Clock::localTime(game.getCharaLastDate(1));
    EXPECT_EQ(departure.tm_mday, 25);
    EXPECT_EQ(departure.tm_hour, 3);
    EXPECT_EQ(departure.tm_min, 30);
}

TEST_F(GameDataRosterTest, GuestDepartureKeepsTheWallClockHourAcrossDaylightSaving) {
    // The zone must be set before setLocalNow, which turns a local time into a timestamp.
    engine::Clock::setTimeZone("Europe/Berlin");
    writeContent({charaRow(1, {{kKind, "G"}, {kStayHours, "5"}})});
    // The night the clocks go forward from 02:00 to 03:00.
    const long arrival = setLocalNow(2024, 3, 30, 22, 30, 0);
    GameData& game = started();
    ASSERT_EQ(game.createChara(), 1);
    const std::tm departure = engine::Clock::localTime(game.getCharaLastDate(1));
    EXPECT_EQ(departure.tm_hour, 3);
    EXPECT_EQ(departure.tm_min, 30);
    // From 22:30 to 03:30 on the clock only four real hours pass that night. Adding 5 x 3600
    // seconds to the arrival would give 04:30, so the departure has to be worked out in calendar
    // fields.
    EXPECT_EQ(game.getCharaLastDate(1) - arrival, 4 * 3600);
}

// Resident 1 returns with its stored level 7, which is above the 5 its first badge needs, so
// moving in raises the notice at once. Had the level been reset on return, the notice would stay
// off.
TEST_F(GameDataRosterTest, ReturningResidentKeepsItsLevelAndAnAvailableBadgeIsNoticed) {
    writeContent({charaRow(1, withBadges({{kKind, "R"}}, {5, -1, -1, -1})),
                  charaRow(2, withBadges({}, {3, -1, -1, -1}))});
    finishTutorial();
    putResident(1, "lv = 7, stay = 0, guest = 1");
    setPlayer("review_ver = '1.2.0'");
    GameData& game = started();
    EXPECT_FALSE(game.hasUnconfirmedBadge);

    ASSERT_EQ(game.createChara(), 1);
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::lv), "7");
    EXPECT_TRUE(game.isCharaStay(1));
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::badge_notice), "1");
    EXPECT_TRUE(game.hasUnconfirmedBadge);

    // A first arrival has not reached level 3, so no notice is stored for it, while the notice of
    // resident 1 remains.
    ASSERT_EQ(game.createChara(), 2);
    EXPECT_EQ(residentCell(2, PlayerCharaDAO::badge_notice), "0") << "badge 1 needs level 3";
}

// The argument of getCharaList restricts the list to normal residents; with false, guests are
// included. Resident 3 has left and appears in getCharaListAll alone.
TEST_F(GameDataRosterTest, RosterListsSeparateLivingNormalGuestAndEveryResident) {
    writeContent({charaRow(1), charaRow(2), charaRow(3), charaRow(4)});
    putResident(1, "normal = 1");
    putResident(2, "guest = 1");
    putResident(3, "normal = 1, stay = 0");
    // An empty stay cell reads as living here; just an explicit 0 means the resident has left.
    putResident(4, "normal = 1, stay = ''");
    GameData& game = started();
    EXPECT_EQ(game.getCharaList(false), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(game.getCharaList(true), (std::vector<int>{1, 4}));
    EXPECT_EQ(game.getCharaListFromGuest(), (std::vector<int>{2}));
    EXPECT_EQ(game.getCharaListAll(), (std::vector<int>{1, 2, 3, 4}));
}

// ---- sleep

TEST_F(GameDataRosterTest, NoSleepIsPlannedDuringTheTutorial) {
    writeContent({charaRow(1)});
    putResident(1);
    GameData& game = started();
    // These draws would send the single resident to sleep at once if a sleep were planned, so a
    // time of 0 proves that neither onSleep nor getSleepID planned one.
    engine::queueRandom01({0.0, 0.0});
    game.onSleep(engine::Clock::now());
    EXPECT_EQ(game.getSleepTime(1), 0);
    EXPECT_EQ(game.getSleepID(), 0);
    EXPECT_EQ(game.getSleepTime(1), 0);
}

TEST_F(GameDataRosterTest, SleeperIsPickedByWeightAmongAwakeResidents) {
    struct PickCase {
        double draw;
        int expected;
    };
    // Weights 1, 3 and 0, and an asleep resident of weight 5: the total is 4.
    const PickCase cases[] = {{0.0, 1}, {0.24, 1}, {0.25, 2}, {0.99, 2}, {1.0, 2}};
    writeContent({charaRow(1), charaRow(2, {{kSleepWeight, "3"}}),
                  charaRow(3, {{kSleepWeight, "0"}}), charaRow(4, {{kSleepWeight, "5"}})});
    finishTutorial();
    for (int id = 1; id <= 3; ++id) {
        putResident(id);
    }
    putResident(4, "sleep = 100");
    GameData& game = started();
    EXPECT_FLOAT_EQ(game.calcSleepFactorTotal(), 5.0f);
    const long now = engine::Clock::now();
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.draw);
        // Waking everybody clears the sleeper of the previous case but wakes resident 4 too, so
        // that one is put back to sleep before the next pick.
        game.onWakeupCharaAll();
        PlayerDAO::getInstance()->getPlayerCharaDAO()->updateBySentence("sleep = 100", "id = 4");
        // The first draw sets the waiting time, with 0 meaning now, and the second picks the
        // sleeper.
        engine::queueRandom01({0.0, c.draw});
        game.onSleep(now);
        for (int id = 1; id <= 3; ++id) {
            EXPECT_EQ(game.getSleepTime(id), id == c.expected ? now : 0) << "resident " << id;
        }
    }
}

// Planning and falling asleep are separate: one check stores a future sleep time, and a later
// check reports the id once that time has come. The wait is 0.5 x 100 = 50 seconds, and the fixed
// 60 put the next planning at start + 110.
TEST_F(GameDataRosterTest, PlannedSleeperFallsAsleepOnceAtItsTime) {
    writeContent({charaRow(1)});
    finishTutorial();
    putResident(1);
    // A planet with 100 s random and 60 s fixed interval: a draw of 0.5 waits 50 s.
    writeMaster(sqliteDAO::kTablePlanet,
                {planetRow(1, {{kSleepRandom, "100"}, {kSleepFixed, "60"}})});
    GameData& game = started();
    const long start = engine::Clock::now();
    engine::queueRandom01({0.5, 0.0});
    EXPECT_EQ(game.getSleepID(), 0) << "the first check plans";
    EXPECT_EQ(game.getSleepTime(1), start + 50);

    setNow(start + 49);
    EXPECT_EQ(game.getSleepID(), 0);
    // The moment itself counts: at start + 49 nobody is reported, at start + 50 the resident is.
    setNow(start + 50);
    EXPECT_EQ(game.getSleepID(), 1);
    EXPECT_EQ(game.getSleepID(), 0) << "reported once";
    EXPECT_TRUE(game.isCharaSleepAll());

    setNow(start + 109);
    // Called for its effect, as this check is what would plan again too early. An unchanged sleep
    // time shows that it did not.
    game.getSleepID();
    EXPECT_EQ(game.getSleepTime(1), start + 50) << "the next plan waits for the check time";
    setNow(start + 110);
    EXPECT_EQ(game.getSleepID(), 0) << "nobody awake: the check moves on and chooses nobody";
    EXPECT_EQ(game.getSleepTime(1), start + 50);
}

// The draw would plan sleep at now + 50, after the guest has gone, so the time is pulled back to
// the departure at now + 10.
TEST_F(GameDataRosterTest, GuestDoesNotSleepPastItsDeparture) {
    writeContent({charaRow(1, {{kKind, "G"}})});
    finishTutorial();
    writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{kSleepRandom, "100"}})});
    const long now = engine::Clock::now();
    putResident(1, "last_date = " + std::to_string(now + 10));
    GameData& game = started();
    engine::queueRandom01({0.5, 0.0});
    game.onSleep(now);
    EXPECT_EQ(game.getSleepTime(1), now + 10);
}

TEST_F(GameDataRosterTest, WakingTakesTheNeededTapsAndPaysTheBonusOnce) {
    writeContent({charaRow(1, {{kWakeTaps, "3"}})});
    // A timestamp long past, so the resident is asleep from the start of the test.
    putResident(1, "sleep = 100");
    GameData& game = started();
    EXPECT_FALSE(game.onTouchWakeupChara(1));
    EXPECT_FALSE(game.onTouchWakeupChara(1));
    // Taps are counted in the resident row, so progress towards waking does not depend on the
    // object. Waking resets the count to 0, and the next sleep needs the full number again.
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::tap), "2");
    EXPECT_EQ(game.getStar(), 0);
    // The third tap reaches the needed 3 and does everything together: it pays the 10 stars,
    // clears the sleep time and the tap count, and adds one to the wake-up count.
    EXPECT_TRUE(game.onTouchWakeupChara(1));
    EXPECT_EQ(game.getStar(), 10);
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::tap), "0");
    EXPECT_EQ(game.getSleepTime(1), 0);
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::wakeup_cnt), "1");
}

TEST_F(GameDataRosterTest, SleepingListsCountOnlyResidentsAsleepHere) {
    writeContent({charaRow(1), charaRow(2), charaRow(3)});
    GameData& game = started();
    // An empty house must not count as everybody asleep, although no awake resident can be found
    // in it.
    EXPECT_FALSE(game.isCharaSleepAll()) << "nobody lives here";
    const long now = engine::Clock::now();
    putResident(1, "sleep = " + std::to_string(now));
    putResident(2, "sleep = " + std::to_string(now + 60));
    putResident(3, "sleep = 5, stay = 0");
    // The list starts with a foreign entry to show that getSleepCharaIdList appends and does not
    // clear; a caller that reuses a vector has to empty it first.
    std::vector<int> sleepers = {9};
    game.getSleepCharaIdList(sleepers);
    EXPECT_EQ(sleepers, (std::vector<int>{9, 1}));
    EXPECT_TRUE(game.isCharaSleep());
    EXPECT_FALSE(game.isCharaSleepAll()) << "resident 2 falls asleep only in a minute";

    // Puts to sleep even those who are not, including resident 3, who has left: its sleep time
    // becomes the current time, although it is not counted among the sleepers here.
    game.onSleepCharaAll();
    EXPECT_TRUE(game.isCharaSleepAll());
    EXPECT_EQ(game.getSleepTime(3), now);
    game.onWakeupCharaAll();
    EXPECT_FALSE(game.isCharaSleep());
}

} // namespace
