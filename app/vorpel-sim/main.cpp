// vorpel-sim: plays the game model for simulated days with no screens, so designers can see how
// fast stars, grades and residents come with the bundled content (see --help). The save goes to
// a temporary directory unless --data-dir names one; the applications --installed names are
// listed where the desktop host looks for installed applications, in that same directory. With
// --plot the run's CSV files are drawn by the plot script once the run has finished.
#include "PacingPlot.h"
#include "SimOptions.h"
#include "Simulation.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "host/DesktopHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A fresh folder for the save, removed when the run ends.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorpel-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchDir() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The desktop host reads the installed applications from this file of the data directory.
bool writeInstalledApps(const std::string& dataDir, const std::vector<std::string>& packages) {
    std::ofstream file(std::filesystem::path(dataDir) / "installed_apps.txt");
    for (const std::string& package : packages) {
        file << package << "\n";
    }
    return static_cast<bool>(file);
}

// Boots and plays with a desktop host in place. The host's widgets are engine objects created
// into the release pool, which only a frame loop drains; with no frames here the pool is drained
// once the host is gone, so nothing of it outlives the run.
bool simulate(const SimOptions& options, std::string& error) {
    bool finished = false;
    {
        DesktopHost host;
        Host::setCurrent(&host);
        Simulation simulation(options);
        finished = simulation.boot(error) && simulation.run(error) &&
                   simulation.writeReports(stdout, error);
        Host::setCurrent(nullptr);
    }
    engine::AutoreleasePool::getInstance().clear();
    return finished;
}

// The plot's title: how long and how the scripted player played.
std::string plotTitle(const SimOptions& options) {
    char title[160];
    std::snprintf(title, sizeof title,
                  "vorpel-sim: %g days, %g taps/s, %g h of play then %g h away", options.days,
                  options.tapsPerSecond, options.playHours, options.awayHours);
    return title;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<SimOptions> options = SimOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "vorpel-sim: %s\n%s", error.c_str(), SimOptions::usage().c_str());
        return 2;
    }
    if (options->showHelp) {
        std::printf("%s", SimOptions::usage().c_str());
        return 0;
    }
    // Standard error shows what failed; --verbose adds every line of the model and the storage.
    engine::setLogVerbosity(options->verbose ? engine::LogVerbosity::kVerbose
                                             : engine::LogVerbosity::kBrief);
    ScratchDir scratch;
    const std::string dataDir = options->dataDir.empty() ? scratch.path() : options->dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "vorpel-sim: cannot create a temporary data directory\n");
        return 1;
    }
    // The picture is drawn from the CSV files: those not asked for go to a folder of their own,
    // removed at the end, so a kept --data-dir gets no stray files.
    SimOptions run = *options;
    const PacingPlot plot(build_settings::kPlotPython, options->plotScript);
    std::optional<ScratchDir> plotFiles;
    if (!run.plotPath.empty()) {
        if (!plot.isReady(error)) {
            std::fprintf(stderr, "vorpel-sim: %s\n", error.c_str());
            return 1;
        }
        if (run.csvPath.empty() || run.eventsCsvPath.empty()) {
            plotFiles.emplace();
            if (plotFiles->path().empty()) {
                std::fprintf(stderr, "vorpel-sim: cannot create a temporary folder for the plot\n");
                return 1;
            }
            const std::filesystem::path folder = plotFiles->path();
            if (run.csvPath.empty()) {
                run.csvPath = (folder / "hours.csv").string();
            }
            if (run.eventsCsvPath.empty()) {
                run.eventsCsvPath = (folder / "events.csv").string();
            }
        }
    }
    if (!options->installedApps.empty() && !writeInstalledApps(dataDir, options->installedApps)) {
        std::fprintf(stderr, "vorpel-sim: cannot write the installed applications to %s\n",
                     dataDir.c_str());
        return 1;
    }
    // The writable directory comes first: the storage and the host place their files there.
    engine::FileUtils::getInstance().setWritablePath(dataDir);
    const bool finished = simulate(run, error);
    if (!finished) {
        std::fprintf(stderr, "vorpel-sim: %s\n", error.c_str());
        return 1;
    }
    if (!run.plotPath.empty()) {
        if (!plot.draw(run.csvPath, run.eventsCsvPath, run.plotPath, plotTitle(run), error)) {
            std::fprintf(stderr, "vorpel-sim: %s\n", error.c_str());
            return 1;
        }
        std::printf("plot written to %s\n", run.plotPath.c_str());
    }
    return 0;
}
