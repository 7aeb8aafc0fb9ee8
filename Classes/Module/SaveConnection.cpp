// SaveConnection: a per-thread table of the open connections, each with the identity (device and
// inode) of the file it opened and a count of its users; a stat of the path before each operation
// tells a file moved away or replaced, which costs far less than opening the file. Connections are
// closed with sqlite3_close_v2, which waits for any statement still alive, and at the thread's end.
#include "Classes/Module/SaveConnection.h"

#include "Classes/Module/SqliteConnection.h"

#include <iterator>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

struct Kept {
    sqlite3* db = nullptr;
    dev_t device = 0;
    ino_t inode = 0;
    // The operations and transactions using it now; it is closed only when none does.
    int users = 0;
    // To be closed as soon as nothing uses it, and opened again by the next operation.
    bool stale = false;
};

using KeptMap = std::map<std::string, Kept>;

struct KeptConnections {
    KeptMap byPath;
    KeptConnections() = default;
    KeptConnections(const KeptConnections&) = delete;
    KeptConnections& operator=(const KeptConnections&) = delete;
    ~KeptConnections() {
        for (auto& [path, connection] : byPath) {
            sqlite3_close_v2(connection.db);
        }
    }
};

thread_local KeptConnections kept;

bool identify(const std::string& path, dev_t& device, ino_t& inode) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return false;
    }
    device = status.st_dev;
    inode = status.st_ino;
    return true;
}

bool isTheSameFile(const std::string& path, const Kept& connection) {
    dev_t device = 0;
    ino_t inode = 0;
    return identify(path, device, inode) && device == connection.device &&
           inode == connection.inode;
}

// Closes the connection now when nothing uses it, else when the last user gives it back.
void retire(KeptMap::iterator entry) {
    entry->second.stale = true;
    if (entry->second.users == 0) {
        sqlite3_close_v2(entry->second.db);
        kept.byPath.erase(entry);
    }
}

} // namespace

sqlite3* SaveConnection::acquire(const std::string& path, int& result) {
    result = SQLITE_OK;
    if (const auto found = kept.byPath.find(path); found != kept.byPath.end()) {
        Kept& connection = found->second;
        // An operation inside another one keeps to the connection the outer one uses.
        if (connection.users > 0 || (!connection.stale && isTheSameFile(path, connection))) {
            ++connection.users;
            return connection.db;
        }
        retire(found);
    }
    sqlite3* db = nullptr;
    result = SqliteConnection::openFile(path, &db);
    if (result != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    Kept opened{.db = db, .users = 1};
    // A new file has no identity until its first write: the next operation opens it again.
    opened.stale = !identify(path, opened.device, opened.inode);
    kept.byPath[path] = opened;
    return db;
}

void SaveConnection::release(const std::string& path) {
    const auto found = kept.byPath.find(path);
    if (found == kept.byPath.end() || found->second.users == 0) {
        return;
    }
    if (--found->second.users == 0 && found->second.stale) {
        retire(found);
    }
}

void SaveConnection::noteResult(const std::string& path, int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_OK || primary == SQLITE_ROW || primary == SQLITE_DONE) {
        return;
    }
    if (const auto found = kept.byPath.find(path); found != kept.byPath.end()) {
        retire(found);
    }
}

void SaveConnection::closeAll() {
    for (auto entry = kept.byPath.begin(); entry != kept.byPath.end();) {
        const auto next = std::next(entry);
        retire(entry);
        entry = next;
    }
}

bool SaveConnection::isOpen(const std::string& path) {
    return kept.byPath.contains(path);
}
