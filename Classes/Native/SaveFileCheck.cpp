// SaveFileCheck: the file's kind and permission bits come first (a read-only file is refused even
// for a user whom the system would let write it, since its owner marked it so); then SQLite opens
// it without creating anything, runs its quick check over every page and lists the columns of each
// player table, waiting out another program's lock as long as the game's connections would.
// Opening for writing lets SQLite roll back the journal a killed run left behind, which is the
// recovery every later open would do as well; nothing else is written.
#include "Classes/Native/SaveFileCheck.h"

#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Problem = SaveFileCheck::Problem;
using Result = SaveFileCheck::Result;

// Judges a save file in stages, each giving a Result whose default value means usable, and stops
// at the first problem. check looks at the file itself, then keeps one ReadingConnection open
// while checkPages and checkTable run their SQL through short-lived Query objects. SQLite's codes
// become a Problem in problemOfCode, and describe words that Problem for the player. playerTables
// supplies the table list that check can be given.
class ReadingConnection {
public:
    ReadingConnection(const std::string& path, int busyTimeoutMs)
        : openResult_(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr)) {
        if (openResult_ == SQLITE_OK) {
            sqlite3_busy_timeout(db_, busyTimeoutMs);
        }
    }
    // SQLite usually hands out a handle even when opening fails, and it must be closed too;
    // closing null does nothing. Statements have to be finalized before this runs, or the close is
    // refused.
    ~ReadingConnection() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    ReadingConnection(const ReadingConnection&) = delete;
    ReadingConnection& operator=(const ReadingConnection&) = delete;

    bool isOpen() const { return openResult_ == SQLITE_OK; }
    sqlite3* get() const { return db_; }
    // The handle is null only when SQLite could not allocate it, so there is no connection to ask
    // for a message.
    std::string errorMessage() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

private:
    // Must stay declared before openResult_: members are initialized in this order, and the other
    // way round this null would overwrite the handle the open call had just stored.
    sqlite3* db_ = nullptr;
    int openResult_;
};

class Query {
public:
    // A failed prepare is not reported here but kept, and step returns it, so callers need to test
    // just the one code.
    Query(sqlite3* db, const std::string& sql)
        : prepareResult_(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr)) {}
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    int prepareResult() const { return prepareResult_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return prepareResult_ == SQLITE_OK ? sqlite3_step(statement_) : prepareResult_; }
    // Valid only while step's latest answer was SQLITE_ROW. The text is copied because SQLite's
    // pointer lasts only until the next step or finalize; SQL NULL reads as an empty string.
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(statement_, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    // Positions count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so `value` need not
    // outlive the call.
    void bind(int position, const std::string& value) {
        sqlite3_bind_text(statement_, position, value.c_str(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }

private:
    // Declared before prepareResult_ for the same reason as the connection's handle: the prepare
    // call writes it during initialization.
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_;
};

Result failure(Problem problem, std::string detail) {
    return {problem, std::move(detail)};
}

// Extended codes carry the primary code in their low byte, so the mask lets one case cover a
// family: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Codes not listed count as
// damage.
Problem problemOfCode(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return Problem::kNotADatabase;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Problem::kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Problem::kInUse;
    default:
        return Problem::kDamaged;
    }
}

Result checkPages(sqlite3* db) {
    Query quickCheck(db, "PRAGMA quick_check;");
    const int step = quickCheck.step();
    // SQLite reads the file lazily, so a file that is no database or is locked can open without
    // error and first fail at this step.
    if (step != SQLITE_ROW) {
        return failure(problemOfCode(step), sqlite3_errmsg(db));
    }
    // A sound database gives the single row "ok"; otherwise each row describes a fault, and the
    // first is enough for the detail.
    const std::string verdict = quickCheck.text(0);
    return verdict == "ok" ? Result() : failure(Problem::kDamaged, verdict);
}

Result checkTable(sqlite3* db, const SaveFileCheck::Table& table) {
    Query kind(db, "SELECT type FROM sqlite_master WHERE name = ?;");
    kind.bind(1, table.name);
    const int step = kind.step();
    // No entry of that name means the table has not been made yet, which is accepted; only a table
    // that exists is held to its columns.
    if (step == SQLITE_DONE) {
        return {};
    }
    if (step != SQLITE_ROW) {
        return failure(problemOfCode(step), sqlite3_errmsg(db));
    }
    // Views and indexes are listed in sqlite_master as well, so the name alone does not prove a
    // table.
    if (kind.text(0) != "table") {
        return failure(Problem::kReshaped, table.name + " is a " + kind.text(0) + ", not a table");
    }
    std::vector<std::string> present;
    Query columns(db, "SELECT name FROM pragma_table_info(?);");
    columns.bind(1, table.name);
    int row = SQLITE_ROW;
    while ((row = columns.step()) == SQLITE_ROW) {
        present.push_back(columns.text(0));
    }
    // The loop also ends on an error; without this test a half-read column list would be reported
    // as missing columns.
    if (row != SQLITE_DONE) {
        return failure(problemOfCode(row), sqlite3_errmsg(db));
    }
    for (const std::string& column : table.columns) {
        if (std::find(present.begin(), present.end(), column) == present.end()) {
            return failure(Problem::kReshaped, "table " + table.name + " has no column " + column);
        }
    }
    return {};
}

// The switch has no default, so a compiler can warn when a new Problem lacks its text; the return
// after it serves values outside the enum.
const char* problemText(Problem problem) {
    switch (problem) {
    case Problem::kNone:
        return "it can be used";
    case Problem::kNotAFile:
        return "it is not a file";
    case Problem::kReadOnly:
        return "it is read-only, so no progress could be saved";
    case Problem::kNotADatabase:
        return "it is not a save database";
    case Problem::kDamaged:
        return "it is damaged";
    case Problem::kReshaped:
        return "its tables are not the game's";
    case Problem::kInUse:
        return "it is in use by another program";
    }
    return "it cannot be used";
}

} // namespace

SaveFileCheck::Result SaveFileCheck::check(const std::string& path,
                                           const std::vector<Table>& tables, int busyTimeoutMs) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // Only a missing file is usable. Other failures, such as a directory on the path that may
        // not be searched, carry the system's own message.
        return errno == ENOENT ? Result() : failure(Problem::kNotAFile, std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return failure(Problem::kNotAFile, "a directory is in its place");
    }
    if (!S_ISREG(status.st_mode)) {
        return failure(Problem::kNotAFile, "it is no regular file");
    }
    // Both tests are needed: mode 0444 fails the first even where access would allow writing, and
    // mode 0644 owned by another user passes the first but fails the second.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(path.c_str(), W_OK) != 0) {
        return failure(Problem::kReadOnly, "the file may not be written");
    }
    const ReadingConnection connection(path, busyTimeoutMs);
    if (!connection.isOpen()) {
        return failure(Problem::kDamaged, connection.errorMessage());
    }
    // SQLite may fall back to a read-only connection although writing was requested, and still
    // report success; 1 is its answer for that case.
    if (sqlite3_db_readonly(connection.get(), "main") == 1) {
        return failure(Problem::kReadOnly, "the file opens for reading only");
    }
    // Pages come before tables, so the column queries run only on a file whose structure held
    // together.
    if (Result pages = checkPages(connection.get()); !pages.isUsable()) {
        return pages;
    }
    for (const Table& table : tables) {
        if (Result shape = checkTable(connection.get(), table); !shape.isUsable()) {
            return shape;
        }
    }
    return {};
}

// Names and columns come from the DAOs themselves, so a column added to one of their lists is
// checked here without another edit.
std::vector<SaveFileCheck::Table> SaveFileCheck::playerTables() {
    PlayerDAO* const player = PlayerDAO::getInstance();
    const sqliteDAO* const residents = player->getPlayerCharaDAO();
    const sqliteDAO* const settings = UserSettingDAO::getInstance();
    return {
        {player->getTableName(), player->getColumnNames()},
        {residents->getTableName(), residents->getColumnNames()},
        {settings->getTableName(), settings->getColumnNames()},
    };
}

// Meant for a result that is not usable, since the sentence always says the save cannot be used. A
// missing column reads "its tables are not the game's (table player has no column star)".
std::string SaveFileCheck::describe(const std::string& path, const Result& result) {
    // Smoke-checked log line (30-boot): keep its words.
    const std::string what = "The save " + path +
                             " cannot be used: " + problemText(result.problem) + " (" +
                             result.detail + ").";
    if (result.problem == Problem::kInUse) {
        return what + " It is not damaged and was left as it is: close the other program (another "
                      "Vorpel on the same data directory, a backup tool, the sqlite3 shell) and "
                      "start again.";
    }
    return what +
           " It was left as it is: move it away to start a new game, or put back a copy that "
           "works.";
}
