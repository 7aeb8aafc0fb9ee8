// Tests of the transaction scope the master documents are stored in: the store's operations run
// inside it and stay invisible to other connections until it commits, a nested scope is undone
// with its outer one, and an inner rollback undoes only the inner writes.
#include "Classes/Module/SqliteTransaction.h"

#include "Classes/Module/sqliteDAO.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using storagetest::RawDatabase;

class SqliteTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqliteDAO::resetForTesting();
        table_.initParam("sample",
                         {{"id", "name"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"}});
        ASSERT_EQ(table_.createTable(), 0);
    }

    std::string path() const { return writable_.path() + "vorpel.db"; }
    RowList stored() const {
        return RawDatabase(path()).query("SELECT id FROM sample ORDER BY id");
    }

    testsupport::WritableDirScope writable_;
    sqliteDAO table_;
};

TEST_F(SqliteTransactionTest, OperationsInsideAreSeenOnlyThroughItUntilItCommits) {
    SqliteTransaction transaction(path());
    ASSERT_TRUE(transaction.isOpen());
    ASSERT_EQ(table_.insertDataBySentence("id, name", "1, 'a'"), 0);
    ASSERT_EQ(table_.insertParseData({{"2", "b"}}), 0);
    EXPECT_EQ(table_.countAlldata(), 2);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(transaction.commit(), 0);
    EXPECT_EQ(stored(), (RowList{{"1"}, {"2"}}));
    EXPECT_EQ(SqliteTransaction::connectionFor(path()), nullptr);
}

TEST_F(SqliteTransactionTest, NestedScopesAreUndoneWithTheOuterOneAndAloneWhenTheyRollBack) {
    {
        SqliteTransaction outer(path());
        {
            SqliteTransaction inner(path());
            ASSERT_TRUE(inner.isOpen());
            ASSERT_EQ(table_.insertDataBySentence("id, name", "1, 'a'"), 0);
            EXPECT_EQ(inner.commit(), 0);
        }
        EXPECT_EQ(table_.countAlldata(), 1);
    }
    EXPECT_TRUE(stored().empty());

    SqliteTransaction outer(path());
    ASSERT_EQ(table_.insertDataBySentence("id, name", "1, 'a'"), 0);
    {
        SqliteTransaction inner(path());
        ASSERT_EQ(table_.insertDataBySentence("id, name", "2, 'b'"), 0);
        inner.rollback();
    }
    ASSERT_EQ(table_.insertDataBySentence("id, name", "3, 'c'"), 0);
    EXPECT_EQ(outer.commit(), 0);
    EXPECT_EQ(stored(), (RowList{{"1"}, {"3"}}));
}

} // namespace
