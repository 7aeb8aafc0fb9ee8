// SqliteConnection: the connection one storage operation works through. Outside a transaction it
// takes the save's kept connection (SaveConnection) and gives it back in the destructor, so no path
// of an operation leaves it in use; inside a SqliteTransaction on the same file it uses that
// transaction's connection, so the operation becomes part of the transaction; while the save lives
// in memory (SaveStorage) it uses the copy there.
#pragma once

#include <string>

struct sqlite3;

class SqliteConnection {
public:
    // How long a statement waits for another program's lock on the file (a backup tool, the
    // sqlite3 shell) before it gives up with "database is locked".
    static constexpr int kBusyTimeoutMs = 3000;

    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens a connection of its own, with the busy time-out set; used by SaveConnection.
    static int openFile(const std::string& path, sqlite3** db);

    bool isOpen() const { return openResult_ == 0; }
    int openResult() const { return openResult_; }
    sqlite3* get() const { return db_; }
    // Runs statements without results; returns the SQLite code. A failure is noted with
    // SaveStorage, which names a failure of the storage.
    int exec(const std::string& sql);
    // Runs a statement that changes the save. Outside a transaction a failure of the storage (the
    // disk full, the file read-only, ...) moves the save into memory and runs the statement
    // there, so the change is kept; inside one the failure is the transaction's.
    int write(const std::string& sql);
    std::string errorMessage() const;

private:
    void giveBack();

    std::string path_;
    sqlite3* db_ = nullptr;
    int openResult_ = 0;
    // The kept connection is in use by this operation until giveBack().
    bool kept_ = false;
    bool inTransaction_ = false;
    bool inMemory_ = false;
};
