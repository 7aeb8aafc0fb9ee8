// ScreenCheck: one game serves every shape, since the game's storage and model live once per
// process; each screen sets up the save it shows, so no screen depends on what came before. The
// game's own log lines are kept from the console (the check speaks only of
// faults) and shown when a boot fails, or all of them with --verbose. One fault found on several
// screens of a shape (a card's small text on every main screen) is one line, naming the first
// screen and how many more.
#include "app/vorpel/screencheck/ScreenCheck.h"

#include "app/vorpel/screencheck/CheckedGame.h"
#include "app/vorpel/screencheck/ContactSheet.h"
#include "app/vorpel/screencheck/ScreenCases.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>

namespace {

// The log lines shown when a boot fails.
constexpr std::size_t kKeptLogLines = 30;

// A Saturday evening in December, when guests who come only on some days, at some hours or in
// some season can all be met; every run of the check draws the same screens.
std::int64_t checkMoment() {
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 6;
    local.tm_hour = 18;
    local.tm_isdst = -1;
    return engine::Clock::fromLocalTime(local);
}

// The main screen of a grade with short numbers: the pictures of the grades' own sheet.
bool showsAGrade(const std::string& label) {
    const std::string suffix = " short";
    return label.rfind("main-g", 0) == 0 && label.size() > suffix.size() &&
           label.compare(label.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string shapeName(const engine::Size& shape) {
    return std::to_string(static_cast<int>(shape.width)) + "x" +
           std::to_string(static_cast<int>(shape.height));
}

// Keeps the game's log lines off the console while the check runs.
class KeptLog {
public:
    explicit KeptLog(bool verbose) {
        previous_ = engine::setLogSink([this, verbose](const std::string& line) {
            if (verbose) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            const std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
            if (lines_.size() > kKeptLogLines) {
                lines_.pop_front();
            }
        });
    }
    ~KeptLog() { engine::setLogSink(previous_); }
    KeptLog(const KeptLog&) = delete;
    KeptLog& operator=(const KeptLog&) = delete;

    std::deque<std::string> lastLines() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    engine::LogSink previous_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

// A folder of its own under the system's temporary folder, removed with this object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorpel-screens-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern + "/";
        }
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when none could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

const std::vector<engine::Size>& ScreenCheck::phoneShapes() {
    static const std::vector<engine::Size> shapes = {{640.0f, 960.0f},
                                                     {750.0f, 1334.0f},
                                                     {960.0f, 1704.0f},
                                                     {1080.0f, 1920.0f},
                                                     {1125.0f, 2436.0f}};
    return shapes;
}

ScreenCheck::ScreenCheck(VorpelOptions options) : options_(std::move(options)) {
}

int ScreenCheck::run() {
    if (!options_.picturesDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options_.picturesDir, error);
        if (error) {
            std::fprintf(stderr, "vorpel --check-screens: cannot make %s: %s\n",
                         options_.picturesDir.c_str(), error.message().c_str());
            return GameSession::kExitNotSetUp;
        }
    }
    const ScratchFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "vorpel --check-screens: cannot make a temporary folder\n");
        return GameSession::kExitNotSetUp;
    }
    const KeptLog log(options_.verbose);
    CheckedGame game(options_, folder.path());
    engine::Clock::setNow(static_cast<double>(checkMoment()));
    if (std::string error; !game.boot(error)) {
        std::fprintf(stderr, "vorpel --check-screens: %s; the game's last lines:\n", error.c_str());
        for (const std::string& line : log.lastLines()) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
        return game.bootFailureStatus();
    }
    const std::vector<engine::Size> shapes =
        options_.screenChosen ? std::vector<engine::Size>{options_.screen} : phoneShapes();
    for (const engine::Size& shape : shapes) {
        int status = 0;
        if (!checkShape(game, shape, status)) {
            return status;
        }
    }
    return faultCount_ > 0 ? kExitFaultsFound : 0;
}

bool ScreenCheck::checkShape(CheckedGame& game, const engine::Size& shape, int& status) {
    const std::string name = shapeName(shape);
    if (!game.useShape(shape)) {
        std::fprintf(stderr, "vorpel --check-screens: no surface to draw %s on\n", name.c_str());
        status = GameSession::kExitNotSetUp;
        return false;
    }
    std::vector<Fault> faults;
    ContactSheet sheet("Vorpel's screens on " + name);
    ContactSheet grades("The main screen at every grade on " + name);
    const ScreenCase::Look look = [&](const std::string& label, const InspectedScreen& screen,
                                      bool picture) {
        const std::vector<LayoutFinding> findings = game.inspect(screen);
        for (const LayoutFinding& finding : findings) {
            auto known = std::find_if(faults.begin(), faults.end(), [&](const Fault& fault) {
                return fault.node == finding.node && fault.problem == finding.problem;
            });
            if (known == faults.end()) {
                faults.push_back({finding.node, finding.text, finding.problem, {}});
                known = std::prev(faults.end());
            }
            if (known->screens.empty() || known->screens.back() != label) {
                known->screens.push_back(label);
            }
        }
        if (picture && !options_.picturesDir.empty()) {
            const engine::SurfacePtr shot = game.picture();
            sheet.add(label, shot, static_cast<int>(findings.size()));
            if (showsAGrade(label)) {
                grades.add(label, shot, static_cast<int>(findings.size()));
            }
        }
    };
    for (const ScreenCase& screenCase : screenCases()) {
        screenCase.show(game, CheckedSave::Numbers::kShort, look);
        if (screenCase.withNumbers) {
            screenCase.show(game, CheckedSave::Numbers::kLarge, look);
        }
    }
    printFaults(name, faults);
    faultCount_ += static_cast<int>(faults.size());
    if (!options_.picturesDir.empty()) {
        const std::filesystem::path folder(options_.picturesDir);
        for (const auto& [file, pictures] :
             {std::pair{"screens-", &sheet}, std::pair{"grades-", &grades}}) {
            const std::string path = (folder / (file + name + ".png")).string();
            if (std::string error; !pictures->write(path, error)) {
                std::fprintf(stderr, "vorpel --check-screens: %s\n", error.c_str());
                status = GameSession::kExitNotSetUp;
                return false;
            }
        }
    }
    return true;
}

void ScreenCheck::printFaults(const std::string& shape, const std::vector<Fault>& faults) const {
    for (const Fault& fault : faults) {
        std::string where = fault.screens.front();
        if (fault.screens.size() > 1) {
            where += " and " + std::to_string(fault.screens.size() - 1) + " more";
        }
        const std::string text = fault.text.empty() ? "" : " \"" + fault.text + "\"";
        std::printf("%s %s: %s%s: %s\n", shape.c_str(), where.c_str(), fault.node.c_str(),
                    text.c_str(), fault.problem.c_str());
    }
    std::fflush(stdout);
}
