// LogCapture: collects every log line while it lives and restores the previous sink when it goes.
// Tests use it to assert on the log lines the code is required to write, worker threads' included.
#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: workers may append while the caller reads.
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    // How many lines hold the fragment, for what must be said exactly once.
    int countContaining(const std::string& fragment) const;
    bool hasLine(const std::string& line) const;
    void clear();

private:
    void append(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace engine
