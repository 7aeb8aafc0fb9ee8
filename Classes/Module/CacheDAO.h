// CacheDAO: a sqliteDAO that keeps a full copy of its table in memory, with an index by id, and
// answers the frequent reads from it, so the game can look up master and player rows every frame.
// Writes go to the database and refresh the copy when they succeed (the written row alone where
// that is certain to match the table, otherwise the whole table); a failed write leaves it as it
// was.
#pragma once

#include "Classes/Module/sqliteDAO.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class CacheDAO : public sqliteDAO {
public:
    // The cached reader of a master table kind (2 to 11), kept apart from sqliteDAO's writers.
    static CacheDAO* getInstance(kTable kind);

    CacheDAO() = default;

    int createTable() override;
    int alterTable(int index) override;
    int insertParseData(const RowList& rows) override;
    std::string getOneDataById(int id, int column) override;
    Row getDataById(int id) override;
    std::vector<int> getAllID() override;
    RowList getAllData() override;
    int insertDataBySentence(const std::string& columns, const std::string& values) override;
    int countAlldata() override;
    int updateBySentence(const std::string& assignments, const std::string& condition) override;
    int replaceBySentence(const std::string& columns, const std::string& values) override;
    int deleteBySentence(const std::string& condition) override;

    // Replaces the cached rows with the table's current content.
    void createCache();
    // The cached rows whose cell at every given column index equals the given text, in cache
    // order; a row too short for a given index does not match; an empty map yields every row.
    RowList getDataByCondition(const std::map<int, std::string>& conditions);
    void dump();

    // Reads without copies or log lines, for loops over many rows: the cached rows in cache
    // order, and the first cached row of an id (nullptr when there is none). Both stay valid
    // until the next write or reload of this table.
    const RowList& cachedRows() const { return rows_; }
    const Row* findRowById(int id) const;
    // Numbers that tell a reader deriving data from the rows when to derive it again, unique
    // across every table and reset: the content version changes whenever any cached row does;
    // the layout version only when rows were added, removed or all reloaded, so that while it
    // stays the same each row keeps its position and its id, and a row whose own version is
    // above what the reader saw is the only kind that changed.
    std::uint64_t contentVersion() const { return contentVersion_; }
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    std::uint64_t rowVersion(std::size_t position) const { return rowVersions_[position]; }

protected:
    void resetState() override;

private:
    int reloadOnSuccess(int result);
    void rebuildIndex();
    void markChanged();
    void markRowChanged(std::size_t position);
    bool hasIntegerKey() const;
    // Brings the cached row of `id` in line with the table after a write of that row alone;
    // false when the table no longer looks as the copy expects, so the caller reloads it all.
    bool refreshRow(int id);
    // The position in rows_ of the first row of an id, or kNoRow.
    std::size_t positionOf(int id) const;

    static constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

    RowList rows_;
    // The position in rows_ of the first row of each id: ids from 0 to about twice the row count
    // (the ids tables use, running from 1) by direct index, any other id by hash.
    std::vector<std::size_t> firstRowOfSmallId_;
    std::unordered_map<int, std::size_t> firstRowOfOtherId_;
    std::uint64_t contentVersion_ = 0;
    std::uint64_t layoutVersion_ = 0;
    std::vector<std::uint64_t> rowVersions_;
};
