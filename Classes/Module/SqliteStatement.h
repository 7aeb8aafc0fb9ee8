// SqliteStatement: one prepared statement on an open connection, finalized in the destructor so
// that every path of an operation releases it before the connection closes.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return prepareResult_ == 0 && statement_ != nullptr; }
    int prepareResult() const { return prepareResult_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_ = 0;
};
