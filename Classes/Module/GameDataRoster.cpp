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

constexpr int kLastTutorialPhase = 8;
constexpr GameTime kSecondsPerHour = 3600;
constexpr GameTime kSecondsPerMinute = 60;

bool isAsleepAt(GameTime sleepTime, GameTime now) {
    return sleepTime > 0 && sleepTime <= now;
}

// The moment a date or time-of-day condition names, on the local calendar of now (`local`). The
// daylight saving flag is left to mktime so that a rule on the other side of a change still means
// the wall clock time it names.
GameTime conditionMoment(const std::tm& local, const std::string& date,
                         const std::string& timeOfDay) {
    std::tm moment = local;
    SaveData::parseTime(moment, date, timeOfDay);
    moment.tm_isdst = -1;
    return static_cast<GameTime>(engine::Clock::fromLocalTime(moment));
}

// The tests of the move-in rule that keep their answer for a while: least app version, grade,
// time of day, dates and weekday. `changesAt` is lowered to the next moment at which one of the
// tests made may answer otherwise, when that is sooner than the caller's bound.
bool passesStandingTests(const MasterChara& chara, const std::string& appVersion, int grade,
                         bool checkTime, GameTime now, const std::tm& local, GameTime& changesAt) {
    if (!chara.leastVersion.empty() &&
        GameData::isVersionLower(GameData::parseVersion(appVersion),
                                 GameData::parseVersion(chara.leastVersion))) {
        return false;
    }
    if (grade < chara.gradeNeeded) {
        return false;
    }
    const auto isBefore = [&](const std::string& date, const std::string& timeOfDay) {
        const GameTime moment = conditionMoment(local, date, timeOfDay);
        if (moment > now) {
            changesAt = std::min(changesAt, moment);
        }
        return now < moment;
    };
    if (checkTime) {
        if (chara.timeFollowsMinute) {
            changesAt = std::min(changesAt, now + kSecondsPerMinute - local.tm_sec);
        }
        if (!chara.startTime.empty() && isBefore("0", chara.startTime)) {
            return false;
        }
        if (!chara.endTime.empty() && !isBefore("0", chara.endTime)) {
            return false;
        }
    }
    if (!chara.startDate.empty() && isBefore(chara.startDate, "0")) {
        return false;
    }
    if (!chara.endDate.empty() && !isBefore(chara.endDate, "0")) {
        return false;
    }
    return chara.weekdayMask == 0 || (chara.weekdayMask & (1u << local.tm_wday)) != 0;
}

// The tests that may answer otherwise on every call: the chance roll and the star total.
bool passesRollAndStars(const MasterChara& chara, long long starTotal, int chance) {
    if (chance > 0 && chara.chance < chance) {
        return false;
    }
    return starTotal == -1 || starTotal >= chara.starTotalNeeded;
}

// The first moment of the next local hour. The weekday and date tests turn at midnight and the
// local clock's offset from UTC changes on the hour, so no test of a cached candidate list keeps
// its answer past it for certain.
GameTime nextLocalHour(GameTime now, const std::tm& local) {
    return now + kSecondsPerHour - (local.tm_min * kSecondsPerMinute + local.tm_sec);
}

// A random draw in [0, 1) for picking a weighted resident: the engine's draw may be exactly 1,
// which would pick past the last weight and choose nobody.
double pickDraw() {
    // nextafter gives the largest double below 1, so just the draw of exactly 1 is changed.
    return std::min(engine::random01(), std::nextafter(1.0, 0.0));
}

} // namespace

// ---- shared reads

std::string GameData::masterCharaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableChara)->getOneDataById(id, column);
}

std::string GameData::masterSettingsText(int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableSettings)
        ->getOneDataById(SettingsColumn::kRowId, column);
}

std::string GameData::residentText(int id, int field) {
    return playerDAO_->getPlayerCharaDAO()->getOneDataById(id, field);
}

std::string GameData::playerText(int field) {
    return playerDAO_->getOneData(field);
}

Row GameData::planetRowOfStoredGrade() {
    // Goes by the stored grade, not by the rows setPlanetGrade caches.
    const int grade = std::atoi(playerText(PlayerDAO::planetGrade).c_str());
    return CacheDAO::getInstance(sqliteDAO::kTablePlanet)->getDataById(grade);
}

const std::vector<MasterChara>& GameData::charaRows() {
    return charaRowCache_.rowsOf(*CacheDAO::getInstance(sqliteDAO::kTableChara));
}

const MasterChara* GameData::charaRowOf(int id) {
    return charaRowCache_.findById(*CacheDAO::getInstance(sqliteDAO::kTableChara), id);
}

const std::vector<ResidentRow>& GameData::residentRows() {
    return residentRowCache_.rowsOf(*playerDAO_->getPlayerCharaDAO());
}

const ResidentRow* GameData::residentRowOf(int id) {
    return residentRowCache_.findById(*playerDAO_->getPlayerCharaDAO(), id);
}

void GameData::clearSleepPlan() {
    sleepCharaId_ = 0;
    sleepOnsetTime_ = 0;
    // 0 lies in the past, so the next getSleepID plans at once. The residents' own sleep columns
    // are not touched here.
    nextSleepCheckTime_ = 0;
}

// ---- roster

std::vector<int> GameData::getCharaList(bool normalOnly) {
    std::vector<int> ids;
    for (const ResidentRow& resident : residentRows()) {
        if (resident.isLiving && (!normalOnly || resident.isNormal)) {
            ids.push_back(resident.id);
        }
    }
    return ids;
}

std::vector<int> GameData::getCharaListAll() {
    // Unlike getCharaList, this keeps the residents that have moved out.
    return playerDAO_->getPlayerCharaDAO()->getAllID();
}

std::vector<int> GameData::getCharaListFromGuest() {
    std::vector<int> ids;
    for (const ResidentRow& resident : residentRows()) {
        if (resident.isGuest) {
            ids.push_back(resident.id);
        }
    }
    return ids;
}

std::vector<int> GameData::getCharaListFromNowGrade() {
    const GameTime now = engine::Clock::now();
    const int grade = getPlanetGrade(kGradeStatusNow);
    std::vector<int> ids;
    for (const MasterChara& chara : charaRows()) {
        if (canShowChara(chara, now, grade, -1, 0, false)) {
            ids.push_back(chara.id);
        }
    }
    return ids;
}

bool GameData::canShowChara(int id) {
    const MasterChara* chara = charaRowOf(id);
    if (chara == nullptr) {
        // The lookup logs the miss; the empty row it gives passes every test that asks for nothing.
        const Row row = CacheDAO::getInstance(sqliteDAO::kTableChara)->getDataById(id);
        return canShowChara(row, engine::Clock::now(), getPlanetGrade(kGradeStatusNow), -1, 0,
                            true);
    }
    return canShowChara(*chara, engine::Clock::now(), getPlanetGrade(kGradeStatusNow), -1, 0, true);
}

bool GameData::canShowChara(const Row& charaRow, GameTime now, int grade, long long starTotal,
                            int chance, bool checkTime) {
    return canShowChara(MasterChara::of(charaRow), now, grade, starTotal, chance, checkTime);
}

// The installed-app test comes last, so the host is asked only about a resident that passes
// every other test.
bool GameData::canShowChara(const MasterChara& chara, GameTime now, int grade, long long starTotal,
                            int chance, bool checkTime) {
    // One answer is asked for, so when it would change is of no use here.
    GameTime changesAt = now;
    return passesRollAndStars(chara, starTotal, chance) &&
           passesStandingTests(chara, getAppVersion(), grade, checkTime, now,
                               engine::Clock::localTime(now), changesAt) &&
           checkInstallApp(chara.appIds);
}

// A tap asks this on the main screen, so the tests that keep their answer for a while are made
// once per change of what decides them (see moveInCandidates) and the walk below converts nothing.
int GameData::getMovableChara() {
    if (getTutorialPhase() <= kLastTutorialPhase && isAnyoneOnPlanet()) {
        return 0;
    }
    // One roll serves every candidate; 0 means no chance test at all.
    const int roll = static_cast<int>(std::floor(engine::random01() * 100.0)) % 100;
    const GameTime now = engine::Clock::now();
    const long long starTotal = getStarTotal();
    for (const MasterChara* chara : moveInCandidates(now, getPlanetGrade(kGradeStatusNow))) {
        // Only a review resident that is due is a candidate, and it needs no other test.
        if (chara->type == kCharaTypeReview ||
            (passesRollAndStars(*chara, starTotal, roll) && checkInstallApp(chara->appIds))) {
            return chara->id;
        }
    }
    return 0;
}

bool GameData::isAnyoneOnPlanet() {
    const std::vector<ResidentRow>& residents = residentRows();
    return std::any_of(residents.begin(), residents.end(),
                       [](const ResidentRow& resident) { return resident.isLiving; });
}

const std::vector<const MasterChara*>& GameData::moveInCandidates(GameTime now, int grade) {
    const MoveInCandidates& cached = moveInCandidates_;
    const bool current =
        cached.built &&
        cached.charaVersion ==
            charaRowCache_.versionOf(*CacheDAO::getInstance(sqliteDAO::kTableChara)) &&
        isRosterAsCandidatesSaw() && cached.grade == grade &&
        cached.reviewCharaDue == (isReviewedThisVersion() && !isReviewCharaGiven()) &&
        cached.appVersion == getAppVersion() && now >= cached.validFrom && now < cached.validUntil;
    if (!current) {
        buildMoveInCandidates(now, grade);
    }
    return moveInCandidates_.residents;
}

bool GameData::isRosterAsCandidatesSaw() {
    MoveInCandidates& cached = moveInCandidates_;
    const std::uint64_t version = playerDAO_->getPlayerCharaDAO()->contentVersion();
    if (cached.residentVersion == version) {
        return true;
    }
    const std::vector<ResidentRow>& residents = residentRows();
    const bool same =
        std::equal(residents.begin(), residents.end(), cached.roster.begin(), cached.roster.end(),
                   [](const ResidentRow& resident, const RosterEntry& entry) {
                       return resident.id == entry.id && resident.isLiving == entry.isLiving &&
                              resident.hasLeft == entry.hasLeft;
                   });
    if (same) {
        cached.residentVersion = version;
    }
    return same;
}

// Candidates are the "chara" rows in table order, without the residents living on the planet and
// those that lived here and left, except a review resident that is due again: it may come back
// after an app update and a new review.
void GameData::buildMoveInCandidates(GameTime now, int grade) {
    MoveInCandidates& cache = moveInCandidates_;
    cache.built = true;
    cache.charaVersion = charaRowCache_.versionOf(*CacheDAO::getInstance(sqliteDAO::kTableChara));
    cache.residentVersion = playerDAO_->getPlayerCharaDAO()->contentVersion();
    cache.roster.clear();
    for (const ResidentRow& resident : residentRows()) {
        cache.roster.push_back({resident.id, resident.isLiving, resident.hasLeft});
    }
    cache.grade = grade;
    cache.reviewCharaDue = isReviewedThisVersion() && !isReviewCharaGiven();
    cache.appVersion = getAppVersion();
    cache.residents.clear();

    const std::vector<int> residentIds = getCharaList(false);
    const std::unordered_set<int> onPlanet(residentIds.begin(), residentIds.end());
    const std::tm local = engine::Clock::localTime(now);
    GameTime validUntil = nextLocalHour(now, local);
    for (const MasterChara& chara : charaRows()) {
        if (onPlanet.count(chara.id) > 0) {
            continue;
        }
        const ResidentRow* resident = residentRowOf(chara.id);
        const bool hasLeft = resident != nullptr && resident->hasLeft;
        const bool isReviewChara = chara.type == kCharaTypeReview;
        if (hasLeft && !(isReviewChara && cache.reviewCharaDue)) {
            continue;
        }
        if (isReviewChara) {
            if (cache.reviewCharaDue) {
                cache.residents.push_back(&chara);
            }
            continue;
        }
        if (passesStandingTests(chara, cache.appVersion, grade, true, now, local, validUntil)) {
            cache.residents.push_back(&chara);
        }
    }
    cache.validFrom = now;
    cache.validUntil = validUntil;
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
    if (isGuestType(kind)) {
        residents->setData(id, 1, PlayerCharaDAO::guest);
    }
    if (kind == kCharaTypeReview) {
        reviewCharaGiven_ = true;
        playerDAO_->updateData(PlayerDAO::reviewCharaDone, "1");
    }
    if (kind == kCharaTypeNormal) {
        residents->setData(id, 1, PlayerCharaDAO::normal);
    }
    const std::vector<Badge> badges = getCharaBadgeList(id);
    if (!badges.empty() && badges.front().badgeNumber == 1 && badges.front().isLevelReached) {
        updateCharaBadgeConfirmedState(id, false);
    }
    return id;
}

void GameData::removeChara(int id) {
    // The row is kept, with level, badges and wake-up count, and its "0" is what stops
    // getMovableChara from choosing the resident again.
    playerDAO_->getPlayerCharaDAO()->setData(id, 0, PlayerCharaDAO::stay);
}

bool GameData::isCharaStay(int id) {
    return std::atoi(residentText(id, PlayerCharaDAO::stay).c_str()) != 0;
}

int GameData::getCharaStayInterval(int id) {
    return CountConversion::intOfText(masterCharaText(id, CharaColumn::kStayHours));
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
    const GameTime randomPart = GameTimes::timeOfText(rowCell(planet, PlanetColumn::kSleepRandom));
    const GameTime fixedPart = GameTimes::timeOfText(rowCell(planet, PlanetColumn::kSleepFixed));
    const GameTime delay =
        CountConversion::floorToCount(engine::random01() * static_cast<double>(randomPart));
    nextSleepCheckTime_ =
        CountConversion::saturatingAdd(CountConversion::saturatingAdd(now, delay), fixedPart);

    const double weightTotal = calcSleepFactorTotal() - 1.0;
    double pick = std::floor(pickDraw() * weightTotal) + 1.0;
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    // The walk reads the converted rows in place and stops at the one write it makes.
    for (const ResidentRow& resident : residentRows()) {
        if (resident.sleep >= 1) {
            continue;
        }
        const int id = resident.id;
        // Without a master row the lookup logs the miss as always and the weight reads as 0.
        const MasterChara* chara = charaRowOf(id);
        pick -= chara != nullptr
                    ? chara->sleepWeight
                    : std::atof(masterCharaText(id, CharaColumn::kSleepWeight).c_str());
        if (pick > 0) {
            continue;
        }
        GameTime onset = CountConversion::saturatingAdd(
            CountConversion::saturatingAdd(now, delay),
            static_cast<GameTime>(CountConversion::toCount(firstSleepDelay_)));
        if (resident.lastDate > 0 && resident.lastDate < onset) {
            onset = resident.lastDate;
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
    float total = 1.0f;
    for (const ResidentRow& resident : residentRows()) {
        if (resident.sleep >= 1) {
            continue;
        }
        const MasterChara* chara = charaRowOf(resident.id);
        if (chara != nullptr) {
            total += static_cast<float>(chara->sleepWeight);
        }
    }
    return total;
}

void GameData::onSleepCharaAll() {
    // isAsleepAt accepts an equal time, so the sleep counts from this very second. The planned
    // sleeper in memory is left alone.
    playerDAO_->getPlayerCharaDAO()->updateBySentence(
        "sleep = " + std::to_string(engine::Clock::now()), "");
}

bool GameData::onTouchWakeupChara(int id) {
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    const int taps = CountConversion::saturatingAdd(
        CountConversion::intOfText(residentText(id, PlayerCharaDAO::tap)), 1);
    const MasterChara* chara = charaRowOf(id);
    const int tapsNeeded =
        chara != nullptr ? chara->wakeTaps
                         : CountConversion::intOfText(masterCharaText(id, CharaColumn::kWakeTaps));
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
    // Without this, getSleepID could still hand out a sleeper planned before everyone was woken.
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
    for (const ResidentRow& resident : residentRows()) {
        if (resident.isMarkedStaying && isAsleepAt(resident.sleep, now)) {
            list.push_back(resident.id);
        }
    }
}

bool GameData::isCharaSleep() {
    std::vector<int> sleepers;
    getSleepCharaIdList(sleepers);
    return !sleepers.empty();
}
