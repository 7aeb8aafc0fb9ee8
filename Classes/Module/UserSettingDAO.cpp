// UserSettingDAO: the settings table's fixed schema, its one-time creation with row 1 and one
// UPDATE of row 1 per switch.
#include "Classes/Module/UserSettingDAO.h"

namespace {

// A bool arrives here as an int, so updateBgmMode(false) gives "bgm_mode = 0", and
// updatePushSleepMode(kPushSleepOne) gives "push_sleep_mode = 2".
std::string switchAssignment(const char* column, int value) {
    return std::string(column) + " = " + std::to_string(value);
}

} // namespace

UserSettingDAO* UserSettingDAO::getInstance() {
    static UserSettingDAO instance;
    return &instance;
}

UserSettingDAO::UserSettingDAO() {
    // The base constructor sets the path but no table name, so name and schema are set here before
    // a statement can be built.
    initParam();
}

UserSettingDAO::~UserSettingDAO() = default;

void UserSettingDAO::initParam() {
    // Names and types pair up by position, so a new column needs an entry at the same index in
    // both lists.
    initParam("UserSetting", {{"id", "bgm_mode", "se_mode", "push_sleep_mode", "push_star_mode",
                               "push_ufo_mode", "never_show_review"},
                              {"INTEGER PRIMARY KEY NOT NULL", "INTEGER DEFAULT 1",
                               "INTEGER DEFAULT 1", "INTEGER DEFAULT 1", "INTEGER DEFAULT 1",
                               "INTEGER DEFAULT 0", "INTEGER DEFAULT 0"}});
}

int UserSettingDAO::createTable() {
    // A database that cannot be opened counts -1 and falls through, so creation reports it.
    if (countAlldata() > 0) {
        return 0;
    }
    const int result = sqliteDAO::createTable();
    // The base also returns 0 for a table that exists but is empty, so row 1 is added then too.
    // Giving just the id lets the column defaults fill the switches: 1 for music, 0 for
    // never_show_review.
    if (result == 0) {
        insertDataBySentence("id", "1");
    }
    return result;
}

int UserSettingDAO::updateBgmMode(bool on) {
    return updateBySentence(switchAssignment("bgm_mode", on), "id = 1");
}

int UserSettingDAO::updateSeMode(bool on) {
    return updateBySentence(switchAssignment("se_mode", on), "id = 1");
}

int UserSettingDAO::updatePushSleepMode(kPushSleep mode) {
    return updateBySentence(switchAssignment("push_sleep_mode", mode), "id = 1");
}

int UserSettingDAO::updatePushStarMode(bool on) {
    return updateBySentence(switchAssignment("push_star_mode", on), "id = 1");
}

int UserSettingDAO::updatePushUfoMode(bool on) {
    return updateBySentence(switchAssignment("push_ufo_mode", on), "id = 1");
}

int UserSettingDAO::updateNeverShowReview(bool on) {
    return updateBySentence(switchAssignment("never_show_review", on), "id = 1");
}

void UserSettingDAO::resetState() {
    sqliteDAO::resetState();
    // The base reset has just cleared the columns, so the schema must be set again after it.
    initParam();
}
