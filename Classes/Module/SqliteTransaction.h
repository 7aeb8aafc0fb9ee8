// SqliteTransaction: for as long as it lives, every storage operation on one database file runs
// through one connection inside one transaction, so a group of writes (the tables of a master
// document and the version record that belongs to it) commits together or not at all. A scope
// opened inside another on the same file becomes a savepoint of the outer transaction: its commit
// only keeps its writes for the outer commit, and its rollback undoes only its own writes.
#pragma once

#include <string>

struct sqlite3;

class SqliteTransaction {
public:
    // Opens the file and begins (or, nested, sets a savepoint). Failures show in isOpen().
    explicit SqliteTransaction(const std::string& path);
    // Rolls back whatever was not committed.
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // The connection of the innermost transaction open on this file on this thread, or nullptr.
    static sqlite3* connectionFor(const std::string& path);

    bool isOpen() const { return state_ == State::kOpen; }
    // 0 once committed (or, nested, kept for the outer commit); otherwise the SQLite code, and
    // everything is rolled back. Nothing is committed when SQLite already rolled the transaction
    // back after an error, even though every statement since reported success.
    int commit();
    void rollback();
    // The reason of the last failure, for log lines.
    const std::string& errorMessage() const { return error_; }

private:
    enum class State { kFailed, kOpen, kDone };

    int run(const std::string& sql);
    void leave();

    std::string path_;
    sqlite3* db_ = nullptr;
    bool nested_ = false;
    // False for a nested scope and for one on the save's copy in memory: their failures are the
    // outer scope's or the copy's.
    bool ownsConnection_ = true;
    // The outermost scope on the file uses the save's kept connection until it ends.
    bool keptConnection_ = false;
    std::string savepoint_;
    State state_ = State::kFailed;
    std::string error_;
};
