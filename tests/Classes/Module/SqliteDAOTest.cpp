// Tests of the table store and the cached tables on a real SQLite file: creation and its log
// lines, the bulk insert's type conversion and rollback, queries, and the cache staying in step
// with successful writes only.
#include "Classes/Module/sqliteDAO.h"

#include "Classes/Module/CacheDAO.h"
#include "engine/base/LogCapture.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using storagetest::RawDatabase;

// A schema is two parallel rows: the column names, then their declarations. The last column is the
// one that may be NULL, so the inserts below can leave it out.
const RowList kSchema = {
    {"id", "count", "name", "rate", "other"},
    {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL", "REAL NOT NULL", "BLOB"}};

class SqliteDAOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a new directory, so state that the store shares between tests has to be
        // reset before the objects are used.
        sqliteDAO::resetForTesting();
        // Both objects work on the same table of the same file. What one writes, the other can see
        // in the database, but only cached_ answers its reads from a copy in memory.
        table_.initParam("sample", kSchema);
        cached_.initParam("sample", kSchema);
    }

    RawDatabase raw() const { return RawDatabase(writable_.path() + "vorpel.db"); }

    // This member comes first because members are built in order of declaration: a store takes its
    // database path from the writable directory when it is constructed. It is also destroyed last,
    // after the stores.
    testsupport::WritableDirScope writable_;
    sqliteDAO table_;
    CacheDAO cached_;
};

TEST_F(SqliteDAOTest, KeepsTheDatabaseInTheWritableDirectoryAndLogsItsPath) {
    // The path is logged by the constructor, so the capture has to begin before the store is
    // created.
    engine::LogCapture log;
    const sqliteDAO store;
    EXPECT_EQ(store.getDBPath(), writable_.path() + "vorpel.db");
    EXPECT_TRUE(log.hasLine("path:" + writable_.path() + "vorpel.db"));
}

TEST_F(SqliteDAOTest, CreatingAnExistingTableChangesNothing) {
    ASSERT_EQ(table_.createTable(), 0);
    ASSERT_EQ(table_.insertDataBySentence("id, count, name, rate", "1, 5, 'a', 0"), 0);
    engine::LogCapture log;
    // A table that exists counts as success, with a log line and no new creation. The row inserted
    // before must still be there.
    EXPECT_EQ(table_.createTable(), 0);
    EXPECT_TRUE(log.hasLine("sampleは既にある"));
    EXPECT_EQ(table_.countAlldata(), 1);
}

TEST_F(SqliteDAOTest, AlterAndDropOfAMissingTableOnlyLog) {
    engine::LogCapture log;
    EXPECT_EQ(table_.alterTable(1), 0);
    EXPECT_EQ(table_.dropTable(), 0);
    // A missing table is no error for either call: each returns 0 and logs one line, and no
    // statement is logged.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.hasLine("sampleは存在していない"));
}

TEST_F(SqliteDAOTest, AlterAddsTheSchemaColumnAtTheIndex) {
    sqliteDAO narrow;
    // The table is created with its id alone, while table_ knows the full schema. Index 2
    // therefore names a column, "name", that the schema has and the file lacks.
    narrow.initParam("sample", {{"id"}, {"INTEGER PRIMARY KEY NOT NULL"}});
    ASSERT_EQ(narrow.createTable(), 0);
    EXPECT_EQ(table_.alterTable(2), 0);
    EXPECT_EQ(raw().value("SELECT count(*) FROM pragma_table_info('sample') WHERE name='name'"),
              "1");
    // The column exists by now, and SQLite refuses a second one of the same name.
    EXPECT_NE(table_.alterTable(2), 0);
}

TEST_F(SqliteDAOTest, BulkInsertConvertsEachCellByTheDeclaredType) {
    ASSERT_EQ(table_.createTable(), 0);
    // Numbers arrive as text with six decimals. "3.000000" becomes the integer 3 in an INTEGER
    // column and "2.500000" the real 2.5, while a TEXT column keeps "12.500000" letter for letter.
    // The BLOB column stays NULL although the row brings "x" for it.
    ASSERT_EQ(table_.insertParseData({{"1.000000", "3.000000", "12.500000", "2.500000", "x"},
                                      {"2", "3", "text", "7", "y"}}),
              0);
    EXPECT_EQ(raw().query("SELECT id, count, typeof(count), name, rate, typeof(rate), "
                          "other FROM sample ORDER BY id"),
              (RowList{{"1", "3", "integer", "12.500000", "2.5", "real", "<null>"},
                       {"2", "3", "integer", "text", "7.0", "real", "<null>"}}));
}

TEST_F(SqliteDAOTest, AFailingRowRollsBackTheWholeBulkInsert) {
    ASSERT_EQ(table_.createTable(), 0);
    // Row 9 is there beforehand, so the third row of the bulk insert breaks the primary key after
    // two good rows have gone in.
    ASSERT_EQ(table_.insertDataBySentence("id, count, name, rate", "9, 0, '', 0"), 0);
    engine::LogCapture log;
    EXPECT_EQ(
        table_.insertParseData(
            {{"1", "1", "a", "1", ""}, {"2", "2", "b", "2", ""}, {"9", "3", "clash", "3", ""}}),
        1);
    // 19 is SQLite's code for a constraint violation.
    EXPECT_TRUE(log.contains("SQL実行失敗 : 19"));
    // Rows 1 and 2 must be gone again, as the whole insert is one transaction; the older row 9 is
    // outside it and stays.
    EXPECT_EQ(raw().query("SELECT id FROM sample"), (RowList{{"9"}}));
}

TEST_F(SqliteDAOTest, AnEmptyBulkInsertCommitsNothing) {
    ASSERT_EQ(table_.createTable(), 0);
    EXPECT_EQ(table_.insertParseData({}), 0);
    EXPECT_EQ(table_.countAlldata(), 0);
}

TEST_F(SqliteDAOTest, QueriesAnswerByIdConditionAndLimit) {
    ASSERT_EQ(table_.createTable(), 0);
    ASSERT_EQ(
        table_.insertParseData(
            {{"3", "30", "c", "0", ""}, {"1", "10", "a", "0", ""}, {"2", "20", "b", "0", ""}}),
        0);
    // The real column reads as "0.0", and the NULL in the last column reads as an empty text,
    // where RawDatabase would show "<null>".
    EXPECT_EQ(table_.getDataById(2), (Row{"2", "20", "b", "0.0", ""}));
    EXPECT_EQ(table_.getOneDataById(3, 2), "c");
    // A column index past the end gives an empty text, just like a cell without content, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(table_.getOneDataById(3, 9), "");
    EXPECT_TRUE(table_.getDataById(7).empty());
    EXPECT_EQ(table_.getAllID(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table_.countAlldata(), 3);
    // A limit of 0 or below means no limit: both calls return the rows with 20 and 30. A limit of
    // 1 cuts three matches down to one.
    EXPECT_EQ(table_.getDataBySentence("count >= 20", 0).size(), 2u);
    EXPECT_EQ(table_.getDataBySentence("count >= 20", -1).size(), 2u);
    EXPECT_EQ(table_.getDataBySentence("count >= 10", 1).size(), 1u);
    EXPECT_EQ(table_.getAllData().size(), 3u);
}

TEST_F(SqliteDAOTest, SentenceOperationsLogTheStatementAndTheOutcome) {
    ASSERT_EQ(table_.createTable(), 0);
    engine::LogCapture log;
    // An empty condition leaves out the WHERE clause, so the update addresses the whole table. It
    // succeeds even though the table has no rows.
    EXPECT_EQ(table_.updateBySentence("count = 1", ""), 0);
    EXPECT_TRUE(log.hasLine("SQL : UPDATE sample  SET count = 1"));
    EXPECT_TRUE(log.hasLine("OK! 0, not an error"));
    EXPECT_NE(table_.deleteBySentence("nosuch = 1"), 0);
    EXPECT_TRUE(log.hasLine("SQL : DELETE FROM sample WHERE nosuch = 1;"));
    // 1 is SQLite's general error code; the log line carries its message as well, which names the
    // unknown column.
    EXPECT_TRUE(log.contains("失敗 : 1 , 原因：no such column: nosuch"));
    // No row has id 4 yet, so the replace acts as an insert.
    EXPECT_EQ(table_.replaceBySentence("id, count, name, rate", "4, 40, 'd', 0"), 0);
    EXPECT_EQ(table_.getOneDataById(4, 1), "40");
}

TEST_F(SqliteDAOTest, AnUnopenableDatabaseFailsEveryOperationWithItsLogLine) {
    // SQLite creates a missing file but not a missing directory, so opening fails. The operations
    // report this in their own ways: a nonzero code from createTable, 1 from dropTable and
    // insertParseData, -1 from countAlldata and no rows from getAllData. Here -1 keeps a failure
    // apart from an empty table.
    table_.setDBPath(writable_.path() + "missing/vorpel.db");
    engine::LogCapture log;
    EXPECT_NE(table_.createTable(), 0);
    EXPECT_TRUE(log.hasLine("データベース作成失敗"));
    EXPECT_EQ(table_.dropTable(), 1);
    EXPECT_TRUE(log.hasLine("OPEN WRONG"));
    EXPECT_EQ(table_.countAlldata(), -1);
    EXPECT_TRUE(log.hasLine("DBopen失敗"));
    EXPECT_TRUE(table_.getAllData().empty());
    EXPECT_EQ(table_.insertParseData({{"1", "1", "a", "1", ""}}), 1);
}

TEST_F(SqliteDAOTest, TheCacheIsEmptyUntilLoaded) {
    ASSERT_EQ(table_.createTable(), 0);
    // The row is written through table_, so cached_ learns nothing of it. Its reads, the count
    // included, describe the cache and not the file until createCache() loads it.
    ASSERT_EQ(table_.insertDataBySentence("id, count, name, rate", "1, 0, '', 0"), 0);
    engine::LogCapture log;
    EXPECT_TRUE(cached_.getAllData().empty());
    EXPECT_EQ(cached_.countAlldata(), 0);
    EXPECT_TRUE(cached_.getDataById(1).empty());
    EXPECT_EQ(cached_.getOneDataById(1, 2), "");
    EXPECT_TRUE(log.hasLine("[CacheDAO][sample][getDataById][id:1][ERROR : no-record found]"));
    EXPECT_TRUE(
        log.hasLine("[CacheDAO][sample][getOneDataById][id:1][column:2][ERROR : no-record found]"));
    cached_.createCache();
    EXPECT_EQ(cached_.countAlldata(), 1);
}

TEST_F(SqliteDAOTest, ASuccessfulWriteReloadsTheCacheAndAFailedOneLeavesIt) {
    ASSERT_EQ(cached_.createTable(), 0);
    // A write through cached_ loads the cache by itself; no createCache() is needed before the
    // read below.
    ASSERT_EQ(cached_.insertDataBySentence("id, count, name, rate", "1, 5, 'a', 0"), 0);
    EXPECT_EQ(cached_.getOneDataById(1, 1), "5");

    // This changes the file behind the cache's back. If the failed update that follows reloaded
    // anyway, the cell would read "6" instead of "5".
    ASSERT_EQ(table_.updateBySentence("count = 6", "id = 1"), 0);
    EXPECT_NE(cached_.updateBySentence("nosuch = 7", "id = 1"), 0);
    EXPECT_EQ(cached_.getOneDataById(1, 1), "5");

    // A successful write reads the table again, which brings the cache back in step with the file.
    EXPECT_EQ(cached_.updateBySentence("count = 8", "id = 1"), 0);
    EXPECT_EQ(cached_.getOneDataById(1, 1), "8");
}

TEST_F(SqliteDAOTest, ConditionsMatchCellsExactlyAndInCacheOrder) {
    ASSERT_EQ(cached_.createTable(), 0);
    ASSERT_EQ(cached_.insertParseData({{"1", "5", "a", "0", ""},
                                       {"2", "5", "b", "0", ""},
                                       {"3", "5", "a", "0", ""},
                                       {"4", "6", "a", "0", ""}}),
              0);
    // Collects the ids in the order of the result, so the comparison checks the order as well as
    // the choice of rows.
    const auto ids = [](const RowList& rows) {
        std::vector<std::string> found;
        for (const Row& row : rows) {
            found.push_back(row[0]);
        }
        return found;
    };
    // A condition maps a column index to the text its cell must equal, and a row has to meet all
    // of them: rows 1 and 3 have both "5" and "a". No condition matches each row. A column that
    // does not exist matches nothing, not even an empty text, and case matters.
    EXPECT_EQ(ids(cached_.getDataByCondition({{1, "5"}, {2, "a"}})),
              (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(ids(cached_.getDataByCondition({})).size(), 4u);
    EXPECT_TRUE(cached_.getDataByCondition({{9, ""}}).empty());
    EXPECT_TRUE(cached_.getDataByCondition({{2, "A"}}).empty());
}

TEST_F(SqliteDAOTest, LookupsReturnTheFirstOfTwoRowsWithTheSameId) {
    sqliteDAO loose;
    // Without a primary key the table accepts two rows with id 1.
    loose.initParam("loose", {{"id", "name"}, {"INTEGER NOT NULL", "TEXT NOT NULL"}});
    ASSERT_EQ(loose.createTable(), 0);
    ASSERT_EQ(loose.insertParseData({{"1", "first"}, {"1", "second"}}), 0);
    CacheDAO reader;
    // An empty schema is enough for a reader, since the cache is filled from the existing table by
    // name.
    reader.initParam("loose", {});
    reader.createCache();
    EXPECT_EQ(reader.getOneDataById(1, 1), "first");
    // getAllID() lists an id once per row and does not remove duplicates.
    EXPECT_EQ(reader.getAllID(), (std::vector<int>{1, 1}));
}

TEST_F(SqliteDAOTest, EachKindHasOneWriterAndOneSeparateCachedReader) {
    sqliteDAO* writer = sqliteDAO::getInstance(sqliteDAO::kTableChara);
    CacheDAO* reader = CacheDAO::getInstance(sqliteDAO::kTableChara);
    EXPECT_EQ(writer, sqliteDAO::getInstance(sqliteDAO::kTableChara));
    // The reader is converted to its base type so that both pointers have the same type. Being
    // separate objects, a write through the writer does not refresh the reader's cache.
    EXPECT_NE(static_cast<sqliteDAO*>(reader), writer);
    EXPECT_EQ(writer->getTableName(), "chara");
    EXPECT_EQ(sqliteDAO::getInstance(sqliteDAO::kTableWordTutorial)->getTableName(),
              "word_tutorial");
    // A number outside the known kinds gives a null pointer, so a caller with a computed kind has
    // to check the result.
    EXPECT_EQ(sqliteDAO::getInstance(static_cast<sqliteDAO::kTable>(13)), nullptr);
}

} // namespace
