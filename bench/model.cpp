// Model benchmarks: the game model's rules that grow with the number of residents on the planet,
// with 30, 100, 300 and 1000 of them: the away-time replay (calcEarnedStarInBg) of a return after
// every resident fell asleep while away, the production sum (calcProductStars), and the per-frame
// sleep check (getSleepID) on a 30 frames-per-second clock, in the frame that plans the next
// sleeper and in an ordinary frame. The report compares how each grows from 100 to 1000 residents
// (near-linear growth is 10), the planning frame at 1000 residents against the plain SQLite write
// of its sleeper's row, and the ordinary frame against a frame budget.
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Module/sqliteDAO.h"
#include "bench/support/BenchSave.h"
#include "bench/support/FloorReport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using bench::require;
using bench::rowOf;
using bench::writeMaster;
using bench::writeResidents;

constexpr long kStartTime = 1704096000;
constexpr double kFrameSeconds = 1.0 / 30.0;

// A resident as the bundled content has them: production 1 to 5 per level, every tenth one a
// bonus resident (no production, +10 %), sleep weight 1 to 3, three taps to wake, no badges.
Row charaRow(int id) {
    const bool bonus = id % 10 == 0;
    return rowOf(CharaColumn::kColumns,
                 {{CharaColumn::kId, std::to_string(id)},
                  {CharaColumn::kBaseProduction, bonus ? "0" : std::to_string(1 + id % 5)},
                  {CharaColumn::kBonusPercent, bonus ? "10" : "0"},
                  {CharaColumn::kSleepWeight, std::to_string(1 + id % 3)},
                  {CharaColumn::kWakeTaps, "3"},
                  {CharaColumn::kPriceBase, "100"},
                  {CharaColumn::kPriceGrowth, "1.15"},
                  {CharaColumn::badgeColumn(1, CharaColumn::kBadgeLevel), "-1"},
                  {CharaColumn::badgeColumn(2, CharaColumn::kBadgeLevel), "-1"},
                  {CharaColumn::badgeColumn(3, CharaColumn::kBadgeLevel), "-1"},
                  {CharaColumn::badgeColumn(4, CharaColumn::kBadgeLevel), "-1"}});
}

// Grade 1 with a sleeper every 60 to 120 s while playing and background windows of an hour.
Row planetRow() {
    return rowOf(PlanetColumn::kColumns, {{PlanetColumn::kGrade, "1"},
                                          {PlanetColumn::kTapStars, "1"},
                                          {PlanetColumn::kWakeupBonus, "20"},
                                          {PlanetColumn::kSleepRandom, "60"},
                                          {PlanetColumn::kSleepFixed, "60"},
                                          {PlanetColumn::kAwayWindowStart, "900"},
                                          {PlanetColumn::kAwayWindowLength, "3600"},
                                          {PlanetColumn::kAwayLeastGap, "1200"}});
}

Row settingsRow() {
    return rowOf(SettingsColumn::kColumns, {{SettingsColumn::kId, "1"},
                                            {SettingsColumn::kFeverLength, "30"},
                                            {SettingsColumn::kUfoInterval, "7200"},
                                            {SettingsColumn::kAwayEfficiency, "50"}});
}

// One save in its own scratch directory with `residents` residents living on the planet at
// levels 1 to 10 and the tutorial finished. Built once per number of residents; every benchmark
// run starts from it with everybody awake and the clock and random source at their start.
class World {
public:
    ~World() { removeDirectory(); }

    GameData& start(int residents) {
        if (residents != residents_) {
            build(residents);
        }
        engine::Clock::setNow(static_cast<double>(kStartTime));
        engine::seedRandom(1);
        GameData& game = *GameData::getInstance();
        game.onWakeupCharaAll();
        game.updateProductStars();
        return game;
    }

private:
    void build(int residents) {
        removeDirectory();
        directory_ = (std::filesystem::temp_directory_path() / "vorpel-bench-XXXXXX").string();
        require(mkdtemp(directory_.data()) != nullptr, "creating a scratch directory");
        // As on a player's console: the model's detail lines are skipped before they are
        // formatted, which is what a frame pays for them in play.
        engine::setLogVerbosity(engine::LogVerbosity::kBrief);
        engine::FileUtils::getInstance().setWritablePath(directory_);
        engine::Clock::setNow(static_cast<double>(kStartTime));
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
        PlayerDAO::getInstance()->createTable();
        UserSettingDAO::getInstance()->createTable();
        PlayerDAO::getInstance()->updateBySentence("tutorialPhase = 9", "id = 1");

        RowList charas;
        for (int id = 1; id <= residents; ++id) {
            charas.push_back(charaRow(id));
        }
        writeMaster(sqliteDAO::kTableChara, charas);
        writeMaster(sqliteDAO::kTablePlanet, {planetRow()});
        writeMaster(sqliteDAO::kTableSettings, {settingsRow()});
        writeMaster(sqliteDAO::kTableCharaCount,
                    {rowOf(CharaCountColumn::kColumns, {{CharaCountColumn::kResidents, "0"}})});
        writeResidents(residents, [](int id) { return 1 + id % 10; });
        GameData& game = *GameData::getInstance();
        game.setReady(true);
        game.init();
        residents_ = residents;
    }

    void removeDirectory() {
        if (!directory_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(directory_, ignored);
            directory_.clear();
        }
    }

    std::string directory_;
    int residents_ = -1;
};

World& world() {
    static World instance;
    return instance;
}

int residentsOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// The benchmarks' numbers of residents.
void residentCounts(benchmark::internal::Benchmark* benchmark) {
    for (const int residents : {30, 100, 300, 1000}) {
        benchmark->Arg(residents);
    }
}

// The return after every resident fell asleep while away: the background plan made on leaving
// puts each one to sleep in turn, and the game comes back a minute after the last of them, so the
// replay walks one interval per resident.
void BM_AwayReplayAllAsleep(benchmark::State& state) {
    GameData& game = world().start(residentsOf(state));
    game.onSleepInBg(kStartTime);
    require(game.sleepListInBg.size() == static_cast<std::size_t>(residentsOf(state)),
            "planning a sleep for every resident");
    long lastAsleep = kStartTime;
    for (const auto& planned : game.sleepListInBg) {
        lastAsleep = std::max(lastAsleep, planned.second);
    }
    const RowList rows = PlayerDAO::getInstance()->getPlayerCharaDAO()->getAllData();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.calcEarnedStarInBg(lastAsleep + 60, kStartTime, rows));
    }
}
BENCHMARK(BM_AwayReplayAllAsleep)->Apply(residentCounts)->Unit(benchmark::kMicrosecond);

// The sum the screens recompute whenever a resident falls asleep, wakes or levels up.
void BM_ProductStars(benchmark::State& state) {
    GameData& game = world().start(residentsOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.calcProductStars());
    }
}
BENCHMARK(BM_ProductStars)->Apply(residentCounts)->Unit(benchmark::kMicrosecond);

// The frame on which the check is due: it weighs every awake resident, picks one and writes its
// sleep time. The plan is cleared outside the timing so that every timed call plans.
void BM_SleepCheckPlanningFrame(benchmark::State& state) {
    GameData& game = world().start(residentsOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        game.onWakeupCharaAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.getSleepID());
    }
}
BENCHMARK(BM_SleepCheckPlanningFrame)->Apply(residentCounts)->Unit(benchmark::kMicrosecond);

// The floor of the planning frame: its one unavoidable piece of work done the plainest way, a
// connection opened to the save, the sleeper's row updated in its own transaction and closed.
void BM_SleepWriteFloor(benchmark::State& state) {
    world().start(residentsOf(state));
    const std::string path = PlayerDAO::getInstance()->getPlayerCharaDAO()->getDBPath();
    long sleepAt = kStartTime;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        require(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "opening the save");
        const std::string sql =
            "UPDATE PlayerChara SET sleep = " + std::to_string(++sleepAt) + " WHERE id = 1";
        require(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
                "writing a sleep time");
        sqlite3_close(db);
    }
}
BENCHMARK(BM_SleepWriteFloor)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every other frame: a sleeper is planned, neither its time nor the next check has come, and
// the check only compares times.
void BM_SleepCheckOrdinaryFrame(benchmark::State& state) {
    GameData& game = world().start(residentsOf(state));
    game.getSleepID();
    engine::Clock::setNow(static_cast<double>(kStartTime) + kFrameSeconds);
    game.getSleepID();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.getSleepID());
    }
}
BENCHMARK(BM_SleepCheckOrdinaryFrame)->Apply(residentCounts)->Unit(benchmark::kNanosecond);

// The budget of the model's per-frame work: one percent of a frame at 30 frames a second, the
// share left to it beside drawing, the engine's update and the screen's own logic.
void BM_ModelFrameBudget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kFrameSeconds / 100.0);
    }
}
BENCHMARK(BM_ModelFrameBudget)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithFloorReport(
        argc, argv,
        {
            {"model: away replay, all asleep, growth 1000/100", "BM_AwayReplayAllAsleep/1000",
             "BM_AwayReplayAllAsleep/100", 15.0},
            {"model: production sum, growth 1000/100", "BM_ProductStars/1000",
             "BM_ProductStars/100", 15.0},
            {"model: sleep-planning frame, growth 1000/100", "BM_SleepCheckPlanningFrame/1000",
             "BM_SleepCheckPlanningFrame/100", 15.0},
            {"model: ordinary sleep-check frame, growth 1000/100",
             "BM_SleepCheckOrdinaryFrame/1000", "BM_SleepCheckOrdinaryFrame/100", 15.0},
            {"model: sleep-planning frame, 1000 residents / one row write",
             "BM_SleepCheckPlanningFrame/1000", "BM_SleepWriteFloor/1000", 2.0},
            {"model: ordinary sleep-check frame, 1000 residents / frame budget",
             "BM_SleepCheckOrdinaryFrame/1000", "BM_ModelFrameBudget/manual_time", 1.0},
        });
}
