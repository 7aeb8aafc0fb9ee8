// Tests of the value check on master tables written straight into the save: numbers the game can
// hold give no problem; each number too large to hold, or whose product the game forms (a day of
// production, a badge price, a fever yield) would pass the star cap, gives one line naming the
// table, the row id and the column.
#include "app/vorpel-master/ValueCheck.h"

#include "Classes/Module/sqliteDAO.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Writes master tables through sqliteDAO, runs ValueCheck over them and compares its report line
// by line. acceptableTables gives rows that must yield no line; each case then changes one cell of
// a new set, so whatever is reported comes from that cell. check stores the tables, passes
// ValueCheck a map from table name to row count, and returns the problems as text.
struct Table {
    sqliteDAO::kTable kind;
    std::size_t width;
    RowList rows;
};

// A planet of grade 1 and 2, two residents (the second with badge 1 at factor 2 and rate 3),
// charaCount rows and the settings row, every number well inside what the game holds.
std::vector<Table> acceptableTables() {
    // Every cell starts as "1", the id included, so the second planet differs from the first only
    // in its id. The 27 cells must match the width given for the table below.
    Row planet(27, "1");
    planet[8] = "3600";
    planet[20] = "1000";
    planet[21] = "5000";
    Row nextPlanet = planet;
    nextPlanet[0] = "2";
    Row chara(45, "0");
    chara[0] = "1";
    chara[3] = "5";
    chara[8] = "100";
    chara[9] = "1.15";
    // The four badge slots start at these columns, three apart, and -1 leaves a slot without a
    // badge. The second resident fills only the first slot, columns 33 to 35.
    for (const int column : {33, 36, 39, 42}) {
        chara[column] = "-1";
    }
    Row badged = chara;
    badged[0] = "2";
    badged[33] = "5";
    badged[34] = "3";
    badged[35] = "2";
    return {{sqliteDAO::kTablePlanet, 27, {planet, nextPlanet}},
            {sqliteDAO::kTableChara, 45, {chara, badged}},
            {sqliteDAO::kTableCharaCount, 2, {{"1", "3"}}},
            {sqliteDAO::kTableSettings,
             11,
             {{"1", "30", "7200", "2", "2", "50", "0", "3", "100000", "600", "100"}}}};
}

class ValueCheckTest : public ::testing::Test {
protected:
    void SetUp() override { sqliteDAO::resetForTesting(); }

    // Stores the tables with columns "id", "c1", ... and checks those named in `stored`.
    std::vector<std::string> check(const std::vector<Table>& tables,
                                   std::map<std::string, int> stored = {}) {
        // Decided before the loop because the loop itself fills the map; asked inside it, the
        // answer would turn false after the first table and the rest would go unchecked.
        const bool checkAll = stored.empty();
        for (const Table& table : tables) {
            sqliteDAO* writer = sqliteDAO::getInstance(table.kind);
            Row names{"id"};
            Row types{"INTEGER PRIMARY KEY NOT NULL"};
            // Starts at 1 since the id is already in both rows. The number in each name then
            // equals the column's position, as in "column 3 (c3)" of the expected lines.
            for (std::size_t column = 1; column < table.width; ++column) {
                names.push_back("c" + std::to_string(column));
                // Text columns keep a number as it was written, so "1e308" comes back unchanged
                // for the message.
                types.push_back("TEXT NOT NULL");
            }
            // The name and columns must be set before the table is dropped, created and filled.
            writer->initParam(sqliteDAO::tableNameOf(table.kind), {names, types});
            EXPECT_EQ(writer->dropTable(), 0);
            EXPECT_EQ(writer->createTable(), 0);
            EXPECT_EQ(writer->insertParseData(table.rows), 0);
            if (checkAll) {
                stored[writer->getTableName()] = static_cast<int>(table.rows.size());
            }
        }
        std::vector<ContentProblem> problems;
        ValueCheck::appendProblems(stored, problems);
        std::vector<std::string> lines;
        for (const ContentProblem& problem : problems) {
            lines.push_back(problem.line());
        }
        return lines;
    }

    // Built with the fixture, so the temporary folder is in place before SetUp resets sqliteDAO
    // and before a table is written.
    testsupport::WritableDirScope writable_;
};

TEST_F(ValueCheckTest, NumbersTheGameCanHoldGiveNoProblem) {
    EXPECT_EQ(check(acceptableTables()), std::vector<std::string>{});
}

struct ValueCase {
    sqliteDAO::kTable kind;
    // Row and column are positions from zero, not ids: row 1 of the charas is the resident with id
    // 2.
    std::size_t row;
    std::size_t column;
    std::string value;
    std::string expectedLine;
};

TEST_F(ValueCheckTest, EachNumberTooLargeGivesItsOneLine) {
    const std::string setting = "json/setting.json: ";
    const std::string cap = "the star cap 999999999999999999";
    const std::string whole = "the largest whole number 2147483647";
    const std::string never = "the largest time 2147483647, which means never";
    // Several values fit by themselves and fail only through a product. A production of 1e15 is
    // under the cap, but a day of it is 1e15 * 86400 = 8.64e19. The badge rate 1e17 is under the
    // cap too, and only the price formed from it passes. With 1e308 a day's product is beyond the
    // range of a double, and must still end in one ordinary line.
    const ValueCase cases[] = {
        {sqliteDAO::kTableChara, 0, 3, "1e308",
         setting + "chara: id 1: column 3 (c3): production 1e308 a second passes " + cap +
             " within a day at level 1"},
        {sqliteDAO::kTableChara, 0, 3, "1e15",
         setting + "chara: id 1: column 3 (c3): production 1e15 a second passes " + cap +
             " within a day at level 1"},
        {sqliteDAO::kTableChara, 1, 35, "1e308",
         setting +
             "chara: id 2: column 35 (c35): badge 1's factor 1e308 takes a day of "
             "production at level 1 past " +
             cap},
        {sqliteDAO::kTableChara, 1, 34, "1e17",
         setting +
             "chara: id 2: column 34 (c34): badge 1's price rate 1e17 takes its price "
             "past " +
             cap},
        {sqliteDAO::kTableChara, 0, 8, "1e19",
         setting + "chara: id 1: column 8 (c8): level-up price 1e19 is more than " + cap},
        {sqliteDAO::kTableChara, 0, 6, "3000000000",
         setting + "chara: id 1: column 6 (c6): taps to wake 3000000000 is more than " + whole},
        {sqliteDAO::kTablePlanet, 1, 1, "2e18",
         setting + "planet: id 2: column 1 (c1): stars per tap 2e18 is more than " + cap},
        {sqliteDAO::kTablePlanet, 0, 8, "9223372036854775807",
         setting + "planet: id 1: column 8 (c8): seconds 9223372036854775807 is more than " +
             never},
        {sqliteDAO::kTableCharaCount, 0, 1, "1e10",
         setting + "charaCount: id 1: column 1 (c1): particle count 1e10 is more than " + whole},
        {sqliteDAO::kTableSettings, 0, 3, "2e18",
         setting +
             "settings: id 1: column 3 (c3): fever tap factor 2e18 takes a tap's yield "
             "past " +
             cap},
        {sqliteDAO::kTableSettings, 0, 4, "1e308",
         setting +
             "settings: id 1: column 4 (c4): fever production factor 1e308 takes a day "
             "of production at level 1 past " +
             cap},
        {sqliteDAO::kTableSettings, 0, 2, "1e12",
         setting + "settings: id 1: column 2 (c2): seconds 1e12 is more than " + never},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.expectedLine);
        std::vector<Table> tables = acceptableTables();
        for (Table& table : tables) {
            // The table is found by its kind, so the cases do not depend on the order in
            // acceptableTables. A wrong row or column makes at() throw.
            if (table.kind == c.kind) {
                table.rows.at(c.row).at(c.column) = c.value;
            }
        }
        // The whole list is compared, so a second line about the same number fails the case, as
        // does any change of wording.
        EXPECT_EQ(check(tables), std::vector<std::string>{c.expectedLine});
    }
}

TEST_F(ValueCheckTest, OnlyStoredTablesAreChecked) {
    std::vector<Table> tables = acceptableTables();
    // Index 1 is the chara table, and this value gives a line in the test above. It is still
    // written to the save, but the map passed to check names only planet and settings, so it must
    // go unreported.
    tables[1].rows[0][3] = "1e308";
    EXPECT_EQ(check(tables, {{"planet", 2}, {"settings", 1}}), std::vector<std::string>{});
}

} // namespace
