// Game runs benchmark: what a designer and a test run wait for, timed as whole programs of the
// build: the simulator playing 30 days of the bundled content (vorpel-sim --days 30), and the game
// playing an hour headless by its own autoplay from a fresh start, the tutorial first (vorpel
// --headless --autoplay --seconds 3600). Each is the CPU time of the child process, every thread,
// set beside its budget: 2 s for the 30 days, an hour at 3000 times real time (1.2 s) for the
// autoplay.
#include "bench/support/ChildProcess.h"
#include "bench/support/FloorReport.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kSimulatedDaysBudgetSeconds = 2.0;
constexpr double kAutoplayHourBudgetSeconds = 3600.0 / 3000.0;

std::string scratchDirectory() {
    std::string directory =
        (std::filesystem::temp_directory_path() / "vorpel-bench-runs-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) {
        return {};
    }
    return directory;
}

// Runs one program to its end and declares its CPU time as the iteration's time.
void timeProgram(benchmark::State& state, const std::vector<std::string>& arguments,
                 const std::string& logFile) {
    bench::ChildProcess child(arguments, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                              logFile);
    const bench::ChildProcess::Ending ending = child.wait();
    if (ending.exitStatus != 0) {
        state.SkipWithError(("the run failed; its output is in " + logFile).c_str());
        return;
    }
    state.SetIterationTime(ending.cpuSeconds);
    state.counters["wall_seconds"] = ending.wallSeconds;
}

void BM_Simulate30Days(benchmark::State& state) {
    const std::string directory = scratchDirectory();
    for (auto _ : state) {
        timeProgram(state,
                    {bench::executableBesideThis("vorpel-sim"), "--days", "30", "--assets",
                     std::string(VORPEL_SOURCE_DIR) + "/assets"},
                    directory + "/sim.log");
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_Simulate30Days)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_AutoplayHour(benchmark::State& state) {
    const std::string directory = scratchDirectory();
    for (auto _ : state) {
        // A fresh save for every run.
        const std::string save = directory + "/save";
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        timeProgram(state,
                    {bench::executableBesideThis("vorpel"), "--headless", "--data-dir", save,
                     "--autoplay", "--seconds", "3600"},
                    directory + "/autoplay.log");
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_AutoplayHour)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Not programs: the budgets, reported as the time each iteration is given.
void BM_SimulatedDaysBudget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kSimulatedDaysBudgetSeconds);
    }
}
BENCHMARK(BM_SimulatedDaysBudget)->Iterations(1)->UseManualTime();

void BM_AutoplayHourBudget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kAutoplayHourBudgetSeconds);
    }
}
BENCHMARK(BM_AutoplayHourBudget)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    return bench::runWithFloorReport(argc, argv,
                                     {{"30 simulated days (vorpel-sim), against 2 s",
                                       "BM_Simulate30Days/iterations:1/manual_time",
                                       "BM_SimulatedDaysBudget/iterations:1/manual_time", 1.0},
                                      {"an hour of headless autoplay, against 3000x real time",
                                       "BM_AutoplayHour/iterations:1/manual_time",
                                       "BM_AutoplayHourBudget/iterations:1/manual_time", 1.0}});
}
