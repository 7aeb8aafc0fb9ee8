// sqliteDAO: every operation opens "vorpel.db" through SqliteConnection, builds its statement as
// text, and closes the connection when it returns (or, inside a SqliteTransaction, works through
// the transaction's connection). The bulk insert binds each row to one prepared statement inside
// one transaction, so a failing row leaves the table as the transaction found it.
#include "Classes/Module/sqliteDAO.h"

#include "Classes/Module/SaveConnection.h"
#include "Classes/Module/SaveStorage.h"
#include "Classes/Module/SqliteConnection.h"
#include "Classes/Module/SqliteStatement.h"
#include "Classes/Module/SqliteTransaction.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

// The position in this list is the numeric value of a kTable, so a new kind needs its name at
// exactly its own index; tableNameOf() reads the list with no other mapping.
const std::array<const char*, sqliteDAO::kTableCount> kTableNames = {
    "base",       "submaster",   "planet",        "chara",       "charaCount",
    "settings",   "application", "word_message",  "word_planet", "word_chara",
    "word_badge", "word_phrase", "word_tutorial",
};

// Access objects held in function-local maps are destroyed at exit, in an order the registry
// cannot rely on, and each one leaves the registry then; so the registry is never destroyed.
std::vector<sqliteDAO*>& liveObjects() {
    static auto& objects = *new std::vector<sqliteDAO*>();
    return objects;
}

// No separator is added between the two parts, so the writable path has to end in one.
std::string databasePath() {
    return engine::FileUtils::getInstance().getWritablePath() + "vorpel.db";
}

// The text is copied at once because SQLite's pointer holds only until the next step, reset or
// finalize of the statement. A NULL column comes back as an empty string, so callers can't tell
// the two apart.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

// Every column is read as text whatever its stored type, so an integer 7 arrives as "7" and
// callers convert it back themselves, as getAllID() does.
Row readRow(sqlite3_stmt* statement) {
    const int columnCount = sqlite3_column_count(statement);
    Row row;
    row.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column) {
        row.push_back(columnText(statement, column));
    }
    return row;
}

// A statement that can't be prepared, for example because the table is missing, is logged and
// gives an empty list, the same result as a query that matches nothing. The statement is finalized
// on return, before the caller's connection is given back.
RowList readRows(sqlite3* db, const std::string& sql) {
    RowList rows;
    const SqliteStatement statement(db, sql);
    if (!statement.isPrepared()) {
        engine::log("失敗 : %d , 原因：%s", statement.prepareResult(), sqlite3_errmsg(db));
        return rows;
    }
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        rows.push_back(readRow(statement.get()));
    }
    return rows;
}

// The separator goes before each part but the first: "id" and "name" with "," give "id,name", and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : separator) + parts[i];
    }
    return text;
}

// How a cell is bound, decided once per column from its declared type (compared as exact text).
enum class CellBinding { kInteger, kText, kReal, kNull };

// A type spelt in some other way, such as "TEXT" without NOT NULL, falls to kNull, and the cells
// of that column are then stored as NULL whatever they hold. A new spelling in a schema needs a
// case here.
CellBinding bindingOf(const std::string& type) {
    if (type == "INTEGER PRIMARY KEY NOT NULL" || type == "INTEGER NOT NULL") {
        return CellBinding::kInteger;
    }
    if (type == "TEXT NOT NULL") {
        return CellBinding::kText;
    }
    return type == "REAL NOT NULL" ? CellBinding::kReal : CellBinding::kNull;
}

// Positions count from 1, as SQLite's parameters do. A null `cell` stands for a value the row
// doesn't have.
int bindCell(sqlite3_stmt* statement, int position, CellBinding binding, const std::string* cell) {
    if (cell == nullptr) {
        return sqlite3_bind_null(statement, position);
    }
    switch (binding) {
    case CellBinding::kInteger:
        // The value is parsed as 64 bits wide, so it isn't cut to the size of an int. Text that
        // doesn't start with a number becomes 0, and "12abc" becomes 12.
        return sqlite3_bind_int64(statement, position, std::strtoll(cell->c_str(), nullptr, 10));
    case CellBinding::kText:
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the string must stay
        // alive and unchanged until the statement has been stepped and the binding replaced or
        // cleared.
        return sqlite3_bind_text(statement, position, cell->c_str(), static_cast<int>(cell->size()),
                                 SQLITE_STATIC);
    case CellBinding::kReal:
        return sqlite3_bind_double(statement, position, std::strtod(cell->c_str(), nullptr));
    case CellBinding::kNull:
        break;
    }
    return sqlite3_bind_null(statement, position);
}

} // namespace

sqliteDAO* sqliteDAO::getInstance(kTable kind) {
    static std::map<kTable, std::unique_ptr<sqliteDAO>> instances;
    // Checked before the map is touched, because instances[kind] would otherwise leave an empty
    // entry behind for an unknown kind.
    if (tableNameOf(kind).empty()) {
        engine::log("sqliteDAO::getInstance: unknown table kind %d", static_cast<int>(kind));
        return nullptr;
    }
    std::unique_ptr<sqliteDAO>& instance = instances[kind];
    if (!instance) {
        instance = std::make_unique<sqliteDAO>();
        // The shared object starts with a table name but no columns. Queries work at once, while
        // createTable() for a missing table and insertParseData() need an initParam() call with a
        // schema first.
        instance->initParam(tableNameOf(kind), {});
    }
    return instance.get();
}

// Kind 4 gives "charaCount"; a value below 0 or from kTableCount up gives an empty string, which
// getInstance() takes as the sign of an unknown kind.
std::string sqliteDAO::tableNameOf(kTable kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kTableCount ? kTableNames[index] : "";
}

// The copy in memory and the kept connections go first, then each live object recomputes its path,
// so the next operation starts from the file under the current writable path. resetState() is
// virtual, so subclasses clear their own state in the same pass.
void sqliteDAO::resetForTesting() {
    SaveStorage::resetForTesting();
    SaveConnection::closeAll();
    for (sqliteDAO* object : liveObjects()) {
        object->resetState();
    }
}

// The path is worked out once here and kept; a later change of the writable path is seen only
// after resetState() or setDBPath().
sqliteDAO::sqliteDAO() : dbPath_(databasePath()) {
    engine::log("path:%s", dbPath_.c_str());
    liveObjects().push_back(this);
}

sqliteDAO::~sqliteDAO() {
    std::vector<sqliteDAO*>& objects = liveObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

// The table name stays, but the schema is dropped, so initParam() has to run again before a table
// is created or rows are inserted in bulk.
void sqliteDAO::resetState() {
    dbPath_ = databasePath();
    columnNames_.clear();
    columnTypes_.clear();
}

// schema[0] holds the column names and schema[1] their types, matched by position. With fewer than
// two rows the object keeps only the table name, and any earlier schema is forgotten.
void sqliteDAO::initParam(const std::string& name, const RowList& schema) {
    tableName_ = name;
    columnNames_.clear();
    columnTypes_.clear();
    if (schema.size() < 2) {
        return;
    }
    columnNames_ = schema[0];
    columnTypes_ = schema[1];
    // Makes both lists equally long, which createTable(), alterTable() and insertRows() rely on
    // when they use one index for both. A missing type becomes an empty string and surplus types
    // are cut off.
    columnTypes_.resize(columnNames_.size());
}

// Open transactions are found by comparing the path as text, so an object joins a
// SqliteTransaction only when its path is spelt exactly like the transaction's.
void sqliteDAO::setDBPath(const std::string& path) {
    dbPath_ = path;
}

// The name is compared as exact text, so its case must match the one the table was created with. A
// failed query counts as "no such table".
bool sqliteDAO::existTable(sqlite3* db) {
    const std::string sql =
        "SELECT count(*) FROM sqlite_master WHERE type='table' AND name= '" + tableName_ + "';";
    const SqliteStatement statement(db, sql);
    return statement.isPrepared() && sqlite3_step(statement.get()) == SQLITE_ROW &&
           sqlite3_column_int(statement.get(), 0) > 0;
}

int sqliteDAO::createTable() {
    SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        engine::log("データベース作成失敗");
        return connection.openResult();
    }
    // An existing table is a success and its columns aren't compared with the schema. This comes
    // before the check for columns, so an object without a schema also succeeds when the table is
    // there.
    if (existTable(connection.get())) {
        engine::log("%sは既にある", tableName_.c_str());
        return SQLITE_OK;
    }
    if (columnNames_.empty()) {
        engine::log("失敗 create　:%d ，原因:%s\n", SQLITE_ERROR, "no columns");
        return SQLITE_ERROR;
    }
    // For the columns id and name this builds "CREATE TABLE base ( id INTEGER PRIMARY KEY NOT NULL
    // , name TEXT NOT NULL );". The first column stands outside the loop because it takes no
    // comma.
    std::string sql =
        "CREATE TABLE " + tableName_ + " ( " + columnNames_[0] + " " + columnTypes_[0] + " ";
    for (std::size_t i = 1; i < columnNames_.size(); ++i) {
        sql += ", " + columnNames_[i] + " " + columnTypes_[i] + " ";
    }
    sql += ");";
    const int result = connection.write(sql);
    if (result != SQLITE_OK) {
        engine::log("失敗 create　:%d ，原因:%s\n", result, connection.errorMessage().c_str());
    }
    return result;
}

// Adds the column at `index` of the current schema, so initParam() must already have been given
// the schema that includes it. A missing table returns SQLITE_OK with nothing added.
int sqliteDAO::alterTable(int index) {
    SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        engine::log("OPEN WRONG");
        return connection.openResult();
    }
    if (!existTable(connection.get())) {
        engine::log("%sは存在していない", tableName_.c_str());
        return SQLITE_OK;
    }
    if (index < 0 || index >= static_cast<int>(columnNames_.size())) {
        engine::log("失敗 alter　:%d ，原因:%s\n", SQLITE_RANGE, "no such column in the schema");
        return SQLITE_RANGE;
    }
    const std::string sql = "ALTER TABLE " + tableName_ + " ADD COLUMN " + columnNames_[index] +
                            " " + columnTypes_[index] + ";";
    const int result = connection.write(sql);
    if (result != SQLITE_OK) {
        engine::log("sql:%s", sql.c_str());
        engine::log("失敗 alter　:%d ，原因:%s\n", result, connection.errorMessage().c_str());
    }
    return result;
}

int sqliteDAO::dropTable() {
    SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        engine::log("OPEN WRONG");
        // A failed open gives a plain 1 here, not the SQLite code that createTable() and
        // alterTable() return.
        return 1;
    }
    if (!existTable(connection.get())) {
        engine::log("%sは存在していない", tableName_.c_str());
        return SQLITE_OK;
    }
    const int result = connection.write("DROP TABLE " + tableName_ + " ");
    if (result != SQLITE_OK) {
        engine::log("失敗 drop　:%d ，原因:%s\n", result, connection.errorMessage().c_str());
    }
    return result;
}

// Inside a transaction already open on the file (a document being stored), the rows become a
// savepoint of it; on their own they are one transaction.
int sqliteDAO::insertParseData(const RowList& rows) {
    // Every early return below leaves the transaction uncommitted, and its destructor then rolls
    // back the rows inserted so far.
    SqliteTransaction transaction(dbPath_);
    if (!transaction.isOpen()) {
        engine::log("BEGINの失敗 : %s", transaction.errorMessage().c_str());
        return 1;
    }
    // Must come after the transaction: built on the same path, it borrows the transaction's
    // connection, which is what puts the inserts inside it. isOpen() is false if SQLite has
    // already rolled that transaction back.
    const SqliteConnection connection(dbPath_);
    if (!connection.isOpen() || insertRows(connection.get(), rows) != SQLITE_OK) {
        return 1;
    }
    const int commitResult = transaction.commit();
    if (commitResult != SQLITE_OK) {
        engine::log("コミット失敗 : %d , 原因：%s", commitResult,
                    transaction.errorMessage().c_str());
        return 1;
    }
    return 0;
}

int sqliteDAO::insertRows(sqlite3* db, const RowList& rows) {
    // One "?" per column: id and name give "INSERT INTO base (id,name) VALUES (?,?);". Without a
    // schema both lists are empty, the statement can't be prepared and SQLITE_ERROR is returned.
    const std::vector<std::string> placeholders(columnNames_.size(), "?");
    const std::string sql = "INSERT INTO " + tableName_ + " (" + joined(columnNames_, ",") +
                            ") VALUES (" + joined(placeholders, ",") + ");";
    engine::log("sql:%s", sql.c_str());
    const SqliteStatement statement(db, sql);
    if (!statement.isPrepared()) {
        engine::log("PREPARE実行失敗 : %d , 原因：%s", statement.prepareResult(),
                    sqlite3_errmsg(db));
        return SQLITE_ERROR;
    }
    std::vector<CellBinding> bindings;
    bindings.reserve(columnTypes_.size());
    for (const std::string& type : columnTypes_) {
        bindings.push_back(bindingOf(type));
    }
    // The rows outlive each step, so texts are bound without a copy.
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < columnNames_.size(); ++i) {
            // A row shorter than the schema gets NULL for its missing cells, which a TEXT NOT NULL
            // column refuses, so the step fails and the whole group is undone. Cells beyond the
            // last column are ignored.
            const std::string* cell = i < row.size() ? &row[i] : nullptr;
            bindCell(statement.get(), static_cast<int>(i) + 1, bindings[i], cell);
        }
        const int stepResult = sqlite3_step(statement.get());
        if (stepResult != SQLITE_DONE) {
            engine::log("SQL実行失敗 : %d , 原因：%s", stepResult, sqlite3_errmsg(db));
            // The step runs directly on the SQLite handle, not through SqliteConnection, so a full
            // disk or a read-only file has to be reported to SaveStorage here.
            SaveStorage::noteResult(dbPath_, stepResult, sqlite3_errmsg(db));
            return stepResult;
        }
        // SQLite accepts new bindings only on a statement that has been reset. A reset keeps the
        // old values, so they are cleared separately below, which also drops the pointers into
        // this row's texts.
        const int resetResult = sqlite3_reset(statement.get());
        if (resetResult != SQLITE_OK) {
            engine::log("リセット失敗 : %d , 原因：%s", resetResult, sqlite3_errmsg(db));
            return resetResult;
        }
        const int clearResult = sqlite3_clear_bindings(statement.get());
        if (clearResult != SQLITE_OK) {
            engine::log("クリアバインディング失敗 : %d , 原因：%s", clearResult,
                        sqlite3_errmsg(db));
            return clearResult;
        }
    }
    return SQLITE_OK;
}

// `column` counts from 0 in the order of the table's columns. An unknown id, a column out of range
// and a NULL cell all give an empty string. Each call runs its own query for the full row, so
// getDataById() is the cheaper way to several cells.
std::string sqliteDAO::getOneDataById(int id, int column) {
    const Row row = getDataById(id);
    return column >= 0 && column < static_cast<int>(row.size()) ? row[column] : std::string();
}

Row sqliteDAO::getDataById(int id) {
    const SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        return {};
    }
    const std::string sql = "select * from " + tableName_ + " where id = " + std::to_string(id);
    engine::log("sql:%s", sql.c_str());
    RowList rows = readRows(connection.get(), sql);
    return rows.empty() ? Row() : std::move(rows.front());
}

// The condition is inserted as written and may carry an ORDER BY: "id > 3 order by id" with limit
// 2 ends in "where id > 3 order by id limit 2". A limit of 0 or less means no limit. An empty
// condition leaves a bare "where", which fails to prepare and gives no rows.
RowList sqliteDAO::getDataBySentence(const std::string& condition, int limit) {
    std::string sql = "select * from " + tableName_ + " where " + condition;
    if (limit > 0) {
        sql += " limit " + std::to_string(limit);
    }
    return queryRows(sql);
}

std::vector<int> sqliteDAO::getAllID() {
    std::vector<int> ids;
    for (const Row& row : queryRows("select id from " + tableName_)) {
        // An id stored as NULL is read as an empty string and so becomes 0.
        ids.push_back(row.empty() ? 0 : std::atoi(row[0].c_str()));
    }
    return ids;
}

RowList sqliteDAO::getAllData() {
    return queryRows("select * from " + tableName_);
}

// Both lists are inserted as written, so text values must bring their own quotes.
int sqliteDAO::insertDataBySentence(const std::string& columns, const std::string& values) {
    return runSentence("insert into " + tableName_ + " ( " + columns + " ) values ( " + values +
                       " )");
}

// Returns -1 only when the database can't be opened; a missing table or failed query gives 0, like
// an empty table. count(id) leaves out rows whose id is NULL.
int sqliteDAO::countAlldata() {
    const SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        engine::log("DBopen失敗");
        return -1;
    }
    const SqliteStatement statement(connection.get(), "select count(id) from " + tableName_);
    if (!statement.isPrepared() || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return 0;
    }
    return sqlite3_column_int(statement.get(), 0);
}

// An empty condition leaves out the WHERE clause, so the assignments apply to every row of the
// table.
int sqliteDAO::updateBySentence(const std::string& assignments, const std::string& condition) {
    std::string sql = "UPDATE " + tableName_ + "  SET " + assignments;
    if (!condition.empty()) {
        sql += " WHERE " + condition;
    }
    return runSentence(sql);
}

// REPLACE deletes a row that clashes on a unique key before inserting the new one, so columns not
// listed take their defaults and don't keep the old row's values.
int sqliteDAO::replaceBySentence(const std::string& columns, const std::string& values) {
    return runSentence("REPLACE INTO " + tableName_ + " (" + columns + ") VALUES (" + values +
                       ");");
}

// Unlike in updateBySentence(), an empty condition doesn't mean all rows: "WHERE ;" is a syntax
// error and nothing is deleted.
int sqliteDAO::deleteBySentence(const std::string& condition) {
    return runSentence("DELETE FROM " + tableName_ + " WHERE " + condition + ";");
}

// A failure of the storage is named once by SaveStorage, which also keeps the change in memory;
// only a failure of the statement itself is a problem line here.
int sqliteDAO::runSentence(const std::string& sql) {
    SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        // There is no return here on purpose: write() also handles a connection that failed to
        // open and, outside a transaction, can still move the save into memory and make the change
        // there.
        engine::log("OPEN WRONG");
    }
    engine::log("SQL : %s", sql.c_str());
    const int result = connection.write(sql);
    if (result == SQLITE_OK) {
        engine::log("OK! %d, %s", result, connection.errorMessage().c_str());
    } else if (SaveStorage::failureOf(result) != SaveStorage::Failure::kNone) {
        engine::log("失敗 : %d , 原因：%s", result, connection.errorMessage().c_str());
    } else {
        // Reached for errors such as a broken constraint or bad syntax, for which failureOf()
        // gives kNone.
        engine::logProblem("失敗 : %d , 原因：%s", result, connection.errorMessage().c_str());
    }
    return result;
}

// The rows are copied out as strings before the connection is given back, so the result stays
// valid after the return. A failed open gives an empty list.
RowList sqliteDAO::queryRows(const std::string& sql) {
    const SqliteConnection connection(dbPath_);
    if (!connection.isOpen()) {
        engine::log("DBopen失敗");
        return {};
    }
    return readRows(connection.get(), sql);
}
