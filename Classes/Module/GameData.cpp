// GameData: the singleton itself, its start-up sequence, the refresh of the cached master tables,
// the debug dumps and the planet rows of the current and the next grade that every planet read
// goes through.
#include "Classes/Module/GameData.h"

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace {

// Returns the pointer by reference, so that getInstance() and resetInstanceForTesting() write to
// the same slot.
GameData*& instanceSlot() {
    static GameData* instance = nullptr;
    return instance;
}

std::string joinValues(const Row& row) {
    std::string joined;
    for (std::size_t index = 0; index < row.size(); ++index) {
        joined += (index == 0 ? "" : ", ") + row[index];
    }
    return joined;
}

} // namespace

// Only constructs the object; init() is not run from here and must be called before the caches and
// planet rows are relied on.
GameData* GameData::getInstance() {
    GameData*& instance = instanceSlot();
    if (instance == nullptr) {
        instance = new GameData();
    }
    return instance;
}

void GameData::resetInstanceForTesting() {
    GameData*& instance = instanceSlot();
    if (instance != nullptr) {
        // Drops the slot's reference instead of deleting, and the cleared slot makes the next
        // getInstance() build a new object whose init() has yet to run.
        instance->release();
        instance = nullptr;
    }
}

GameData::GameData() = default;

GameData::~GameData() = default;

// The order matters: the caches and the saved counters must be in place before the away-time
// replay adds its stars, and the stored grade fills the planet rows last.
bool GameData::init() {
    // A CacheDAO starts with no rows, so master lookups made before this call would find nothing.
    createCashe();
    SaveData::init();
    productStars_ = calcProductStars();
    if (!isFirstGame()) {
        onResume(engine::Clock::now());
    }
    loadMaster();
    // Read after the away-time replay, and the same value then selects the sleep delay and goes to
    // setPlanetGrade().
    const int grade = storedPlanetGrade();
    // A grade without a planet row yields an empty text, which atof turns into a delay of 0.
    firstSleepDelay_ =
        static_cast<float>(std::atof(CacheDAO::getInstance(sqliteDAO::kTablePlanet)
                                         ->getOneDataById(grade, PlanetColumn::kFirstSleepDelay)
                                         .c_str()));
    setNextUfoChFeverTime(
        GameTimes::timeOfText(playerDAO_->getOneData(PlayerDAO::nextUfoChFeverTime)));
    initHasUncomfirmedBadgeState();
    setPlanetGrade(grade);
    return true;
}

// Goes to the player table on each call and keeps no copy, so a grade written there is seen at the
// next read. Text without leading digits counts as 0.
int GameData::storedPlanetGrade() const {
    return std::atoi(playerDAO_->getOneData(PlayerDAO::planetGrade).c_str());
}

void GameData::createCashe() {
    // CacheDAO::getInstance() returns nullptr for a kind without a table name, and the loop does
    // not test for it, so each kind listed here needs one.
    static const sqliteDAO::kTable cachedKinds[] = {
        sqliteDAO::kTablePlanet,     sqliteDAO::kTableChara,       sqliteDAO::kTableCharaCount,
        sqliteDAO::kTableSettings,   sqliteDAO::kTableApplication, sqliteDAO::kTableWordMessage,
        sqliteDAO::kTableWordPlanet, sqliteDAO::kTableWordChara,   sqliteDAO::kTableWordBadge,
        sqliteDAO::kTableWordPhrase,
    };
    for (const sqliteDAO::kTable kind : cachedKinds) {
        // Reloading also gives the table a new content version, which makes any CachedRows built
        // on it convert its rows again.
        CacheDAO::getInstance(kind)->createCache();
    }
    engine::log("GameData::createCashe - Done!!");
}

void GameData::dumpRecord(const Row& row) {
    engine::log("\n[dumpRecord] -------------------------------->");
    // The row goes in as an argument, not as the format, so a percent sign in a cell is printed as
    // it is.
    engine::log("%s", joinValues(row).c_str());
    engine::log("[dumpRecord] <--------------------------------\n");
}

void GameData::dumpAllRecord(const RowList& rows) {
    engine::log("\n[dumpAllRecord] -------------------------------->");
    for (const Row& row : rows) {
        engine::log("%s", joinValues(row).c_str());
    }
    engine::log("[CacheDAO][dump] <--------------------------------\n");
}

// Refills both planet rows from the cached table for the stored grade. If that grade has no row,
// getDataById() logs it and the current row becomes empty.
void GameData::loadPlanet() {
    CacheDAO* const planets = CacheDAO::getInstance(sqliteDAO::kTablePlanet);
    const int grade = storedPlanetGrade();
    planetCount_ = planets->countAlldata();
    currentPlanetRow_ = planets->getDataById(grade);
    // Comparing a grade with a row count relies on planet ids running from 1 without gaps. With 5
    // planets, grade 4 takes row 5 as its next, while grade 5 has none.
    if (grade < planetCount_) {
        nextPlanetRow_ = planets->getDataById(grade + 1);
    } else {
        // Emptied so that the next row of an earlier grade does not linger after the last grade is
        // reached.
        nextPlanetRow_.clear();
    }
}

// Hands out a copy, which stays unchanged when a later read reloads the rows; planetRow() returns
// a reference to the member itself.
Row GameData::preprocessForPlanetData(int status) {
    return planetRow(status);
}

// At the highest grade the next row stays empty, so every read by status reloads both rows. The
// reads of one cell take it in place rather than from a copy of the row.
const Row& GameData::planetRow(int status) {
    // Static, because the function returns a reference and this row must outlive the call.
    static const Row none;
    // Either row being empty triggers the load, which also covers the first read. While both are
    // filled, a changed stored grade is not noticed here.
    if (currentPlanetRow_.empty() || nextPlanetRow_.empty()) {
        loadPlanet();
    }
    switch (status) {
    case kGradeStatusNow:
        return currentPlanetRow_;
    case kGradeStatusNext:
        return nextPlanetRow_;
    default:
        return none;
    }
}

// Takes the grade from the loaded planet row, not from the player table, so it agrees with the
// other values read by the same status.
int GameData::getPlanetGrade(kGradeStatus status) {
    return std::atoi(rowCell(planetRow(status), PlanetColumn::kGrade).c_str());
}

float GameData::getFloatValPlanet(int field, kGradeStatus status) {
    return static_cast<float>(std::atof(getStringValPlanet(field, status).c_str()));
}

std::string GameData::getStringValPlanet(int field, kGradeStatus status) {
    // Checked before planetRow(), so a negative field causes no reload. A field beyond the row's
    // end is left to rowCell().
    if (field < 0) {
        return {};
    }
    return rowCell(planetRow(status), field);
}

float GameData::getPlanetDefPosY() {
    return getFloatValPlanet(kFieldPlanetPosY, kGradeStatusNow);
}

// Reads the same cell as getPlanetDefPosY(), so a change to that master value moves both.
float GameData::getPlanetFeverCharaY() {
    return getFloatValPlanet(kFieldPlanetPosY, kGradeStatusNow);
}

float GameData::getPlanetDefScale() {
    return getFloatValPlanet(kFieldPlanetScale, kGradeStatusNow);
}

float GameData::getPlanetMinScale() {
    return getFloatValPlanet(kFieldPlanetMinScale, kGradeStatusNow);
}

float GameData::getPlanetMaxScale() {
    return getFloatValPlanet(kFieldPlanetMaxScale, kGradeStatusNow);
}

int GameData::getPlanetMaxLineCount() {
    // Unlike the float getters, this one saturates: a text above the int range gives the largest
    // int.
    return CountConversion::intOfText(
        getStringValPlanet(PlanetColumn::kFeverLines, kGradeStatusNow));
}

// Looks the grade up in the table directly, so it works for any grade and leaves the current and
// next rows alone. A missing grade is logged and gives 0.
float GameData::getPlanetGradeupPosY(int grade) {
    const std::string text = CacheDAO::getInstance(sqliteDAO::kTablePlanet)
                                 ->getOneDataById(grade, PlanetColumn::kGradeUpPosY);
    return static_cast<float>(std::atof(text.c_str()));
}

// The word table is searched with the grade as its id; a grade without a row there gives an empty
// name and a log line.
std::string GameData::getPlanetName(int grade) {
    return CacheDAO::getInstance(sqliteDAO::kTableWordPlanet)
        ->getOneDataById(grade, WordPlanetColumn::kName);
}

// Goes from status to grade through the planet row, then from grade to text through the word
// table.
std::string GameData::getPlanetName(kGradeStatus status) {
    return getPlanetName(getPlanetGrade(status));
}

std::string GameData::getPlanetDescription(int grade) {
    return CacheDAO::getInstance(sqliteDAO::kTableWordPlanet)
        ->getOneDataById(grade, WordPlanetColumn::kDescription);
}

// Depends on the planet row for the grade, so it can trigger the same reload as the other reads by
// status.
std::string GameData::getPlanetDescription(kGradeStatus status) {
    return getPlanetDescription(getPlanetGrade(status));
}
