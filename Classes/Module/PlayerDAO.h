// PlayerDAO: the single-row player table "player" (row 1) with the player's progress, a cached
// table whose fixed schema is built in code. It owns the resident table's access object. Only the
// game model uses it; saveData is the one writer of the star and tap counters.
#pragma once

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/PlayerCharaDAO.h"

#include <memory>
#include <string>

class PlayerDAO : public CacheDAO {
public:
    // Column numbers of the table, named as the columns.
    enum Field {
        id = 0,
        app_ver = 1,
        firstPlayDate = 2,
        playtimeTotal = 3,
        lastPlayedAt = 4,
        bootAdSkip = 5,
        tutorialPhase = 6,
        planetGrade = 7,
        star = 8,
        star_total = 9,
        star_max = 10,
        gradeUp = 11,
        gradeUpConfirm = 12,
        canStartFever = 13,
        tap_total = 14,
        review_ver = 15,
        reviewCharaDone = 16,
        nextUfoChFeverTime = 17,
        last_ad_displayed = 18,
        done_watching_first_ufo_ad = 19,
        firstTimeToEnterFg = 20,
    };
    static constexpr int kFieldCount = 21;

    static PlayerDAO* getInstance();

    PlayerDAO();

    using sqliteDAO::initParam;
    // Sets the table name "player", the schema with the current time in the time defaults, and
    // creates the resident table's access object.
    virtual void initParam();

    // Creates the table if missing, inserts row 1 when it has none, then creates the resident
    // table. Returns the result of creating the player table.
    int createTable() override;
    // The text of one column of row 1, from the cache.
    std::string getOneData(int field);
    // Writes one column of row 1 for the fields that may be set one by one; the counters (2, 8,
    // 9, 10, 14), the id and unknown fields are logged and ignored.
    int updateData(int field, const std::string& value);
    // Writes play time, last play time, tutorial phase, grade and the four counters from a full
    // player row in one statement.
    int saveData(const Row& row);
    PlayerCharaDAO* getPlayerCharaDAO() const { return playerChara_.get(); }

protected:
    void resetState() override;

private:
    std::unique_ptr<PlayerCharaDAO> playerChara_;
};
