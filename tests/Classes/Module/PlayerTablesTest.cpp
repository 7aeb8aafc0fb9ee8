// Tests of the player, resident and settings tables on a real save database: fresh defaults,
// idempotent creation, the narrow field writes (and the fields they refuse), and saving.
#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using storagetest::RawDatabase;

// The same moment as kFixedNow in ModelFixture.h: noon in Tokyo on 24 December 2015.
constexpr long kConstructionTime = 1450926000;

// The members are initialised in declaration order, so the directory exists before the storage
// objects are fetched. The pointers are taken before SetUp resets the storage and are used after
// it, so the tests rely on the reset keeping these objects in place.
class PlayerTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setNow(kConstructionTime);
        sqliteDAO::resetForTesting();
        // Moves the clock between the reset and the creation of the tables. Default dates of
        // 1450926000 rather than 1450926100 then show that the time was taken at the reset.
        engine::Clock::advance(100);
        player_->createTable();
        settings_->createTable();
    }
    // The clock is shared by the whole process, so a fixed time would leak into later tests.
    void TearDown() override { engine::Clock::useSystemTime(); }

    RawDatabase raw() const { return RawDatabase(writable_.path() + "vorpel.db"); }

    testsupport::WritableDirScope writable_;
    PlayerDAO* player_ = PlayerDAO::getInstance();
    PlayerCharaDAO* charas_ = PlayerDAO::getInstance()->getPlayerCharaDAO();
    UserSettingDAO* settings_ = UserSettingDAO::getInstance();
};

TEST_F(PlayerTablesTest, AFreshDatabaseHoldsOneDefaultPlayerRowAndSettingsRow) {
    const std::string now = std::to_string(kConstructionTime);
    EXPECT_EQ(player_->getAllData(),
              (RowList{{"1", "",  now, "0.0", now, "0", "1", "1", "0", "0", "0",
                        "0", "0", "0", "0",   "",  "0", now, "0", "0", "0"}}));
    EXPECT_EQ(settings_->getAllData(), (RowList{{"1", "1", "1", "1", "1", "0", "0"}}));
    EXPECT_EQ(charas_->countAlldata(), 0);
    EXPECT_EQ(raw().value("SELECT count(*) FROM PlayerChara"), "0");
}

TEST_F(PlayerTablesTest, CreatingAgainOnAFilledDatabaseInsertsNothing) {
    // Both values differ from the defaults, so a second createTable that replaced the rows would
    // show up as well as one that added to them.
    player_->updateData(PlayerDAO::planetGrade, "3");
    settings_->updateBgmMode(false);
    EXPECT_EQ(player_->createTable(), 0);
    EXPECT_EQ(settings_->createTable(), 0);
    EXPECT_EQ(raw().value("SELECT count(*) FROM player"), "1");
    EXPECT_EQ(raw().value("SELECT count(*) FROM UserSetting"), "1");
    EXPECT_EQ(player_->getOneData(PlayerDAO::planetGrade), "3");
    EXPECT_EQ(settings_->getAllData()[0][1], "0");
}

TEST_F(PlayerTablesTest, SingleFieldWritesStoreTheValueAsGiven) {
    player_->updateData(PlayerDAO::app_ver, "1.2.0");
    player_->updateData(PlayerDAO::tutorialPhase, "4");
    // Holds both kinds of quote, so it survives only if the value is properly quoted or bound.
    player_->updateData(PlayerDAO::review_ver, "it's \"odd\"");
    // As bare SQL this would name the id column and store 1. Reading back "id" proves that it was
    // taken as text.
    player_->updateData(PlayerDAO::firstTimeToEnterFg, "id");
    EXPECT_EQ(player_->getOneData(PlayerDAO::app_ver), "1.2.0");
    EXPECT_EQ(player_->getOneData(PlayerDAO::tutorialPhase), "4");
    EXPECT_EQ(raw().value("SELECT typeof(tutorialPhase) FROM player"), "integer");
    EXPECT_EQ(player_->getOneData(PlayerDAO::review_ver), "it's \"odd\"");
    EXPECT_EQ(player_->getOneData(PlayerDAO::firstTimeToEnterFg), "id");
}

TEST_F(PlayerTablesTest, CountersAndTheIdCannotBeWrittenOneByOne) {
    // Index 21 is the first past the last column and -1 lies before the first. The others are real
    // columns that updateData must refuse; counters such as star go through saveData instead.
    for (const int field : {0, 2, 8, 9, 10, 14, 21, -1}) {
        engine::LogCapture log;
        EXPECT_NE(player_->updateData(field, "77"), 0) << field;
        EXPECT_TRUE(log.hasLine("updateData:param error(val)")) << field;
    }
    EXPECT_EQ(player_->getOneData(PlayerDAO::star), "0");
    EXPECT_EQ(player_->getOneData(PlayerDAO::id), "1");
    EXPECT_EQ(player_->getOneData(PlayerDAO::firstPlayDate), std::to_string(kConstructionTime));
}

TEST_F(PlayerTablesTest, SaveDataWritesTheCountersAndProgressFromAFullRow) {
    Row row = player_->getDataById(1);
    row[PlayerDAO::playtimeTotal] = "12.5";
    row[PlayerDAO::lastPlayedAt] = "1450930000";
    row[PlayerDAO::tutorialPhase] = "9";
    row[PlayerDAO::planetGrade] = "2";
    // This number is beyond 2 to the power 53, so a detour through a double would round it to
    // 1000000000000000000.
    row[PlayerDAO::star] = "999999999999999999";
    row[PlayerDAO::star_total] = "1234";
    row[PlayerDAO::star_max] = "1000";
    row[PlayerDAO::tap_total] = "55";
    // saveData takes the whole row but writes only its own columns, so app_ver must still be empty
    // afterwards.
    row[PlayerDAO::app_ver] = "not written";
    EXPECT_EQ(player_->saveData(row), 0);
    EXPECT_EQ(raw().query("SELECT playtimeTotal, lastPlayedAt, tutorialPhase, planetGrade, star, "
                          "star_total, star_max, tap_total, app_ver FROM player"),
              (RowList{{"12.5", "1450930000", "9", "2", "999999999999999999", "1234", "1000", "55",
                        ""}}));
    EXPECT_EQ(player_->getOneData(PlayerDAO::star), "999999999999999999");
    // A row too short to hold the needed columns is refused.
    EXPECT_NE(player_->saveData(Row{"1", "2"}), 0);
}

TEST_F(PlayerTablesTest, AddingAReturningResidentKeepsItsProgress) {
    EXPECT_EQ(charas_->add(5), 0);
    EXPECT_EQ(charas_->getDataById(5),
              (Row{"5", "0", "0", "0", "", "0", "0", "0", "0.0", "0", "0", "1"}));
    charas_->setData(5, 7, PlayerCharaDAO::lv);
    // The text form of setData expects its value already in SQL quotes; the stored text is 1,2
    // without them.
    charas_->setData(5, "'1,2'", PlayerCharaDAO::badge);
    charas_->setData(5, 0, PlayerCharaDAO::stay);
    EXPECT_EQ(charas_->getOneDataById(5, PlayerCharaDAO::stay), "0");

    // Begins just before the second add, which must find the existing row without logging a
    // missing record.
    engine::LogCapture log;
    EXPECT_EQ(charas_->add(5), 0);
    EXPECT_FALSE(log.contains("no-record found"));
    EXPECT_EQ(charas_->getOneDataById(5, PlayerCharaDAO::lv), "7");
    EXPECT_EQ(charas_->getOneDataById(5, PlayerCharaDAO::badge), "1,2");
    // Of the three fields changed above, only stay is set back by the second add.
    EXPECT_EQ(charas_->getOneDataById(5, PlayerCharaDAO::stay), "1");
    EXPECT_EQ(charas_->countAlldata(), 1);
}

TEST_F(PlayerTablesTest, ResidentWritesTouchOnlyTheirFieldsAndRow) {
    charas_->add(1);
    charas_->add(2);
    charas_->setData(1, 1450999999, PlayerCharaDAO::sleep);
    charas_->setData(1, 1451000000, PlayerCharaDAO::last_date);
    // Three refusals: a number for the text column badge, any write to the id, and a text for the
    // numeric column lv. The row below shows that none of them left a trace.
    EXPECT_NE(charas_->setData(1, 9, PlayerCharaDAO::badge), 0);
    EXPECT_NE(charas_->setData(1, 9, PlayerCharaDAO::id), 0);
    EXPECT_NE(charas_->setData(1, "'3'", PlayerCharaDAO::lv), 0);
    // The date was written as a whole number but comes back as 1451000000.0, since that column
    // holds a real.
    EXPECT_EQ(charas_->getDataById(1),
              (Row{"1", "0", "0", "1450999999", "", "0", "0", "0", "1451000000.0", "0", "0", "1"}));
    EXPECT_EQ(charas_->getOneDataById(2, PlayerCharaDAO::sleep), "0");
}

TEST_F(PlayerTablesTest, WakingEveryoneClearsSleepAndTapsEvenOfResidentsWhoLeft) {
    for (const int id : {1, 2}) {
        charas_->add(id);
        charas_->setData(id, 1450999999, PlayerCharaDAO::sleep);
        charas_->setData(id, 3, PlayerCharaDAO::tap);
    }
    // Resident 2 leaves before the wake-up. Its sleep and tap must still be cleared, while its
    // stay remains 0.
    charas_->setData(2, 0, PlayerCharaDAO::stay);
    EXPECT_EQ(charas_->setWakeUpAllChara(), 0);
    EXPECT_EQ(raw().query("SELECT id, sleep, tap, stay FROM PlayerChara ORDER BY id"),
              (RowList{{"1", "0", "0", "1"}, {"2", "0", "0", "0"}}));
}

TEST_F(PlayerTablesTest, SettingsSwitchesWriteRowOne) {
    settings_->updateBgmMode(false);
    settings_->updateSeMode(false);
    settings_->updatePushSleepMode(UserSettingDAO::kPushSleepOne);
    settings_->updatePushStarMode(false);
    settings_->updatePushUfoMode(true);
    settings_->updateNeverShowReview(true);
    // Every switch ends on a value other than its default, so one that wrote nothing or hit the
    // wrong column would show. kPushSleepOne is stored as 2.
    EXPECT_EQ(settings_->getAllData(), (RowList{{"1", "0", "0", "2", "0", "1", "1"}}));
}

TEST_F(PlayerTablesTest, SettingsCreationReportsADatabaseThatCannotBeOpened) {
    // SQLite creates a missing database file but not a missing directory, so opening this path
    // fails.
    settings_->setDBPath(writable_.path() + "missing/vorpel.db");
    engine::LogCapture log;
    EXPECT_NE(settings_->createTable(), 0);
    EXPECT_TRUE(log.hasLine("データベース作成失敗"));
}

} // namespace
