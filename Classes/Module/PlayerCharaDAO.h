// PlayerCharaDAO: the resident table "PlayerChara", one row per resident that ever lived on the
// planet, keyed by the resident's master id. Rows are never deleted; a resident that leaves keeps
// its row with stay 0. Created and reached only through PlayerDAO.
#pragma once

#include "Classes/Module/CacheDAO.h"

#include <string>

class PlayerCharaDAO : public CacheDAO {
public:
    // Column numbers of the table, named as the columns.
    enum Field {
        id = 0,
        lv = 1,
        tap = 2,
        sleep = 3,
        badge = 4,
        badge_notice = 5,
        area = 6,
        wakeup_cnt = 7,
        last_date = 8,
        normal = 9,
        guest = 10,
        stay = 11,
    };
    static constexpr int kFieldCount = 12;

    PlayerCharaDAO();

    using sqliteDAO::initParam;
    // Sets the table name and the fixed schema.
    virtual void initParam(const std::string& name);

    // Inserts a row for a resident met for the first time, then marks it as living here (stay 1);
    // a returning resident keeps its level, badges and counters.
    int add(int charaId);
    // Writes a number into one of the numeric fields (1, 2, 3, 5 to 11); other fields are ignored.
    int setData(int charaId, long long number, int field);
    // Writes the badge list (field 4 only), given already quoted as "'1,2'".
    int setData(int charaId, const std::string& text, int field);
    // Wakes every resident row and clears its tap count, living here or not.
    int setWakeUpAllChara();

protected:
    void resetState() override;
};
