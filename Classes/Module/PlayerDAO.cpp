// PlayerDAO: the player table's fixed schema (its three time columns default to the time the
// object was set up) and the writes of row 1. Single values are written as quoted SQL string
// literals; the counters only arrive through saveData, from the game model's own row.
#include "Classes/Module/PlayerDAO.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <array>
#include <set>

namespace {

const std::array<const char*, PlayerDAO::kFieldCount> kColumnNames = {
    "id",
    "app_ver",
    "firstPlayDate",
    "playtimeTotal",
    "lastPlayedAt",
    "bootAdSkip",
    "tutorialPhase",
    "planetGrade",
    "star",
    "star_total",
    "star_max",
    "gradeUp",
    "gradeUpConfirm",
    "canStartFever",
    "tap_total",
    "review_ver",
    "reviewCharaDone",
    "nextUfoChFeverTime",
    "last_ad_displayed",
    "done_watching_first_ufo_ad",
    "firstTimeToEnterFg",
};

Row columnTypes(const std::string& now) {
    const std::string timeDefault = "INTEGER DEFAULT " + now;
    const std::string zero = "INTEGER NOT NULL DEFAULT 0";
    return {
        "INTEGER PRIMARY KEY NOT NULL",
        "TEXT NOT NULL DEFAULT ''",
        timeDefault,
        "REAL NOT NULL DEFAULT 0",
        timeDefault,
        zero,
        "INTEGER NOT NULL DEFAULT 1",
        "INTEGER NOT NULL DEFAULT 1",
        zero,
        zero,
        zero,
        zero,
        zero,
        zero,
        zero,
        "TEXT NOT NULL DEFAULT ''",
        zero,
        timeDefault,
        zero,
        zero,
        zero,
    };
}

// Fields written one by one; the id, the first play date and the counters are not among them.
bool isSingleWriteField(int field) {
    static const std::set<int> fields = {
        PlayerDAO::app_ver,
        PlayerDAO::playtimeTotal,
        PlayerDAO::lastPlayedAt,
        PlayerDAO::bootAdSkip,
        PlayerDAO::tutorialPhase,
        PlayerDAO::planetGrade,
        PlayerDAO::gradeUp,
        PlayerDAO::gradeUpConfirm,
        PlayerDAO::canStartFever,
        PlayerDAO::review_ver,
        PlayerDAO::reviewCharaDone,
        PlayerDAO::nextUfoChFeverTime,
        PlayerDAO::last_ad_displayed,
        PlayerDAO::done_watching_first_ufo_ad,
        PlayerDAO::firstTimeToEnterFg,
    };
    return fields.count(field) > 0;
}

// A value as an SQL string literal; column affinity stores digits as numbers.
std::string stringLiteral(const std::string& value) {
    std::string literal = "'";
    for (const char c : value) {
        literal += c == '\'' ? "''" : std::string(1, c);
    }
    return literal + "'";
}

} // namespace

PlayerDAO* PlayerDAO::getInstance() {
    static PlayerDAO instance;
    return &instance;
}

PlayerDAO::PlayerDAO() {
    initParam();
}

void PlayerDAO::initParam() {
    initParam("player", {Row(kColumnNames.begin(), kColumnNames.end()),
                         columnTypes(std::to_string(engine::Clock::now()))});
    if (!playerChara_) {
        playerChara_ = std::make_unique<PlayerCharaDAO>();
    }
    playerChara_->initParam("PlayerChara");
}

int PlayerDAO::createTable() {
    const int result = CacheDAO::createTable();
    if (countAlldata() == 0) {
        insertDataBySentence("id", "1");
    }
    playerChara_->createTable();
    return result;
}

std::string PlayerDAO::getOneData(int field) {
    return getOneDataById(1, field);
}

int PlayerDAO::updateData(int field, const std::string& value) {
    if (!isSingleWriteField(field)) {
        engine::log("%s:param error(val)", "updateData");
        return 1;
    }
    return updateBySentence(std::string(kColumnNames[field]) + " = " + stringLiteral(value),
                            "id = 1");
}

int PlayerDAO::saveData(const Row& row) {
    if (row.size() < static_cast<std::size_t>(kFieldCount)) {
        engine::log("%s:param error(val)", "saveData");
        return 1;
    }
    const std::string assignments =
        "playtimeTotal = " + row[playtimeTotal] + " , lastPlayedAt = " + row[lastPlayedAt] +
        " , tutorialPhase = " + row[tutorialPhase] + " , planetGrade = " + row[planetGrade] +
        " , star = " + row[star] + " , star_total = " + row[star_total] +
        " , star_max = " + row[star_max] + " , tap_total = " + row[tap_total];
    return updateBySentence(assignments, "id = 1");
}

void PlayerDAO::resetState() {
    CacheDAO::resetState();
    initParam();
}
