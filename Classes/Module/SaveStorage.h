// SaveStorage: what the game knows of the storage under its save file. A write that fails because
// of the storage (the disk full, the file or its folder read-only, an I/O error, another program's
// lock) is named once, with the file's path. When such a write is the player's progress, outside
// any transaction, the save moves into memory: every later operation on the file works on a copy
// in memory, so the game goes on as if the write had been made, and writeBack() puts the copy
// into the file once the file can take it. Master documents are stored in transactions, which
// fail whole instead; the failure is remembered so that the boot can name it.
#pragma once

#include <string>

struct sqlite3;

class SaveStorage {
public:
    enum class Failure { kNone, kDiskFull, kReadOnly, kInUse, kIoError };

    // The storage failure an SQLite result code (primary or extended) stands for; kNone for a
    // success and for failures of the statement itself (a constraint, a syntax error).
    static Failure failureOf(int code);
    // In a few words: "the disk is full", "the file or its folder is read-only", ...
    static const char* describe(Failure failure);

    // Notes the result of a statement on the save at `path`; a storage failure is remembered as
    // the last one, and named on the console the first time it is seen.
    static void noteResult(const std::string& path, int code, const std::string& message);
    // The last storage failure noted on `path` since clearFailure (kNone when there was none).
    static Failure lastFailure(const std::string& path);
    static void clearFailure(const std::string& path);

    // The connection of the save's copy in memory while the game plays from memory, else nullptr.
    static sqlite3* connectionFor(const std::string& path);
    static bool isInMemory(const std::string& path) { return connectionFor(path) != nullptr; }
    // A write outside any transaction failed with `code`. For a storage failure the file is read
    // into memory (a file of 0 bytes, which holds nothing, is removed) and the memory connection
    // returned, for the write to be made there; nullptr for any other failure, or when the file
    // cannot even be read.
    static sqlite3* takeOver(const std::string& path, int code, const std::string& message);
    // Puts the copy in memory into the file, in one transaction of the file's, and uses the file
    // again; true when the file holds everything (also when nothing was in memory). Nothing is
    // tried while a transaction is open on the copy.
    static bool writeBack(const std::string& path);

    // Test hook: forgets the copy in memory without writing it, as a process that ends would,
    // and every failure seen.
    static void resetForTesting();
};
