// Log: the engine's one log channel. Lines are plain printf-formatted text handed to a sink; the
// default sink writes them to standard error, tests install their own with LogCapture.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// Formats one line and hands it to the current sink. A trailing newline in the format is kept
// as given; the default sink adds none. Thread-safe: sinks run one line at a time. A line logged
// from inside a sink goes to standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink and returns the previous one; an empty sink restores standard error. Waits
// for a sink call under way on another thread, so the previous sink is idle once this returns.
// Must not be called from inside a sink.
LogSink setLogSink(LogSink sink);

} // namespace engine
