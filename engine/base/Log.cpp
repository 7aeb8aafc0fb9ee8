// Log: formats with vsnprintf into a string sized for the line, then calls the sink. Worker threads
// log too, so one mutex covers calling the sink and swapping it: once setLogSink returns, no thread
// is still inside the sink it replaced. The lowest level that reaches the sink is kept in an atomic
// read before anything is formatted, so a discarded line costs one comparison.
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

void writeToStandardError(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    if (line.empty() || line.back() != '\n') {
        std::fputc('\n', stderr);
    }
}

struct SinkState {
    LogSink sink = writeToStandardError;
    bool isStandardError = true;
    LogVerbosity verbosity = LogVerbosity::kBrief;
};

SinkState& sinkState() {
    static SinkState state;
    return state;
}

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<int>& lowestLoggedLevel() {
    static std::atomic<int> level{static_cast<int>(LogLevel::kNotice)};
    return level;
}

// Called with the sink mutex held whenever the sink or the verbosity changes.
void updateLowestLoggedLevel(const SinkState& state) {
    const bool everyLine = !state.isStandardError || state.verbosity == LogVerbosity::kVerbose;
    lowestLoggedLevel() = static_cast<int>(everyLine ? LogLevel::kDetail : LogLevel::kNotice);
}

// Set while this thread runs the sink. A sink that logs would otherwise wait on the lock it holds;
// its line goes to standard error instead.
thread_local bool insideSink = false;

class InsideSink {
public:
    InsideSink() { insideSink = true; }
    ~InsideSink() { insideSink = false; }
    InsideSink(const InsideSink&) = delete;
    InsideSink& operator=(const InsideSink&) = delete;
};

std::string formatLine(const char* format, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, arguments);
        line.resize(static_cast<size_t>(length));
    }
    return line;
}

void deliver(const std::string& line) {
    if (insideSink) {
        writeToStandardError(line);
        return;
    }
    const std::lock_guard lock(sinkMutex());
    const InsideSink inside;
    sinkState().sink(line);
}

} // namespace

void log(const char* format, ...) {
    if (!isLogged(LogLevel::kDetail)) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    deliver(line);
}

void logNotice(const char* format, ...) {
    if (!isLogged(LogLevel::kNotice)) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    deliver(line);
}

void logProblem(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    deliver(line);
}

bool isLogged(LogLevel level) {
    return static_cast<int>(level) >= lowestLoggedLevel().load(std::memory_order_relaxed);
}

void setLogVerbosity(LogVerbosity verbosity) {
    const std::lock_guard lock(sinkMutex());
    sinkState().verbosity = verbosity;
    updateLowestLoggedLevel(sinkState());
}

LogSink setLogSink(LogSink sink) {
    const std::lock_guard lock(sinkMutex());
    SinkState& state = sinkState();
    // Standard error is handed back as the empty sink, so restoring it restores its verbosity too.
    LogSink previous = state.isStandardError ? LogSink() : std::move(state.sink);
    state.isStandardError = !sink;
    state.sink = sink ? std::move(sink) : LogSink(writeToStandardError);
    updateLowestLoggedLevel(state);
    return previous;
}

} // namespace engine
