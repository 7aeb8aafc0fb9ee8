// Tests of the save check against another program's lock: the check waits for a lock that goes
// within the busy time-out, as every connection of the game does, and names a lock that stays as
// the save being in use, not damaged, leaving the file as it was.
#include "Classes/Native/SaveFileCheck.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int kShortTimeoutMs = 100;

// Another program (the sqlite3 shell, a second game) holding the save's exclusive lock.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool isLocked() const { return locked_; }
    void release() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

class SaveFileCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE player (id INTEGER PRIMARY KEY, star INTEGER);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string bytes() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    const testsupport::TempDir dir_;
    const std::string path_ = dir_.path() + "vorpel.db";
    const std::vector<SaveFileCheck::Table> tables_ = {{"player", {"id", "star"}}};
};

TEST_F(SaveFileCheckTest, ALockThatStaysIsASaveInUseNotADamagedOne) {
    const std::string before = bytes();
    const LockHolder holder(path_);
    ASSERT_TRUE(holder.isLocked());

    const SaveFileCheck::Result result = SaveFileCheck::check(path_, tables_, kShortTimeoutMs);
    EXPECT_EQ(result.problem, SaveFileCheck::Problem::kInUse);
    const std::string message = SaveFileCheck::describe(path_, result);
    EXPECT_NE(message.find(path_ + " cannot be used: it is in use by another program"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("It is not damaged"), std::string::npos) << message;
    EXPECT_EQ(message.find("damaged ("), std::string::npos) << message;
    EXPECT_EQ(message.find("move it away"), std::string::npos) << message;
    EXPECT_EQ(bytes(), before);
}

TEST_F(SaveFileCheckTest, ALockThatGoesWithinTheTimeOutIsWaitedFor) {
    LockHolder holder(path_);
    ASSERT_TRUE(holder.isLocked());
    std::promise<void> checking;
    std::thread releaser([&] {
        checking.get_future().wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        holder.release();
    });
    checking.set_value();
    const SaveFileCheck::Result result =
        SaveFileCheck::check(path_, tables_, SqliteConnection::kBusyTimeoutMs);
    releaser.join();
    EXPECT_TRUE(result.isUsable()) << result.detail;
}

} // namespace
