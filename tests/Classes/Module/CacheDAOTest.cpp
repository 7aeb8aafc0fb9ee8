// Tests of the cached table's index and its refresh after writes: whatever mix of writes a table
// with an integer key sees, the copy equals what a full reload would read, and lookups by id give
// the first row of the id without copying or logging.
#include "Classes/Module/CacheDAO.h"

#include "engine/base/LogCapture.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The first row holds the column names and the second their definitions, matched by position. The
// defaults let an insert that names only the id succeed although the other columns are NOT NULL.
const RowList kKeyedSchema = {
    {"id", "count", "name"},
    {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL DEFAULT 0", "TEXT NOT NULL DEFAULT ''"}};

// Compares two readers of one table: cached_ makes the writes and must keep its copy up to date,
// while reloaded() builds a second copy from the database to serve as the truth.
class CacheDAOTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqliteDAO::resetForTesting();
        cached_.initParam("keyed", kKeyedSchema);
        ASSERT_EQ(cached_.createTable(), 0);
    }

    // The rows a fresh reader loads from the table.
    RowList reloaded() {
        // A new object shares no rows with cached_. Its schema is empty because it only reads a
        // table that already exists.
        CacheDAO fresh;
        fresh.initParam("keyed", {});
        fresh.createCache();
        return fresh.cachedRows();
    }

    // Declared before cached_, so the directory exists before the DAO is built and outlasts it.
    testsupport::WritableDirScope writable_;
    CacheDAO cached_;
};

struct Write {
    const char* name;
    std::function<int(CacheDAO&)> run;
    // An SQLite result code: 0 for success, 1 for a general error such as an unknown column, 19
    // for a violated constraint.
    int expectedResult;
};

TEST_F(CacheDAOTest, EveryWriteLeavesTheCopyAsAFullReloadWouldRead) {
    // The writes build on each other, so their order matters. The ids go from 5 to 2, 5, 9, then 7
    // joins, 9 becomes 1, and 2 is deleted. The last write replaces row 5, whose count falls back
    // to the default 0 because the statement does not name it.
    const Write writes[] = {
        {"insert by id", [](CacheDAO& c) { return c.insertDataBySentence("id", "5"); }, 0},
        {"insert before it", [](CacheDAO& c) { return c.insertDataBySentence("id", "2"); }, 0},
        {"insert after both", [](CacheDAO& c) { return c.insertDataBySentence("id", "9"); }, 0},
        {"insert with more columns",
         [](CacheDAO& c) { return c.insertDataBySentence("id, count", "7, 3"); }, 0},
        {"update one row", [](CacheDAO& c) { return c.updateBySentence("count = 4", "id = 5"); },
         0},
        {"update a missing row",
         [](CacheDAO& c) { return c.updateBySentence("count = 4", "id = 6"); }, 0},
        {"update that moves a row to another id",
         [](CacheDAO& c) { return c.updateBySentence("id = 1", "id = 9"); }, 0},
        {"update by another condition",
         [](CacheDAO& c) { return c.updateBySentence("name = 'x'", "count = 4"); }, 0},
        {"update of every row", [](CacheDAO& c) { return c.updateBySentence("count = 1", ""); }, 0},
        {"failing update", [](CacheDAO& c) { return c.updateBySentence("nosuch = 1", "id = 2"); },
         1},
        {"duplicate insert", [](CacheDAO& c) { return c.insertDataBySentence("id", "2"); }, 19},
        {"delete", [](CacheDAO& c) { return c.deleteBySentence("id = 2"); }, 0},
        {"replace", [](CacheDAO& c) { return c.replaceBySentence("id, name", "5, 'y'"); }, 0},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        EXPECT_EQ(write.run(cached_), write.expectedResult);
        // Also checked after the two failing writes, which must leave copy and table alike.
        EXPECT_EQ(cached_.cachedRows(), reloaded());
        // Looks up each row by its own id, which catches an index still pointing at positions from
        // before an insert, a move or a delete.
        for (const Row& row : cached_.cachedRows()) {
            EXPECT_EQ(cached_.getDataById(std::stoi(row[0])), row);
        }
    }
    EXPECT_EQ(cached_.getAllID(), (std::vector<int>{1, 5, 7}));
}

TEST_F(CacheDAOTest, LookupsByIdFindTheFirstRowOfTheIdAndLogOnlyMisses) {
    sqliteDAO loose;
    // The id is plain text without a key here, so the table can hold repeated ids and ids that are
    // not numbers.
    loose.initParam("loose", {{"id", "name"}, {"TEXT NOT NULL", "TEXT NOT NULL"}});
    ASSERT_EQ(loose.createTable(), 0);
    // Three rows read as id 3: "3", "3" and "03". The first, "a", must win. The id 1000000 lies
    // far from the others and appears twice for the same check.
    ASSERT_EQ(loose.insertParseData({{"3", "a"},
                                     {"x", "zero"},
                                     {"3", "b"},
                                     {"03", "c"},
                                     {"-5", "negative"},
                                     {"1000000", "large"},
                                     {"1000000", "large again"}}),
              0);
    CacheDAO reader;
    reader.initParam("loose", {});
    reader.createCache();

    // Starts after the cache was loaded, so only the lookups can add lines.
    engine::LogCapture log;
    EXPECT_EQ(reader.getOneDataById(3, 1), "a");
    EXPECT_EQ(reader.getOneDataById(0, 1), "zero") << "text without digits reads as id 0";
    EXPECT_EQ(reader.getOneDataById(-5, 1), "negative");
    EXPECT_EQ(reader.getOneDataById(1000000, 1), "large");
    ASSERT_NE(reader.findRowById(3), nullptr);
    EXPECT_EQ(*reader.findRowById(3), (Row{"3", "a"}));
    EXPECT_EQ(reader.findRowById(4), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "findRowById and hits log nothing";

    // Comes after the check for an empty log, because this miss is the one that writes a line.
    // findRowById(4) above missed silently with a null pointer.
    EXPECT_EQ(reader.getDataById(4), Row{});
    EXPECT_TRUE(log.hasLine("[CacheDAO][loose][getDataById][id:4][ERROR : no-record found]"));
}

} // namespace
