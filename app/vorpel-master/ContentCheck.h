// ContentCheck: the content tool's checker. It stores the four master documents of a content
// folder through the game's own parser into the database of the current writable directory, then
// reads the tables back as the game would and lists every problem a designer should fix before
// shipping, together with the local dictionary file's required entries.
#pragma once

#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/Row.h"

#include <map>
#include <string>
#include <vector>

struct ContentProblem {
    std::string document;
    std::string table;
    std::string rowId;
    std::string column;
    std::string message;

    // One line: document, table, row id, column and what is wrong ("-" for a part that does not
    // apply).
    std::string line() const;
};

class ContentCheck {
public:
    // The content folder holds json/ with the four documents and plist/info.plist.
    explicit ContentCheck(std::string contentDir);

    // Stores every document in the boot's order, as the game would: a document larger than the
    // game accepts is refused without being read further. False when one is missing, refused or
    // rejected, or when the save could not take it ("not stored").
    bool storeDocuments();
    // Checks the stored tables and the dictionary file; call after storeDocuments().
    void checkContent();
    const std::vector<ContentProblem>& problems() const { return problems_; }
    // Row counts of the stored master tables, by table name.
    std::map<std::string, int> tableRowCounts() const;

private:
    struct Table {
        std::string document;
        std::string name;
        std::vector<std::string> columns;
        RowList rows;
    };

    void loadTable(const std::string& document, sqliteDAO::kTable kind);
    const Table* table(const std::string& name) const;
    const Row* findRow(const Table& table, long long id) const;
    void report(const Table& table, const Row* row, int column, const std::string& message);
    void reportDocument(const std::string& document, const std::string& message);

    bool checkColumns(const Table& table, int readColumns, const std::vector<std::string>& named);
    void checkIdsRunFromOne(const Table& table, const char* meaning);
    void checkPlanets();
    void checkPlanetRow(const Table& planets, const Row& row);
    void checkCharas();
    void checkCharaRow(const Table& charas, const Row& row, int planetCount);
    void checkCharaConditions(const Table& charas, const Row& row);
    void checkBadges(const Table& charas, const Row& row);
    void checkCharaCounts();
    void checkSettings();
    void checkMasterTables();
    void checkWords();
    void checkTutorial();
    void checkDictionary();

    std::string contentDir_;
    std::vector<std::string> rejectedDocuments_;
    std::map<std::string, Table> tables_;
    std::vector<ContentProblem> problems_;
};
