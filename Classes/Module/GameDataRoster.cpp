// GameData's resident roster and foreground sleep cycle: who may move in at the current time,
// grade and star total, guests and their departure, one planned sleeper at a time while the game
// runs, and waking by taps. Also the table reads that the other rule files share.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/UI/LayoutUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// Columns of the "chara" master rows read by the move-in rule and the sleep cycle.
constexpr int kCharaKind = 1;
constexpr int kCharaSleepWeight = 5;
constexpr int kCharaWakeTaps = 6;
constexpr int kCharaChance = 18;
constexpr int kCharaStarTotal = 19;
constexpr int kCharaGrade = 20;
constexpr int kCharaStartTime = 21;
constexpr int kCharaEndTime = 22;
constexpr int kCharaStartDate = 23;
constexpr int kCharaEndDate = 24;
constexpr int kCharaWeekdays = 25;
constexpr int kCharaApps = 26;
constexpr int kCharaStayHours = 29;
constexpr int kCharaLeastVersion = 32;

// Columns of the "planet" rows that time the foreground sleep plan.
constexpr int kPlanetSleepRandom = 5;
constexpr int kPlanetSleepFixed = 6;

constexpr int kLastTutorialPhase = 8;
constexpr int kReviewCharaKind = 3;
constexpr int kGuestKind = 2;
constexpr int kOrdinaryKind = 0;

bool isAsleepAt(GameTime sleepTime, GameTime now) {
    return sleepTime > 0 && sleepTime <= now;
}

// A master time-of-day or date condition: "0" means none; an empty text (a missing row) does too,
// so such a resident is not refused for a limit it does not have.
bool hasCondition(const std::string& text) {
    return !text.empty() && text != "0";
}

// The moment a date or time-of-day condition names, on the local calendar of `now`. The daylight
// saving flag is left to mktime so that a rule on the other side of a change still means the wall
// clock time it names.
GameTime conditionMoment(GameTime now, const std::string& date, const std::string& timeOfDay) {
    std::tm local = engine::Clock::localTime(now);
    SaveData::parseTime(local, date, timeOfDay);
    local.tm_isdst = -1;
    return static_cast<GameTime>(engine::Clock::fromLocalTime(local));
}

bool isVersionLower(const std::string& version, const std::string& least) {
    int major = 0, minor = 0, patch = 0;
    int leastMajor = 0, leastMinor = 0, leastPatch = 0;
    LayoutUtil::parseVer(version, &major, &minor, &patch);
    LayoutUtil::parseVer(least, &leastMajor, &leastMinor, &leastPatch);
    if (major != leastMajor) {
        return major < leastMajor;
    }
    if (minor != leastMinor) {
        return minor < leastMinor;
    }
    return patch < leastPatch;
}

// A cell read in place; a missing column reads as an empty text.
const std::string& cell(const Row& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

// A random draw in [0, 1) for picking a weighted resident: the engine's draw may be exactly 1,
// which would pick past the last weight and choose nobody.
double pickDraw() {
    return std::min(engine::random01(), std::nextafter(1.0, 0.0));
}

} // namespace

// ---- shared reads

std::string GameData::rowCell(const Row& row, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column]
                                                                        : std::string();
}

std::string GameData::masterCharaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableChara)->getOneDataById(id, column);
}

std::string GameData::masterSettingsText(int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableSettings)->getOneDataById(1, column);
}

std::string GameData::residentText(int id, int field) {
    return playerDAO_->getPlayerCharaDAO()->getOneDataById(id, field);
}

std::string GameData::playerText(int field) {
    return playerDAO_->getOneData(field);
}

Row GameData::planetRowOfStoredGrade() {
    const int grade = std::atoi(playerText(PlayerDAO::planetGrade).c_str());
    return CacheDAO::getInstance(sqliteDAO::kTablePlanet)->getDataById(grade);
}

void GameData::clearSleepPlan() {
    sleepCharaId_ = 0;
    sleepOnsetTime_ = 0;
    nextSleepCheckTime_ = 0;
}

// ---- roster

std::vector<int> GameData::getCharaList(bool normalOnly) {
    std::vector<int> ids;
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        const std::string& stay = cell(row, PlayerCharaDAO::stay);
        if (stay != "" && stay != "1") {
            continue;
        }
        if (normalOnly && cell(row, PlayerCharaDAO::normal) != "1") {
            continue;
        }
        ids.push_back(std::atoi(cell(row, PlayerCharaDAO::id).c_str()));
    }
    return ids;
}

std::vector<int> GameData::getCharaListAll() {
    return playerDAO_->getPlayerCharaDAO()->getAllID();
}

std::vector<int> GameData::getCharaListFromGuest() {
    std::vector<int> ids;
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        if (cell(row, PlayerCharaDAO::guest) == "1") {
            ids.push_back(std::atoi(cell(row, PlayerCharaDAO::id).c_str()));
        }
    }
    return ids;
}

std::vector<int> GameData::getCharaListFromNowGrade() {
    const GameTime now = engine::Clock::now();
    const int grade = getPlanetGrade(kGradeStatusNow);
    std::vector<int> ids;
    for (const Row& row : CacheDAO::getInstance(sqliteDAO::kTableChara)->cachedRows()) {
        if (canShowChara(row, now, grade, -1, 0, false)) {
            ids.push_back(std::atoi(cell(row, 0).c_str()));
        }
    }
    return ids;
}

bool GameData::canShowChara(int id) {
    const Row row = CacheDAO::getInstance(sqliteDAO::kTableChara)->getDataById(id);
    return canShowChara(row, engine::Clock::now(), getPlanetGrade(kGradeStatusNow), -1, 0, true);
}

bool GameData::canShowChara(const Row& charaRow, GameTime now, int grade, long long starTotal,
                            int chance, bool checkTime) {
    const std::string leastVersion = rowCell(charaRow, kCharaLeastVersion);
    if (!leastVersion.empty() && std::atoi(leastVersion.c_str()) >= 1 &&
        isVersionLower(getAppVersion(), leastVersion)) {
        return false;
    }
    if (chance > 0 && CountConversion::intOfText(rowCell(charaRow, kCharaChance)) < chance) {
        return false;
    }
    if (starTotal != -1 && starTotal < std::atoll(rowCell(charaRow, kCharaStarTotal).c_str())) {
        return false;
    }
    if (grade < CountConversion::intOfText(rowCell(charaRow, kCharaGrade))) {
        return false;
    }
    if (checkTime) {
        const std::string startTime = rowCell(charaRow, kCharaStartTime);
        if (hasCondition(startTime) && now < conditionMoment(now, "0", startTime)) {
            return false;
        }
        const std::string endTime = rowCell(charaRow, kCharaEndTime);
        if (hasCondition(endTime) && now >= conditionMoment(now, "0", endTime)) {
            return false;
        }
    }
    const std::string startDate = rowCell(charaRow, kCharaStartDate);
    if (hasCondition(startDate) && now < conditionMoment(now, startDate, "0")) {
        return false;
    }
    const std::string endDate = rowCell(charaRow, kCharaEndDate);
    if (hasCondition(endDate) && now >= conditionMoment(now, endDate, "0")) {
        return false;
    }
    const std::vector<int> weekdays = parseDow(rowCell(charaRow, kCharaWeekdays));
    const int today = engine::Clock::localTime(now).tm_wday;
    if (!weekdays.empty() && std::find(weekdays.begin(), weekdays.end(), today) == weekdays.end()) {
        return false;
    }
    return checkInstallApp(rowCell(charaRow, kCharaApps));
}

int GameData::getMovableChara() {
    const std::vector<int> residentIds = getCharaList(false);
    if (getTutorialPhase() <= kLastTutorialPhase && !residentIds.empty()) {
        return 0;
    }
    const std::unordered_set<int> onPlanet(residentIds.begin(), residentIds.end());
    // A review resident that left may come again once a later version has been reviewed.
    const bool reviewCharaDue = isReviewedThisVersion() && !isReviewCharaGiven();
    // The candidates point into the cached master rows; nothing below writes to either table.
    const CacheDAO* residents = playerDAO_->getPlayerCharaDAO();
    std::vector<const Row*> candidates;
    for (const Row& row : CacheDAO::getInstance(sqliteDAO::kTableChara)->cachedRows()) {
        const int id = std::atoi(cell(row, 0).c_str());
        if (onPlanet.count(id) > 0) {
            continue;
        }
        const Row* resident = residents->findRowById(id);
        const bool hasLeft = resident != nullptr && cell(*resident, PlayerCharaDAO::stay) == "0";
        const bool isReviewChara = cell(row, kCharaKind) == "R";
        if (hasLeft && !(isReviewChara && reviewCharaDue)) {
            continue;
        }
        candidates.push_back(&row);
    }
    // One roll serves every candidate; 0 means no chance test at all.
    const int roll = static_cast<int>(std::floor(engine::random01() * 100.0)) % 100;
    const GameTime now = engine::Clock::now();
    const int grade = getPlanetGrade(kGradeStatusNow);
    for (const Row* row : candidates) {
        const int id = std::atoi(cell(*row, 0).c_str());
        if (cell(*row, kCharaKind) == "R") {
            if (reviewCharaDue) {
                return id;
            }
            continue;
        }
        if (canShowChara(*row, now, grade, getStarTotal(), roll, true)) {
            return id;
        }
    }
    return 0;
}

int GameData::createChara() {
    const int id = getMovableChara();
    if (id == 0) {
        return 0;
    }
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    residents->add(id);
    const int stayHours = getCharaStayInterval(id);
    if (stayHours != 0) {
        std::tm departure = engine::Clock::localTime(engine::Clock::now());
        departure.tm_hour = CountConversion::saturatingAdd(departure.tm_hour, stayHours);
        departure.tm_isdst = -1;
        residents->setData(id, engine::Clock::fromLocalTime(departure), PlayerCharaDAO::last_date);
    }
    const int kind = getCharaType(id);
    if (kind == kGuestKind || kind == kReviewCharaKind) {
        residents->setData(id, 1, PlayerCharaDAO::guest);
    }
    if (kind == kReviewCharaKind) {
        reviewCharaGiven_ = true;
        playerDAO_->updateData(PlayerDAO::reviewCharaDone, "1");
    }
    if (kind == kOrdinaryKind) {
        residents->setData(id, 1, PlayerCharaDAO::normal);
    }
    const std::vector<Badge> badges = getCharaBadgeList(id);
    if (!badges.empty() && badges.front().badgeNumber == 1 && badges.front().isLevelReached) {
        updateCharaBadgeConfirmedState(id, false);
    }
    return id;
}

void GameData::removeChara(int id) {
    playerDAO_->getPlayerCharaDAO()->setData(id, 0, PlayerCharaDAO::stay);
}

bool GameData::isCharaStay(int id) {
    return std::atoi(residentText(id, PlayerCharaDAO::stay).c_str()) != 0;
}

int GameData::getCharaStayInterval(int id) {
    return CountConversion::intOfText(masterCharaText(id, kCharaStayHours));
}

GameTime GameData::getCharaLastDate(int id) {
    return GameTimes::timeOfText(residentText(id, PlayerCharaDAO::last_date));
}

int GameData::getCharaArea(int id) {
    return std::atoi(residentText(id, PlayerCharaDAO::area).c_str());
}

// ---- sleep

GameTime GameData::getSleepTime(int id) {
    return GameTimes::timeOfText(residentText(id, PlayerCharaDAO::sleep));
}

int GameData::getSleepID() {
    if (feverAnimStarted_) {
        return 0;
    }
    const GameTime now = engine::Clock::now();
    if (sleepCharaId_ != 0 && now >= sleepOnsetTime_) {
        const int sleeperId = sleepCharaId_;
        sleepCharaId_ = 0;
        sleepOnsetTime_ = 0;
        return sleeperId;
    }
    if (now >= nextSleepCheckTime_) {
        onSleep(now);
    }
    return 0;
}

void GameData::onSleep(GameTime now) {
    if (getTutorialPhase() <= kLastTutorialPhase) {
        return;
    }
    const Row planet = planetRowOfStoredGrade();
    const GameTime randomPart = GameTimes::timeOfText(rowCell(planet, kPlanetSleepRandom));
    const GameTime fixedPart = GameTimes::timeOfText(rowCell(planet, kPlanetSleepFixed));
    const GameTime delay =
        CountConversion::floorToCount(engine::random01() * static_cast<double>(randomPart));
    nextSleepCheckTime_ =
        CountConversion::saturatingAdd(CountConversion::saturatingAdd(now, delay), fixedPart);

    const double weightTotal = calcSleepFactorTotal() - 1.0;
    double pick = std::floor(pickDraw() * weightTotal) + 1.0;
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    const CacheDAO* charas = CacheDAO::getInstance(sqliteDAO::kTableChara);
    // The walk reads the cached rows in place and stops at the one write it makes.
    for (const Row& row : residents->cachedRows()) {
        if (GameTimes::timeOfText(cell(row, PlayerCharaDAO::sleep)) >= 1) {
            continue;
        }
        const int id = std::atoi(cell(row, PlayerCharaDAO::id).c_str());
        // Without a master row the lookup logs the miss as always and the weight reads as 0.
        const Row* chara = charas->findRowById(id);
        pick -= chara != nullptr ? std::atof(cell(*chara, kCharaSleepWeight).c_str())
                                 : std::atof(masterCharaText(id, kCharaSleepWeight).c_str());
        if (pick > 0) {
            continue;
        }
        GameTime onset = CountConversion::saturatingAdd(
            CountConversion::saturatingAdd(now, delay),
            static_cast<GameTime>(CountConversion::toCount(firstSleepDelay_)));
        const GameTime departure = GameTimes::timeOfText(cell(row, PlayerCharaDAO::last_date));
        if (departure > 0 && departure < onset) {
            onset = departure;
        }
        sleepCharaId_ = id;
        sleepOnsetTime_ = onset;
        residents->setData(id, onset, PlayerCharaDAO::sleep);
        break;
    }
    firstSleepDelay_ = 0.0f;
}

float GameData::calcSleepFactorTotal() {
    // Weights by resident id, so the total matches the weights the planning walk subtracts even
    // when the master ids do not run 1, 2, 3 without gaps.
    const CacheDAO* charas = CacheDAO::getInstance(sqliteDAO::kTableChara);
    float total = 1.0f;
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        if (GameTimes::timeOfText(cell(row, PlayerCharaDAO::sleep)) >= 1) {
            continue;
        }
        const Row* chara = charas->findRowById(std::atoi(cell(row, PlayerCharaDAO::id).c_str()));
        if (chara != nullptr) {
            total += static_cast<float>(std::atof(cell(*chara, kCharaSleepWeight).c_str()));
        }
    }
    return total;
}

void GameData::onSleepCharaAll() {
    playerDAO_->getPlayerCharaDAO()->updateBySentence(
        "sleep = " + std::to_string(engine::Clock::now()), "");
}

bool GameData::onTouchWakeupChara(int id) {
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    const int taps = CountConversion::saturatingAdd(
        CountConversion::intOfText(residentText(id, PlayerCharaDAO::tap)), 1);
    const int tapsNeeded = CountConversion::intOfText(masterCharaText(id, kCharaWakeTaps));
    if (taps < tapsNeeded) {
        residents->setData(id, taps, PlayerCharaDAO::tap);
        return false;
    }
    residents->setData(id, 0, PlayerCharaDAO::tap);
    residents->setData(id, 0, PlayerCharaDAO::sleep);
    addStar(getWakeupBonus());
    const long long wakeups = std::atoll(residentText(id, PlayerCharaDAO::wakeup_cnt).c_str());
    residents->setData(id, CountConversion::saturatingAdd(wakeups, 1LL),
                       PlayerCharaDAO::wakeup_cnt);
    return true;
}

void GameData::onWakeupCharaAll() {
    playerDAO_->getPlayerCharaDAO()->setWakeUpAllChara();
    clearSleepPlan();
}

bool GameData::isCharaSleepAll() {
    const std::vector<int> onPlanet = getCharaList(false);
    const GameTime now = engine::Clock::now();
    return !onPlanet.empty() && std::all_of(onPlanet.begin(), onPlanet.end(), [&](int id) {
        return isAsleepAt(getSleepTime(id), now);
    });
}

void GameData::getSleepCharaIdList(std::vector<int>& list) {
    const GameTime now = engine::Clock::now();
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        if (cell(row, PlayerCharaDAO::stay) == "1" &&
            isAsleepAt(GameTimes::timeOfText(cell(row, PlayerCharaDAO::sleep)), now)) {
            list.push_back(std::atoi(cell(row, PlayerCharaDAO::id).c_str()));
        }
    }
}

bool GameData::isCharaSleep() {
    std::vector<int> sleepers;
    getSleepCharaIdList(sleepers);
    return !sleepers.empty();
}
