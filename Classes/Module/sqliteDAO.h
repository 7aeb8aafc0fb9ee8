// sqliteDAO: access to one table of the save database "vorpel.db" in the writable directory. It
// knows the table's name and column schema, builds each statement as text, opens the database for
// every operation and closes it again (inside a SqliteTransaction, it works through that
// transaction's connection instead), and returns rows as texts. One object per master table kind.
#pragma once

#include "Classes/Module/Row.h"

#include <string>
#include <vector>

struct sqlite3;

class sqliteDAO {
public:
    enum kTable {
        kTableBase = 0,
        kTableSubmaster = 1,
        kTablePlanet = 2,
        kTableChara = 3,
        kTableCharaCount = 4,
        kTableSettings = 5,
        kTableApplication = 6,
        kTableWordMessage = 7,
        kTableWordPlanet = 8,
        kTableWordChara = 9,
        kTableWordBadge = 10,
        kTableWordPhrase = 11,
        kTableWordTutorial = 12,
    };
    static constexpr int kTableCount = 13;

    // The one writer of a master table kind, created on first request and kept for the process;
    // it starts with the kind's table name and no columns.
    static sqliteDAO* getInstance(kTable kind);
    // The SQL name of a kind's table ("base", "submaster", "planet", ...); empty when out of range.
    static std::string tableNameOf(kTable kind);

    // Test hook only: points every live access object at "vorpel.db" of the current writable
    // directory and returns it to its freshly constructed state (caches emptied, player schemas
    // rebuilt with the current time). Objects stay alive, so pointers held elsewhere stay valid.
    static void resetForTesting();

    sqliteDAO();
    virtual ~sqliteDAO();
    sqliteDAO(const sqliteDAO&) = delete;
    sqliteDAO& operator=(const sqliteDAO&) = delete;

    virtual int createTable();
    virtual int alterTable(int index);
    virtual int insertParseData(const RowList& rows);
    virtual std::string getOneDataById(int id, int column);
    virtual Row getDataById(int id);
    virtual RowList getDataBySentence(const std::string& condition, int limit);
    virtual std::vector<int> getAllID();
    virtual RowList getAllData();
    virtual int insertDataBySentence(const std::string& columns, const std::string& values);
    virtual int countAlldata();
    virtual int updateBySentence(const std::string& assignments, const std::string& condition);
    virtual int replaceBySentence(const std::string& columns, const std::string& values);
    virtual int deleteBySentence(const std::string& condition);

    // Sets the table name and replaces the columns: schema row 0 holds the names, row 1 the
    // declared types. A schema with fewer than two rows leaves the table without columns.
    void initParam(const std::string& name, const RowList& schema);
    void setDBPath(const std::string& path);
    const std::string& getDBPath() const { return dbPath_; }
    const std::string& getTableName() const { return tableName_; }
    const std::vector<std::string>& getColumnNames() const { return columnNames_; }
    const std::vector<std::string>& getColumnTypes() const { return columnTypes_; }
    bool existTable(sqlite3* db);
    int dropTable();

protected:
    // Returns the object to its freshly constructed state; part of resetForTesting().
    virtual void resetState();

private:
    int runSentence(const std::string& sql);
    RowList queryRows(const std::string& sql);
    int insertRows(sqlite3* db, const RowList& rows);

    std::string dbPath_;
    std::string tableName_;
    std::vector<std::string> columnNames_;
    std::vector<std::string> columnTypes_;
};
