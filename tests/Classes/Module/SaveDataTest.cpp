// Tests of the saved player state: the star cap, loading and saving the counters, the settings
// that write through, the review flags across versions, the version records and the base row.
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "engine/base/LogCapture.h"
#include "tests/Classes/Module/ModelFixture.h"

#include <climits>

namespace {

using modeltest::ModelFixture;

// Asks the player table's access object and not the SaveData under test, so a check tells a stored
// value from one that is held in memory.
std::string playerColumn(PlayerDAO::Field field) {
    return PlayerDAO::getInstance()->getOneData(field);
}

// Callers read cells with at(), so the empty row returned for an empty table makes them throw
// instead of reading past the end.
Row userSettingRow() {
    const RowList rows = UserSettingDAO::getInstance()->getAllData();
    return rows.empty() ? Row{} : rows.front();
}

class SaveDataTest : public ModelFixture {};

// The first three numbers are the state before the call, amount is what addStar gets, and the last
// three are the state expected after it.
struct AddStarCase {
    long long star, starTotal, starMax, amount;
    long long expectedStar, expectedTotal, expectedMax;
};

TEST_F(SaveDataTest, AddStarKeepsTheCapAndNeverLowersTotalOrMax) {
    const long long cap = SaveData::kStarCap;
    // The first case passes the cap by six: 999999999999999995 + 10 against 999999999999999999.
    // Spending 500 lowers the stars but neither total nor maximum. Adding LLONG_MAX to 5 would
    // overflow if the sum were made before the limit is applied. An amount of 0 still lifts a
    // maximum of 50 to the 100 stars already held.
    const AddStarCase cases[] = {
        {999999999999999995LL, 999999999999999995LL, 0, 10, cap, cap, cap},
        {1000, 5000, 2000, -500, 500, 5000, 2000},
        {5, 5, 5, LLONG_MAX, cap, cap, cap},
        {cap, cap, cap, 1, cap, cap, cap},
        {100, 100, 50, 0, 100, 100, 100},
        {10, 10, 10, 15, 25, 25, 25},
    };
    for (const AddStarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << " adding " << c.amount);
        SaveData& state = model();
        // The cases share one model, so all three counters are set anew before each call.
        state.setStar(c.star);
        state.setStarTotal(c.starTotal);
        state.setStarMax(c.starMax);
        state.addStar(c.amount);
        EXPECT_EQ(state.getStar(), c.expectedStar);
        EXPECT_EQ(state.getStarTotal(), c.expectedTotal);
        EXPECT_EQ(state.getStarMax(), c.expectedMax);
    }
}

TEST_F(SaveDataTest, AddStarChangesNothingStored) {
    // addStar works in memory; the counters reach the player table through save(), so the stored
    // values are still "0" here.
    model().addStar(42);
    EXPECT_EQ(playerColumn(PlayerDAO::star), "0");
    EXPECT_EQ(playerColumn(PlayerDAO::star_total), "0");
}

TEST_F(SaveDataTest, ConstructionWritesTheHostsAppVersion) {
    // The version has to be set before the first model() call, because construction is what reads
    // it from the host and stores it.
    host().setAppVersion("3.4.5");
    EXPECT_EQ(model().getAppVersion(), "3.4.5");
    EXPECT_EQ(playerColumn(PlayerDAO::app_ver), "3.4.5");
}

// These are the values before init() has read any table. They differ from the table defaults:
// music is off and the tutorial phase is 0 here, while init() on a fresh database gives on and 1.
TEST_F(SaveDataTest, ConstructionStartsFromDefaults) {
    const SaveData& state = model();
    EXPECT_EQ(state.getSettingVersion(), "0.0.0");
    EXPECT_EQ(state.getWordVersion(), "0.0.0");
    EXPECT_EQ(state.getStar(), 0);
    EXPECT_EQ(state.getTutorialPhase(), 0);
    EXPECT_FALSE(state.getBgmMode());
    EXPECT_TRUE(state.getBaseRow().empty());
}

TEST_F(SaveDataTest, InitLoadsSettingsAndCounters) {
    // The settings mix zeros and ones, and the counters all differ, so a value loaded from the
    // wrong column is likely to show. A push_sleep_mode of 2 must come back as kPushSleepOne.
    setUserSetting("bgm_mode = 0, se_mode = 1, push_sleep_mode = 2, push_star_mode = 0, "
                   "push_ufo_mode = 1, never_show_review = 0");
    setPlayer("star = 12, star_total = 34, star_max = 56, tap_total = 78, tutorialPhase = 5");

    SaveData& state = model();
    // The qualified name calls SaveData's own init() even if the object's class overrides it,
    // which keeps the test to the loading done at this level.
    EXPECT_TRUE(state.SaveData::init());

    EXPECT_FALSE(state.getBgmMode());
    EXPECT_TRUE(state.getSeMode());
    EXPECT_EQ(state.getPushSleepMode(), UserSettingDAO::kPushSleepOne);
    EXPECT_FALSE(state.getPushStarMode());
    EXPECT_TRUE(state.getPushUfoMode());
    EXPECT_FALSE(state.getNeverShowReview());
    EXPECT_EQ(state.getStar(), 12);
    EXPECT_EQ(state.getStarTotal(), 34);
    EXPECT_EQ(state.getStarMax(), 56);
    EXPECT_EQ(state.getTapTotal(), 78);
    EXPECT_EQ(state.getTutorialPhase(), 5);
}

// The expected values come from the columns' defaults, not from the constructor. A review version
// that was never stored must not count as a review of the running version.
TEST_F(SaveDataTest, InitOfAFreshDatabaseReadsTheTableDefaults) {
    SaveData& state = model();
    state.SaveData::init();
    EXPECT_TRUE(state.getBgmMode());
    EXPECT_TRUE(state.getSeMode());
    EXPECT_EQ(state.getPushSleepMode(), UserSettingDAO::kPushSleepAll);
    EXPECT_TRUE(state.getPushStarMode());
    EXPECT_FALSE(state.getPushUfoMode());
    EXPECT_EQ(state.getTutorialPhase(), 1);
    EXPECT_FALSE(state.isReviewedThisVersion());
    EXPECT_FALSE(state.isReviewCharaGiven());
}

TEST_F(SaveDataTest, InitWithoutASettingsRowLogsAndKeepsDefaults) {
    // The fixture's settings row is removed first. init() then still reports success, logs the gap
    // and leaves the constructor's defaults in place.
    ASSERT_EQ(UserSettingDAO::getInstance()->deleteBySentence("id = 1"), 0);
    engine::LogCapture log;
    SaveData& state = model();
    EXPECT_TRUE(state.SaveData::init());
    EXPECT_TRUE(log.contains("UserSetting table has no row"));
    EXPECT_FALSE(state.getBgmMode());
    EXPECT_EQ(state.getPushSleepMode(), UserSettingDAO::kPushSleepOff);
}

TEST_F(SaveDataTest, InitForgetsAReviewAnsweredForAnOlderVersion) {
    // The stored review belongs to 1.1.0 while the app runs as 1.2.0. init() must then clear the
    // "never show" setting and the given-resident mark both in memory and in the tables, or the
    // old answer would return at the next start.
    setPlayer("review_ver = '1.1.0', reviewCharaDone = 1");
    setUserSetting("never_show_review = 1");

    SaveData& state = model();
    state.SaveData::init();

    EXPECT_FALSE(state.getNeverShowReview());
    EXPECT_FALSE(state.isReviewedThisVersion());
    EXPECT_FALSE(state.isReviewCharaGiven());
    // Cell 6 of the settings row is never_show_review.
    EXPECT_EQ(userSettingRow().at(6), "0");
    EXPECT_EQ(playerColumn(PlayerDAO::reviewCharaDone), "0");
}

TEST_F(SaveDataTest, InitKeepsAReviewAnsweredForThisVersion) {
    // With the stored version equal to the running one, init() leaves both flags as they were.
    // Together with the test above, this pins the reset to a version difference and not to each
    // start.
    setPlayer("review_ver = '1.2.0', reviewCharaDone = 1");
    setUserSetting("never_show_review = 1");

    SaveData& state = model();
    state.SaveData::init();

    EXPECT_TRUE(state.getNeverShowReview());
    EXPECT_TRUE(state.isReviewedThisVersion());
    EXPECT_TRUE(state.isReviewCharaGiven());
    EXPECT_EQ(playerColumn(PlayerDAO::reviewCharaDone), "1");
}

TEST_F(SaveDataTest, NeverShowReviewMarksThisVersionReviewedAndTheResidentGiven) {
    SaveData& state = model();
    state.SaveData::init();
    // One call has three stored effects: the setting itself, the review version and the mark that
    // the resident was given. The checks cover each in memory and in its table.
    state.setNeverShowReview(true);

    EXPECT_TRUE(state.getNeverShowReview());
    EXPECT_TRUE(state.isReviewedThisVersion());
    EXPECT_TRUE(state.isReviewCharaGiven());
    EXPECT_EQ(playerColumn(PlayerDAO::review_ver), modeltest::kFixedAppVersion);
    EXPECT_EQ(playerColumn(PlayerDAO::reviewCharaDone), "1");
    EXPECT_EQ(userSettingRow().at(6), "1");

    // Dropping the instance and loading again imitates a restart. The flags must survive init()'s
    // version comparison, which works only because the review version was stored together with the
    // setting.
    GameData::resetInstanceForTesting();
    SaveData& restarted = model();
    restarted.SaveData::init();
    EXPECT_TRUE(restarted.getNeverShowReview());
    EXPECT_TRUE(restarted.isReviewCharaGiven());
}

TEST_F(SaveDataTest, NeverShowReviewOffOnlyWritesTheSetting) {
    SaveData& state = model();
    state.SaveData::init();
    // Turning the setting off is no answer to the review request, so the review version stays
    // empty and the version does not count as reviewed.
    state.setNeverShowReview(false);
    EXPECT_FALSE(state.isReviewedThisVersion());
    EXPECT_EQ(playerColumn(PlayerDAO::review_ver), "");
    EXPECT_EQ(userSettingRow().at(6), "0");
}

TEST_F(SaveDataTest, UpdateReviewVersionStoresTheAppVersion) {
    SaveData& state = model();
    state.updateReviewVersion();
    EXPECT_TRUE(state.isReviewedThisVersion());
    EXPECT_EQ(playerColumn(PlayerDAO::review_ver), modeltest::kFixedAppVersion);
}

TEST_F(SaveDataTest, SettingSettersWriteTheTableThenTheField) {
    SaveData& state = model();
    // Each value is the opposite of, or at least different from, what a fresh table holds, so a
    // setter that skipped its write would show in the row below.
    state.setBgmMode(false);
    state.setSeMode(false);
    state.setPushStarMode(false);
    state.setPushUfo(true);
    state.setPushSleepMode(UserSettingDAO::kPushSleepOff);

    EXPECT_FALSE(state.getBgmMode());
    EXPECT_FALSE(state.getSeMode());
    EXPECT_FALSE(state.getPushStarMode());
    EXPECT_TRUE(state.getPushUfoMode());
    EXPECT_EQ(state.getPushSleepMode(), UserSettingDAO::kPushSleepOff);
    // The first cell is the id. The single "1" after it is push_ufo_mode, the one setting turned
    // on here, and the last cell, never_show_review, stays at its default because no setter above
    // touches it.
    EXPECT_EQ(userSettingRow(), (Row{"1", "0", "0", "0", "0", "1", "0"}));
}

TEST_F(SaveDataTest, SaveWritesTheCountersAndTheLastPlayedTime) {
    SaveData& state = model();
    state.setStar(111);
    state.setStarTotal(222);
    state.setStarMax(333);
    state.setTapTotal(444);
    // The clock moves on by 90 seconds before saving, so lastPlayedAt proves to be the time of the
    // save and not of the construction.
    setNow(modeltest::kFixedNow + 90);
    state.save();

    EXPECT_EQ(playerColumn(PlayerDAO::star), "111");
    EXPECT_EQ(playerColumn(PlayerDAO::star_total), "222");
    EXPECT_EQ(playerColumn(PlayerDAO::star_max), "333");
    EXPECT_EQ(playerColumn(PlayerDAO::tap_total), "444");
    EXPECT_EQ(playerColumn(PlayerDAO::lastPlayedAt), std::to_string(modeltest::kFixedNow + 90));

    // A new instance has to get the numbers from the table, since nothing of the old one is left
    // to answer.
    GameData::resetInstanceForTesting();
    SaveData& restarted = model();
    restarted.SaveData::init();
    EXPECT_EQ(restarted.getStar(), 111);
    EXPECT_EQ(restarted.getTapTotal(), 444);
}

TEST_F(SaveDataTest, SaveWithoutAPlayerRowLogsAndWritesNothing) {
    SaveData& state = model();
    // The row goes only after the model exists, so save() is the step that meets the empty table.
    // It must log and leave the table empty; it does not insert a new row.
    ASSERT_EQ(PlayerDAO::getInstance()->deleteBySentence("id = 1"), 0);
    state.setStar(5);
    engine::LogCapture log;
    state.save();
    EXPECT_TRUE(log.contains("SaveData::save - the player table has no complete row 1"));
    EXPECT_TRUE(PlayerDAO::getInstance()->getAllData().empty());
}

TEST_F(SaveDataTest, SaveKeepsTheCapAsDecimalText) {
    SaveData& state = model();
    // The cap has 18 digits, more than a double holds exactly. Passing through a double on the way
    // to the table would round it to 1000000000000000000.
    state.addStar(SaveData::kStarCap);
    state.save();
    EXPECT_EQ(playerColumn(PlayerDAO::star), "999999999999999999");
}

TEST_F(SaveDataTest, TutorialPhaseIsStoredAtOnce) {
    SaveData& state = model();
    // No save() follows: the setter itself writes the phase, unlike the star counters.
    state.setTutuorialPahse(9);
    EXPECT_EQ(state.getTutorialPhase(), 9);
    EXPECT_EQ(playerColumn(PlayerDAO::tutorialPhase), "9");
}

TEST_F(SaveDataTest, LoadMasterReadsTheStoredDocumentVersions) {
    // The versions are found by the document's name in the second cell. The unrelated "other" row
    // in between shows that neither position nor id decides.
    writeMaster(sqliteDAO::kTableSubmaster,
                {{"1", "setting", "1.2.3"}, {"2", "other", "9.9.9"}, {"3", "word", "1.0.5"}});
    SaveData& state = model();
    state.loadMaster();
    EXPECT_EQ(state.getSettingVersion(), "1.2.3");
    EXPECT_EQ(state.getWordVersion(), "1.0.5");
}

TEST_F(SaveDataTest, LoadMasterKeepsZeroVersionsWithoutRows) {
    // Each version is looked up on its own, so the missing "word" row leaves "0.0.0" without
    // spoiling the setting version.
    writeMaster(sqliteDAO::kTableSubmaster, {{"1", "setting", "1.2.3"}});
    SaveData& state = model();
    state.loadMaster();
    EXPECT_EQ(state.getSettingVersion(), "1.2.3");
    EXPECT_EQ(state.getWordVersion(), "0.0.0");
}

// No submaster table is written here, so loadMaster() has to cope with a failed read and keep both
// starting versions.
TEST_F(SaveDataTest, LoadMasterWithoutTheTableKeepsZeroVersions) {
    SaveData& state = model();
    state.loadMaster();
    EXPECT_EQ(state.getSettingVersion(), "0.0.0");
    EXPECT_EQ(state.getWordVersion(), "0.0.0");
}

struct BaseRowCase {
    const char* appVersion;
    RowList rows;
    Row expected;
};

TEST_F(SaveDataTest, LoadBaseDBChoosesTheRowOfTheRunningVersion) {
    const RowList versions = {{"1", "1.0.0", "on"}, {"2", "1.2.0", "0"}, {"3", "0", "1"}};
    // A row with exactly the running version wins, so 1.2.0 gets the second row. Without one, the
    // row whose version is "0" serves as the fallback, as for 1.3.0. If that is missing too, as
    // for 5.0.0, the first row is taken. An empty table gives an empty row.
    const BaseRowCase cases[] = {
        {"1.3.0", versions, versions[2]},
        {"1.2.0", versions, versions[1]},
        {"1.0.0", versions, versions[0]},
        {"5.0.0", {{"1", "1.0.0", "on"}, {"2", "1.2.0", "0"}}, {"1", "1.0.0", "on"}},
        {"1.2.0", {}, {}},
    };
    for (const BaseRowCase& c : cases) {
        SCOPED_TRACE(c.appVersion);
        // The app version is read during construction, so each case drops the old instance before
        // it sets the version and calls model().
        GameData::resetInstanceForTesting();
        host().setAppVersion(c.appVersion);
        // The column names are given explicitly because the last case has no rows to show how many
        // columns there are.
        writeMaster(sqliteDAO::kTableBase, {"id", "version", "request"}, c.rows);
        SaveData& state = model();
        state.loadBaseDB();
        EXPECT_EQ(state.getBaseRow(), c.expected);
    }
}

} // namespace
