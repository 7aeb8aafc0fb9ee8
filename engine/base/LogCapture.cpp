// LogCapture: a sink that appends to a vector, kept while the capture lives.
#include "engine/base/LogCapture.h"

#include <algorithm>
#include <utility>

namespace engine {

LogCapture::LogCapture() {
    previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

bool LogCapture::hasLine(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

} // namespace engine
