// Tests of the save on a disk that fills up (a FailingVfs refusing the writes as a full disk
// does): the first failure is named once with the file's path, every change is kept in memory so
// the game goes on with it, the file is left as it was until the disk has room again, then takes
// everything at the next save; and a first start on a full disk leaves no empty save behind.
#include "Classes/Module/SaveStorage.h"

#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "engine/base/LogCapture.h"
#include "tests/Classes/Module/ModelFixture.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/FailingVfs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using storagetest::FailingVfs;
using storagetest::RawDatabase;

class SaveStorageTest : public modeltest::ModelFixture {
protected:
    std::string path() const { return writableDir().path() + "vorpel.db"; }
    RawDatabase raw() const { return RawDatabase(path()); }
    PlayerDAO& player() { return *PlayerDAO::getInstance(); }
};

TEST_F(SaveStorageTest, AFullDiskIsNamedOnceAndTheGameGoesOnFromMemoryUntilItHasRoom) {
    player().updateData(PlayerDAO::planetGrade, "2");
    const std::string before = raw().snapshot();
    engine::LogCapture log;
    FailingVfs disk(0, FailingVfs::Refusal::kDiskFull);

    EXPECT_EQ(player().updateData(PlayerDAO::planetGrade, "3"), 0);
    for (int save = 0; save < 50; ++save) {
        model().addStar(10);
        model().save();
    }
    UserSettingDAO::getInstance()->updateBgmMode(false);
    EXPECT_EQ(player().getOneData(PlayerDAO::planetGrade), "3") << "the game reads its changes";
    EXPECT_EQ(UserSettingDAO::getInstance()->getAllData().at(0).at(1), "0");
    EXPECT_TRUE(SaveStorage::isInMemory(path()));
    EXPECT_EQ(log.countContaining("the save " + path() + " cannot be written"), 1);
    EXPECT_TRUE(log.contains("storage: the save " + path() +
                             " cannot be written: the disk is full (database or disk is full); "
                             "the game goes on from memory and saves again when it can"));
    EXPECT_EQ(raw().snapshot(), before) << "the file is left as it was";

    disk.makeRoom();
    model().save();
    EXPECT_FALSE(SaveStorage::isInMemory(path()));
    EXPECT_EQ(log.countContaining("storage: the save " + path() + " is written again"), 1);
    EXPECT_EQ(raw().value("SELECT planetGrade FROM player"), "3");
    EXPECT_EQ(raw().value("SELECT star FROM player"), "500");
    EXPECT_EQ(raw().value("SELECT bgm_mode FROM UserSetting"), "0");
    EXPECT_EQ(raw().value("PRAGMA integrity_check"), "ok");

    player().updateData(PlayerDAO::planetGrade, "4");
    EXPECT_EQ(raw().value("SELECT planetGrade FROM player"), "4") << "the file is used again";
}

TEST_F(SaveStorageTest, AFirstStartOnAFullDiskLeavesNoEmptySaveBehind) {
    sqliteDAO::resetForTesting();
    std::filesystem::remove(path());
    engine::LogCapture log;
    FailingVfs disk(0, FailingVfs::Refusal::kDiskFull);

    player().createTable();
    UserSettingDAO::getInstance()->createTable();
    EXPECT_EQ(player().countAlldata(), 1) << "the tables live in memory";
    EXPECT_FALSE(std::filesystem::exists(path())) << "no file of 0 bytes is left";
    EXPECT_FALSE(SaveStorage::writeBack(path()));
    EXPECT_FALSE(std::filesystem::exists(path())) << "nor by a write-back the disk refused";
    EXPECT_EQ(log.countContaining("the save " + path() + " cannot be written"), 1);

    disk.makeRoom();
    EXPECT_TRUE(SaveStorage::writeBack(path()));
    EXPECT_EQ(raw().value("SELECT count(*) FROM player"), "1");
    EXPECT_EQ(raw().value("SELECT count(*) FROM UserSetting"), "1");
}

} // namespace
