// BenchSave: what the benchmarks that run the game model share for building their save: rows of
// master tables, writing a master table, the residents written in one transaction, and stopping
// with a message when a step of the set-up fails (there is nothing to measure then).
#pragma once

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/sqliteDAO.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "benchmark set-up: %s failed\n", what);
        std::exit(1);
    }
}

// A row of `width` cells, "0" except the given ones.
inline Row rowOf(std::size_t width, const std::vector<std::pair<std::size_t, std::string>>& cells) {
    Row row(width, "0");
    for (const auto& [column, text] : cells) {
        row[column] = text;
    }
    return row;
}

// Replaces a master table with text columns (an integer id) and reloads its cached reader.
inline void writeMaster(sqliteDAO::kTable kind, const RowList& rows) {
    std::vector<std::string> names{"id"};
    std::vector<std::string> types{"INTEGER NOT NULL"};
    for (std::size_t column = 1; column < rows.front().size(); ++column) {
        names.push_back("col" + std::to_string(column));
        types.push_back("TEXT NOT NULL");
    }
    sqliteDAO* const writer = sqliteDAO::getInstance(kind);
    writer->initParam(sqliteDAO::tableNameOf(kind), {names, types});
    require(writer->dropTable() == 0, "dropping a master table");
    require(writer->createTable() == 0, "creating a master table");
    require(writer->insertParseData(rows) == 0, "filling a master table");
    CacheDAO::getInstance(kind)->createCache();
}

// Residents 1 to `residents` living on the planet at the level `levelOf` gives each, written
// straight into the save in one transaction (the model's own writes commit one row at a time,
// which would make building a thousand of them the slowest part of a benchmark), then the
// resident table's cached copy is reloaded.
inline void writeResidents(int residents, const std::function<int(int id)>& levelOf) {
    PlayerCharaDAO* const table = PlayerDAO::getInstance()->getPlayerCharaDAO();
    sqlite3* db = nullptr;
    require(sqlite3_open(table->getDBPath().c_str(), &db) == SQLITE_OK, "opening the save");
    std::string sql = "BEGIN;";
    for (int id = 1; id <= residents; ++id) {
        sql += "INSERT INTO PlayerChara (id, lv, normal, stay) VALUES (" + std::to_string(id) +
               ", " + std::to_string(levelOf(id)) + ", 1, 1);";
    }
    sql += "COMMIT;";
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        std::fprintf(stderr, "benchmark set-up: %s\n", sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    require(result == SQLITE_OK, "writing the residents");
    table->createCache();
}

} // namespace bench
