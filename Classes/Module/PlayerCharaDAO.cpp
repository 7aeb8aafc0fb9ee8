// PlayerCharaDAO: the resident table's fixed schema and its narrow writes, each turned into one
// UPDATE of the resident's row. Numbers are written in decimal; the badge list arrives quoted.
#include "Classes/Module/PlayerCharaDAO.h"

#include "engine/base/Log.h"

#include <array>

namespace {

// Listed in the order of the Field enum, because setData uses a field number directly as an index
// here; a column added or moved must change in both places.
const std::array<const char*, PlayerCharaDAO::kFieldCount> kColumnNames = {
    "id",   "lv",         "tap",       "sleep",  "badge", "badge_notice",
    "area", "wakeup_cnt", "last_date", "normal", "guest", "stay",
};

// Paired with the names by position. The defaults let add insert a row from an id alone.
const std::array<const char*, PlayerCharaDAO::kFieldCount> kColumnTypes = {
    "INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL DEFAULT 0", "INTEGER NOT NULL DEFAULT 0",
    "INTEGER NOT NULL DEFAULT 0",   "TEXT NOT NULL DEFAULT ''",   "INTEGER NOT NULL DEFAULT 0",
    "INTEGER NOT NULL DEFAULT 0",   "INTEGER NOT NULL DEFAULT 0", "REAL NOT NULL DEFAULT 0",
    "INTEGER NOT NULL DEFAULT 0",   "INTEGER NOT NULL DEFAULT 0", "INTEGER NOT NULL DEFAULT 1",
};

// Starting at lv keeps the id column out, so a row's key cannot be rewritten through setData;
// badge is left to the text overload.
bool isNumberField(int field) {
    return field >= PlayerCharaDAO::lv && field < PlayerCharaDAO::kFieldCount &&
           field != PlayerCharaDAO::badge;
}

std::string idCondition(int charaId) {
    return "id = " + std::to_string(charaId);
}

} // namespace

PlayerCharaDAO::PlayerCharaDAO() = default;

void PlayerCharaDAO::initParam(const std::string& name) {
    initParam(name, {Row(kColumnNames.begin(), kColumnNames.end()),
                     Row(kColumnTypes.begin(), kColumnTypes.end())});
}

int PlayerCharaDAO::add(int charaId) {
    // Inserting only when no row is found keeps a returning resident's values; a failed insert
    // returns its code and skips the update.
    if (getDataById(charaId).empty()) {
        const int insertResult = insertDataBySentence("id", std::to_string(charaId));
        if (insertResult != 0) {
            return insertResult;
        }
    }
    return updateBySentence("stay = 1", idCondition(charaId));
}

int PlayerCharaDAO::setData(int charaId, long long number, int field) {
    if (!isNumberField(field)) {
        engine::log("%s:param error(val)", "setData");
        return 1;
    }
    // The range check above must come before this index. For example, setData(7, 3, lv) sets "lv =
    // 3" where "id = 7".
    return updateBySentence(std::string(kColumnNames[field]) + " = " + std::to_string(number),
                            idCondition(charaId));
}

int PlayerCharaDAO::setData(int charaId, const std::string& text, int field) {
    if (field != badge) {
        engine::log("%s:param error(val)", "setData");
        return 1;
    }
    return updateBySentence("badge = " + text, idCondition(charaId));
}

int PlayerCharaDAO::setWakeUpAllChara() {
    return updateBySentence("sleep = 0, tap = 0", "");
}

void PlayerCharaDAO::resetState() {
    CacheDAO::resetState();
    // The name is read after the base reset, then the fixed schema is applied again under it.
    initParam(getTableName());
}
