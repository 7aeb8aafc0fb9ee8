// LogCapture: collects every log line while it lives and restores the previous sink when it goes.
// Tests use it to assert on the log lines the code is required to write.
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace engine {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    bool hasLine(const std::string& line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace engine
