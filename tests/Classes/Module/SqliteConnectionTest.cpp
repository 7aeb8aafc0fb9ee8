// Tests of the connections the store opens: while another program reads the save database (a
// backup tool, the sqlite3 shell), a write waits for it to finish instead of failing with
// "database is locked".
#include "Classes/Module/SqliteConnection.h"

#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/PlayerDAO.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

using storagetest::RawDatabase;

constexpr auto kReaderHoldsFor = std::chrono::milliseconds(150);

// Another program's connection that reads inside a transaction, holding its shared lock until it
// commits a while later.
class SlowReader {
public:
    explicit SlowReader(const std::string& path)
        : thread_([this, path] {
              sqlite3* db = nullptr;
              sqlite3_open(path.c_str(), &db);
              sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                           nullptr);
              reading_.set_value();
              std::this_thread::sleep_for(kReaderHoldsFor);
              sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
              sqlite3_close(db);
          }) {
        reading_.get_future().wait();
    }
    ~SlowReader() { thread_.join(); }

private:
    std::promise<void> reading_;
    std::thread thread_;
};

struct WriteCase {
    const char* label;
    std::function<bool()> write;
    const char* check;
    const char* expected;
};

TEST(SqliteConnectionTest, AWriteWaitsForAnotherProgramsReadInsteadOfFailing) {
    const testsupport::WritableDirScope writable;
    sqliteDAO::resetForTesting();
    PlayerDAO::getInstance()->createTable();
    const std::string document = R"({"gameMaster":{"application":[)"
                                 R"({"num":2,"key_0":"id","key_1":"name"},)"
                                 R"({"num":2,"key_0":"INTEGER PRIMARY KEY NOT NULL",)"
                                 R"("key_1":"TEXT NOT NULL"},{"key_0":7,"key_1":"seven"}]}})";
    const WriteCase cases[] = {
        {"a document stored",
         [&] { return ParseCenter::storeDocument(ParseCenter::kMasterTypeInstallApp, document); },
         "SELECT name FROM application WHERE id = 7", "seven"},
        {"a player update",
         [] { return PlayerDAO::getInstance()->updateData(PlayerDAO::planetGrade, "3") == 0; },
         "SELECT planetGrade FROM player", "3"},
    };
    const RawDatabase raw(writable.path() + "vorpel.db");
    for (const WriteCase& write : cases) {
        SCOPED_TRACE(write.label);
        {
            const SlowReader reader(writable.path() + "vorpel.db");
            EXPECT_TRUE(write.write());
        }
        EXPECT_EQ(raw.value(write.check), write.expected);
    }
}

} // namespace
