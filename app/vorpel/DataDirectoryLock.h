// DataDirectoryLock: the lock a running game holds on its data directory for as long as it runs,
// so that a second game started on the same directory is told the directory is in use instead of
// playing on the same save. The lock is an flock on the file "vorpel.lock" in the directory, which
// the system gives up when the process ends, however it ends.
#pragma once

#include <string>

class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "vorpel.lock";

    // Takes the lock on `directory` (ending in "/") without waiting; see isHeld().
    explicit DataDirectoryLock(const std::string& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    bool isHeld() const { return descriptor_ >= 0; }
    // Not held because another process holds it (rather than a file that could not be made).
    bool isInUseElsewhere() const { return inUseElsewhere_; }
    // Why the lock is not held, in words for the player; empty while it is.
    const std::string& getProblem() const { return problem_; }

private:
    int descriptor_ = -1;
    bool inUseElsewhere_ = false;
    std::string problem_;
};
