// SqliteConnection: sqlite3_open_v2 in the constructor, sqlite3_close in the destructor. A failed
// open still hands back a handle that carries the error message, which is closed the same way.
// Every connection waits out another program's lock for a while instead of failing at once.
#include "Classes/Module/SqliteConnection.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const std::string& path) {
    openResult_ =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openResult_ == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

int SqliteConnection::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteConnection::errorMessage() const {
    return db_ == nullptr ? "out of memory" : sqlite3_errmsg(db_);
}
