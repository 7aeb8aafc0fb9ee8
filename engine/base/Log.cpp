// Log: formats with vsnprintf into a string sized for the line, then calls the sink.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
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

} // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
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
    va_end(arguments);
    currentSink()(line);
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : LogSink(writeToStandardError);
    return previous;
}

} // namespace engine
