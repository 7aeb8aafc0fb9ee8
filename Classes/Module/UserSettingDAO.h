// UserSettingDAO: the single-row settings table "UserSetting" (row 1) with the player's switches
// for music, sound effects, notifications and the review request. Not cached: every read opens
// the database once.
#pragma once

#include "Classes/Module/sqliteDAO.h"

#include <string>

class UserSettingDAO : public sqliteDAO {
public:
    // Which sleep notifications are scheduled.
    enum kPushSleep {
        kPushSleepOff = 0,
        kPushSleepAll = 1,
        kPushSleepOne = 2,
    };

    static UserSettingDAO* getInstance();

    UserSettingDAO();
    ~UserSettingDAO() override;

    using sqliteDAO::initParam;
    // Sets the table name "UserSetting" and the fixed schema.
    virtual void initParam();

    // Creates the table with row 1 unless it already holds rows.
    int createTable() override;
    int updateBgmMode(bool on);
    int updateSeMode(bool on);
    int updatePushSleepMode(kPushSleep mode);
    int updatePushStarMode(bool on);
    int updatePushUfoMode(bool on);
    int updateNeverShowReview(bool on);

protected:
    void resetState() override;
};
