// Log: formats with vsnprintf into a string sized for the line, then calls the sink. Worker threads
// log too, so one mutex covers calling the sink and swapping it: once setLogSink returns, no thread
// is still inside the sink it replaced.
#include "engine/base/Log.h"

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

LogSink& currentSink() {
    static LogSink sink = writeToStandardError;
    return sink;
}

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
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

} // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    if (insideSink) {
        writeToStandardError(line);
        return;
    }
    const std::lock_guard lock(sinkMutex());
    const InsideSink inside;
    currentSink()(line);
}

LogSink setLogSink(LogSink sink) {
    const std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : LogSink(writeToStandardError);
    return previous;
}

} // namespace engine
