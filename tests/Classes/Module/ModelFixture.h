// ModelFixture: the common ground of the game model's tests. Each test gets its own save database
// in a temporary writable directory, a fixed clock and time zone, no queued random draws, a
// recording host, fresh storage objects with the player tables created, and a fresh GameData on
// first request. Master
// tables are written with exactly the rows a test gives.
#pragma once

#include "Classes/Module/Row.h"
#include "Classes/Module/sqliteDAO.h"
#include "host/RecordingHost.h"
#include "tests/support/TempDir.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

class GameData;

namespace modeltest {

// 2015-12-24 12:00:00 in Tokyo, a Thursday: the clock every test starts at.
inline constexpr long kFixedNow = 1450926000;
inline constexpr const char* kFixedTimeZone = "Asia/Tokyo";
// The app version the recording host reports unless a test sets another before model().
inline constexpr const char* kFixedAppVersion = "1.2.0";

// A row of `width` cells, empty except the given ones (column index to text).
Row makeRow(std::size_t width, const std::map<std::size_t, std::string>& cells);

class ModelFixture : public ::testing::Test {
protected:
    ModelFixture();
    ~ModelFixture() override;

    // Replaces a master table with the rows given, in order. Columns are named "id", "col1",
    // "col2", ... up to the widest row; "id" is an integer column and every other column is
    // "TEXT NOT NULL", so texts such as "1.3.0" or "*/12/*" come back exactly. Shorter rows are
    // padded with empty texts. The cached reader of a cached kind is reloaded.
    void writeMaster(sqliteDAO::kTable kind, const RowList& rows);
    // The same with named columns (for tables queried by column name, such as "word_tutorial").
    void writeMaster(sqliteDAO::kTable kind, const std::vector<std::string>& columnNames,
                     const RowList& rows);

    // Writes SQL assignments ("star = 5, planetGrade = 2") into player row 1, the settings row,
    // or a resident row (created first when missing), and reloads the player caches.
    void setPlayer(const std::string& assignments);
    void setUserSetting(const std::string& assignments);
    void putResident(int id, const std::string& assignments = "");

    // The model singleton, built on first call in this test; it asks the host for the app
    // version then.
    GameData& model();
    RecordingHost& host() { return host_; }

    // The clock: an absolute time, or a local time in the fixture's time zone (returned too).
    static void setNow(long secondsSinceEpoch);
    static long setLocalNow(int year, int month, int day, int hour, int minute, int second);

    const testsupport::WritableDirScope& writableDir() const { return writableDir_; }

private:
    testsupport::WritableDirScope writableDir_;
    RecordingHost host_;
    std::string previousTimeZone_;
    bool hadTimeZone_ = false;
};

} // namespace modeltest
