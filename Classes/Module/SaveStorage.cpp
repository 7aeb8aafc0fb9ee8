// SaveStorage: one save at a time can live in memory, which is all the game has. The copies either
// way go through SQLite's backup interface: into the file it runs in a transaction of the file's,
// so a copy cut short by the disk leaves the file as it was. Each kind of failure of a file is
// named once on the console; the next ones are detail lines until the kind changes or the file
// can be written again, which is said once too.
#include "Classes/Module/SaveStorage.h"

#include "Classes/Module/SaveConnection.h"
#include "Classes/Module/SqliteConnection.h"
#include "Classes/Module/SqliteTransaction.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <map>
#include <sqlite3.h>

namespace {

using Failure = SaveStorage::Failure;

struct StorageState {
    std::string memoryPath;
    sqlite3* memory = nullptr;
    std::map<std::string, Failure> lastFailure;
    // The failure last named on the console for each file.
    std::map<std::string, Failure> named;
};

StorageState& state() {
    static StorageState storage;
    return storage;
}

bool isEmptyOrMissing(const std::string& path) {
    std::error_code error;
    return !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
}

// A save of 0 bytes holds nothing, so removing it loses nothing and leaves no empty save behind.
void removeIfEmpty(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) == 0) {
        std::filesystem::remove(path, error);
    }
}

int copyDatabase(sqlite3* destination, sqlite3* source) {
    sqlite3_backup* const backup = sqlite3_backup_init(destination, "main", source, "main");
    if (backup == nullptr) {
        return sqlite3_extended_errcode(destination);
    }
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    return step == SQLITE_DONE ? finish : step;
}

// Opens the file as the game's connections do (a journal a killed run left is rolled back), and
// copies it with `copy`; the SQLite code, and the reason in `message` when it failed.
template <typename Copy>
int withFile(const std::string& path, int flags, std::string& message, Copy copy) {
    sqlite3* file = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &file, flags, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(file, SqliteConnection::kBusyTimeoutMs);
        result = copy(file);
    }
    if (result != SQLITE_OK) {
        message = file == nullptr ? sqlite3_errstr(result) : sqlite3_errmsg(file);
    }
    sqlite3_close(file);
    return result;
}

} // namespace

SaveStorage::Failure SaveStorage::failureOf(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return Failure::kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return Failure::kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::kInUse;
    case SQLITE_IOERR:
        return Failure::kIoError;
    default:
        return Failure::kNone;
    }
}

const char* SaveStorage::describe(Failure failure) {
    switch (failure) {
    case Failure::kNone:
        return "it can be written";
    case Failure::kDiskFull:
        return "the disk is full";
    case Failure::kReadOnly:
        return "the file or its folder is read-only";
    case Failure::kInUse:
        return "another program holds it locked";
    case Failure::kIoError:
        return "the disk reported an error";
    }
    return "it cannot be written";
}

void SaveStorage::noteResult(const std::string& path, int code, const std::string& message) {
    SaveConnection::noteResult(path, code);
    const Failure failure = failureOf(code);
    if (failure == Failure::kNone) {
        return;
    }
    StorageState& storage = state();
    storage.lastFailure[path] = failure;
    if (storage.named[path] == failure) {
        engine::log("storage: %s still cannot be written: %s (%s)", path.c_str(), describe(failure),
                    message.c_str());
        return;
    }
    storage.named[path] = failure;
    engine::logProblem("storage: the save %s cannot be written: %s (%s)", path.c_str(),
                       describe(failure), message.c_str());
}

SaveStorage::Failure SaveStorage::lastFailure(const std::string& path) {
    const auto found = state().lastFailure.find(path);
    return found == state().lastFailure.end() ? Failure::kNone : found->second;
}

void SaveStorage::clearFailure(const std::string& path) {
    state().lastFailure.erase(path);
}

sqlite3* SaveStorage::connectionFor(const std::string& path) {
    const StorageState& storage = state();
    return storage.memory != nullptr && storage.memoryPath == path ? storage.memory : nullptr;
}

sqlite3* SaveStorage::takeOver(const std::string& path, int code, const std::string& message) {
    const Failure failure = failureOf(code);
    StorageState& storage = state();
    if (failure == Failure::kNone || storage.memory != nullptr) {
        return connectionFor(path);
    }
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(memory);
        noteResult(path, code, message);
        return nullptr;
    }
    std::string readError;
    if (!isEmptyOrMissing(path) &&
        withFile(path, SQLITE_OPEN_READWRITE, readError,
                 [memory](sqlite3* file) { return copyDatabase(memory, file); }) != SQLITE_OK) {
        sqlite3_close(memory);
        noteResult(path, code, message + "; it cannot be read into memory either: " + readError);
        return nullptr;
    }
    removeIfEmpty(path);
    storage.memory = memory;
    storage.memoryPath = path;
    storage.lastFailure[path] = failure;
    if (storage.named[path] == failure) {
        engine::logNotice("storage: the game goes on from memory and saves %s again when it can",
                          path.c_str());
        return memory;
    }
    storage.named[path] = failure;
    engine::logProblem("storage: the save %s cannot be written: %s (%s); the game goes on from "
                       "memory and saves again when it can",
                       path.c_str(), describe(failure), message.c_str());
    return memory;
}

bool SaveStorage::writeBack(const std::string& path) {
    StorageState& storage = state();
    if (connectionFor(path) == nullptr) {
        return true;
    }
    if (SqliteTransaction::connectionFor(path) != nullptr) {
        return false;
    }
    const bool existed = !isEmptyOrMissing(path);
    std::string message;
    const int result =
        withFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, message,
                 [&storage](sqlite3* file) { return copyDatabase(file, storage.memory); });
    if (result != SQLITE_OK) {
        if (!existed) {
            removeIfEmpty(path);
        }
        noteResult(path, result, message);
        return false;
    }
    sqlite3_close(storage.memory);
    storage.memory = nullptr;
    storage.memoryPath.clear();
    storage.named.erase(path);
    storage.lastFailure.erase(path);
    engine::logNotice("storage: the save %s is written again", path.c_str());
    return true;
}

void SaveStorage::resetForTesting() {
    StorageState& storage = state();
    sqlite3_close(storage.memory);
    storage = StorageState();
}
