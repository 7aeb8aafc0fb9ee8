// DataCenter: the steps that replace one master table, in one transaction (a savepoint when the
// whole document is being stored in one). The document's column names reach SQL only as quoted
// identifiers and its types only from the four the store knows, so a document cannot change what
// the statements do; the values themselves are bound by the bulk insert.
#include "Classes/Module/DataCenter.h"

#include "Classes/Module/SqliteTransaction.h"
#include "engine/base/Log.h"

#include <array>

namespace {

const std::array<const char*, 4> kAllowedTypes = {
    "INTEGER PRIMARY KEY NOT NULL",
    "INTEGER NOT NULL",
    "TEXT NOT NULL",
    "REAL NOT NULL",
};

} // namespace

int DataCenter<sqliteDAO*>::dataRegister(sqliteDAO* writer, const std::string& name,
                                         const ParseCenter::ParseResult& result) {
    const auto structure = result.find(name + "Structure");
    if (writer == nullptr || structure == result.end() || structure->second.size() < 2) {
        engine::log("[DataCenter] %s: nothing parsed for this table, left as it was", name.c_str());
        return 1;
    }
    RowList schema(2);
    for (std::size_t i = 0; i < structure->second[0].size(); ++i) {
        schema[0].push_back(quoteIdentifier(structure->second[0][i]));
        schema[1].push_back(i < structure->second[1].size() ? allowedType(structure->second[1][i])
                                                            : std::string());
    }
    SqliteTransaction transaction(writer->getDBPath());
    if (!transaction.isOpen()) {
        engine::log("[DataCenter] %s: the save database cannot be written: %s", name.c_str(),
                    transaction.errorMessage().c_str());
        return 1;
    }
    const RowList previousSchema = {writer->getColumnNames(), writer->getColumnTypes()};
    writer->initParam(name, schema);
    const auto detail = result.find(name + "Detail");
    int stepResult = writer->dropTable();
    if (stepResult == 0) {
        stepResult = writer->createTable();
    }
    if (stepResult == 0) {
        stepResult = writer->insertParseData(detail == result.end() ? RowList() : detail->second);
    }
    if (stepResult == 0) {
        stepResult = transaction.commit();
    }
    if (stepResult != 0) {
        transaction.rollback();
        writer->initParam(name, previousSchema);
    }
    return stepResult;
}

std::string DataCenter<sqliteDAO*>::quoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string DataCenter<sqliteDAO*>::allowedType(const std::string& type) {
    for (const char* allowed : kAllowedTypes) {
        if (type == allowed) {
            return type;
        }
    }
    return "";
}
