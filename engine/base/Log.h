// Log: the engine's one log channel. Lines are plain printf-formatted text handed to a sink; the
// default sink writes them to standard error, tests install their own with LogCapture. Each line
// has a level, so a player's console shows a short account while --verbose shows every line.
#pragma once

#include <functional>
#include <string>

namespace engine {

// What a line is for. Detail lines trace the code's work (paths, statements, handler entry and
// exit); notices tell the player what happened (what was downloaded, where a boot ended);
// problems say what failed (a save, a download, a document refused).
enum class LogLevel { kDetail = 0, kNotice = 1, kProblem = 2 };

// Brief: standard error shows notices and problems. Verbose: every line.
enum class LogVerbosity { kBrief, kVerbose };

using LogSink = std::function<void(const std::string& line)>;

// Formats one detail line and hands it to the current sink. A trailing newline in the format is
// kept as given; the default sink adds none. Thread-safe: sinks run one line at a time. A line
// logged from inside a sink goes to standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a notice and for a problem; problems are always logged.
void logNotice(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether a line of this level reaches the sink; a line that does not is never formatted.
bool isLogged(LogLevel level);

// How much standard error shows; brief until set. Sinks installed with setLogSink see every line.
void setLogVerbosity(LogVerbosity verbosity);

// Replaces the sink and returns the previous one (empty for standard error); an empty sink
// restores standard error. Waits for a sink call under way on another thread, so the previous
// sink is idle once this returns. Must not be called from inside a sink.
LogSink setLogSink(LogSink sink);

} // namespace engine
