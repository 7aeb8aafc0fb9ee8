// ModelFixture: sets up and tears down the world of one model test: writable directory, clock,
// recording host, time zone, random queue, storage objects and the GameData singleton, in that
// order.
#include "tests/Classes/Module/ModelFixture.h"

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cstdlib>

namespace modeltest {
namespace {

// The test covers both ends and holds only while the cached kinds stand side by side in kTable. A
// cached kind placed outside this range would keep its old cache after writeMaster.
bool isCachedKind(sqliteDAO::kTable kind) {
    return kind >= sqliteDAO::kTablePlanet && kind <= sqliteDAO::kTableWordPhrase;
}

std::vector<std::string> generatedColumnNames(const RowList& rows) {
    // Starting at 1 keeps "id" as the only column when there are no rows. Rows of 2 and 4 cells
    // give id, col1, col2 and col3.
    std::size_t width = 1;
    for (const Row& row : rows) {
        width = std::max(width, row.size());
    }
    std::vector<std::string> names{"id"};
    for (std::size_t column = 1; column < width; ++column) {
        names.push_back("col" + std::to_string(column));
    }
    return names;
}

} // namespace

Row makeRow(std::size_t width, const std::map<std::size_t, std::string>& cells) {
    Row row(width);
    for (const auto& [column, text] : cells) {
        // The width is a minimum: makeRow(2, {{4, "x"}}) grows to five cells, with "x" in the
        // last.
        if (column >= row.size()) {
            row.resize(column + 1);
        }
        row[column] = text;
    }
    return row;
}

ModelFixture::ModelFixture() {
    host_.setAppVersion(kFixedAppVersion);
    // The value is copied because the setTimeZone call below may change the environment behind
    // this pointer. The flag tells an unset TZ from an empty one.
    if (const char* zone = std::getenv("TZ")) {
        previousTimeZone_ = zone;
        hadTimeZone_ = true;
    }
    engine::Clock::setTimeZone(kFixedTimeZone);
    engine::Clock::setNow(static_cast<double>(kFixedNow));
    engine::clearQueuedRandom();
    engine::seedRandom(1);
    GameData::resetInstanceForTesting();
    // The clock is already fixed here, because the default player row takes its dates from the
    // time of this reset.
    sqliteDAO::resetForTesting();
    PlayerDAO::getInstance()->createTable();
    UserSettingDAO::getInstance()->createTable();
}

// The body runs before the members are destroyed, so the bridges and GameData are reset while
// host_ and the writable directory still exist.
ModelFixture::~ModelFixture() {
    CommonNativeBridge::resetForTesting();
    ShareNativeBridge::resetForTesting();
    GameData::resetInstanceForTesting();
    engine::clearQueuedRandom();
    engine::Clock::useSystemTime();
    if (hadTimeZone_) {
        engine::Clock::setTimeZone(previousTimeZone_);
    } else {
        unsetenv("TZ");
        // Makes the C library drop the fixture's zone at once.
        tzset();
    }
}

void ModelFixture::writeMaster(sqliteDAO::kTable kind, const RowList& rows) {
    writeMaster(kind, generatedColumnNames(rows), rows);
}

void ModelFixture::writeMaster(sqliteDAO::kTable kind, const std::vector<std::string>& columnNames,
                               const RowList& rows) {
    std::vector<std::string> types;
    for (const std::string& name : columnNames) {
        types.push_back(name == "id" ? "INTEGER NOT NULL" : "TEXT NOT NULL");
    }
    RowList padded = rows;
    for (Row& row : padded) {
        // Resizing also cuts: with three names, a two-cell row gains an empty third cell and a
        // four-cell row loses its last.
        row.resize(columnNames.size());
    }
    sqliteDAO* const writer = sqliteDAO::getInstance(kind);
    writer->initParam(sqliteDAO::tableNameOf(kind), {columnNames, types});
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(writer->dropTable(), 0);
    ASSERT_EQ(writer->createTable(), 0);
    ASSERT_EQ(writer->insertParseData(padded), 0);
    if (isCachedKind(kind)) {
        // Reloading comes last so that the cache reads the rows just inserted.
        CacheDAO::getInstance(kind)->createCache();
    }
}

void ModelFixture::setPlayer(const std::string& assignments) {
    ASSERT_EQ(PlayerDAO::getInstance()->updateBySentence(assignments, "id = 1"), 0);
}

void ModelFixture::setUserSetting(const std::string& assignments) {
    ASSERT_EQ(UserSettingDAO::getInstance()->updateBySentence(assignments, "id = 1"), 0);
}

void ModelFixture::putResident(int id, const std::string& assignments) {
    PlayerCharaDAO* const residents = PlayerDAO::getInstance()->getPlayerCharaDAO();
    // Adding a resident who already has a row succeeds, keeps its progress and sets stay to 1. The
    // assignments come afterwards, so a "stay = 0" among them wins.
    ASSERT_EQ(residents->add(id), 0);
    if (!assignments.empty()) {
        ASSERT_EQ(residents->updateBySentence(assignments, "id = " + std::to_string(id)), 0);
    }
}

GameData& ModelFixture::model() {
    return *GameData::getInstance();
}

void ModelFixture::setNow(long secondsSinceEpoch) {
    engine::Clock::setNow(static_cast<double>(secondsSinceEpoch));
}

long ModelFixture::setLocalNow(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so December 2015 becomes 115 and 11.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves it to the conversion to work out whether daylight saving applies.
    local.tm_isdst = -1;
    const long moment = static_cast<long>(engine::Clock::fromLocalTime(local));
    setNow(moment);
    return moment;
}

} // namespace modeltest
