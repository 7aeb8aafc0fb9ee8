// ContentCheck: stores the documents with ParseCenter::storeDocument, as the boot does, and reads
// each table back through its writer. The checks follow the columns the game reads; a table that
// lacks one of them is reported once and not checked further, so one mistake gives one line.
#include "ContentCheck.h"

#include "AssetCheck.h"
#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/sqliteDAO.h"
#include "Classes/UI/LayoutUtil.h"
#include "ValueCheck.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Pairs each document with the tables it fills. storeDocuments works through the pairs in this
// order and loads the tables named here; a table left out stays unknown to table(), and the checks
// on it are skipped without a message.
const std::vector<std::pair<ParseCenter::kMasterType, std::vector<sqliteDAO::kTable>>> kDocuments =
    {
        {ParseCenter::kMasterTypeMaster, {sqliteDAO::kTableBase, sqliteDAO::kTableSubmaster}},
        {ParseCenter::kMasterTypeSetting,
         {sqliteDAO::kTablePlanet, sqliteDAO::kTableChara, sqliteDAO::kTableCharaCount,
          sqliteDAO::kTableSettings}},
        {ParseCenter::kMasterTypeWord,
         {sqliteDAO::kTableWordMessage, sqliteDAO::kTableWordPlanet, sqliteDAO::kTableWordChara,
          sqliteDAO::kTableWordBadge, sqliteDAO::kTableWordPhrase, sqliteDAO::kTableWordTutorial}},
        {ParseCenter::kMasterTypeInstallApp, {sqliteDAO::kTableApplication}},
};

// Residents named in the settings screen's credits.
const std::vector<long long> kCreditCharaIds = {7, 8, 15, 18, 19, 23};
// Cells are compared with these names byte for byte, so a stray space or another spelling counts
// as unknown.
const std::set<std::string> kWalkingWays = {"定速", "二段階", "小刻み"};
const std::set<std::string> kWeekdays = {"日", "月", "火", "水", "木", "金", "土"};
// Words are numbered from 0 but their rows from 1, so 22 words need the row ids 1 to 22.
constexpr int kWordMessageCount = 22;
constexpr int kTutorialPhases = 8;
constexpr int kBadgeCount = 4;

// Turns a quoted SQL identifier into the plain name, so that it can be compared with names such as
// "id". An identifier without an opening quote comes back unchanged.
std::string unquoted(const std::string& identifier) {
    if (identifier.size() < 2 || identifier.front() != '"') {
        return identifier;
    }
    std::string name;
    for (std::size_t i = 1; i + 1 < identifier.size(); ++i) {
        name += identifier[i];
        // A quote inside the name is written twice, so one of the pair is kept and the other
        // skipped: "a""b" in quotes becomes a"b.
        if (identifier[i] == '"') {
            ++i;
        }
    }
    return name;
}

// The whole text must be used up by strtod, so "12a" fails. "inf", "nan" and a value too large for
// a double are parsed but fail the isfinite test.
bool isNumber(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// Judges the value and not the spelling: "3", "3.0" and "1e2" pass, "2.5" does not.
// isDecimalInteger is the stricter test of the two, for digits alone.
bool isWholeNumber(const std::string& text) {
    return isNumber(text) && std::floor(std::atof(text.c_str())) == std::atof(text.c_str());
}

bool isDecimalInteger(const std::string& text) {
    // The digits start after an optional minus sign. The size test then rejects both an empty text
    // and a lone "-", which all_of would accept because it has nothing to look at.
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > start && std::all_of(text.begin() + static_cast<long>(start), text.end(),
                                              [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "*" or a whole number, for each of `count` parts (the last `optional` of them may be missing).
bool isPatternOf(const std::string& text, char separator, std::size_t count, std::size_t optional) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    // With count 3 and optional 1, "9:30" has two parts and 2 + 1 is not below 3, so it passes on
    // to the part test; "9" has one part and fails. Adding `optional` on the left avoids a
    // subtraction of unsigned numbers.
    if (parts.size() > count || parts.size() + optional < count) {
        return false;
    }
    // Only the form is judged, not the range: "25:70" passes as a time. An empty part in the
    // middle, as in "9::30", fails because isDecimalInteger wants at least one digit.
    return std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
        return part == "*" || isDecimalInteger(part);
    });
}

// All three parts are required, and the wildcard that isPatternOf accepts is ruled out: "1.2.3"
// passes, "1.2" and "1.2.*" do not.
bool isVersion(const std::string& text) {
    return isPatternOf(text, '.', 3, 0) && text.find('*') == std::string::npos;
}

std::string readFile(const std::string& path, bool& found) {
    std::ifstream file(path, std::ios::binary);
    // Taken right after opening, so the caller can tell a missing document from an empty one; both
    // give an empty text.
    found = static_cast<bool>(file);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace

// An empty field is printed as "-", so the fields keep their places in the line. A problem of a
// whole file reads "plist/info.plist: -: id -: column -: the dictionary file is missing".
std::string ContentProblem::line() const {
    const auto part = [](const std::string& text) {
        return text.empty() ? "-" : text;
    };
    return part(document) + ": " + part(table) + ": id " + part(rowId) + ": column " +
           part(column) + ": " + message;
}

ContentCheck::ContentCheck(std::string contentDir)
    : contentDir_(std::filesystem::absolute(contentDir).string()) {
    // Paths are built by plain concatenation, contentDir_ + "json/...", so the folder must end
    // with a slash. AssetCheck is given this same finished path.
    if (!contentDir_.empty() && contentDir_.back() != '/') {
        contentDir_ += '/';
    }
}

// Must run before checkContent: it fills tables_, and without it table() finds nothing and the
// table checks pass over in silence. A failed document does not stop the loop, so one run reports
// the problems of all documents.
bool ContentCheck::storeDocuments() {
    bool allStored = true;
    for (const auto& [kind, kinds] : kDocuments) {
        const std::string document = ParseCenter::documentPath(kind);
        bool found = false;
        const std::string body = readFile(contentDir_ + document, found);
        std::string problem;
        bool storageFailed = false;
        // The tests go from cheap to costly: a missing or oversized document is turned down before
        // storeDocument gets to parse it.
        if (!found) {
            problem = "the document is missing";
        } else if (body.size() > build_settings::kMasterDocumentMaxBytes) {
            problem = "the document is " + std::to_string(body.size()) +
                      " bytes, larger than the " +
                      std::to_string(build_settings::kMasterDocumentMaxBytes) +
                      " bytes the game accepts, so the game refuses it";
        } else if (!ParseCenter::storeDocument(kind, body, &problem, &storageFailed)) {
            // The prefix tells a failure of the storage from a refusal of the document itself.
            problem = (storageFailed ? "not stored: " : "rejected: ") + problem;
        }
        // The tables of a failed document are not loaded. The later checks then find no table and
        // stay quiet, so the document gives this one problem instead of a long trail of
        // follow-ups.
        if (!problem.empty()) {
            reportDocument(document, problem);
            rejectedDocuments_.push_back(document);
            allStored = false;
            continue;
        }
        for (const sqliteDAO::kTable table : kinds) {
            loadTable(document, table);
        }
    }
    return allStored;
}

// The checks share tables_ and add to problems_ in the order of the calls. checkCharas already
// looks into the word tables, whose columns are checked later by checkWords, so it has to guard
// its own access to them.
void ContentCheck::checkContent() {
    checkMasterTables();
    checkPlanets();
    checkCharas();
    checkCharaCounts();
    checkSettings();
    ValueCheck::appendProblems(tableRowCounts(), problems_);
    checkWords();
    checkTutorial();
    checkDictionary();
    // A table that was not loaded becomes an empty list, so the asset check still runs for the
    // layouts and sounds that do not depend on rows.
    const auto rows = [this](const char* name) {
        return table(name) == nullptr ? RowList() : table(name)->rows;
    };
    AssetCheck(contentDir_).check(rows("planet"), rows("chara"), problems_);
}

// A table that was not loaded has no entry here, while a loaded but empty one has the count 0.
std::map<std::string, int> ContentCheck::tableRowCounts() const {
    std::map<std::string, int> counts;
    for (const auto& [name, stored] : tables_) {
        counts[name] = static_cast<int>(stored.rows.size());
    }
    return counts;
}

void ContentCheck::loadTable(const std::string& document, sqliteDAO::kTable kind) {
    sqliteDAO* writer = sqliteDAO::getInstance(kind);
    // Creates the entry on first use. On a second load the columns are cleared and the rows
    // replaced, so nothing is doubled.
    Table& stored = tables_[writer->getTableName()];
    stored.document = document;
    stored.name = writer->getTableName();
    stored.columns.clear();
    for (const std::string& column : writer->getColumnNames()) {
        stored.columns.push_back(unquoted(column));
    }
    stored.rows = writer->getAllData();
}

// Null means that the table was not loaded. Callers skip their checks then, because storeDocuments
// has already reported the document.
const ContentCheck::Table* ContentCheck::table(const std::string& name) const {
    const auto found = tables_.find(name);
    return found == tables_.end() ? nullptr : &found->second;
}

// Goes through the rows in table order and compares column 0 as a number, so "007" is found as 7.
// With duplicate ids the first row wins.
const Row* ContentCheck::findRow(const Table& stored, long long id) const {
    for (const Row& row : stored.rows) {
        if (!row.empty() && std::atoll(row[0].c_str()) == id) {
            return &row;
        }
    }
    return nullptr;
}

// A null row leaves the id empty, for problems of the whole table, and a negative column leaves
// the column empty.
void ContentCheck::report(const Table& stored, const Row* row, int column,
                          const std::string& message) {
    std::string columnText;
    if (column >= 0) {
        columnText = std::to_string(column);
        // The number may lie past the last column, as when checkColumns reports a missing one; it
        // is then printed without a name.
        if (column < static_cast<int>(stored.columns.size())) {
            columnText += " (" + stored.columns[column] + ")";
        }
    }
    problems_.push_back({stored.document, stored.name,
                         row != nullptr && !row->empty() ? (*row)[0] : "", columnText, message});
}

void ContentCheck::reportDocument(const std::string& document, const std::string& message) {
    problems_.push_back({document, "", "", "", message});
}

// The checks that follow index cells straight by column number, so they may run only after this
// has returned true. The three tests do not stop at the first failure, so a table with several
// faults in its columns shows them together.
bool ContentCheck::checkColumns(const Table& stored, int readColumns,
                                const std::vector<std::string>& named) {
    bool complete = true;
    if (stored.columns.empty() || stored.columns[0] != "id") {
        report(stored, nullptr, 0, "column 0 must be named \"id\": the game finds rows by it");
        complete = false;
    }
    if (static_cast<int>(stored.columns.size()) < readColumns) {
        // The column reported is the first one missing: if the game reads 5 columns and the table
        // has 3, the line names column 3 and says that columns 0 to 4 are read.
        report(stored, nullptr, static_cast<int>(stored.columns.size()),
               "the game reads columns 0 to " + std::to_string(readColumns - 1) +
                   " but the table has " + std::to_string(stored.columns.size()));
        complete = false;
    }
    // These columns are looked up by name, so they may stand at any position.
    for (const std::string& name : named) {
        if (std::find(stored.columns.begin(), stored.columns.end(), name) == stored.columns.end()) {
            report(stored, nullptr, -1, "no column named \"" + name + "\"; the game queries it");
            complete = false;
        }
    }
    return complete;
}

// Compares each id with its position plus one. With ids 1, 2, 4, 5 it reports that row 3 has id 4
// and stops, because one gap shifts the rows after it as well. Duplicates and a wrong order are
// caught the same way.
void ContentCheck::checkIdsRunFromOne(const Table& stored, const char* meaning) {
    for (std::size_t i = 0; i < stored.rows.size(); ++i) {
        if (std::atoll(stored.rows[i][0].c_str()) != static_cast<long long>(i) + 1) {
            report(stored, &stored.rows[i], 0,
                   std::string("row ") + std::to_string(i + 1) + " has id " + stored.rows[i][0] +
                       "; ids must run 1, 2, 3 ... in table order (" + meaning + ")");
            return;
        }
    }
}

void ContentCheck::checkMasterTables() {
    if (const Table* base = table("base");
        base != nullptr && checkColumns(*base, BaseColumn::kColumns, {})) {
        if (base->rows.empty()) {
            report(*base, nullptr, -1, "no row: the boot needs a row for the app version");
        }
        for (const Row& row : base->rows) {
            const std::string version = rowCell(row, BaseColumn::kAppVersion);
            // A cell that reads as less than 1, such as "*", is let through; from 1 upwards the
            // full form is required, so "1.2" is reported.
            if (std::atoi(version.c_str()) >= 1 && !isVersion(version)) {
                report(*base, &row, BaseColumn::kAppVersion,
                       "app version \"" + version + "\" is not major.minor.patch");
            }
        }
    }
    if (const Table* submaster = table("submaster");
        submaster != nullptr && checkColumns(*submaster, SubmasterColumn::kColumns, {})) {
        // The first row with the name counts. A missing row is reported for the table as a whole,
        // a badly formed version for its own row.
        for (const char* name : {"setting", "word"}) {
            const auto row =
                std::find_if(submaster->rows.begin(), submaster->rows.end(),
                             [name](const Row& r) { return r[SubmasterColumn::kName] == name; });
            if (row == submaster->rows.end()) {
                report(*submaster, nullptr, SubmasterColumn::kName,
                       std::string("no row for \"") + name + "\": its version cannot be checked");
            } else if (!isVersion(rowCell(*row, SubmasterColumn::kVersion))) {
                report(*submaster, &*row, SubmasterColumn::kVersion,
                       "version \"" + rowCell(*row, SubmasterColumn::kVersion) +
                           "\" is not major.minor.patch");
            }
        }
    }
    if (const Table* apps = table("application");
        apps != nullptr && checkColumns(*apps, ApplicationColumn::kColumns, {})) {
        for (const Row& row : apps->rows) {
            if (rowCell(row, ApplicationColumn::kPackage).empty()) {
                report(*apps, &row, ApplicationColumn::kPackage,
                       "no package name to ask the host about");
            }
        }
    }
}

// Checks each row by itself and then against the one before it, so the comparisons follow table
// order. checkIdsRunFromOne comes first and reports when that order is not the order of the
// grades.
void ContentCheck::checkPlanets() {
    const Table* planets = table("planet");
    if (planets == nullptr || !checkColumns(*planets, PlanetColumn::kColumns, {})) {
        return;
    }
    if (planets->rows.empty()) {
        report(*planets, nullptr, -1, "no planet: the game needs grade 1");
        return;
    }
    checkIdsRunFromOne(*planets, "the row id is the grade");
    for (std::size_t i = 0; i < planets->rows.size(); ++i) {
        const Row& row = planets->rows[i];
        checkPlanetRow(*planets, row);
        // The first grade has no earlier row to compare with.
        if (i == 0) {
            continue;
        }
        const Row& previous = planets->rows[i - 1];
        // The price must rise strictly, while the progress start below may stay the same: 100
        // after 100 is a problem here but not there. Both are compared as whole numbers, so
        // decimals do not count.
        if (std::atoll(row[PlanetColumn::kGradeUpPrice].c_str()) <=
            std::atoll(previous[PlanetColumn::kGradeUpPrice].c_str())) {
            report(*planets, &row, PlanetColumn::kGradeUpPrice,
                   "price " + row[PlanetColumn::kGradeUpPrice] +
                       " does not rise above the previous grade's " +
                       previous[PlanetColumn::kGradeUpPrice]);
        }
        if (std::atoll(row[PlanetColumn::kUnlockStar].c_str()) <
            std::atoll(previous[PlanetColumn::kUnlockStar].c_str())) {
            report(*planets, &row, PlanetColumn::kUnlockStar,
                   "progress start " + row[PlanetColumn::kUnlockStar] +
                       " is below the previous grade's " + previous[PlanetColumn::kUnlockStar]);
        }
    }
}

void ContentCheck::checkPlanetRow(const Table& planets, const Row& row) {
    const auto positive = [&](int column, const char* what) {
        // isNumber catches cells such as "5x", which atof would read as 5.
        if (!isNumber(row[column]) || std::atof(row[column].c_str()) <= 0) {
            report(planets, &row, column,
                   std::string(what) + " must be above 0, not \"" + row[column] + "\"");
        }
    };
    const auto notNegative = [&](int column, const char* what) {
        // Here isNumber is needed for plain text too: "abc" reads as 0, which would pass the
        // comparison.
        if (!isNumber(row[column]) || std::atof(row[column].c_str()) < 0) {
            report(planets, &row, column,
                   std::string(what) + " must be 0 or more, not \"" + row[column] + "\"");
        }
    };
    positive(PlanetColumn::kTapStars, "stars per tap");
    notNegative(PlanetColumn::kWakeupBonus, "wake-up bonus");
    positive(PlanetColumn::kFeverLines, "fever point lines");
    for (const int column :
         {PlanetColumn::kFirstSleepDelay, PlanetColumn::kSleepRandom, PlanetColumn::kSleepFixed,
          PlanetColumn::kAwayWindowStart, PlanetColumn::kAwayLeastGap, PlanetColumn::kUnlockStar,
          PlanetColumn::kGradeUpPrice, PlanetColumn::kTapParticles,
          PlanetColumn::kAutoParticleRadius}) {
        notNegative(column, "this number");
    }
    positive(PlanetColumn::kAwayWindowLength, "background sleep window length");
    // Either part of the interval may be 0, which notNegative has accepted above, but their sum
    // may not.
    if (std::atof(row[PlanetColumn::kSleepRandom].c_str()) +
            std::atof(row[PlanetColumn::kSleepFixed].c_str()) <=
        0) {
        report(planets, &row, PlanetColumn::kSleepFixed,
               "sleep interval (columns 5 and 6) is 0: residents never stay awake");
    }
    // A gap as long as the window is still accepted.
    if (std::atof(row[PlanetColumn::kAwayLeastGap].c_str()) >
        std::atof(row[PlanetColumn::kAwayWindowLength].c_str())) {
        report(planets, &row, PlanetColumn::kAwayLeastGap,
               "least gap " + row[PlanetColumn::kAwayLeastGap] +
                   " exceeds the sleep window length " + row[PlanetColumn::kAwayWindowLength]);
    }
    const double scale = std::atof(row[PlanetColumn::kScale].c_str());
    const double minScale = std::atof(row[PlanetColumn::kMinScale].c_str());
    const double maxScale = std::atof(row[PlanetColumn::kMaxScale].c_str());
    // Text that is not a number reads as 0 and breaks the chain, so it needs no test of its own.
    // Least 0.5, default 0.4 and largest 2 are reported because 0.5 <= 0.4 fails.
    if (!(minScale > 0 && minScale <= scale && scale <= maxScale)) {
        report(planets, &row, PlanetColumn::kScale,
               "zoom scales must satisfy 0 < least (" + row[PlanetColumn::kMinScale] +
                   ") <= default (" + row[PlanetColumn::kScale] + ") <= largest (" +
                   row[PlanetColumn::kMaxScale] + ")");
    }
    for (const int column :
         {PlanetColumn::kImage, PlanetColumn::kShopButtonImage, PlanetColumn::kAreaMap}) {
        // Only an empty name is reported here; whether the files exist is left to AssetCheck,
        // which runs at the end.
        if (row[column].empty()) {
            report(planets, &row, column, "file name is empty");
        }
    }
    // Positions may be negative, so they need only be numbers.
    for (const int column : {PlanetColumn::kPosY, PlanetColumn::kGradeUpPosY}) {
        if (!isNumber(row[column])) {
            report(planets, &row, column, "position \"" + row[column] + "\" is not a number");
        }
    }
}

void ContentCheck::checkCharas() {
    const Table* charas = table("chara");
    if (charas == nullptr || !checkColumns(*charas, CharaColumn::kColumns, {})) {
        return;
    }
    const Table* planets = table("planet");
    const int planetCount = planets == nullptr ? 0 : static_cast<int>(planets->rows.size());
    checkIdsRunFromOne(*charas, "the sleep weights are read by position");
    // A weight or chance of 0 is fine for a single resident but not for all of them together, so
    // the two flags are gathered over the rows and judged after the loop. An empty table is left
    // out of both judgements.
    bool anySleepWeight = false;
    bool anyMoveInChance = false;
    for (const Row& row : charas->rows) {
        checkCharaRow(*charas, row, planetCount);
        anySleepWeight = anySleepWeight || std::atof(row[CharaColumn::kSleepWeight].c_str()) > 0;
        anyMoveInChance = anyMoveInChance || std::atoi(row[CharaColumn::kChance].c_str()) > 0;
    }
    if (!charas->rows.empty() && !anySleepWeight) {
        report(*charas, nullptr, CharaColumn::kSleepWeight,
               "every sleep weight is 0: nobody can be chosen to fall asleep");
    }
    if (!charas->rows.empty() && !anyMoveInChance) {
        report(*charas, nullptr, CharaColumn::kChance,
               "every move-in chance is 0: nobody can move in");
    }
    for (const long long id : kCreditCharaIds) {
        if (findRow(*charas, id) == nullptr) {
            report(*charas, nullptr, CharaColumn::kId,
                   "credit resident " + std::to_string(id) + " does not exist");
        }
    }
}

void ContentCheck::checkCharaRow(const Table& charas, const Row& row, int planetCount) {
    const std::string kind = row[CharaColumn::kKind];
    // Kinds are compared by exact case, so a lower-case letter would match none of the upper-case
    // kinds.
    if (kind == "t" || kind == "g" || kind == "r") {
        report(charas, &row, CharaColumn::kKind,
               "kind \"" + kind + "\" reads as an ordinary resident; kinds are upper case");
    }
    // The loop below accepts a stay of 0 hours for other residents; a guest needs more than 0.
    if (kind == "G" && std::atof(row[CharaColumn::kStayHours].c_str()) <= 0) {
        report(charas, &row, CharaColumn::kStayHours, "guest without a length of stay");
    }
    for (const int column :
         {CharaColumn::kBaseProduction, CharaColumn::kBonusPercent, CharaColumn::kSleepWeight,
          CharaColumn::kPriceBase, CharaColumn::kPriceGrowth, CharaColumn::kStarTotalNeeded,
          CharaColumn::kStayHours}) {
        if (!isNumber(row[column]) || std::atof(row[column].c_str()) < 0) {
            report(charas, &row, column,
                   "must be a number, 0 or more, not \"" + row[column] + "\"");
        }
    }
    // Text that is not a number reads as 0 and is reported here as well.
    if (std::atoi(row[CharaColumn::kWakeTaps].c_str()) < 1) {
        report(charas, &row, CharaColumn::kWakeTaps,
               "taps to wake must be 1 or more, not \"" + row[CharaColumn::kWakeTaps] + "\"");
    }
    // The whole table is searched for each friend, so a friend may stand in a later row.
    for (const int friendId : LayoutUtil::split_int(row[CharaColumn::kFriends], ',')) {
        if (findRow(charas, friendId) == nullptr) {
            report(charas, &row, CharaColumn::kFriends,
                   "friend " + std::to_string(friendId) + " does not exist");
        }
    }
    for (const int column : {CharaColumn::kImage, CharaColumn::kThumbnail, CharaColumn::kSilhouette,
                             CharaColumn::kBadgeImage}) {
        if (row[column].empty()) {
            report(charas, &row, column, "file name is empty");
        }
    }
    if (kWalkingWays.count(row[CharaColumn::kWalk]) == 0) {
        report(charas, &row, CharaColumn::kWalk,
               "way of walking \"" + row[CharaColumn::kWalk] + "\" is not 定速, 二段階 or 小刻み");
    }
    for (const int column : {CharaColumn::kWalkA, CharaColumn::kWalkB, CharaColumn::kWalkK}) {
        // No range is required: negative numbers pass, and so does "2.0".
        if (!isWholeNumber(row[column])) {
            report(charas, &row, column, "walking number \"" + row[column] + "\" is not whole");
        }
    }
    // Both ends are allowed. A chance of 0 is judged in checkCharas, and only when no resident has
    // a higher one.
    const int chance = std::atoi(row[CharaColumn::kChance].c_str());
    if (chance < 0 || chance > 100) {
        report(charas, &row, CharaColumn::kChance,
               "move-in chance " + row[CharaColumn::kChance] + " is not a percent from 0 to 100");
    }
    const int grade = std::atoi(row[CharaColumn::kGradeNeeded].c_str());
    // The row count serves as the highest grade because planet ids run from 1: with 5 planets,
    // grade 5 passes and grade 6 is reported.
    if (grade < 1 || grade > planetCount) {
        report(charas, &row, CharaColumn::kGradeNeeded,
               "grade " + row[CharaColumn::kGradeNeeded] + " has no planet");
    }
    checkCharaConditions(charas, row);
    checkBadges(charas, row);
    const Table* names = table("word_chara");
    const Row* name =
        names == nullptr ? nullptr : findRow(*names, std::atoll(row[CharaColumn::kId].c_str()));
    // Reported without a row, since there may be none; the message carries the resident's id
    // instead.
    if (names != nullptr && (name == nullptr || rowCell(*name, WordCharaColumn::kName).empty())) {
        report(*names, nullptr, WordCharaColumn::kName,
               "resident " + row[CharaColumn::kId] + " has no name");
    }
    const Table* phrases = table("word_phrase");
    // The column count must be tested before the cells are indexed, as checkColumns has not yet
    // run on this table. A table too narrow is passed over here and reported later by checkWords.
    if (phrases != nullptr && phrases->columns.size() >= WordPhraseColumn::kColumns &&
        std::none_of(phrases->rows.begin(), phrases->rows.end(), [&row](const Row& phrase) {
            // The ids are compared as text, so a phrase row with "07" does not belong to resident
            // 7.
            return phrase[WordPhraseColumn::kCharaId] == row[CharaColumn::kId];
        })) {
        report(*phrases, nullptr, WordPhraseColumn::kCharaId,
               "resident " + row[CharaColumn::kId] + " has no phrase");
    }
}

void ContentCheck::checkCharaConditions(const Table& charas, const Row& row) {
    for (const int column : {CharaColumn::kStartTime, CharaColumn::kEndTime}) {
        // "0" is tested apart because, as a single part, it would fail the pattern. Hours and
        // minutes are required, seconds may be left out, and "*" may stand for any part, as in
        // "*:30".
        if (row[column] != "0" && !isPatternOf(row[column], ':', 3, 1)) {
            report(charas, &row, column, "time of day \"" + row[column] + "\" is not \"0\" or H:M");
        }
    }
    for (const int column : {CharaColumn::kStartDate, CharaColumn::kEndDate}) {
        if (row[column] != "0" && !isPatternOf(row[column], '/', 3, 0)) {
            report(charas, &row, column, "date \"" + row[column] + "\" is not \"0\" or Y/M/D");
        }
    }
    for (const std::string& day : LayoutUtil::split(row[CharaColumn::kWeekdays], ',')) {
        if (kWeekdays.count(day) == 0) {
            report(charas, &row, CharaColumn::kWeekdays,
                   "\"" + day + "\" is not a weekday name (日 月 火 水 木 金 土)");
        }
    }
    const Table* apps = table("application");
    // A cell that reads as 0 names no application and is skipped. So is the check when the
    // application table was not loaded, since each id would then seem to be missing.
    if (std::atoi(row[CharaColumn::kApps].c_str()) != 0 && apps != nullptr) {
        for (const int appId : LayoutUtil::split_int(row[CharaColumn::kApps], ',')) {
            if (findRow(*apps, appId) == nullptr) {
                report(charas, &row, CharaColumn::kApps,
                       "application " + std::to_string(appId) + " does not exist");
            }
        }
    }
    // The same rule as for the app version in the base table: a value below 1 is not checked for
    // its form.
    if (std::atoi(row[CharaColumn::kLeastVersion].c_str()) >= 1 &&
        !isVersion(row[CharaColumn::kLeastVersion])) {
        report(charas, &row, CharaColumn::kLeastVersion,
               "least app version \"" + row[CharaColumn::kLeastVersion] +
                   "\" is not major.minor.patch");
    }
}

void ContentCheck::checkBadges(const Table& charas, const Row& row) {
    const Table* names = table("word_badge");
    // Holds the highest level so far, with two special values: -1 before any badge, and -2 after a
    // missing badge. With levels 5, -1, 8 the third badge is reported, because a gap lies before
    // it.
    int previousLevel = -1;
    for (int badge = 1; badge <= kBadgeCount; ++badge) {
        const int levelColumn = CharaColumn::badgeColumn(badge, CharaColumn::kBadgeLevel);
        const int level = std::atoi(row[levelColumn].c_str());
        // A cell that cannot be read is reported and skipped without touching previousLevel, so
        // the next badge is compared with the last readable one.
        if (!isWholeNumber(row[levelColumn]) || level < -1) {
            report(charas, &row, levelColumn,
                   "badge level \"" + row[levelColumn] + "\" is not -1 or a level");
            continue;
        }
        // A level of -1 means that the resident lacks this badge, so its price and name are not
        // checked.
        if (level == -1) {
            previousLevel = -2;
            continue;
        }
        if (previousLevel == -2) {
            report(charas, &row, levelColumn,
                   "badge " + std::to_string(badge) +
                       " follows a missing badge: it can never be bought");
        } else if (level < previousLevel) {
            report(charas, &row, levelColumn,
                   "badge " + std::to_string(badge) +
                       " needs a lower level than the badge before it");
        }
        // Taking the larger value keeps the highest level: with 5, 3, 4 both the second and the
        // third badge are reported as lower. After a gap it replaces -2 with the real level, so
        // one gap is reported once.
        previousLevel = std::max(previousLevel, level);
        // The price rate and the factor stand in the two columns right after the level.
        for (const int column : {levelColumn + 1, levelColumn + 2}) {
            if (std::atof(row[column].c_str()) <= 0) {
                report(charas, &row, column,
                       "badge " + std::to_string(badge) + " needs a price rate and factor above 0");
            }
        }
        // One row with the right resident, the right badge number and a name is enough. Both
        // numbers are compared as text, and the column count is tested first because the cells are
        // indexed directly.
        const bool named =
            names != nullptr && names->columns.size() >= WordBadgeColumn::kColumns &&
            std::any_of(names->rows.begin(), names->rows.end(), [&](const Row& name) {
                return name[WordBadgeColumn::kCharaId] == row[CharaColumn::kId] &&
                       name[WordBadgeColumn::kBadgeNumber] == std::to_string(badge) &&
                       !name[WordBadgeColumn::kName].empty();
            });
        if (names != nullptr && !named) {
            report(*names, nullptr, WordBadgeColumn::kName,
                   "resident " + row[CharaColumn::kId] + " badge " + std::to_string(badge) +
                       " has no name (columns 1 and 2 must read \"" + row[CharaColumn::kId] +
                       "\" and \"" + std::to_string(badge) + "\")");
        }
    }
}

void ContentCheck::checkCharaCounts() {
    const Table* counts = table("charaCount");
    if (counts == nullptr || !checkColumns(*counts, CharaCountColumn::kColumns, {})) {
        return;
    }
    for (const Row& row : counts->rows) {
        // A count of 0 is accepted. isWholeNumber must stand beside the comparison because atoi
        // reads text as 0, which is not negative.
        if (!isWholeNumber(row[CharaCountColumn::kAutoParticles]) ||
            std::atoi(row[CharaCountColumn::kAutoParticles].c_str()) < 0) {
            report(*counts, &row, CharaCountColumn::kAutoParticles,
                   "particle count \"" + row[CharaCountColumn::kAutoParticles] +
                       "\" is not a whole number");
        }
    }
}

void ContentCheck::checkSettings() {
    const Table* settings = table("settings");
    if (settings == nullptr || !checkColumns(*settings, SettingsColumn::kColumns, {})) {
        return;
    }
    // The row is found by its id, so it may stand anywhere in the table; further rows are not
    // looked at.
    const Row* row = findRow(*settings, 1);
    if (row == nullptr) {
        report(*settings, nullptr, SettingsColumn::kId,
               "no row 1: the game reads its settings there");
        return;
    }
    for (const int column : {SettingsColumn::kFeverLength, SettingsColumn::kUfoInterval,
                             SettingsColumn::kMoveDistance}) {
        // No isNumber is needed, since text reads as 0 and fails this comparison anyway.
        if (std::atof(rowCell(*row, column).c_str()) <= 0) {
            report(*settings, row, column,
                   "must be above 0, not \"" + rowCell(*row, column) + "\"");
        }
    }
    for (const int column : {SettingsColumn::kFeverTapFactor, SettingsColumn::kFeverAutoFactor}) {
        // A factor of exactly 1 is accepted: it leaves the yield as it is.
        if (std::atof(rowCell(*row, column).c_str()) < 1) {
            report(*settings, row, column,
                   "fever factor " + rowCell(*row, column) +
                       " is below 1: a fever would lower yields");
        }
    }
    const double efficiency = std::atof(rowCell(*row, SettingsColumn::kAwayEfficiency).c_str());
    // The value is a percent from 0 to 100 with both ends allowed, not a fraction.
    if (efficiency < 0 || efficiency > 100) {
        report(*settings, row, SettingsColumn::kAwayEfficiency,
               "away-time efficiency " + rowCell(*row, SettingsColumn::kAwayEfficiency) +
                   " is not a percent");
    }
    for (const int column : {SettingsColumn::kReviewGrade, SettingsColumn::kMaxGradeUnlockStar,
                             SettingsColumn::kAdInterval}) {
        // 0 is a valid value here, so text that atof would read as 0 has to be caught by isNumber.
        if (!isNumber(rowCell(*row, column)) || std::atof(rowCell(*row, column).c_str()) < 0) {
            report(*settings, row, column,
                   "must be 0 or more, not \"" + rowCell(*row, column) + "\"");
        }
    }
}

void ContentCheck::checkWords() {
    if (const Table* messages = table("word_message");
        messages != nullptr && checkColumns(*messages, WordMessageColumn::kColumns, {})) {
        for (int word = 0; word < kWordMessageCount; ++word) {
            // Word 0 is in row id 1 and word 21 in row id 22. A missing row is passed on as null,
            // so the problem line has no id and the message names both numbers.
            const Row* row = findRow(*messages, word + 1);
            if (row == nullptr || rowCell(*row, WordMessageColumn::kText).empty()) {
                report(*messages, row, WordMessageColumn::kText,
                       "word " + std::to_string(word) + " (row id " + std::to_string(word + 1) +
                           ") is missing or empty");
            }
        }
    }
    const Table* planetNames = table("word_planet");
    const Table* planets = table("planet");
    // checkColumns stands before the test for `planets`, so the columns of the name table are
    // checked even when the planet table was not loaded.
    if (planetNames != nullptr && checkColumns(*planetNames, WordPlanetColumn::kColumns, {}) &&
        planets != nullptr) {
        for (const Row& planet : planets->rows) {
            const Row* row =
                findRow(*planetNames, std::atoll(planet[PlanetColumn::kGrade].c_str()));
            if (row == nullptr || rowCell(*row, WordPlanetColumn::kName).empty()) {
                report(*planetNames, row, WordPlanetColumn::kName,
                       "grade " + planet[PlanetColumn::kGrade] + " has no name");
            }
        }
    }
    // For these three tables only the columns are checked here, and the result is not needed.
    // Their contents are checked resident by resident in checkCharaRow and checkBadges.
    if (const Table* names = table("word_chara"); names != nullptr) {
        checkColumns(*names, WordCharaColumn::kColumns, {});
    }
    if (const Table* badges = table("word_badge"); badges != nullptr) {
        checkColumns(*badges, WordBadgeColumn::kColumns, {});
    }
    if (const Table* phrases = table("word_phrase"); phrases != nullptr) {
        checkColumns(*phrases, WordPhraseColumn::kColumns, {});
    }
}

void ContentCheck::checkTutorial() {
    // The two named columns are passed to checkColumns, so the lookup by name below is sure to
    // find the phase column; otherwise its index would be one past the last column.
    const Table* tutorial = table("word_tutorial");
    if (tutorial == nullptr ||
        !checkColumns(*tutorial, WordTutorialColumn::kColumns,
                      {WordTutorialColumn::kPhaseName, WordTutorialColumn::kInReviewName})) {
        return;
    }
    const auto column = [tutorial](const char* name) {
        return static_cast<int>(
            std::find(tutorial->columns.begin(), tutorial->columns.end(), name) -
            tutorial->columns.begin());
    };
    const int phaseColumn = column(WordTutorialColumn::kPhaseName);
    for (int phase = 1; phase <= kTutorialPhases; ++phase) {
        // A phase may have several pages; one row with its number and a message that is not empty
        // is enough.
        const bool present =
            std::any_of(tutorial->rows.begin(), tutorial->rows.end(), [&](const Row& row) {
                return std::atoi(row[phaseColumn].c_str()) == phase &&
                       !rowCell(row, WordTutorialColumn::kMessage).empty();
            });
        if (!present) {
            report(*tutorial, nullptr, phaseColumn,
                   "tutorial phase " + std::to_string(phase) + " has no page");
        }
    }
}

void ContentCheck::checkDictionary() {
    const std::string document = "plist/info.plist";
    const std::string path = contentDir_ + document;
    // The file is opened by its full path, while problems name it relative to the content folder.
    if (!engine::FileUtils::getInstance().isFileExist(path)) {
        reportDocument(document, "the dictionary file is missing");
        return;
    }
    const engine::ValueMap root = engine::FileUtils::getInstance().getValueMapFromFile(path);
    // A missing key gives a default Value in place of an error. The result is a copy, so it does
    // not depend on the map it came from.
    const auto entry = [](const engine::ValueMap& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? engine::Value() : found->second;
    };
    const engine::Value jp = entry(root, "jp");
    // This covers both a missing "jp" and one that is not a dictionary; the lookups below need a
    // map to start from.
    if (jp.getType() != engine::Value::Type::Map) {
        reportDocument(document, "no dictionary \"jp\"");
        return;
    }
    const engine::Value words = entry(jp.asValueMap(), "word");
    // The keys come from GameData, so this check follows the game's own list and keeps no second
    // one.
    for (const std::string& key : GameData::getDictionaryWordKeys()) {
        if (entry(words.asValueMap(), key).asString().empty()) {
            // The dictionary has no tables, so its path takes the place of the table and the key
            // that of the row id, as in "plist/info.plist: jp/word: id KEY: column -: the word is
            // missing or empty".
            problems_.push_back({document, "jp/word", key, "-", "the word is missing or empty"});
        }
    }
    // Reads from the innermost call outwards, one level of the dictionary per call. The temporary
    // Values live until the end of the whole expression, so the maps handed on stay valid.
    const engine::Value media = entry(
        entry(entry(entry(jp.asValueMap(), "sdk").asValueMap(), "android").asValueMap(), "adstir")
            .asValueMap(),
        "media");
    if (media.asString().empty()) {
        problems_.push_back(
            {document, "jp/sdk/android/adstir", "media", "-", "the media id is missing"});
    }
}
