// ContentCheck: stores the documents with ParseCenter::storeDocument, as the boot does, and reads
// each table back through its writer. The checks follow the columns the game reads; a table that
// lacks one of them is reported once and not checked further, so one mistake gives one line.
#include "ContentCheck.h"

#include "AssetCheck.h"
#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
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
const std::set<std::string> kWalkingWays = {"定速", "二段階", "小刻み"};
const std::set<std::string> kWeekdays = {"日", "月", "火", "水", "木", "金", "土"};
constexpr int kWordMessageCount = 22;
constexpr int kTutorialPhases = 8;
constexpr int kBadgeCount = 4;

std::string unquoted(const std::string& identifier) {
    if (identifier.size() < 2 || identifier.front() != '"') {
        return identifier;
    }
    std::string name;
    for (std::size_t i = 1; i + 1 < identifier.size(); ++i) {
        name += identifier[i];
        if (identifier[i] == '"') {
            ++i;
        }
    }
    return name;
}

bool isNumber(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool isWholeNumber(const std::string& text) {
    return isNumber(text) && std::floor(std::atof(text.c_str())) == std::atof(text.c_str());
}

bool isDecimalInteger(const std::string& text) {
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
    if (parts.size() > count || parts.size() + optional < count) {
        return false;
    }
    return std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
        return part == "*" || isDecimalInteger(part);
    });
}

bool isVersion(const std::string& text) {
    return isPatternOf(text, '.', 3, 0) && text.find('*') == std::string::npos;
}

std::string readFile(const std::string& path, bool& found) {
    std::ifstream file(path, std::ios::binary);
    found = static_cast<bool>(file);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

} // namespace

std::string ContentProblem::line() const {
    const auto part = [](const std::string& text) {
        return text.empty() ? "-" : text;
    };
    return part(document) + ": " + part(table) + ": id " + part(rowId) + ": column " +
           part(column) + ": " + message;
}

ContentCheck::ContentCheck(std::string contentDir)
    : contentDir_(std::filesystem::absolute(contentDir).string()) {
    if (!contentDir_.empty() && contentDir_.back() != '/') {
        contentDir_ += '/';
    }
}

bool ContentCheck::storeDocuments() {
    bool allStored = true;
    for (const auto& [kind, kinds] : kDocuments) {
        const std::string document = ParseCenter::documentPath(kind);
        bool found = false;
        const std::string body = readFile(contentDir_ + document, found);
        std::string problem;
        bool storageFailed = false;
        if (!found) {
            problem = "the document is missing";
        } else if (body.size() > build_settings::kMasterDocumentMaxBytes) {
            problem = "the document is " + std::to_string(body.size()) +
                      " bytes, larger than the " +
                      std::to_string(build_settings::kMasterDocumentMaxBytes) +
                      " bytes the game accepts, so the game refuses it";
        } else if (!ParseCenter::storeDocument(kind, body, &problem, &storageFailed)) {
            problem = (storageFailed ? "not stored: " : "rejected: ") + problem;
        }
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
    const auto rows = [this](const char* name) {
        return table(name) == nullptr ? RowList() : table(name)->rows;
    };
    AssetCheck(contentDir_).check(rows("planet"), rows("chara"), problems_);
}

std::map<std::string, int> ContentCheck::tableRowCounts() const {
    std::map<std::string, int> counts;
    for (const auto& [name, stored] : tables_) {
        counts[name] = static_cast<int>(stored.rows.size());
    }
    return counts;
}

void ContentCheck::loadTable(const std::string& document, sqliteDAO::kTable kind) {
    sqliteDAO* writer = sqliteDAO::getInstance(kind);
    Table& stored = tables_[writer->getTableName()];
    stored.document = document;
    stored.name = writer->getTableName();
    stored.columns.clear();
    for (const std::string& column : writer->getColumnNames()) {
        stored.columns.push_back(unquoted(column));
    }
    stored.rows = writer->getAllData();
}

const ContentCheck::Table* ContentCheck::table(const std::string& name) const {
    const auto found = tables_.find(name);
    return found == tables_.end() ? nullptr : &found->second;
}

const Row* ContentCheck::findRow(const Table& stored, long long id) const {
    for (const Row& row : stored.rows) {
        if (!row.empty() && std::atoll(row[0].c_str()) == id) {
            return &row;
        }
    }
    return nullptr;
}

void ContentCheck::report(const Table& stored, const Row* row, int column,
                          const std::string& message) {
    std::string columnText;
    if (column >= 0) {
        columnText = std::to_string(column);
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

std::string ContentCheck::cell(const Row& row, int column) const {
    return column < static_cast<int>(row.size()) ? row[column] : std::string();
}

bool ContentCheck::checkColumns(const Table& stored, int readColumns,
                                const std::vector<std::string>& named) {
    bool complete = true;
    if (stored.columns.empty() || stored.columns[0] != "id") {
        report(stored, nullptr, 0, "column 0 must be named \"id\": the game finds rows by it");
        complete = false;
    }
    if (static_cast<int>(stored.columns.size()) < readColumns) {
        report(stored, nullptr, static_cast<int>(stored.columns.size()),
               "the game reads columns 0 to " + std::to_string(readColumns - 1) +
                   " but the table has " + std::to_string(stored.columns.size()));
        complete = false;
    }
    for (const std::string& name : named) {
        if (std::find(stored.columns.begin(), stored.columns.end(), name) == stored.columns.end()) {
            report(stored, nullptr, -1, "no column named \"" + name + "\"; the game queries it");
            complete = false;
        }
    }
    return complete;
}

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
    if (const Table* base = table("base"); base != nullptr && checkColumns(*base, 5, {})) {
        if (base->rows.empty()) {
            report(*base, nullptr, -1, "no row: the boot needs a row for the app version");
        }
        for (const Row& row : base->rows) {
            const std::string version = cell(row, 1);
            if (std::atoi(version.c_str()) >= 1 && !isVersion(version)) {
                report(*base, &row, 1, "app version \"" + version + "\" is not major.minor.patch");
            }
        }
    }
    if (const Table* submaster = table("submaster");
        submaster != nullptr && checkColumns(*submaster, 3, {})) {
        for (const char* name : {"setting", "word"}) {
            const auto row = std::find_if(submaster->rows.begin(), submaster->rows.end(),
                                          [name](const Row& r) { return r[1] == name; });
            if (row == submaster->rows.end()) {
                report(*submaster, nullptr, 1,
                       std::string("no row for \"") + name + "\": its version cannot be checked");
            } else if (!isVersion(cell(*row, 2))) {
                report(*submaster, &*row, 2,
                       "version \"" + cell(*row, 2) + "\" is not major.minor.patch");
            }
        }
    }
    if (const Table* apps = table("application"); apps != nullptr && checkColumns(*apps, 4, {})) {
        for (const Row& row : apps->rows) {
            if (cell(row, 3).empty()) {
                report(*apps, &row, 3, "no package name to ask the host about");
            }
        }
    }
}

void ContentCheck::checkPlanets() {
    const Table* planets = table("planet");
    if (planets == nullptr || !checkColumns(*planets, 27, {})) {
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
        if (i == 0) {
            continue;
        }
        const Row& previous = planets->rows[i - 1];
        if (std::atoll(row[21].c_str()) <= std::atoll(previous[21].c_str())) {
            report(*planets, &row, 21,
                   "price " + row[21] + " does not rise above the previous grade's " +
                       previous[21]);
        }
        if (std::atoll(row[20].c_str()) < std::atoll(previous[20].c_str())) {
            report(*planets, &row, 20,
                   "progress start " + row[20] + " is below the previous grade's " + previous[20]);
        }
    }
}

void ContentCheck::checkPlanetRow(const Table& planets, const Row& row) {
    const auto positive = [&](int column, const char* what) {
        if (!isNumber(row[column]) || std::atof(row[column].c_str()) <= 0) {
            report(planets, &row, column,
                   std::string(what) + " must be above 0, not \"" + row[column] + "\"");
        }
    };
    const auto notNegative = [&](int column, const char* what) {
        if (!isNumber(row[column]) || std::atof(row[column].c_str()) < 0) {
            report(planets, &row, column,
                   std::string(what) + " must be 0 or more, not \"" + row[column] + "\"");
        }
    };
    positive(1, "stars per tap");
    notNegative(2, "wake-up bonus");
    positive(3, "fever point lines");
    for (const int column : {4, 5, 6, 7, 9, 20, 21, 24, 25}) {
        notNegative(column, "this number");
    }
    positive(8, "background sleep window length");
    if (std::atof(row[5].c_str()) + std::atof(row[6].c_str()) <= 0) {
        report(planets, &row, 6,
               "sleep interval (columns 5 and 6) is 0: residents never stay awake");
    }
    if (std::atof(row[9].c_str()) > std::atof(row[8].c_str())) {
        report(planets, &row, 9,
               "least gap " + row[9] + " exceeds the sleep window length " + row[8]);
    }
    const double scale = std::atof(row[15].c_str());
    const double minScale = std::atof(row[16].c_str());
    const double maxScale = std::atof(row[17].c_str());
    if (!(minScale > 0 && minScale <= scale && scale <= maxScale)) {
        report(planets, &row, 15,
               "zoom scales must satisfy 0 < least (" + row[16] + ") <= default (" + row[15] +
                   ") <= largest (" + row[17] + ")");
    }
    for (const int column : {18, 19, 26}) {
        if (row[column].empty()) {
            report(planets, &row, column, "file name is empty");
        }
    }
    for (const int column : {12, 14}) {
        if (!isNumber(row[column])) {
            report(planets, &row, column, "position \"" + row[column] + "\" is not a number");
        }
    }
}

void ContentCheck::checkCharas() {
    const Table* charas = table("chara");
    if (charas == nullptr || !checkColumns(*charas, 45, {})) {
        return;
    }
    const Table* planets = table("planet");
    const int planetCount = planets == nullptr ? 0 : static_cast<int>(planets->rows.size());
    checkIdsRunFromOne(*charas, "the sleep weights are read by position");
    bool anySleepWeight = false;
    bool anyMoveInChance = false;
    for (const Row& row : charas->rows) {
        checkCharaRow(*charas, row, planetCount);
        anySleepWeight = anySleepWeight || std::atof(row[5].c_str()) > 0;
        anyMoveInChance = anyMoveInChance || std::atoi(row[18].c_str()) > 0;
    }
    if (!charas->rows.empty() && !anySleepWeight) {
        report(*charas, nullptr, 5, "every sleep weight is 0: nobody can be chosen to fall asleep");
    }
    if (!charas->rows.empty() && !anyMoveInChance) {
        report(*charas, nullptr, 18, "every move-in chance is 0: nobody can move in");
    }
    for (const long long id : kCreditCharaIds) {
        if (findRow(*charas, id) == nullptr) {
            report(*charas, nullptr, 0,
                   "credit resident " + std::to_string(id) + " does not exist");
        }
    }
}

void ContentCheck::checkCharaRow(const Table& charas, const Row& row, int planetCount) {
    const std::string kind = row[1];
    if (kind == "t" || kind == "g" || kind == "r") {
        report(charas, &row, 1,
               "kind \"" + kind + "\" reads as an ordinary resident; kinds are upper case");
    }
    if (kind == "G" && std::atof(row[29].c_str()) <= 0) {
        report(charas, &row, 29, "guest without a length of stay");
    }
    for (const int column : {3, 4, 5, 8, 9, 19, 29}) {
        if (!isNumber(row[column]) || std::atof(row[column].c_str()) < 0) {
            report(charas, &row, column,
                   "must be a number, 0 or more, not \"" + row[column] + "\"");
        }
    }
    if (std::atoi(row[6].c_str()) < 1) {
        report(charas, &row, 6, "taps to wake must be 1 or more, not \"" + row[6] + "\"");
    }
    for (const int friendId : LayoutUtil::split_int(row[7], ',')) {
        if (findRow(charas, friendId) == nullptr) {
            report(charas, &row, 7, "friend " + std::to_string(friendId) + " does not exist");
        }
    }
    for (const int column : {10, 11, 12, 13}) {
        if (row[column].empty()) {
            report(charas, &row, column, "file name is empty");
        }
    }
    if (kWalkingWays.count(row[14]) == 0) {
        report(charas, &row, 14,
               "way of walking \"" + row[14] + "\" is not 定速, 二段階 or 小刻み");
    }
    for (const int column : {15, 16, 17}) {
        if (!isWholeNumber(row[column])) {
            report(charas, &row, column, "walking number \"" + row[column] + "\" is not whole");
        }
    }
    const int chance = std::atoi(row[18].c_str());
    if (chance < 0 || chance > 100) {
        report(charas, &row, 18, "move-in chance " + row[18] + " is not a percent from 0 to 100");
    }
    const int grade = std::atoi(row[20].c_str());
    if (grade < 1 || grade > planetCount) {
        report(charas, &row, 20, "grade " + row[20] + " has no planet");
    }
    checkCharaConditions(charas, row);
    checkBadges(charas, row);
    const Table* names = table("word_chara");
    const Row* name = names == nullptr ? nullptr : findRow(*names, std::atoll(row[0].c_str()));
    if (names != nullptr && (name == nullptr || cell(*name, 1).empty())) {
        report(*names, nullptr, 1, "resident " + row[0] + " has no name");
    }
    const Table* phrases = table("word_phrase");
    if (phrases != nullptr && phrases->columns.size() >= 3 &&
        std::none_of(phrases->rows.begin(), phrases->rows.end(),
                     [&row](const Row& phrase) { return phrase[1] == row[0]; })) {
        report(*phrases, nullptr, 1, "resident " + row[0] + " has no phrase");
    }
}

void ContentCheck::checkCharaConditions(const Table& charas, const Row& row) {
    for (const int column : {21, 22}) {
        if (row[column] != "0" && !isPatternOf(row[column], ':', 3, 1)) {
            report(charas, &row, column, "time of day \"" + row[column] + "\" is not \"0\" or H:M");
        }
    }
    for (const int column : {23, 24}) {
        if (row[column] != "0" && !isPatternOf(row[column], '/', 3, 0)) {
            report(charas, &row, column, "date \"" + row[column] + "\" is not \"0\" or Y/M/D");
        }
    }
    for (const std::string& day : LayoutUtil::split(row[25], ',')) {
        if (kWeekdays.count(day) == 0) {
            report(charas, &row, 25,
                   "\"" + day + "\" is not a weekday name (日 月 火 水 木 金 土)");
        }
    }
    const Table* apps = table("application");
    if (std::atoi(row[26].c_str()) != 0 && apps != nullptr) {
        for (const int appId : LayoutUtil::split_int(row[26], ',')) {
            if (findRow(*apps, appId) == nullptr) {
                report(charas, &row, 26,
                       "application " + std::to_string(appId) + " does not exist");
            }
        }
    }
    if (std::atoi(row[32].c_str()) >= 1 && !isVersion(row[32])) {
        report(charas, &row, 32, "least app version \"" + row[32] + "\" is not major.minor.patch");
    }
}

void ContentCheck::checkBadges(const Table& charas, const Row& row) {
    const Table* names = table("word_badge");
    int previousLevel = -1;
    for (int badge = 1; badge <= kBadgeCount; ++badge) {
        const int levelColumn = 33 + (badge - 1) * 3;
        const int level = std::atoi(row[levelColumn].c_str());
        if (!isWholeNumber(row[levelColumn]) || level < -1) {
            report(charas, &row, levelColumn,
                   "badge level \"" + row[levelColumn] + "\" is not -1 or a level");
            continue;
        }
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
        previousLevel = std::max(previousLevel, level);
        for (const int column : {levelColumn + 1, levelColumn + 2}) {
            if (std::atof(row[column].c_str()) <= 0) {
                report(charas, &row, column,
                       "badge " + std::to_string(badge) + " needs a price rate and factor above 0");
            }
        }
        const bool named =
            names != nullptr && names->columns.size() >= 5 &&
            std::any_of(names->rows.begin(), names->rows.end(), [&](const Row& name) {
                return name[1] == row[0] && name[2] == std::to_string(badge) && !name[3].empty();
            });
        if (names != nullptr && !named) {
            report(*names, nullptr, 3,
                   "resident " + row[0] + " badge " + std::to_string(badge) +
                       " has no name (columns 1 and 2 must read \"" + row[0] + "\" and \"" +
                       std::to_string(badge) + "\")");
        }
    }
}

void ContentCheck::checkCharaCounts() {
    const Table* counts = table("charaCount");
    if (counts == nullptr || !checkColumns(*counts, 2, {})) {
        return;
    }
    for (const Row& row : counts->rows) {
        if (!isWholeNumber(row[1]) || std::atoi(row[1].c_str()) < 0) {
            report(*counts, &row, 1, "particle count \"" + row[1] + "\" is not a whole number");
        }
    }
}

void ContentCheck::checkSettings() {
    const Table* settings = table("settings");
    if (settings == nullptr || !checkColumns(*settings, 11, {})) {
        return;
    }
    const Row* row = findRow(*settings, 1);
    if (row == nullptr) {
        report(*settings, nullptr, 0, "no row 1: the game reads its settings there");
        return;
    }
    for (const int column : {1, 2, 10}) {
        if (std::atof(cell(*row, column).c_str()) <= 0) {
            report(*settings, row, column, "must be above 0, not \"" + cell(*row, column) + "\"");
        }
    }
    for (const int column : {3, 4}) {
        if (std::atof(cell(*row, column).c_str()) < 1) {
            report(*settings, row, column,
                   "fever factor " + cell(*row, column) +
                       " is below 1: a fever would lower yields");
        }
    }
    const double efficiency = std::atof(cell(*row, 5).c_str());
    if (efficiency < 0 || efficiency > 100) {
        report(*settings, row, 5, "away-time efficiency " + cell(*row, 5) + " is not a percent");
    }
    for (const int column : {7, 8, 9}) {
        if (!isNumber(cell(*row, column)) || std::atof(cell(*row, column).c_str()) < 0) {
            report(*settings, row, column, "must be 0 or more, not \"" + cell(*row, column) + "\"");
        }
    }
}

void ContentCheck::checkWords() {
    if (const Table* messages = table("word_message");
        messages != nullptr && checkColumns(*messages, 2, {})) {
        for (int word = 0; word < kWordMessageCount; ++word) {
            const Row* row = findRow(*messages, word + 1);
            if (row == nullptr || cell(*row, 1).empty()) {
                report(*messages, row, 1,
                       "word " + std::to_string(word) + " (row id " + std::to_string(word + 1) +
                           ") is missing or empty");
            }
        }
    }
    const Table* planetNames = table("word_planet");
    const Table* planets = table("planet");
    if (planetNames != nullptr && checkColumns(*planetNames, 3, {}) && planets != nullptr) {
        for (const Row& planet : planets->rows) {
            const Row* row = findRow(*planetNames, std::atoll(planet[0].c_str()));
            if (row == nullptr || cell(*row, 1).empty()) {
                report(*planetNames, row, 1, "grade " + planet[0] + " has no name");
            }
        }
    }
    if (const Table* names = table("word_chara"); names != nullptr) {
        checkColumns(*names, 4, {});
    }
    if (const Table* badges = table("word_badge"); badges != nullptr) {
        checkColumns(*badges, 5, {});
    }
    if (const Table* phrases = table("word_phrase"); phrases != nullptr) {
        checkColumns(*phrases, 3, {});
    }
}

void ContentCheck::checkTutorial() {
    const Table* tutorial = table("word_tutorial");
    if (tutorial == nullptr || !checkColumns(*tutorial, 5, {"phase", "in_review"})) {
        return;
    }
    const auto column = [tutorial](const char* name) {
        return static_cast<int>(
            std::find(tutorial->columns.begin(), tutorial->columns.end(), name) -
            tutorial->columns.begin());
    };
    const int phaseColumn = column("phase");
    for (int phase = 1; phase <= kTutorialPhases; ++phase) {
        const bool present =
            std::any_of(tutorial->rows.begin(), tutorial->rows.end(), [&](const Row& row) {
                return std::atoi(row[phaseColumn].c_str()) == phase && !cell(row, 4).empty();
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
    if (!engine::FileUtils::getInstance().isFileExist(path)) {
        reportDocument(document, "the dictionary file is missing");
        return;
    }
    const engine::ValueMap root = engine::FileUtils::getInstance().getValueMapFromFile(path);
    const auto entry = [](const engine::ValueMap& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? engine::Value() : found->second;
    };
    const engine::Value jp = entry(root, "jp");
    if (jp.getType() != engine::Value::Type::Map) {
        reportDocument(document, "no dictionary \"jp\"");
        return;
    }
    const engine::Value words = entry(jp.asValueMap(), "word");
    for (const std::string& key : GameData::getDictionaryWordKeys()) {
        if (entry(words.asValueMap(), key).asString().empty()) {
            problems_.push_back({document, "jp/word", key, "-", "the word is missing or empty"});
        }
    }
    const engine::Value media = entry(
        entry(entry(entry(jp.asValueMap(), "sdk").asValueMap(), "android").asValueMap(), "adstir")
            .asValueMap(),
        "media");
    if (media.asString().empty()) {
        problems_.push_back(
            {document, "jp/sdk/android/adstir", "media", "-", "the media id is missing"});
    }
}
