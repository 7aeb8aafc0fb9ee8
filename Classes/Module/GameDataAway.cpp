// GameData's away-time progress: on leaving, a random plan of when each awake resident falls
// asleep while the game is closed; on return, a replay of the time away in which each resident
// produces until it sleeps or leaves. The same replay run for a later time feeds the notifications.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/GameTime.h"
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

// A resident that left the planet neither produces nor falls asleep while the game is away.
bool hasLeft(const std::string& stay) {
    return stay != "" && stay != "1";
}

// Seconds from start to end, in double so that an interval reaching "never" does not overflow.
double secondsBetween(GameTime start, GameTime end) {
    return static_cast<double>(end) - static_cast<double>(start);
}

void logInterval(GameTime start, GameTime end, double earned) {
    engine::log("calcEarnedStar : start[%lld] end[%lld] diff[%.0f] return[%f]",
                static_cast<long long>(start), static_cast<long long>(end),
                secondsBetween(start, end), earned);
}

std::string localTimeText(GameTime time) {
    const std::tm local = engine::Clock::localTime(time);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

GameTime GameData::stopTimeOf(const Row& residentRow) {
    return std::min(GameTimes::timeOrNever(rowCell(residentRow, PlayerCharaDAO::sleep)),
                    GameTimes::timeOrNever(rowCell(residentRow, PlayerCharaDAO::last_date)));
}

// ---- leaving and returning

void GameData::onPause(GameTime now) {
    engine::log("GameData::onPause[now:%lld] --->", static_cast<long long>(now));
    if (getReady()) {
        setLastPlayedAt(now);
        save();
        onSleepInBg(now);
    } else {
        engine::log("GameData::onPause - Skip!!");
    }
    engine::log("GameData::onPause <---");
}

// The time away starts at the latest time the game was seen running, so under a clock set back
// the sleepers are planned from there: they fall asleep after the time the return counts from.
// Who is asleep already is a matter of the clock itself.
void GameData::onSleepInBg(GameTime now) {
    engine::log("GameData::onSleepInBg --->");
    const GameTime awayFrom =
        std::max(now, GameTimes::timeOfText(playerText(PlayerDAO::lastPlayedAt)));
    const Row planet = planetRowOfStoredGrade();
    const GameTime windowStart =
        GameTimes::timeOfText(rowCell(planet, PlanetColumn::kAwayWindowStart));
    const GameTime windowLength =
        GameTimes::timeOfText(rowCell(planet, PlanetColumn::kAwayWindowLength));
    const GameTime leastGap = GameTimes::timeOfText(rowCell(planet, PlanetColumn::kAwayLeastGap));

    struct Planned {
        int id;
        GameTime departure;
        float weight;
    };
    std::vector<Planned> remaining;
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        const GameTime sleep = GameTimes::timeOfText(rowCell(row, PlayerCharaDAO::sleep));
        if ((sleep > 0 && sleep < now) || hasLeft(rowCell(row, PlayerCharaDAO::stay))) {
            continue;
        }
        const int id = std::atoi(rowCell(row, PlayerCharaDAO::id).c_str());
        remaining.push_back({id, GameTimes::timeOfText(rowCell(row, PlayerCharaDAO::last_date)),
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
    std::vector<std::pair<int, GameTime>> plan;
    GameTime low = windowStart;
    GameTime high = CountConversion::saturatingAdd(windowStart, windowLength);
    const std::size_t passes = remaining.size();
    for (std::size_t pass = 0; pass < passes && !remaining.empty(); ++pass) {
        float weightTotal = 0.0f;
        for (const Planned& resident : remaining) {
            weightTotal += resident.weight;
        }
        // When the least gap is longer than a window, the window closes (low passes high); the
        // sleeper then falls asleep at the window's start, still the least gap after the last.
        const double offsetDraw = engine::random01();
        const GameTime offset =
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
        GameTime sleepTime =
            CountConversion::saturatingAdd(CountConversion::saturatingAdd(awayFrom, low), offset);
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

// Time away counts from the latest time the game was seen running, which the save never moves
// back (SaveData::setLastPlayedAt); a clock behind it was set back, and earns nothing.
void GameData::onResume(GameTime now) {
    const GameTime lastPlayed = GameTimes::timeOfText(playerText(PlayerDAO::lastPlayedAt));
    if (now < lastPlayed) {
        engine::logNotice("GameData: the clock (%s) is behind the last time the game was seen "
                          "running (%s); the time away earns no stars",
                          localTimeText(now).c_str(), localTimeText(lastPlayed).c_str());
    }
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    const long long earned = calcEarnedStarInBg(now, lastPlayed, residents->getAllData());
    earnedStarInBg_ = earned;
    addStar(earned);
    // Planned sleeps that have not come yet are cancelled; residents already asleep stay asleep.
    residents->updateBySentence("tap = 0, sleep = 0", "sleep > " + std::to_string(now));
    clearSleepPlan();
}

// ---- the replay

long long GameData::calcEarnedStarInBg(GameTime resumeTime, GameTime lastPlayedTime, RowList rows) {
    engine::log("calcEarnedStarInBg : resumeTime[%lld] lastPlayedTime[%lld]",
                static_cast<long long>(resumeTime), static_cast<long long>(lastPlayedTime));
    std::vector<AwayResident> producing;
    for (const Row& row : rows) {
        const GameTime stopTime = stopTimeOf(row);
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
    GameTime start = lastPlayedTime;
    double total = 0.0;
    for (std::size_t remaining = producing.size(); remaining > 0; --remaining) {
        const GameTime end = std::min(producing[remaining - 1].stopTime, resumeTime);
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

double GameData::calcEarnedStar(GameTime start, GameTime end, const RowList& rows) {
    std::vector<AwayResident> residents;
    residents.reserve(rows.size());
    for (const Row& row : rows) {
        residents.push_back(awayResidentOf(row, stopTimeOf(row)));
    }
    return earnedBetween(start, end, residents);
}

GameData::AwayResident GameData::awayResidentOf(const Row& residentRow, GameTime stopTime) {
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
double GameData::earnedBetween(GameTime start, GameTime end,
                               const std::vector<AwayResident>& residents) {
    double sum = 0.0;
    double bonusPercent = 0.0;
    for (const AwayResident& resident : residents) {
        const GameTime stop = std::min(end, resident.stopTime);
        if (stop < start) {
            continue;
        }
        if (resident.production != 0) {
            sum += resident.production * secondsBetween(start, stop);
        } else {
            bonusPercent += resident.bonusRate;
        }
    }
    if (bonusPercent > 0) {
        sum = sum * (bonusPercent + 100.0) / 100.0;
    }
    logInterval(start, end, sum);
    return sum;
}

// The same for an interval through which every resident counted produces, from sums made once.
// An empty interval earns nothing, even from a production too large for a double.
double GameData::earnedByAll(GameTime start, GameTime end, double production, double bonusPercent) {
    double sum = 0.0;
    if (end > start) {
        sum = production * secondsBetween(start, end);
        if (bonusPercent > 0) {
            sum = sum * (bonusPercent + 100.0) / 100.0;
        }
    }
    logInterval(start, end, sum);
    return sum;
}

long long GameData::getEarnedStarInBgForLP(GameTime time) {
    const GameTime lastPlayed = GameTimes::timeOfText(playerText(PlayerDAO::lastPlayedAt));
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
        engine::Clock::localTime(GameTimes::timeOfText(playerText(PlayerDAO::firstPlayDate)));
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
