// LogCapture: a sink that appends to a locked vector, kept while the capture lives. Restoring the
// previous sink waits for any line being appended, so no worker is left inside a capture that went.
#include "engine/base/LogCapture.h"

#include <algorithm>
#include <utility>

namespace engine {

LogCapture::LogCapture() {
    previous_ = setLogSink([this](const std::string& line) { append(line); });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

std::vector<std::string> LogCapture::lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& fragment) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

int LogCapture::countContaining(const std::string& fragment) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
}

bool LogCapture::hasLine(const std::string& line) const {
    const std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void LogCapture::clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogCapture::append(const std::string& line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

} // namespace engine
