// PacingPlot: starting the plot script with posix_spawnp and reading how it ended. The script
// exits with 3 when matplotlib cannot be imported, so that case gets its own message here.
#include "PacingPlot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp() so the script
// inherits the tool's environment.
extern char** environ;

namespace {

// The plot script's exit status when matplotlib is not installed.
constexpr int kNoMatplotlibStatus = 3;

} // namespace

PacingPlot::PacingPlot(std::string interpreter, std::string scriptPath)
    : interpreter_(std::move(interpreter)), scriptPath_(std::move(scriptPath)) {
}

bool PacingPlot::isReady(std::string& error) const {
    // The error code overload does not throw; a path that cannot be examined simply counts as
    // missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(scriptPath_, ignored)) {
        error = "the plot script " + scriptPath_ + " is missing (--plot-script names another)";
        return false;
    }
    return true;
}

bool PacingPlot::draw(const std::string& hourlyCsv, const std::string& eventsCsv,
                      const std::string& pngPath, const std::string& title,
                      std::string& error) const {
    if (!isReady(error)) {
        return false;
    }
    // Each value is a separate argument, so spaces in a title or path need no quoting. The "--"
    // conventionally ends the options, so a path beginning with a dash is still a file name.
    std::vector<std::string> words = {interpreter_, scriptPath_, "--title", title,
                                      "--",         hourlyCsv,   eventsCsv, pngPath};
    // These pointers lead into the strings of words, which must stay unchanged until the spawn.
    // The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, interpreter_.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp() returns the error number itself rather than setting errno, so the message is
    // built from spawned.
    if (spawned != 0) {
        error = "cannot start " + interpreter_ + " for the plot (" + std::strerror(spawned) +
                "); install Debian's python3 and python3-matplotlib";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR while the script is still running, so only other
    // errors give up.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("lost the plot script: ") + std::strerror(errno);
            return false;
        }
    }
    // Tested before the general failure below, which would also match status 3 and hide the advice
    // to install matplotlib. WEXITSTATUS has a meaning only after WIFEXITED.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMatplotlibStatus) {
        error = interpreter_ + " has no matplotlib; install Debian's python3-matplotlib";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the plot script " + scriptPath_ + " failed (" +
                (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                   : "killed by signal " + std::to_string(WTERMSIG(status))) +
                ")";
        return false;
    }
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(pngPath, ignored)) {
        error = "the plot script did not write " + pngPath;
        return false;
    }
    return true;
}
