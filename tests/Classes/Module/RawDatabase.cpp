// RawDatabase: one connection per call, closed before returning.
#include "tests/Classes/Module/RawDatabase.h"

#include <sqlite3.h>

namespace storagetest {

// A database that cannot be opened, a statement that cannot be prepared and a result without rows
// all return an empty list.
RowList RawDatabase::query(const std::string& sql) const {
    RowList rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path_.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                Row row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const unsigned char* text = sqlite3_column_text(statement, i);
                    // The text is copied at once because SQLite may free it on the next step. A
                    // NULL becomes "<null>", so it differs from empty text.
                    row.push_back(text == nullptr ? "<null>" : reinterpret_cast<const char*>(text));
                }
                rows.push_back(row);
            }
        }
        // Finalizing a null statement does nothing, so this also suits a failed prepare.
        sqlite3_finalize(statement);
    }
    // Needed even after a failed open, which usually still hands back a handle.
    sqlite3_close(db);
    return rows;
}

std::string RawDatabase::value(const std::string& sql) const {
    const RowList rows = query(sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

bool RawDatabase::exec(const std::string& sql) const {
    sqlite3* db = nullptr;
    bool done = sqlite3_open(path_.c_str(), &db) == SQLITE_OK;
    // The statements run only if the open succeeded.
    done = done && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

std::string RawDatabase::snapshot() const {
    std::string text;
    // Sorting by name makes the text independent of creation order. Including each CREATE
    // statement means a changed column shows even in an empty table.
    for (const Row& table : query("SELECT name, sql FROM sqlite_master WHERE type='table' "
                                  "ORDER BY name")) {
        text += table[1] + "\n";
        for (const Row& row : query("SELECT * FROM \"" + table[0] + "\"")) {
            for (const std::string& cell : row) {
                // The row 1, a becomes "1|a|".
                text += cell + "|";
            }
            text += "\n";
        }
    }
    return text;
}

} // namespace storagetest
