// SqliteConnection: the save's kept connection (SaveConnection) taken in the constructor and given
// back in the destructor, unless a transaction on the same file is open, whose connection is
// borrowed instead, or the save lives in memory, whose connection is borrowed likewise. A borrowed
// connection whose transaction SQLite has already rolled back (after an I/O error, say) is refused:
// a statement run on it would commit on its own, outside the group it was meant for.
#include "Classes/Module/SqliteConnection.h"

#include "Classes/Module/SaveConnection.h"
#include "Classes/Module/SaveStorage.h"
#include "Classes/Module/SqliteTransaction.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
    if (sqlite3* const shared = SqliteTransaction::connectionFor(path)) {
        db_ = shared;
        inTransaction_ = true;
        openResult_ = sqlite3_get_autocommit(shared) != 0 ? SQLITE_ABORT : SQLITE_OK;
        return;
    }
    if (sqlite3* const memory = SaveStorage::connectionFor(path)) {
        db_ = memory;
        inMemory_ = true;
        return;
    }
    db_ = SaveConnection::acquire(path, openResult_);
    kept_ = db_ != nullptr;
}

SqliteConnection::~SqliteConnection() {
    giveBack();
}

void SqliteConnection::giveBack() {
    if (kept_) {
        SaveConnection::release(path_);
        kept_ = false;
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
    const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK && !inMemory_) {
        SaveConnection::noteResult(path_, result);
        SaveStorage::noteResult(path_, result, errorMessage());
    }
    return result;
}

int SqliteConnection::write(const std::string& sql) {
    if (inTransaction_ || inMemory_) {
        return isOpen() ? exec(sql) : openResult_;
    }
    const int result =
        isOpen() ? sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) : openResult_;
    if (result == SQLITE_OK) {
        return result;
    }
    SaveConnection::noteResult(path_, result);
    sqlite3* const memory = SaveStorage::takeOver(path_, result, errorMessage());
    if (memory == nullptr) {
        return result;
    }
    giveBack();
    db_ = memory;
    inMemory_ = true;
    openResult_ = SQLITE_OK;
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteConnection::errorMessage() const {
    if (db_ == nullptr) {
        return openResult_ != SQLITE_OK ? sqlite3_errstr(openResult_) : "out of memory";
    }
    if (inTransaction_ && openResult_ == SQLITE_ABORT) {
        return "the transaction this operation belongs to was already rolled back";
    }
    if (openResult_ != SQLITE_OK) {
        return sqlite3_errstr(openResult_);
    }
    return sqlite3_errmsg(db_);
}
