// SqliteConnection: sqlite3_open_v2 in the constructor and sqlite3_close in the destructor, unless
// a transaction on the same file is open, whose connection is borrowed instead. A borrowed
// connection whose transaction SQLite has already rolled back (after an I/O error, say) is refused:
// a statement run on it would commit on its own, outside the group it was meant for.
#include "Classes/Module/SqliteConnection.h"

#include "Classes/Module/SqliteTransaction.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const std::string& path) {
    if (sqlite3* const shared = SqliteTransaction::connectionFor(path)) {
        db_ = shared;
        owned_ = false;
        openResult_ = sqlite3_get_autocommit(shared) != 0 ? SQLITE_ABORT : SQLITE_OK;
        return;
    }
    openResult_ = openFile(path, &db_);
}

SqliteConnection::~SqliteConnection() {
    if (owned_) {
        sqlite3_close(db_);
    }
}

int SqliteConnection::openFile(const std::string& path, sqlite3** db) {
    const int result =
        sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    }
    return result;
}

int SqliteConnection::exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteConnection::errorMessage() const {
    if (db_ == nullptr) {
        return "out of memory";
    }
    if (!owned_ && openResult_ == SQLITE_ABORT) {
        return "the transaction this operation belongs to was already rolled back";
    }
    return sqlite3_errmsg(db_);
}
