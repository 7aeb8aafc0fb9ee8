// FloorReport: runs one benchmark binary's benchmarks and then prints a line per comparison of one
// of our measures against its floor (the plainest program doing the same work, or a budget), with
// their ratio and the goal. bench/report.sh gathers these "report:" lines from every binary. Times
// are CPU times of the benchmark's thread, so a machine busy with other work slows both sides of a
// comparison alike instead of flipping its verdict.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace bench {

// One comparison: the benchmark names as Google Benchmark reports them (for example
// "BM_AwayReplay/1000"), and the largest ratio ours / floor that meets the goal.
struct Comparison {
    std::string measure;
    std::string ours;
    std::string floor;
    double goal = 1.0;
};

// Keeps the fastest time per iteration of every benchmark run (over repetitions), while the
// console reporter prints the usual table. A run's time is its thread's CPU time; a benchmark with
// manual time declares its own (a budget, or a CPU time it measured itself, such as a child
// process's), which is taken as it stands.
class FastestRunRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) {
                continue;
            }
            const double accumulated = run.run_name.time_type == "manual_time"
                                           ? run.real_accumulated_time
                                           : run.cpu_accumulated_time;
            const double seconds = accumulated / static_cast<double>(run.iterations);
            const std::string name = run.benchmark_name();
            const auto found = fastestSeconds_.find(name);
            fastestSeconds_[name] =
                found == fastestSeconds_.end() ? seconds : std::min(found->second, seconds);
        }
    }

    double secondsOf(const std::string& name) const {
        const auto found = fastestSeconds_.find(name);
        return found == fastestSeconds_.end() ? std::numeric_limits<double>::quiet_NaN()
                                              : found->second;
    }

private:
    std::map<std::string, double> fastestSeconds_;
};

// A time in the unit that keeps it readable.
inline std::string formatSeconds(double seconds) {
    char text[32];
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else if (seconds < 1.0) {
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    }
    return text;
}

// Runs the benchmarks the command line selects, then prints one tab-separated line per
// comparison whose two benchmarks both ran:
// "report:<TAB>measure<TAB>ours<TAB>floor<TAB>ratio<TAB><= goal<TAB>ok|over".
inline int runWithFloorReport(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FastestRunRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    for (const Comparison& comparison : comparisons) {
        const double ours = recorder.secondsOf(comparison.ours);
        const double floor = recorder.secondsOf(comparison.floor);
        if (!(ours == ours) || !(floor == floor) || floor <= 0.0) {
            continue;
        }
        const double ratio = ours / floor;
        std::printf("report:\t%s\t%s\t%s\t%.2f\t<= %.2f\t%s\n", comparison.measure.c_str(),
                    formatSeconds(ours).c_str(), formatSeconds(floor).c_str(), ratio,
                    comparison.goal, ratio <= comparison.goal ? "ok" : "over");
    }
    std::fflush(stdout);
    return 0;
}

} // namespace bench
