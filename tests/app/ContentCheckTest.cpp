// Tests of the content checker on small content folders written by the test: a folder the game
// accepts gives no problem, and each single fault a designer can make gives its one line naming
// document, table, row id and column.
#include "app/vorpel-master/ContentCheck.h"

#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/sqliteDAO.h"
#include "NamedAssets.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <picojson.h>

namespace {

// One master table: columns "id", "c1", "c2", ... (or the names given), "id" an integer key and
// every other column text, rows of texts.
struct FixtureTable {
    // Column names in order, with the key first. Nothing here ties their number to the width of
    // the rows, so a test that drops a column must drop it from both.
    std::vector<std::string> names;
    RowList rows;
};

using Document = std::map<std::string, FixtureTable>;

// A width of 3 gives "id", "c1" and "c2". These names come back in brackets in the expected lines,
// as in "column 20 (c20)". The width counts the id and must match the rows passed in.
FixtureTable numbered(std::size_t width, RowList rows) {
    FixtureTable table{{"id"}, std::move(rows)};
    for (std::size_t i = 1; i < width; ++i) {
        table.names.push_back("c" + std::to_string(i));
    }
    return table;
}

// A grade the checker accepts. Column 9, the least gap, stays below the window length in column 8;
// columns 16, 15 and 17 hold the least, default and largest zoom as 0.5, 1 and 2; the price in
// column 21 rises with the grade, 1000 and then 2000. Changing one of these cells can break its
// relation to the others.
Row planetRow(int grade) {
    Row row(27, "1");
    row[0] = std::to_string(grade);
    row[8] = "3600";
    row[9] = "600";
    row[15] = "1";
    row[16] = "0.5";
    row[17] = "2";
    row[20] = std::to_string(grade * 100);
    row[21] = std::to_string(grade * 1000);
    return row;
}

// A resident of grade 1 the checker accepts: a sleep weight in column 5 and a move-in chance in
// column 18 above zero, and no friends (7) or weekdays (25) to look up.
Row charaRow(int id) {
    Row row(45, "0");
    row[0] = std::to_string(id);
    row[1] = "N";
    row[2] = "F";
    row[5] = "1";
    row[6] = "3";
    row[7] = "";
    row[10] = "chara/a.csb";
    row[11] = "thumb.png";
    row[12] = "lock.png";
    row[13] = "badge";
    row[14] = "定速";
    row[18] = "100";
    row[20] = "1";
    row[25] = "";
    // The four badge slots, three columns apart. With -1 in each, the empty word_badge table is
    // accepted; the "badge without a name" case fills the first slot to need a name there.
    for (const int column : {33, 36, 39, 42}) {
        row[column] = "-1";
    }
    return row;
}

// Holds a whole set of acceptable content in memory. A test changes cells, rows or the plist text
// first and then calls write, which puts the present state on disk; changes made after that do not
// reach the files. It can be copied, so a test can prepare one and assign it to another.
class ContentFixture {
public:
    // Fills the documents so that the tables agree with one another: each resident has a name and
    // a phrase, each grade has a planet and a name. A row added to one table may need its partner
    // in another, or the base content stops being free of problems.
    ContentFixture() {
        documents_["master"] = {
            {"base", numbered(5, {{"1", "0", "0", "0", "0"}})},
            {"submaster", numbered(3, {{"1", "setting", "1.0.0"}, {"2", "word", "1.0.0"}})}};
        RowList charas;
        RowList charaNames;
        RowList phrases;
        // The checker asks for credit resident 23, so 23 is the least number of rows that passes
        // when the ids run from 1 without a gap.
        for (int id = 1; id <= 23; ++id) {
            charas.push_back(charaRow(id));
            charaNames.push_back({std::to_string(id), "name", "note", "hint"});
            phrases.push_back({std::to_string(id), std::to_string(id), "hello"});
        }
        documents_["setting"] = {{"planet", numbered(27, {planetRow(1), planetRow(2)})},
                                 {"chara", numbered(45, charas)},
                                 {"charaCount", numbered(2, {{"1", "3"}, {"2", "4"}})},
                                 {"settings", numbered(11, {{"1", "30", "600", "2", "2", "50", "0",
                                                             "3", "100000", "60", "100"}})}};
        RowList messages;
        // Word numbers start at 0 and row ids at 1, so the 22 rows hold words 0 to 21. Dropping
        // the last one is reported as word 21, row id 22.
        for (int id = 1; id <= 22; ++id) {
            messages.push_back({std::to_string(id), "message"});
        }
        RowList tutorial;
        // The phase is in column 1, apart from the row id in column 0, though both run from 1 to 8
        // here. The missing phase case changes only column 1 and keeps the id.
        for (int phase = 1; phase <= 8; ++phase) {
            tutorial.push_back({std::to_string(phase), std::to_string(phase), "0", "", "page"});
        }
        // The tutorial table has real column names, which is why its expected line says "column 1
        // (phase)" and not "(c1)".
        documents_["word"] = {
            {"word_message", numbered(2, messages)},
            {"word_planet", numbered(3, {{"1", "One", "first"}, {"2", "Two", "second"}})},
            {"word_chara", numbered(4, charaNames)},
            {"word_badge", numbered(5, {})},
            {"word_phrase", numbered(3, phrases)},
            {"word_tutorial", {{"id", "phase", "in_review", "c3", "text"}, tutorial}}};
        documents_["install_app"] = {
            {"application", numbered(4, {{"1", "app", "", "com.example.app"}})}};
    }

    // An unknown name creates an empty document, which write would then put on disk as well, so a
    // misspelt name does not fail here.
    Document& document(const std::string& name) { return documents_[name]; }
    // The row is an index from 0 and not an id: row 6 of "chara" is the resident with id 7. A row
    // or column out of range throws, as does a misspelt table, since its new entry has no rows.
    std::string& cell(const std::string& document, const std::string& table, std::size_t row,
                      std::size_t column) {
        return documents_[document][table].rows.at(row).at(column);
    }

    // Names are joined straight onto dir, so it must end with a slash. Each document becomes
    // json/<name>.json, and files from an earlier call are written over, which lets one folder
    // serve many cases.
    void write(const std::string& dir) const {
        auto& files = engine::FileUtils::getInstance();
        files.createDirectories(dir + "json");
        files.createDirectories(dir + "plist");
        for (const auto& [name, tables] : documents_) {
            files.writeStringToFile(toJson(tables), dir + "json/" + name + ".json");
        }
        files.writeStringToFile(plist, dir + "plist/info.plist");
        const Document& setting = documents_.at("setting");
        // Passes the rows as they stand now, after a test's changes, not those the constructor
        // made.
        testsupport::writeNamedAssets(dir, setting.at("planet").rows, setting.at("chara").rows);
    }

    // Public so that a test can cut a word or the media id out of the text before write saves it.
    std::string plist = dictionary();

private:
    // The words come from the game's own list of keys, so a key added there is in the fixture at
    // once. The fault cases search for this exact text, so a change to the markup has to be made
    // there too.
    static std::string dictionary() {
        std::string words;
        for (const std::string& key : GameData::getDictionaryWordKeys()) {
            words += std::string("<key>") + key + "</key><string>text</string>";
        }
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>jp</key><dict><key>word</key><dict>" +
               words +
               "</dict><key>sdk</key><dict><key>android</key><dict><key>adstir</key><dict>"
               "<key>media</key><string>MEDIA-1</string></dict></dict></dict></dict>"
               "</dict></plist>";
    }

    // Writes a list as an object with its length and numbered keys: {"1", "app"} becomes num 2,
    // key_0 "1" and key_1 "app". Names, types and rows all take this form.
    static picojson::object structure(const std::vector<std::string>& values) {
        picojson::object object;
        object["num"] = picojson::value(static_cast<double>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            object["key_" + std::to_string(i)] = picojson::value(values[i]);
        }
        return object;
    }

    // Each table becomes an array whose first element holds the column names and whose second
    // holds their types; the rows start at the third. The order matters because nothing else marks
    // which element is which.
    static std::string toJson(const Document& tables) {
        picojson::object master;
        for (const auto& [name, table] : tables) {
            std::vector<std::string> types(table.names.size(), "TEXT NOT NULL");
            // The first column becomes the integer key and the others stay text, so a table needs
            // at least one name.
            types[0] = "INTEGER PRIMARY KEY NOT NULL";
            picojson::array elements = {picojson::value(structure(table.names)),
                                        picojson::value(structure(types))};
            for (const Row& row : table.rows) {
                elements.push_back(picojson::value(structure(row)));
            }
            master[name] = picojson::value(elements);
        }
        picojson::object root;
        root["gameMaster"] = picojson::value(master);
        return picojson::value(root).serialize();
    }

    std::map<std::string, Document> documents_;
};

class ContentCheckTest : public ::testing::Test {
protected:
    // The data access state is static and outlives a test, so it is cleared before each one.
    void SetUp() override { sqliteDAO::resetForTesting(); }

    // Writes the fixture, stores the documents and only then checks the content, which works on
    // what was stored. The result of storing is not looked at, so a rejected document still goes
    // through the second step. Lines keep the checker's order, which is enough while a test
    // expects one line at most.
    std::vector<std::string> check() {
        fixture_.write(content_.path());
        ContentCheck checker(content_.path());
        checker.storeDocuments();
        checker.checkContent();
        std::vector<std::string> lines;
        for (const ContentProblem& problem : checker.problems()) {
            lines.push_back(problem.line());
        }
        return lines;
    }

    testsupport::WritableDirScope writable_;
    testsupport::TempDir content_;
    ContentFixture fixture_;
};

// The base for the fault table: a line that appeared here would be added to the cases there and
// hide which change caused it.
TEST_F(ContentCheckTest, AcceptableContentHasNoProblem) {
    EXPECT_EQ(check(), std::vector<std::string>{});
}

// One row of the fault table: a change to a fresh fixture and the single complete line it must
// give.
struct FaultCase {
    const char* label;
    std::function<void(ContentFixture&)> makeFault;
    std::string expectedLine;
};

// Each change breaks one rule and leaves the others kept, so that no second line appears. Examples
// are a least gap of 4000 against a window of 3600, or a second price of 1000 that only equals the
// first. Row arguments count from 0 while the expected lines give ids.
std::vector<FaultCase> faultCases() {
    return {
        {"grade without a planet",
         [](ContentFixture& f) { f.cell("setting", "chara", 6, 20) = "3"; },
         "json/setting.json: chara: id 7: column 20 (c20): grade 3 has no planet"},
        {"missing credit resident",
         [](ContentFixture& f) { f.document("setting")["chara"].rows.resize(22); },
         "json/setting.json: chara: id -: column 0 (id): credit resident 23 does not exist"},
        {"gap wider than the window",
         [](ContentFixture& f) { f.cell("setting", "planet", 1, 9) = "4000"; },
         "json/setting.json: planet: id 2: column 9 (c9): least gap 4000 exceeds the sleep "
         "window length 3600"},
        {"no sleep weight",
         [](ContentFixture& f) {
             // All the rows have to change: the problem is a total of nothing, so one resident
             // with a weight left would still be able to fall asleep. The line therefore names no
             // id.
             for (Row& row : f.document("setting")["chara"].rows) {
                 row[5] = "0";
             }
         },
         "json/setting.json: chara: id -: column 5 (c5): every sleep weight is 0: nobody can be "
         "chosen to fall asleep"},
        {"no move-in chance",
         [](ContentFixture& f) {
             for (Row& row : f.document("setting")["chara"].rows) {
                 row[18] = "0";
             }
         },
         "json/setting.json: chara: id -: column 18 (c18): every move-in chance is 0: nobody can "
         "move in"},
        {"guest without a stay", [](ContentFixture& f) { f.cell("setting", "chara", 2, 1) = "G"; },
         "json/setting.json: chara: id 3: column 29 (c29): guest without a length of stay"},
        {"price that does not rise",
         [](ContentFixture& f) { f.cell("setting", "planet", 1, 21) = "1000"; },
         "json/setting.json: planet: id 2: column 21 (c21): price 1000 does not rise above the "
         "previous grade's 1000"},
        {"missing word message",
         [](ContentFixture& f) { f.document("word")["word_message"].rows.pop_back(); },
         "json/word.json: word_message: id -: column 1 (c1): word 21 (row id 22) is missing or "
         "empty"},
        {"missing tutorial phase",
         [](ContentFixture& f) { f.cell("word", "word_tutorial", 4, 1) = "9"; },
         "json/word.json: word_tutorial: id -: column 1 (phase): tutorial phase 5 has no page"},
        {"column the game reads missing",
         [](ContentFixture& f) {
             // Name and cell go together, so the table is still well formed with 10 columns and
             // can be stored. What remains wrong is that the game reads up to column 10, the
             // eleventh.
             FixtureTable& settings = f.document("setting")["settings"];
             settings.names.pop_back();
             settings.rows[0].pop_back();
         },
         "json/setting.json: settings: id -: column 10: the game reads columns 0 to 10 but the "
         "table has 10"},
        {"rejected document", [](ContentFixture& f) { f.cell("word", "word_chara", 0, 0) = "2"; },
         "json/word.json: -: id -: column -: rejected: table \"word_chara\": id 2 appears in more "
         "than one row (column id)"},
        {"production too large to hold",
         [](ContentFixture& f) { f.cell("setting", "chara", 0, 3) = "1e308"; },
         "json/setting.json: chara: id 1: column 3 (c3): production 1e308 a second passes the "
         "star cap 999999999999999999 within a day at level 1"},
        {"lower-case kind", [](ContentFixture& f) { f.cell("setting", "chara", 0, 1) = "t"; },
         "json/setting.json: chara: id 1: column 1 (c1): kind \"t\" reads as an ordinary "
         "resident; kinds are upper case"},
        {"unknown weekday", [](ContentFixture& f) { f.cell("setting", "chara", 0, 25) = "土,祝"; },
         "json/setting.json: chara: id 1: column 25 (c25): \"祝\" is not a weekday name (日 月 火 "
         "水 木 金 土)"},
        {"unknown friend", [](ContentFixture& f) { f.cell("setting", "chara", 0, 7) = "2,40"; },
         "json/setting.json: chara: id 1: column 7 (c7): friend 40 does not exist"},
        {"unknown required app",
         [](ContentFixture& f) { f.cell("setting", "chara", 0, 26) = "1,5"; },
         "json/setting.json: chara: id 1: column 26 (c26): application 5 does not exist"},
        {"badge without a name",
         [](ContentFixture& f) {
             // Filling the three cells of the first slot gives resident 1 a badge, and word_badge
             // has no row for it. The line says what that row must hold: "1" for the resident and
             // "1" for the badge.
             f.cell("setting", "chara", 0, 33) = "5";
             f.cell("setting", "chara", 0, 34) = "2";
             f.cell("setting", "chara", 0, 35) = "2";
         },
         "json/word.json: word_badge: id -: column 3 (c3): resident 1 badge 1 has no name "
         "(columns 1 and 2 must read \"1\" and \"1\")"},
        {"zoom out of order", [](ContentFixture& f) { f.cell("setting", "planet", 0, 16) = "3"; },
         "json/setting.json: planet: id 1: column 15 (c15): zoom scales must satisfy 0 < least "
         "(3) <= default (1) <= largest (2)"},
        {"missing dictionary word",
         [](ContentFixture& f) {
             // Key and value are cut together, since a dictionary in a plist is made of pairs. If
             // the text is not found, erase throws and the case fails instead of testing an
             // unchanged file.
             const std::string key = "<key>no_level</key><string>text</string>";
             f.plist.erase(f.plist.find(key), key.size());
         },
         "plist/info.plist: jp/word: id no_level: column -: the word is missing or empty"},
        {"missing advertising media",
         [](ContentFixture& f) {
             const std::string key = "<key>media</key><string>MEDIA-1</string>";
             f.plist.erase(f.plist.find(key), key.size());
         },
         "plist/info.plist: jp/sdk/android/adstir: id media: column -: the media id is missing"},
    };
}

// The expected list has exactly one entry, so a fault that also sets off another rule fails here.
TEST_F(ContentCheckTest, EachFaultGivesItsOneLine) {
    for (const FaultCase& fault : faultCases()) {
        SCOPED_TRACE(fault.label);
        // SetUp runs once for the whole test, so the loop must clear what the case before it
        // stored.
        sqliteDAO::resetForTesting();
        ContentFixture fixture;
        fault.makeFault(fixture);
        // check writes the member, so the changed fixture has to be copied there. Starting from a
        // new one in each round keeps the faults from adding up.
        fixture_ = fixture;
        EXPECT_EQ(check(), std::vector<std::string>{fault.expectedLine});
    }
}

TEST_F(ContentCheckTest, ADocumentLargerThanTheGameAcceptsIsRefusedAsTheGameRefusesIt) {
    fixture_.write(content_.path());
    const std::string word = content_.path() + "json/word.json";
    std::string body = engine::FileUtils::getInstance().getStringFromFile(word);
    // Spaces after the JSON leave it valid, so its size is the only thing wrong. The result is one
    // byte over the limit; the sum works only while the document is smaller than that.
    body.append(build_settings::kMasterDocumentMaxBytes + 1 - body.size(), ' ');
    engine::FileUtils::getInstance().writeStringToFile(body, word);
    ContentCheck checker(content_.path());
    EXPECT_FALSE(checker.storeDocuments());
    ASSERT_EQ(checker.problems().size(), 1u);
    EXPECT_EQ(checker.problems()[0].line(),
              "json/word.json: -: id -: column -: the document is " + std::to_string(body.size()) +
                  " bytes, larger than the " +
                  std::to_string(build_settings::kMasterDocumentMaxBytes) +
                  " bytes the game accepts, so the game refuses it");
    // A refused document must leave no table behind, so its tables do not appear in the counts at
    // all.
    EXPECT_EQ(checker.tableRowCounts().count("word_message"), 0u);
}

// A document the disk had no room for is the disk's fault, not the document's.
TEST_F(ContentCheckTest, ADocumentTheSaveCannotTakeIsNotStoredRatherThanRejected) {
    fixture_.write(content_.path());
    ContentCheck checker(content_.path());
    // Put in place after the content is written and before it is stored, so the documents are
    // complete and only the save is refused.
    const storagetest::FailingVfs disk(0, storagetest::FailingVfs::Refusal::kDiskFull);
    EXPECT_FALSE(checker.storeDocuments());
    // Without this an empty list would pass, because the loop below would have nothing to test.
    ASSERT_FALSE(checker.problems().empty());
    for (const ContentProblem& problem : checker.problems()) {
        EXPECT_EQ(problem.message.rfind("not stored: the save " + writable_.path() +
                                            "vorpel.db cannot be written: the disk is full",
                                        0),
                  0u)
            << problem.line();
    }
}

TEST_F(ContentCheckTest, StoringReportsARejectedDocumentAndKeepsTheOthers) {
    fixture_.cell("setting", "planet", 0, 0) = "x";
    fixture_.write(content_.path());
    // The text stops in the middle of an object, so word.json cannot be parsed.
    engine::FileUtils::getInstance().writeStringToFile("{\"gameMaster\":",
                                                       content_.path() + "json/word.json");
    ContentCheck checker(content_.path());
    EXPECT_FALSE(checker.storeDocuments());
    ASSERT_EQ(checker.problems().size(), 1u);
    EXPECT_EQ(checker.problems()[0].document, "json/word.json");
    // Counts are by table, not by document: "chara" comes from setting.json and "application" from
    // install_app.json, which shows that documents other than the broken one were stored.
    const std::map<std::string, int> counts = checker.tableRowCounts();
    EXPECT_EQ(counts.count("word_message"), 0u);
    EXPECT_EQ(counts.at("chara"), 23);
    EXPECT_EQ(counts.at("application"), 1);
}

} // namespace
