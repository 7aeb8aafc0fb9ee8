// CacheDAO: a sqliteDAO that keeps a full copy of its table in memory and answers the frequent
// reads from it, so the game can look up master and player rows every frame. Writes go to the
// database and reload the copy when they succeed; a failed write leaves the copy as it was.
#pragma once

#include "Classes/Module/sqliteDAO.h"

#include <map>
#include <string>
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

protected:
    void resetState() override;

private:
    int reloadOnSuccess(int result);
    const Row* findRow(int id) const;

    RowList rows_;
};
