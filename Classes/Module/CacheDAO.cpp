// CacheDAO: reads answered from the in-memory copy, writes passed to the database and followed by
// a full reload when they succeed. The copy is small (one player row, a few hundred master rows),
// so lookups scan it from the front and the first row with an id wins.
#include "Classes/Module/CacheDAO.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <memory>

CacheDAO* CacheDAO::getInstance(kTable kind) {
    static std::map<kTable, std::unique_ptr<CacheDAO>> instances;
    if (tableNameOf(kind).empty()) {
        engine::log("CacheDAO::getInstance: unknown table kind %d", static_cast<int>(kind));
        return nullptr;
    }
    std::unique_ptr<CacheDAO>& instance = instances[kind];
    if (!instance) {
        instance = std::make_unique<CacheDAO>();
        instance->initParam(tableNameOf(kind), {});
    }
    return instance.get();
}

int CacheDAO::createTable() {
    return reloadOnSuccess(sqliteDAO::createTable());
}

int CacheDAO::alterTable(int index) {
    return reloadOnSuccess(sqliteDAO::alterTable(index));
}

int CacheDAO::insertParseData(const RowList& rows) {
    return reloadOnSuccess(sqliteDAO::insertParseData(rows));
}

std::string CacheDAO::getOneDataById(int id, int column) {
    const Row* row = findRow(id);
    if (row == nullptr) {
        engine::log("[CacheDAO][%s][getOneDataById][id:%d][column:%d][ERROR : no-record found]",
                    getTableName().c_str(), id, column);
        return {};
    }
    return column >= 0 && column < static_cast<int>(row->size()) ? (*row)[column] : std::string();
}

Row CacheDAO::getDataById(int id) {
    const Row* row = findRow(id);
    if (row == nullptr) {
        engine::log("[CacheDAO][%s][getDataById][id:%d][ERROR : no-record found]",
                    getTableName().c_str(), id);
        return {};
    }
    return *row;
}

std::vector<int> CacheDAO::getAllID() {
    std::vector<int> ids;
    ids.reserve(rows_.size());
    for (const Row& row : rows_) {
        ids.push_back(row.empty() ? 0 : std::atoi(row[0].c_str()));
    }
    return ids;
}

RowList CacheDAO::getAllData() {
    return rows_;
}

int CacheDAO::insertDataBySentence(const std::string& columns, const std::string& values) {
    return reloadOnSuccess(sqliteDAO::insertDataBySentence(columns, values));
}

int CacheDAO::countAlldata() {
    return static_cast<int>(rows_.size());
}

int CacheDAO::updateBySentence(const std::string& assignments, const std::string& condition) {
    return reloadOnSuccess(sqliteDAO::updateBySentence(assignments, condition));
}

int CacheDAO::replaceBySentence(const std::string& columns, const std::string& values) {
    return reloadOnSuccess(sqliteDAO::replaceBySentence(columns, values));
}

int CacheDAO::deleteBySentence(const std::string& condition) {
    return reloadOnSuccess(sqliteDAO::deleteBySentence(condition));
}

void CacheDAO::createCache() {
    rows_ = sqliteDAO::getAllData();
}

RowList CacheDAO::getDataByCondition(const std::map<int, std::string>& conditions) {
    RowList matching = rows_;
    for (const auto& [column, text] : conditions) {
        std::erase_if(matching, [column, &text](const Row& row) {
            return column < 0 || column >= static_cast<int>(row.size()) || row[column] != text;
        });
    }
    return matching;
}

void CacheDAO::dump() {
}

void CacheDAO::resetState() {
    sqliteDAO::resetState();
    rows_.clear();
}

int CacheDAO::reloadOnSuccess(int result) {
    if (result == 0) {
        createCache();
    }
    return result;
}

const Row* CacheDAO::findRow(int id) const {
    for (const Row& row : rows_) {
        if (!row.empty() && std::atoi(row[0].c_str()) == id) {
            return &row;
        }
    }
    return nullptr;
}
