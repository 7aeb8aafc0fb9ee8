// Tests of the desktop notification schedule file: it survives a reload, replaces by id, empties
// on cancel, lists what is due, and sets an unreadable file aside instead of overwriting it.
#include "host/NotificationStore.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Entry = NotificationStore::Entry;
using ::testing::ElementsAre;

namespace {

// Runs NotificationStore against a real JSON file in a scoped writable directory that belongs to
// one test. What was saved is checked by building another store on the same path, which must get
// its entries from the file. The tests of bad input plant their text before the store is built,
// because loading, and any logging about it, has happened by the time the constructor returns.
class NotificationStoreTest : public ::testing::Test {
protected:
    testsupport::WritableDirScope dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string path = dir.path() + "notifications.json";
};

TEST_F(NotificationStoreTest, ScheduleSurvivesAReloadAndReplacesById) {
    {
        NotificationStore store(path);
        store.registerOnce(1, "Stars are waiting", 1000);
        store.registerOnce(5, "Everyone is asleep", 2000);
        store.registerOnce(1, "Even more stars", 3000);
    }
    const NotificationStore reloaded(path);

    // Id 5 comes first because the replacement of id 1 is both registered last and due last.
    // Overwriting the old entry in place would give 1, 5 and fail.
    EXPECT_THAT(reloaded.entries(), ElementsAre(Entry{5, "Everyone is asleep", 2000},
                                                Entry{1, "Even more stars", 3000}));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(NotificationStoreTest, CancelAllEmptiesTheFile) {
    NotificationStore store(path);
    store.registerOnce(3, "The UFO channel is open", 500);
    store.cancelAll();

    EXPECT_TRUE(store.entries().empty());
    // The first store is still alive here, so cancelAll itself must have updated the file; nothing
    // can be left for a destructor to write.
    EXPECT_TRUE(NotificationStore(path).entries().empty());
}

TEST_F(NotificationStoreTest, ListsWhatIsDueEarliestFirst) {
    NotificationStore store(path);
    store.registerOnce(2, "later", 200);
    store.registerOnce(1, "earlier", 100);
    store.registerOnce(3, "not yet", 301);

    // Registered as 200 then 100, so the expected order cannot come from insertion. The entry at
    // 301 is one past the queried time and stays out.
    EXPECT_THAT(store.dueAt(300), ElementsAre(Entry{1, "earlier", 100}, Entry{2, "later", 200}));
    EXPECT_TRUE(store.dueAt(99).empty());
}

TEST_F(NotificationStoreTest, KeepsJapaneseTextsAndLargeTimes) {
    const std::string message = "スターがたまっています";
    // 2147483647 is the largest signed 32-bit value. The temporary store is gone at the end of
    // this statement.
    NotificationStore(path).registerOnce(100, message, 2147483647);

    EXPECT_THAT(NotificationStore(path).entries(), ElementsAre(Entry{100, message, 2147483647}));
}

TEST_F(NotificationStoreTest, UnreadableFileIsSetAsideAndNotLost) {
    const std::string broken = "{\"notifications\": [";
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(broken, path));

    // The capture must start before the store is built, or the constructor's message would be
    // missed.
    engine::LogCapture log;
    NotificationStore store(path);

    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(path + ".bad"), broken);
    EXPECT_TRUE(log.contains("is not a notification schedule"));
}

TEST_F(NotificationStoreTest, MalformedEntriesAreSkippedAndTheRestKept) {
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(
        R"({"notifications": [{"id": "one", "message": "x", "dueAt": 1},
                              {"id": 2, "message": "kept", "dueAt": 20}]})",
        path));
    engine::LogCapture log;
    const NotificationStore store(path);

    EXPECT_THAT(store.entries(), ElementsAre(Entry{2, "kept", 20}));
    EXPECT_TRUE(log.contains("skipped a malformed entry"));
}

} // namespace
