// SqliteTransaction: a per-thread stack of the connections of the open transactions. The outermost
// one uses the save's kept connection (SaveConnection) and starts with BEGIN IMMEDIATE, so it takes
// the write lock (waiting out other programs' locks through the busy time-out) before its first
// statement rather than failing half way; the inner ones are savepoints on the same connection.
// While the save lives in memory the outermost one begins on the copy there, whose connection it
// leaves open.
#include "Classes/Module/SqliteTransaction.h"

#include "Classes/Module/SaveConnection.h"
#include "Classes/Module/SaveStorage.h"

#include <sqlite3.h>
#include <vector>

namespace {

struct OpenEntry {
    std::string path;
    sqlite3* db;
};

thread_local std::vector<OpenEntry> openConnections;

} // namespace

SqliteTransaction::SqliteTransaction(const std::string& path) : path_(path) {
    if (sqlite3* const outer = connectionFor(path)) {
        db_ = outer;
        nested_ = true;
        ownsConnection_ = false;
        if (sqlite3_get_autocommit(outer) != 0) {
            error_ = "the outer transaction was already rolled back";
            return;
        }
        savepoint_ = "vorpel_" + std::to_string(openConnections.size());
        if (run("SAVEPOINT " + savepoint_ + ";") != SQLITE_OK) {
            return;
        }
    } else if (sqlite3* const memory = SaveStorage::connectionFor(path)) {
        db_ = memory;
        ownsConnection_ = false;
        if (run("BEGIN IMMEDIATE;") != SQLITE_OK) {
            db_ = nullptr;
            return;
        }
    } else {
        int opened = SQLITE_OK;
        db_ = SaveConnection::acquire(path, opened);
        if (db_ == nullptr) {
            error_ = sqlite3_errstr(opened);
            SaveStorage::noteResult(path_, opened, error_);
            return;
        }
        keptConnection_ = true;
        if (run("BEGIN IMMEDIATE;") != SQLITE_OK) {
            SaveConnection::release(path_);
            keptConnection_ = false;
            db_ = nullptr;
            return;
        }
    }
    openConnections.push_back({path_, db_});
    state_ = State::kOpen;
}

SqliteTransaction::~SqliteTransaction() {
    rollback();
}

sqlite3* SqliteTransaction::connectionFor(const std::string& path) {
    for (auto entry = openConnections.rbegin(); entry != openConnections.rend(); ++entry) {
        if (entry->path == path) {
            return entry->db;
        }
    }
    return nullptr;
}

int SqliteTransaction::commit() {
    if (state_ != State::kOpen) {
        return SQLITE_MISUSE;
    }
    if (sqlite3_get_autocommit(db_) != 0) {
        error_ = "the transaction was rolled back after an earlier error";
        leave();
        return SQLITE_ABORT;
    }
    const int result = run(nested_ ? "RELEASE " + savepoint_ + ";" : "COMMIT;");
    if (result != SQLITE_OK) {
        rollback();
        return result;
    }
    leave();
    return SQLITE_OK;
}

void SqliteTransaction::rollback() {
    if (state_ != State::kOpen) {
        return;
    }
    if (sqlite3_get_autocommit(db_) == 0) {
        if (nested_) {
            sqlite3_exec(db_,
                         ("ROLLBACK TO " + savepoint_ + "; RELEASE " + savepoint_ + ";").c_str(),
                         nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
    }
    leave();
}

int SqliteTransaction::run(const std::string& sql) {
    const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        if (ownsConnection_) {
            SaveStorage::noteResult(path_, result, error_);
        }
    }
    return result;
}

// Only the innermost transaction may end; scopes end in reverse order of opening.
void SqliteTransaction::leave() {
    state_ = State::kDone;
    if (!openConnections.empty() && openConnections.back().db == db_) {
        openConnections.pop_back();
    }
    if (keptConnection_) {
        SaveConnection::release(path_);
        keptConnection_ = false;
    }
    db_ = nullptr;
}
