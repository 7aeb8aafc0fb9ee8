// ChildProcess: what the benchmarks that time a whole program share: running one of the build's
// executables (beside the benchmark binary) with its output in a log file, and reading the CPU
// time a process has used, all its threads together, while it runs and once it has ended.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// An executable of the build: the benchmarks are built into the same bin/ folder.
inline std::string executableBesideThis(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// A started program; it is stopped (SIGTERM, then waited for) when this goes, unless waited for.
class ChildProcess {
public:
    // Starts `arguments` (the program first) with this process's environment plus
    // `extraEnvironment`
    // ("NAME=value" entries, which win), its output and errors going to `logFile`. isRunning() is
    // false when it could not be started.
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& extraEnvironment, const std::string& logFile) {
        std::vector<std::string> environment(extraEnvironment);
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            const std::string name = text.substr(0, text.find('=') + 1);
            bool overridden = false;
            for (const std::string& extra : extraEnvironment) {
                overridden = overridden || extra.starts_with(name);
            }
            if (!overridden) {
                environment.push_back(text);
            }
        }
        std::vector<char*> argv = pointersTo(arguments);
        std::vector<char*> envp = pointersTo(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv.front(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        started_ = std::chrono::steady_clock::now();
    }
    ~ChildProcess() {
        if (isRunning()) {
            ::kill(pid_, SIGTERM);
            wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool isRunning() const { return pid_ > 0 && !ended_; }
    pid_t getPid() const { return pid_; }

    // The CPU time (user and system, every thread) the running process has used so far, from
    // /proc; nothing once it has ended.
    std::optional<double> cpuSecondsSoFar() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(file)), {});
        // The command name in parentheses may hold spaces; the fields after it are plain.
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) {
            return std::nullopt;
        }
        std::istringstream fields(stat.substr(nameEnd + 2));
        std::string field;
        // Fields 14 and 15 of the file (user and system ticks) are the 12th and 13th after it.
        for (int index = 3; index < 14 && fields >> field; ++index) {
        }
        unsigned long long userTicks = 0;
        unsigned long long systemTicks = 0;
        if (!(fields >> userTicks >> systemTicks)) {
            return std::nullopt;
        }
        return static_cast<double>(userTicks + systemTicks) /
               static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Waits for the end; the exit status (or -1 when killed by a signal or not started) and the
    // whole run's CPU time and wall time.
    struct Ending {
        int exitStatus = -1;
        double cpuSeconds = 0.0;
        double wallSeconds = 0.0;
    };
    Ending wait() {
        Ending ending;
        if (pid_ <= 0 || ended_) {
            return ending;
        }
        int status = 0;
        rusage usage{};
        while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        ended_ = true;
        const auto seconds = [](const timeval& time) {
            return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
        };
        ending.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ending.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        ending.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        return ending;
    }

    // Asks the program to end (SIGTERM) and waits for it.
    Ending stop() {
        if (isRunning()) {
            ::kill(pid_, SIGTERM);
        }
        return wait();
    }

private:
    static std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (const std::string& text : texts) {
            pointers.push_back(const_cast<char*>(text.c_str()));
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    std::chrono::steady_clock::time_point started_;
};

} // namespace bench
