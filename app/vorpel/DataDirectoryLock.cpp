// DataDirectoryLock: the holder writes its process id into the lock file, so the one refused can
// say which process has the directory. The file itself stays when the game ends: removing it would
// race with a game that has just opened it.
#include "app/vorpel/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string holderOf(int descriptor) {
    char text[32] = {};
    const ssize_t length = ::pread(descriptor, text, sizeof text - 1, 0);
    std::string pid(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid;
}

} // namespace

DataDirectoryLock::DataDirectoryLock(const std::string& directory) {
    const std::string path = directory + kFileName;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        problem_ = "the lock file " + path + " cannot be made: " + std::strerror(errno);
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = holderOf(descriptor);
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            inUseElsewhere_ = true;
            problem_ = "the data directory " + directory + " is in use by another game" +
                       (holder.empty() ? "" : " (process " + holder + ")") +
                       "; close that game first, or give this one another --data-dir";
        } else {
            problem_ = "the lock file " + path + " cannot be locked: " + std::strerror(error);
        }
        return;
    }
    descriptor_ = descriptor;
    // The process id is for the message of a game refused; a disk too full to hold it leaves the
    // lock no less held.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor_, pid.data(), pid.size(), 0);
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}
