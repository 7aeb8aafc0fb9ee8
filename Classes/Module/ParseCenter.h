// ParseCenter: turns one master JSON document into a schema and a row list per table it carries,
// checking the whole document before anything is stored: a malformed document (one nested too
// deep, with a control character in a column name, ...) is rejected whole with one log line, so
// no table of it changes. Lives for one document.
#pragma once

#include "Classes/Module/Row.h"
#include "Classes/Module/sqliteDAO.h"

#include <map>
#include <picojson.h>
#include <string>

class ParseCenter {
public:
    enum kMasterType {
        kMasterTypeMaster = 0,
        kMasterTypeSetting = 1,
        kMasterTypeWord = 2,
        kMasterTypeInstallApp = 3,
    };
    static constexpr int kMasterTypeCount = 4;

    // Table name to its writer, and the parse result: for each table T the entries
    // T + "Structure" (column names, then column types) and T + "Detail" (the data rows).
    using WriterMap = std::map<std::string, sqliteDAO*>;
    using ParseResult = std::map<std::string, RowList>;

    // The document's path on the master server, for example "json/setting.json".
    static std::string documentPath(kMasterType kind);
    // The boot's one step for a downloaded document: parse it and, when it is accepted, replace
    // every table it carries in ascending name order, all in one transaction (a savepoint of the
    // caller's SqliteTransaction when one is open). False when the document is rejected or its
    // tables could not be stored, and then no table of it changed (the cause is logged, and also
    // given in `problem` when asked). `storageFailed`, when asked, tells a document the save's
    // storage could not take (the disk full, ...) from one that was rejected.
    static bool storeDocument(kMasterType kind, const std::string& body,
                              std::string* problem = nullptr, bool* storageFailed = nullptr);

    explicit ParseCenter(kMasterType kind);

    // Parses a document and fills the parse result; on any problem logs it, leaves the result
    // empty and returns false.
    bool dataParse(const std::string& text);
    // The "key_%d" strings of a structure object, as many as its "num" says.
    Row parseStructureData(const picojson::object& object);
    // One row of N cells from a row object, given the table's two structure rows.
    Row parseInsertData(const RowList& schema, const picojson::object& object);

    kMasterType getKind() const { return kind_; }
    const WriterMap& getWriters() const { return writers_; }
    const ParseResult& getParseResult() const { return result_; }
    // What was wrong with the last rejected document; empty after an accepted one.
    const std::string& getError() const { return error_; }
    // Replaces every table of the parse result as storeDocument does; false with the reason.
    bool storeParseResult(std::string& failure);
    // The last storeParseResult failed because the save's storage failed, not the document.
    bool didStorageFail() const { return storageFailed_; }

private:
    bool parseTable(const picojson::object& master, const std::string& name, ParseResult& out);
    // When the save's storage failed, says so in `failure` and remembers it.
    void nameStorageFailure(const std::string& path, std::string& failure);
    bool readStructure(const picojson::value& element, const char* role, Row& out);
    bool readRow(const RowList& schema, const picojson::value& element, Row& out);
    bool reject(const std::string& table, const std::string& problem);

    kMasterType kind_;
    WriterMap writers_;
    ParseResult result_;
    std::string error_;
    bool storageFailed_ = false;
};
