// CacheDAO: reads answered from the in-memory copy through an index of the first row of each id,
// so lookups cost the same for one row or a thousand. A write of one row by its integer key
// ("id = N", the form the player tables use) re-reads that row alone; any other write reloads the
// whole table, since only the database knows which rows it touched.
#include "Classes/Module/CacheDAO.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

namespace {

int idOf(const Row& row) {
    return row.empty() ? 0 : std::atoi(row[0].c_str());
}

// The id N of a condition written exactly "id = N", as the player tables write one row.
std::optional<int> singleIdOf(const std::string& condition) {
    static const std::string prefix = "id = ";
    if (condition.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const char* digits = condition.c_str() + prefix.size();
    if (*digits == '\0' || *digits == ' ') {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long id = std::strtoll(digits, &end, 10);
    if (*end != '\0' || errno != 0 || id < std::numeric_limits<int>::min() ||
        id > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(id);
}

// The id N of an insert that names the column "id" alone with the value N.
std::optional<int> insertedIdOf(const std::string& columns, const std::string& values) {
    if (columns != "id") {
        return std::nullopt;
    }
    return singleIdOf("id = " + values);
}

} // namespace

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
    const Row* row = findRowById(id);
    if (row == nullptr) {
        engine::log("[CacheDAO][%s][getOneDataById][id:%d][column:%d][ERROR : no-record found]",
                    getTableName().c_str(), id, column);
        return {};
    }
    return column >= 0 && column < static_cast<int>(row->size()) ? (*row)[column] : std::string();
}

Row CacheDAO::getDataById(int id) {
    const Row* row = findRowById(id);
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
        ids.push_back(idOf(row));
    }
    return ids;
}

RowList CacheDAO::getAllData() {
    return rows_;
}

int CacheDAO::insertDataBySentence(const std::string& columns, const std::string& values) {
    const int result = sqliteDAO::insertDataBySentence(columns, values);
    const std::optional<int> id = insertedIdOf(columns, values);
    if (result == 0 && !(id && hasIntegerKey() && refreshRow(*id))) {
        createCache();
    }
    return result;
}

int CacheDAO::countAlldata() {
    return static_cast<int>(rows_.size());
}

int CacheDAO::updateBySentence(const std::string& assignments, const std::string& condition) {
    const int result = sqliteDAO::updateBySentence(assignments, condition);
    const std::optional<int> id = singleIdOf(condition);
    if (result == 0 && !(id && hasIntegerKey() && refreshRow(*id))) {
        createCache();
    }
    return result;
}

int CacheDAO::replaceBySentence(const std::string& columns, const std::string& values) {
    return reloadOnSuccess(sqliteDAO::replaceBySentence(columns, values));
}

int CacheDAO::deleteBySentence(const std::string& condition) {
    return reloadOnSuccess(sqliteDAO::deleteBySentence(condition));
}

void CacheDAO::createCache() {
    rows_ = sqliteDAO::getAllData();
    rebuildIndex();
    markChanged();
}

RowList CacheDAO::getDataByCondition(const std::map<int, std::string>& conditions) {
    RowList matching = rows_;
    for (const auto& condition : conditions) {
        const int column = condition.first;
        const std::string& text = condition.second;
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
    firstRowOfSmallId_.clear();
    firstRowOfOtherId_.clear();
    markChanged();
}

namespace {

std::uint64_t nextVersion() {
    static std::uint64_t lastVersion = 0;
    return ++lastVersion;
}

} // namespace

void CacheDAO::markChanged() {
    contentVersion_ = nextVersion();
    layoutVersion_ = contentVersion_;
    rowVersions_.assign(rows_.size(), contentVersion_);
}

void CacheDAO::markRowChanged(std::size_t position) {
    contentVersion_ = nextVersion();
    rowVersions_[position] = contentVersion_;
}

int CacheDAO::reloadOnSuccess(int result) {
    if (result == 0) {
        createCache();
    }
    return result;
}

const Row* CacheDAO::findRowById(int id) const {
    const std::size_t position = positionOf(id);
    return position == kNoRow ? nullptr : &rows_[position];
}

std::size_t CacheDAO::positionOf(int id) const {
    if (id >= 0 && static_cast<std::size_t>(id) < firstRowOfSmallId_.size()) {
        return firstRowOfSmallId_[static_cast<std::size_t>(id)];
    }
    const auto found = firstRowOfOtherId_.find(id);
    return found == firstRowOfOtherId_.end() ? kNoRow : found->second;
}

void CacheDAO::rebuildIndex() {
    firstRowOfSmallId_.assign(2 * rows_.size() + 16, kNoRow);
    firstRowOfOtherId_.clear();
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        if (rows_[position].empty()) {
            continue;
        }
        const int id = idOf(rows_[position]);
        if (id >= 0 && static_cast<std::size_t>(id) < firstRowOfSmallId_.size()) {
            std::size_t& first = firstRowOfSmallId_[static_cast<std::size_t>(id)];
            if (first == kNoRow) {
                first = position;
            }
        } else {
            firstRowOfOtherId_.emplace(id, position);
        }
    }
}

// With "id" as the integer primary key, ids are unique and the table's own order is the order of
// the ids, so one row can be replaced or placed without asking the database about the others.
bool CacheDAO::hasIntegerKey() const {
    const std::vector<std::string>& names = getColumnNames();
    const std::vector<std::string>& types = getColumnTypes();
    return !names.empty() && names[0] == "id" && !types.empty() &&
           types[0].rfind("INTEGER PRIMARY KEY", 0) == 0;
}

bool CacheDAO::refreshRow(int id) {
    RowList fresh = sqliteDAO::getDataBySentence("id = " + std::to_string(id), 0);
    const std::size_t cached = positionOf(id);
    if (fresh.empty()) {
        // Nothing of that id in the table: the copy agrees only if it holds none either.
        return cached == kNoRow;
    }
    if (fresh.size() != 1 || idOf(fresh.front()) != id) {
        return false;
    }
    if (cached != kNoRow) {
        rows_[cached] = std::move(fresh.front());
        markRowChanged(cached);
        return true;
    }
    const auto position = std::upper_bound(rows_.begin(), rows_.end(), id,
                                           [](int key, const Row& row) { return key < idOf(row); });
    rows_.insert(position, std::move(fresh.front()));
    rebuildIndex();
    markChanged();
    return true;
}
