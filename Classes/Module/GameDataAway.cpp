// GameData's away-time progress: on leaving, a random plan of when each awake resident falls
// asleep while the game is closed; on return, a replay of the time away in which each resident
// produces until it sleeps or leaves. The same replay run for a later time feeds the notifications.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Stands for "never" where a resident has no planned sleep or no departure.
constexpr long kNever = 2147483647L;

long timeOrNever(const std::string& text) {
    const long time = std::atol(text.c_str());
    return time == 0 ? kNever : time;
}

// A resident that left the planet neither produces nor falls asleep while the game is away.
bool hasLeft(const std::string& stay) {
    return stay != "" && stay != "1";
}

} // namespace

long GameData::stopTimeOf(const Row& residentRow) {
    return std::min(timeOrNever(rowCell(residentRow, PlayerCharaDAO::sleep)),
                    timeOrNever(rowCell(residentRow, PlayerCharaDAO::last_date)));
}

// ---- leaving and returning

void GameData::onPause(long now) {
    engine::log("GameData::onPause[now:%ld] --->", now);
    if (getReady()) {
        setLastPlayedAt(now);
        save();
        onSleepInBg(now);
    } else {
        engine::log("GameData::onPause - Skip!!");
    }
    engine::log("GameData::onPause <---");
}

void GameData::onSleepInBg(long now) {
    engine::log("GameData::onSleepInBg --->");
    const Row planet = planetRowOfStoredGrade();
    const long windowStart = std::atol(rowCell(planet, PlanetColumn::kAwayWindowStart).c_str());
    const long windowLength = std::atol(rowCell(planet, PlanetColumn::kAwayWindowLength).c_str());
    const long leastGap = std::atol(rowCell(planet, PlanetColumn::kAwayLeastGap).c_str());

    struct Planned {
        int id;
        long departure;
        float weight;
    };
    std::vector<Planned> remaining;
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        const long sleep = std::atol(rowCell(row, PlayerCharaDAO::sleep).c_str());
        if ((sleep > 0 && sleep < now) || hasLeft(rowCell(row, PlayerCharaDAO::stay))) {
            continue;
        }
        const int id = std::atoi(rowCell(row, PlayerCharaDAO::id).c_str());
        remaining.push_back({id, std::atol(rowCell(row, PlayerCharaDAO::last_date).c_str()),
                             static_cast<float>(std::atof(
                                 masterCharaText(id, CharaColumn::kSleepWeight).c_str()))});
    }
    if (remaining.empty()) {
        clearSleepListInBg();
        engine::log("GameData::onSleepInBg <---");
        return;
    }

    // Window offsets and times saturate: a master window of extreme length plans its sleepers
    // at the end of time rather than wrapping into the past.
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    std::vector<std::pair<int, long>> plan;
    long low = windowStart;
    long high = CountConversion::saturatingAdd(windowStart, windowLength);
    const std::size_t passes = remaining.size();
    for (std::size_t pass = 0; pass < passes && !remaining.empty(); ++pass) {
        float weightTotal = 0.0f;
        for (const Planned& resident : remaining) {
            weightTotal += resident.weight;
        }
        // When the least gap is longer than a window, the window closes (low passes high); the
        // sleeper then falls asleep at the window's start, still the least gap after the last.
        const double offsetDraw = engine::random01();
        const long offset =
            high > low
                ? CountConversion::floorToCount(
                      offsetDraw * static_cast<double>(CountConversion::saturatingAdd(high, -low)))
                : 0;
        const double draw = engine::random01();
        if (weightTotal <= 0.0f) {
            continue;
        }
        double pick = std::floor(draw * (weightTotal - 1.0)) + 1.0;
        auto chosen = remaining.end();
        for (auto resident = remaining.begin(); resident != remaining.end(); ++resident) {
            pick -= resident->weight;
            if (pick <= 0) {
                chosen = resident;
                break;
            }
        }
        if (chosen == remaining.end()) {
            continue;
        }
        long sleepTime =
            CountConversion::saturatingAdd(CountConversion::saturatingAdd(now, low), offset);
        if (chosen->departure > 0 && chosen->departure < sleepTime) {
            sleepTime = chosen->departure;
        }
        residents->setData(chosen->id, sleepTime, PlayerCharaDAO::sleep);
        plan.emplace_back(chosen->id, sleepTime);
        low = std::max(
            CountConversion::saturatingAdd(CountConversion::saturatingAdd(low, offset), leastGap),
            high);
        high = CountConversion::saturatingAdd(high, windowLength);
        remaining.erase(chosen);
    }
    sleepListInBg = plan;
    engine::log("GameData::onSleepInBg <---");
}

void GameData::clearSleepListInBg() {
    sleepListInBg.clear();
}

void GameData::onResume(long now) {
    const long lastPlayed = std::atoi(playerText(PlayerDAO::lastPlayedAt).c_str());
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    const long long earned = calcEarnedStarInBg(now, lastPlayed, residents->getAllData());
    earnedStarInBg_ = earned;
    addStar(earned);
    // Planned sleeps that have not come yet are cancelled; residents already asleep stay asleep.
    residents->updateBySentence("tap = 0, sleep = 0", "sleep > " + std::to_string(now));
    clearSleepPlan();
}

// ---- the replay

long long GameData::calcEarnedStarInBg(long resumeTime, long lastPlayedTime, RowList rows) {
    engine::log("calcEarnedStarInBg : resumeTime[%ld] lastPlayedTime[%ld]", resumeTime,
                lastPlayedTime);
    std::vector<AwayResident> producing;
    for (const Row& row : rows) {
        const long stopTime = stopTimeOf(row);
        if (stopTime < lastPlayedTime || hasLeft(rowCell(row, PlayerCharaDAO::stay))) {
            continue;
        }
        producing.push_back(awayResidentOf(row, stopTime));
    }
    if (producing.empty()) {
        return 0;
    }
    // Largest stop time first, so the earliest to stop is always at the back.
    std::stable_sort(
        producing.begin(), producing.end(),
        [](const AwayResident& a, const AwayResident& b) { return a.stopTime > b.stopTime; });
    // Every resident still producing stops at or after the end of the current interval, so each
    // interval counts all of them: the sums over the first n residents, kept for every n, make
    // an interval cost the same however many residents there are.
    std::vector<double> productionOfFirst(producing.size() + 1, 0.0);
    std::vector<double> bonusOfFirst(producing.size() + 1, 0.0);
    for (std::size_t index = 0; index < producing.size(); ++index) {
        const AwayResident& resident = producing[index];
        productionOfFirst[index + 1] = productionOfFirst[index] + resident.production;
        bonusOfFirst[index + 1] =
            bonusOfFirst[index] + (resident.production != 0 ? 0 : resident.bonusRate);
    }
    long start = lastPlayedTime;
    double total = 0.0;
    for (std::size_t remaining = producing.size(); remaining > 0; --remaining) {
        const long end = std::min(producing[remaining - 1].stopTime, resumeTime);
        total += earnedByAll(start, end, productionOfFirst[remaining], bonusOfFirst[remaining]);
        if (end >= resumeTime) {
            break;
        }
        start = end;
    }
    // Stars earned away are a star amount: never below 0, never above the cap, whatever the
    // efficiency and production the master data holds.
    long long result = 0;
    if (total > 0) {
        const float efficiency = static_cast<float>(
            std::atof(masterSettingsText(SettingsColumn::kAwayEfficiency).c_str()) / 100.0);
        result = CountConversion::floorToStars(total * efficiency);
    }
    engine::log("calcEarnedStarInBg return[%g]", static_cast<double>(result));
    return result;
}

double GameData::calcEarnedStar(long start, long end, const RowList& rows) {
    std::vector<AwayResident> residents;
    residents.reserve(rows.size());
    for (const Row& row : rows) {
        residents.push_back(awayResidentOf(row, stopTimeOf(row)));
    }
    return earnedBetween(start, end, residents);
}

GameData::AwayResident GameData::awayResidentOf(const Row& residentRow, long stopTime) {
    const int id = std::atoi(rowCell(residentRow, PlayerCharaDAO::id).c_str());
    AwayResident resident;
    resident.stopTime = stopTime;
    resident.production = getCharaProductStarBase(id);
    if (resident.production == 0) {
        resident.bonusRate = getCharaStarRate(id);
    }
    return resident;
}

// Production of the residents between two times: each until the earlier of `end` and its own
// stop; residents without base production raise the sum by their bonus percent instead.
double GameData::earnedBetween(long start, long end, const std::vector<AwayResident>& residents) {
    double sum = 0.0;
    double bonusPercent = 0.0;
    for (const AwayResident& resident : residents) {
        const long stop = std::min(end, resident.stopTime);
        if (stop < start) {
            continue;
        }
        if (resident.production != 0) {
            sum += resident.production * static_cast<double>(stop - start);
        } else {
            bonusPercent += resident.bonusRate;
        }
    }
    if (bonusPercent > 0) {
        sum = sum * (bonusPercent + 100.0) / 100.0;
    }
    engine::log("calcEarnedStar : start[%ld] end[%ld] diff[%ld] return[%f]", start, end,
                end - start, sum);
    return sum;
}

// The same for an interval through which every resident counted produces, from sums made once.
// An empty interval earns nothing, even from a production too large for a double.
double GameData::earnedByAll(long start, long end, double production, double bonusPercent) {
    double sum = 0.0;
    if (end > start) {
        sum = production * static_cast<double>(end - start);
        if (bonusPercent > 0) {
            sum = sum * (bonusPercent + 100.0) / 100.0;
        }
    }
    engine::log("calcEarnedStar : start[%ld] end[%ld] diff[%ld] return[%f]", start, end,
                end - start, sum);
    return sum;
}

long long GameData::getEarnedStarInBgForLP(long time) {
    const long lastPlayed = std::atol(playerText(PlayerDAO::lastPlayedAt).c_str());
    return calcEarnedStarInBg(time, lastPlayed, playerDAO_->getPlayerCharaDAO()->getAllData());
}

long long GameData::getEarnedStarInBg() {
    return earnedStarInBg_;
}

// ---- start-up state

bool GameData::isFirstGame() {
    return getSettingVersion() == "0.0.0" || getWordVersion() == "0.0.0";
}

std::string GameData::getFirstPlayDate() {
    const std::tm local =
        engine::Clock::localTime(std::atol(playerText(PlayerDAO::firstPlayDate).c_str()));
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    return text;
}

bool GameData::getReady() {
    return ready_;
}
void GameData::setReady(bool ready) {
    ready_ = ready;
}
bool GameData::getIsAppAlive() {
    return appAlive_;
}
void GameData::setIsAppAlive(bool alive) {
    appAlive_ = alive;
}
bool GameData::getFirstMainSceneReady() {
    return firstMainSceneReady_;
}
void GameData::setFirstMainSceneReady(bool ready) {
    firstMainSceneReady_ = ready;
}

int GameData::getFirstTimeToEnterFgFlg() {
    return std::atoi(playerText(PlayerDAO::firstTimeToEnterFg).c_str());
}

void GameData::setFirstTimeToEnterFgFlg(int state) {
    playerDAO_->updateData(PlayerDAO::firstTimeToEnterFg, std::to_string(state));
}
