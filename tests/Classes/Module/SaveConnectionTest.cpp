// Tests of the save's kept connection: every write on it is committed when it returns, as on a
// connection of its own; a save replaced on disk (a backup restored, a file moved away) is the one
// the next operation works on; a connection still in use outlives a request to close it; and a
// failure of the storage closes it for the next operation to open the file again.
#include "Classes/Module/SaveConnection.h"

#include "Classes/Module/PlayerDAO.h"
#include "tests/Classes/Module/ModelFixture.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/FailingVfs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using storagetest::RawDatabase;

class SaveConnectionTest : public modeltest::ModelFixture {
protected:
    std::string path() const { return writableDir().path() + "vorpel.db"; }
    PlayerDAO& player() { return *PlayerDAO::getInstance(); }
};

TEST_F(SaveConnectionTest, OneConnectionServesEveryOperationAndEachWriteIsCommitted) {
    player().updateData(PlayerDAO::planetGrade, "2");
    ASSERT_TRUE(SaveConnection::isOpen(path()));
    int result = SQLITE_ERROR;
    sqlite3* const first = SaveConnection::acquire(path(), result);
    SaveConnection::release(path());
    for (int grade = 3; grade <= 6; ++grade) {
        player().updateData(PlayerDAO::planetGrade, std::to_string(grade));
        // Another program sees each write at once: no transaction is left open on the file.
        EXPECT_EQ(RawDatabase(path()).value("SELECT planetGrade FROM player"),
                  std::to_string(grade));
    }
    EXPECT_EQ(SaveConnection::acquire(path(), result), first) << "the same connection";
    SaveConnection::release(path());
}

TEST_F(SaveConnectionTest, ASaveReplacedOnDiskIsTheOneTheNextOperationUses) {
    player().updateData(PlayerDAO::planetGrade, "2");
    const std::string backup = writableDir().path() + "backup.db";
    std::filesystem::copy_file(path(), backup);
    player().updateData(PlayerDAO::planetGrade, "3");
    std::filesystem::rename(backup, path());
    EXPECT_EQ(RawDatabase(path()).value("SELECT planetGrade FROM player"), "2");
    player().updateData(PlayerDAO::planetGrade, "4");
    // Written to the file now on disk, not to the one it replaced.
    EXPECT_EQ(RawDatabase(path()).value("SELECT planetGrade FROM player"), "4");
}

TEST_F(SaveConnectionTest, AConnectionInUseIsClosedOnlyWhenItIsGivenBack) {
    player().updateData(PlayerDAO::planetGrade, "2");
    int result = SQLITE_ERROR;
    sqlite3* const db = SaveConnection::acquire(path(), result);
    ASSERT_NE(db, nullptr);
    SaveConnection::closeAll();
    EXPECT_EQ(sqlite3_exec(db, "UPDATE player SET planetGrade = 5", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << "still open for the operation using it";
    SaveConnection::release(path());
    EXPECT_FALSE(SaveConnection::isOpen(path()));
    EXPECT_EQ(RawDatabase(path()).value("SELECT planetGrade FROM player"), "5");
}

TEST_F(SaveConnectionTest, AFailureOfTheStorageClosesItForTheNextOperationToOpenAgain) {
    player().updateData(PlayerDAO::planetGrade, "2");
    {
        storagetest::FailingVfs disk(0, storagetest::FailingVfs::Refusal::kDiskFull);
        player().updateData(PlayerDAO::planetGrade, "3");
        EXPECT_FALSE(SaveConnection::isOpen(path()));
    }
    sqliteDAO::resetForTesting();
    player().updateData(PlayerDAO::planetGrade, "4");
    EXPECT_TRUE(SaveConnection::isOpen(path()));
    EXPECT_EQ(RawDatabase(path()).value("SELECT planetGrade FROM player"), "4");
}

} // namespace
