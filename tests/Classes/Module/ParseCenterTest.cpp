// Tests of the master-document parser and the table replacement on a real save database: cell
// conversion by declared type, repeat deliveries, hostile column names and types, and malformed
// documents, each of which must leave every table of the document exactly as it was.
#include "Classes/Module/ParseCenter.h"

#include "Classes/Module/DataCenter.h"
#include "engine/base/LogCapture.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using storagetest::RawDatabase;

// Builds the object that the parser expects for column names and for column types:
// structure({"id", "name"}) gives {"num":2,"key_0":"id","key_1":"name"}. Values are pasted in
// unescaped, so a quote or backslash must arrive already escaped for JSON.
std::string structure(const std::vector<std::string>& values) {
    std::string json = "{\"num\":" + std::to_string(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        json += ",\"key_" + std::to_string(i) + "\":\"" + values[i] + "\"";
    }
    return json + "}";
}

// A row object from raw JSON values, in column order.
std::string row(const std::vector<std::string>& jsonValues) {
    std::string json = "{";
    for (std::size_t i = 0; i < jsonValues.size(); ++i) {
        // Only the keys are quoted here. A text cell brings its own quotes, so row({"1", "\"a\""})
        // gives {"key_0":1,"key_1":"a"}, and the same helper can also produce booleans, nulls and
        // nested values.
        json += (i == 0 ? "\"key_" : ",\"key_") + std::to_string(i) + "\":" + jsonValues[i];
    }
    return json + "}";
}

// Element 0 holds the names, element 1 the types, and rows begin at element 2, which is why the
// expected messages speak of "row 1 (element 2)". With no rows the result is a table of structure
// only.
std::string twoColumnTable(const std::vector<std::string>& rows) {
    std::string json = "[" + structure({"id", "name"}) + "," +
                       structure({"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"});
    for (const std::string& r : rows) {
        json += "," + r;
    }
    return json + "]";
}

// The install-app document with one table, "application".
std::string installDocument(const std::string& applicationTable) {
    return "{\"gameMaster\":{\"application\":" + applicationTable + "}}";
}

// The master document: "base" as given, "submaster" with one fixed row.
std::string masterDocument(const std::string& baseTable) {
    // The submaster table is well formed whatever the caller passes, so when a document is
    // rejected the cause lies in the base table. The "other" member is one the parser has to pass
    // over.
    return "{\"other\":1,\"gameMaster\":{\"base\":" + baseTable +
           ",\"submaster\":" + twoColumnTable({row({"1", "\"setting\""})}) + "}}";
}

// Each test gets its own directory, and the storage objects are reset before it runs. Results are
// mostly checked through raw(), which opens the database file on its own connection and so sees
// what was really stored, not what a storage object remembers.
class ParseCenterTest : public ::testing::Test {
protected:
    void SetUp() override { sqliteDAO::resetForTesting(); }

    RawDatabase raw() const { return RawDatabase(writable_.path() + "vorpel.db"); }

    testsupport::WritableDirScope writable_;
};

TEST_F(ParseCenterTest, CellsArriveAsTextsByDeclaredTypeAndAreStoredConverted) {
    // The three rows mix bare and quoted values in columns of each declared type. The last row
    // also carries a sixth value, which has no column and must be dropped.
    const std::string table = "[" + structure({"id", "count", "label", "rate", "free"}) + "," +
                              structure({"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL",
                                         "TEXT NOT NULL", "REAL NOT NULL", "TEXT NOT NULL"}) +
                              "," + row({"1", "3", "12.5", "\"0.25\"", "\"x\""}) + "," +
                              row({"\"2\"", "\"3\"", "\"word\"", "2", "5"}) + "," +
                              row({"3", "3.000000", "\"\"", "1e2", "-1", "\"ignored extra\""}) +
                              "]";
    ParseCenter parser(ParseCenter::kMasterTypeInstallApp);
    ASSERT_TRUE(parser.dataParse("{\"gameMaster\":{\"application\":" + table + "}}"));
    const RowList& detail = parser.getParseResult().at("applicationDetail");
    // A bare number becomes text with six decimals, so 1 turns into "1.000000" and 12.5 into
    // "12.500000", even in a TEXT column. A quoted value is kept as written, so "0.25" stays
    // "0.25" in the REAL column.
    EXPECT_EQ(detail[0], (Row{"1.000000", "3.000000", "12.500000", "0.25", "x"}));
    EXPECT_EQ(detail[1], (Row{"2", "3", "word", "2.000000", "5.000000"}));
    EXPECT_EQ(detail[2].size(), 5u);

    sqliteDAO* writer = parser.getWriters().at("application");
    EXPECT_EQ(DataCenter<sqliteDAO*>::dataRegister(writer, "application", parser.getParseResult()),
              0);
    // SQLite's column affinity does the final conversion. In the INTEGER column "3.000000" becomes
    // the integer 3, in the REAL column 1e2 reads back as 100.0, and in a TEXT column "5.000000"
    // stays as it is. Asking for typeof(count) proves that the number was not stored as text.
    EXPECT_EQ(raw().query("SELECT id, count, typeof(count), label, rate, free FROM application"),
              (RowList{{"1", "3", "integer", "12.500000", "0.25", "x"},
                       {"2", "3", "integer", "word", "2.0", "5.000000"},
                       {"3", "3", "integer", "", "100.0", "-1.000000"}}));
}

TEST_F(ParseCenterTest, StoresEveryTableOfADocumentAndTheCachedReaderSeesItAfterRefresh) {
    const std::string document = masterDocument(twoColumnTable({row({"1", "\"1.0.0\""})}));
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, document));
    EXPECT_EQ(raw().query("SELECT * FROM base"), (RowList{{"1", "1.0.0"}}));
    EXPECT_EQ(raw().query("SELECT * FROM submaster"), (RowList{{"1", "setting"}}));
    // The test makes no reload call of its own, so the cached reader has to show the row that
    // storeDocument has just written.
    EXPECT_EQ(sqliteDAO::getInstance(sqliteDAO::kTableSubmaster)->getOneDataById(1, 1), "setting");
}

TEST_F(ParseCenterTest, AStructureOnlyTableBecomesEmptyWithTheDocumentsColumns) {
    // The first delivery leaves one row behind, so the second has something to remove. Without it
    // an empty table would prove nothing.
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeInstallApp,
                                           installDocument(twoColumnTable({row({"1", "\"a\""})}))));
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeInstallApp,
                                           installDocument(twoColumnTable({}))));
    EXPECT_EQ(raw().value("SELECT count(*) FROM application"), "0");
    // The column list is read from the schema because a table without rows cannot show its columns
    // in a plain SELECT.
    EXPECT_EQ(raw().query("SELECT name FROM pragma_table_info('application')"),
              (RowList{{"id"}, {"name"}}));
}

TEST_F(ParseCenterTest, TheSameDocumentTwiceLeavesTheSameContent) {
    const std::string document =
        masterDocument(twoColumnTable({row({"1", "\"a\""}), row({"2", "\"b\""})}));
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, document));
    const std::string once = raw().snapshot();
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, document));
    EXPECT_EQ(raw().snapshot(), once);
    // Guards the comparison above: two empty snapshots would also be equal. The snapshot ends each
    // cell with a bar, so "a|" shows that the stored text is in it.
    EXPECT_NE(once.find("a|"), std::string::npos);
}

TEST_F(ParseCenterTest, HostileColumnNamesAreStoredAsPlainNames) {
    // The first odd name passes through two layers of escaping: the C++ literal yields a\"b in the
    // JSON, which the parser reads as a"b. That quote would end a quoted SQL identifier early if
    // it were not doubled.
    const std::string table =
        "[" + structure({"id", "a\\\"b", "x); DROP TABLE submaster; --"}) + "," +
        structure({"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL"}) + "," +
        row({"1", "\"q\"", "\"'); DELETE FROM base; --\""}) + "]";
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, masterDocument(table)));
    EXPECT_EQ(raw().query("SELECT name FROM pragma_table_info('base')"),
              (RowList{{"id"}, {"a\"b"}, {"x); DROP TABLE submaster; --"}}));
    // The cell holds a quote and a whole statement, and must come back as the same text.
    EXPECT_EQ(raw().query("SELECT * FROM base"), (RowList{{"1", "q", "'); DELETE FROM base; --"}}));
    EXPECT_EQ(raw().value("SELECT count(*) FROM submaster"), "1");
}

TEST_F(ParseCenterTest, AnUnknownDeclaredTypeBecomesAnEmptyTypeAndStoresNothingInIt) {
    const std::string table =
        "[" + structure({"id", "name"}) + "," +
        structure({"INTEGER PRIMARY KEY NOT NULL", "TEXT); DROP TABLE submaster; --"}) + "," +
        row({"1", "\"kept out\""}) + "]";
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, masterDocument(table)));
    // RawDatabase::query writes "<null>" for an SQL NULL, so this tells a cell that was never
    // filled from one holding empty text.
    EXPECT_EQ(raw().query("SELECT id, name FROM base"), (RowList{{"1", "<null>"}}));
    // value() also returns an empty string when no row matches, but the query above has already
    // shown that the column exists.
    EXPECT_EQ(raw().value("SELECT type FROM pragma_table_info('base') WHERE name='name'"), "");
    EXPECT_EQ(raw().value("SELECT count(*) FROM submaster"), "1");
}

// A master document whose ignored member "extra" holds `depth` objects one inside the other.
std::string nestedObjects(int depth) {
    std::string nested;
    // Each level opens one object, and the same number of braces closes them after the innermost
    // 1. A depth of 2 gives {"a":{"a":1}}. The root object is not counted here, unlike in
    // nestedArrays.
    for (int level = 0; level < depth; ++level) {
        nested += "{\"a\":";
    }
    nested += "1" + std::string(depth, '}');
    return "{\"extra\":" + nested + ",\"gameMaster\":{}}";
}

// A master document that is `depth` arrays deep, counting the root object as the first level.
std::string nestedArrays(int depth) {
    // The root takes one level, so nestedArrays(9) holds eight arrays and goes one past the limit
    // of 8. The depth must be at least 1, since a negative count would turn into a huge string
    // length.
    return "{\"extra\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') +
           ",\"gameMaster\":{}}";
}

// The label names the case in failure output. The logged text is a fragment that must occur in the
// log, not a whole line. The document is an owned string because most cases build theirs at run
// time.
struct MalformedCase {
    const char* label;
    std::string document;
    const char* logged;
};

// Each case spoils one thing in an otherwise acceptable document and names the complaint it must
// cause. A new check in the parser needs a case here to be covered by the test that nothing was
// written.
std::vector<MalformedCase> malformedCases() {
    const std::string types = structure({"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"});
    const std::string names = structure({"id", "name"});
    // Puts a spoiled base table beside a sound submaster, so that the expected message can only
    // concern base.
    const auto base = [](const std::string& table) {
        return masterDocument(table);
    };
    // Some cases depend on details. "id" and "ID" clash because SQLite ignores case in column
    // names. Ids 1 and 1.0 count as the same id. The byte 0xFF never occurs in valid UTF-8. The
    // value -1e999 overflows a double, whose limit is about 1.8e308.
    return {
        {"not JSON", "{\"gameMaster\": {", "not valid JSON"},
        {"text after the JSON", masterDocument(twoColumnTable({})) + " x", "text follows"},
        {"root not an object", "[1,2]", "the root is an array"},
        {"no gameMaster", "{\"master\":{}}", "no \"gameMaster\" object"},
        {"gameMaster not an object", "{\"gameMaster\":[]}", "no \"gameMaster\" object"},
        {"missing table", "{\"gameMaster\":{\"base\":" + twoColumnTable({}) + "}}",
         "table \"submaster\": the table is missing"},
        {"table not an array", base("{}"), "table \"base\": the table is an object"},
        {"types missing", base("[" + names + "]"), "are not both present"},
        {"structure not an object", base("[" + names + ",3]"), "column types element is a number"},
        {"no num", base("[{\"key_0\":\"id\"}," + types + "]"), "have no number \"num\""},
        {"num a string", base("[{\"num\":\"2\",\"key_0\":\"id\",\"key_1\":\"n\"}," + types + "]"),
         "have no number \"num\""},
        {"num zero", base("[{\"num\":0}," + types + "]"), "not a whole number"},
        {"num fractional", base("[{\"num\":1.5,\"key_0\":\"id\"}," + types + "]"),
         "not a whole number"},
        {"missing name key", base("[{\"num\":2,\"key_0\":\"id\"}," + types + "]"),
         "have no string \"key_1\""},
        {"name not a string", base("[{\"num\":2,\"key_0\":\"id\",\"key_1\":5}," + types + "]"),
         "have no string \"key_1\""},
        {"types count differs", base("[" + names + "," + structure({"INTEGER NOT NULL"}) + "]"),
         "2 column names but 1 column types"},
        {"empty column name", base("[" + structure({"id", ""}) + "," + types + "]"),
         "column 1 has an empty name"},
        {"repeated column name", base("[" + structure({"id", "ID"}) + "," + types + "]"),
         "appears twice"},
        {"row not an object", base(twoColumnTable({"[1,2]"})), "row 1 (element 2): the row is"},
        {"row missing a cell", base(twoColumnTable({row({"1"})})), "no \"key_1\" (column name)"},
        {"boolean cell", base(twoColumnTable({row({"1", "true"})})), "is a boolean"},
        {"null cell", base(twoColumnTable({row({"1", "null"})})), "is null"},
        {"array cell", base(twoColumnTable({row({"1", "[]"})})), "is an array"},
        {"object cell in a later row",
         base(twoColumnTable({row({"1", "\"a\""}), row({"2", "{}"})})),
         "row 2 (element 3): \"key_1\" (column name) is an object"},
        {"repeated id", base(twoColumnTable({row({"1", "\"a\""}), row({"1.0", "\"b\""})})),
         "id 1 appears in more than one row"},
        {"NUL in a column name",
         base("[" + structure({"id", "tap\\u0000star"}) + "," + types + "]"),
         "column 1 name holds the control character U+0000"},
        {"line break in a column type",
         base("[" + names + "," + structure({"INTEGER PRIMARY KEY NOT NULL", "TEXT\\nNOT NULL"}) +
              "]"),
         "column 1 type holds the control character U+000A"},
        {"broken UTF-8 in a column name",
         base("[" + structure({"id", "na\xffme"}) + "," + types + "]"),
         "column 1 name is not valid UTF-8"},
        {"number beyond a double", base(twoColumnTable({row({"1", "-1e999"})})),
         "a number is beyond the range of a double"},
        {"objects nested 50,000 deep", nestedObjects(50000), "nested deeper than 8 levels"},
        {"arrays nested past the limit", nestedArrays(9), "nested deeper than 8 levels"},
    };
}

TEST_F(ParseCenterTest, AMalformedDocumentLeavesEveryTableOfItAsItWas) {
    // A valid document goes in first, so that "unchanged" means the old rows are still there and
    // not merely that the tables are empty.
    ASSERT_TRUE(
        ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster,
                                   masterDocument(twoColumnTable({row({"1", "\"before\""})}))));
    const std::string before = raw().snapshot();
    for (const MalformedCase& malformed : malformedCases()) {
        SCOPED_TRACE(malformed.label);
        // A new capture for each case keeps a message from an earlier case from satisfying the
        // checks below.
        engine::LogCapture log;
        ParseCenter parser(ParseCenter::kMasterTypeMaster);
        EXPECT_FALSE(parser.dataParse(malformed.document));
        EXPECT_TRUE(parser.getParseResult().empty());
        // The same document goes through the storing path as well, since dataParse alone does not
        // show whether tables are written.
        EXPECT_FALSE(
            ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, malformed.document));
        // The snapshot covers all tables, not just the spoiled one. In the "missing table" case
        // base is well formed but has no rows, so storing it alone would wipe the "before" row.
        EXPECT_EQ(raw().snapshot(), before);
        EXPECT_TRUE(log.contains("[ParseCenter] json/master.json rejected: "));
        EXPECT_TRUE(log.contains(malformed.logged)) << parser.getError();
    }
}

TEST_F(ParseCenterTest, IgnoredMembersMayNestUpToTheLimit) {
    ParseCenter parser(ParseCenter::kMasterTypeInstallApp);
    // The root, three arrays, an object and two more arrays make seven levels around the number 1,
    // which stays within the limit of 8.
    EXPECT_TRUE(parser.dataParse("{\"extra\":[[[{\"a\":[[1]]}]]],\"gameMaster\":{\"application\":" +
                                 twoColumnTable({row({"1", "\"a\""})}) + "}}"))
        << parser.getError();
}

TEST_F(ParseCenterTest, AJsonSyntaxErrorAlsoLogsThePlainErrorLine) {
    ParseCenter parser(ParseCenter::kMasterTypeWord);
    // The capture starts after the parser is built, so the count of two below covers only what
    // dataParse logs: the bare "error" line and one more.
    engine::LogCapture log;
    EXPECT_FALSE(parser.dataParse("not json"));
    EXPECT_TRUE(log.hasLine("error"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ParseCenterTest, EachDocumentKindNamesItsTablesAndPath) {
    // Collects the table names in the order of getWriters and checks on the way that each key
    // matches its writer's own table name. The comparisons below depend on that order, which is
    // why the expected lists are sorted.
    const auto names = [](ParseCenter::kMasterType kind) {
        std::vector<std::string> found;
        const ParseCenter parser(kind);
        for (const auto& [name, writer] : parser.getWriters()) {
            EXPECT_EQ(writer->getTableName(), name);
            found.push_back(name);
        }
        return found;
    };
    EXPECT_EQ(names(ParseCenter::kMasterTypeSetting),
              (std::vector<std::string>{"chara", "charaCount", "planet", "settings"}));
    EXPECT_EQ(names(ParseCenter::kMasterTypeWord),
              (std::vector<std::string>{"word_badge", "word_chara", "word_message", "word_phrase",
                                        "word_planet", "word_tutorial"}));
    EXPECT_EQ(ParseCenter::documentPath(ParseCenter::kMasterTypeInstallApp),
              "json/install_app.json");
}

} // namespace
