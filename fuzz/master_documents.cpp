// Fuzz target for the master documents: every input is offered, as each of the four document
// kinds, to ParseCenter::storeDocument on a real save database that starts with the bundled
// documents and a player row with its counters. The whole-document rule is the oracle: a document
// that is not stored leaves every table byte-identical, and one that is stored leaves a database
// whose integrity check passes and whose player counters are not negative. Any other outcome
// aborts, which libFuzzer reports as a finding.
#include "BuildSettings.h"
#include "Classes/Module/ParseCenter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>

namespace {

std::string& scratchDirectory() {
    static std::string directory;
    return directory;
}

std::string databasePath() {
    return scratchDirectory() + "vorpel.db";
}

[[noreturn]] void finding(const char* what, const std::string& detail) {
    std::fprintf(stderr, "master_documents: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Appends every value a query yields, with its type and exact bytes.
void appendQuery(sqlite3* db, const std::string& sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        finding("a table of the save database cannot be read", sqlite3_errmsg(db));
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const int type = sqlite3_column_type(statement, column);
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            const int length = sqlite3_column_bytes(statement, column);
            out += std::to_string(type) + ":" + std::to_string(length) + ":";
            if (bytes != nullptr) {
                out.append(bytes, static_cast<std::size_t>(length));
            }
            out += '|';
        }
        out += '\n';
    }
    sqlite3_finalize(statement);
}

sqlite3* openDatabase() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        finding("the save database cannot be opened", db == nullptr ? "" : sqlite3_errmsg(db));
    }
    return db;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The database file's bytes: equal bytes mean every table and its schema are byte-identical. (A
// transaction rolled back restores the pages it changed and the file's length.)
std::string snapshot() {
    return readFile(databasePath());
}

void checkStoredDatabase() {
    sqlite3* const db = openDatabase();
    std::string integrity;
    appendQuery(db, "PRAGMA integrity_check", integrity);
    if (integrity != "3:2:ok|\n") {
        finding("the integrity check failed after a document was stored", integrity);
    }
    std::string negative;
    appendQuery(db,
                "SELECT star, star_total, star_max, tap_total FROM player WHERE star < 0 OR "
                "star_total < 0 OR star_max < 0 OR tap_total < 0",
                negative);
    if (!negative.empty()) {
        finding("a player counter went below zero", negative);
    }
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string directory =
        (std::filesystem::temp_directory_path() / "vorpel-fuzz-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) {
        finding("no scratch directory", directory);
    }
    scratchDirectory() = directory + "/";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchDirectory(), ignored);
    });
    engine::FileUtils::getInstance().setWritablePath(scratchDirectory());
    engine::setLogSink([](const std::string&) {});
    sqliteDAO::resetForTesting();
    // The player's counters, which storing master documents must never touch.
    sqlite3* db = nullptr;
    sqlite3_open(databasePath().c_str(), &db);
    if (sqlite3_exec(db,
                     "CREATE TABLE player (id INTEGER PRIMARY KEY NOT NULL, star INTEGER NOT NULL, "
                     "star_total INTEGER NOT NULL, star_max INTEGER NOT NULL, tap_total INTEGER "
                     "NOT NULL); INSERT INTO player VALUES (1, 500, 800, 900, 40);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        finding("the player row cannot be written", sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    for (int kind = 0; kind < ParseCenter::kMasterTypeCount; ++kind) {
        const auto masterType = static_cast<ParseCenter::kMasterType>(kind);
        const std::string path =
            std::string(build_settings::kAssetsDir) + "/" + ParseCenter::documentPath(masterType);
        if (!ParseCenter::storeDocument(masterType, readFile(path))) {
            finding("a bundled document was not stored", path);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string before = snapshot();
    for (int kind = 0; kind < ParseCenter::kMasterTypeCount; ++kind) {
        const auto masterType = static_cast<ParseCenter::kMasterType>(kind);
        std::string problem;
        const bool stored = ParseCenter::storeDocument(masterType, body, &problem);
        if (stored) {
            checkStoredDatabase();
            before = snapshot();
        } else if (snapshot() != before) {
            finding("a document that was not stored changed the tables",
                    ParseCenter::documentPath(masterType) + ": " + problem);
        }
    }
    return 0;
}
