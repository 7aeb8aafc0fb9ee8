// Window benchmark: the game in a real window, on a virtual X server (Xvfb) this benchmark starts
// on a free display, at the game's cap of 30 frames a second, with whatever renderer the game
// chooses on this machine (SDL_RENDER_DRIVER in the environment forces one). The save is an hour
// of autoplay on the main screen, made headless first; the window then shows the main screen as a
// player leaves it: residents walking, the header counting. After a few seconds for the boot, the
// game process's CPU time (every thread; the X server's own work is not counted) is read over a
// stretch of play and declared per second of play, beside one core: the ratio is the share of a
// core the window takes.
#include "bench/support/ChildProcess.h"
#include "bench/support/FloorReport.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::chrono::seconds kBootSeconds(4);
constexpr std::chrono::seconds kMeasuredSeconds(8);

// An X server of its own on the first free display, gone when this goes.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        // Xvfb writes the display number it took to the descriptor it is given.
        server_.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd",
                                                 std::to_string(pipeEnds[1]), "-screen", "0",
                                                 "1280x1024x24", "-nolisten", "tcp"},
                        std::vector<std::string>{}, "/dev/null");
        close(pipeEnds[1]);
        std::string number;
        char digit = 0;
        while (read(pipeEnds[0], &digit, 1) == 1 && digit != '\n') {
            number += digit;
        }
        close(pipeEnds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    // Empty when no server started.
    const std::string& getName() const { return name_; }

private:
    std::optional<bench::ChildProcess> server_;
    std::string name_;
};

class Scratch {
public:
    Scratch() {
        std::string directory =
            (std::filesystem::temp_directory_path() / "vorpel-bench-window-XXXXXX").string();
        if (mkdtemp(directory.data()) != nullptr) {
            path_ = directory;
        }
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The line the game logs about its drawing, for the benchmark's label.
std::string rendererLine(const std::string& logFile) {
    std::ifstream log(logFile);
    std::string line;
    while (std::getline(log, line)) {
        if (line.find("sdl: drawing with") != std::string::npos) {
            return line.substr(line.find("sdl: "));
        }
    }
    return "renderer not logged";
}

void BM_WindowAt30Fps(benchmark::State& state) {
    const Scratch scratch;
    const std::string save = scratch.path() + "/save";
    const std::string game = bench::executableBesideThis("vorpel");
    {
        bench::ChildProcess hour({game, "--headless", "--data-dir", save, "--skip-tutorial",
                                  "--autoplay", "--seconds", "3600"},
                                 {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                                 scratch.path() + "/hour.log");
        if (hour.wait().exitStatus != 0) {
            state.SkipWithError("the hour of autoplay that makes the save failed");
            return;
        }
    }
    const VirtualDisplay display;
    if (display.getName().empty()) {
        state.SkipWithError("no virtual X server (Xvfb) started");
        return;
    }
    const std::string logFile = scratch.path() + "/window.log";
    for (auto _ : state) {
        bench::ChildProcess window(
            {game, "--verbose", "--data-dir", save},
            {"DISPLAY=" + display.getName(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
            logFile);
        std::this_thread::sleep_for(kBootSeconds);
        const std::optional<double> before = window.cpuSecondsSoFar();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kMeasuredSeconds);
        const std::optional<double> after = window.cpuSecondsSoFar();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        window.stop();
        if (!before || !after) {
            state.SkipWithError(("the window did not keep running; see " + logFile).c_str());
            return;
        }
        state.SetIterationTime((*after - *before) / wall);
    }
    state.SetLabel(rendererLine(logFile));
}
BENCHMARK(BM_WindowAt30Fps)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Not a program: one core, a second of CPU time for every second of play.
void BM_OneCore(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(1.0);
    }
}
BENCHMARK(BM_OneCore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithFloorReport(
        argc, argv,
        {{"window at 30 fps, CPU per second of play (share of one core)",
          "BM_WindowAt30Fps/iterations:1/manual_time", "BM_OneCore/iterations:1/manual_time",
          0.25}});
}
