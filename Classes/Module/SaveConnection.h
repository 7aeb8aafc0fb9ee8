// SaveConnection: the one connection to each save file that the game keeps open for its life, so
// a storage operation no longer opens the file and reads its schema again. The connection is
// closed, to be opened again by the next operation, when the game goes to the background and when
// it comes back, after a failure of the storage (the disk full, an I/O error, ...), and when the
// file on disk is no longer the one it opened (moved away, replaced by another). Durability is the
// file's own: outside a transaction each write commits, and syncs, as on a connection of its own.
// Each thread keeps its own connections, as it keeps its own transactions.
#pragma once

#include <string>

struct sqlite3;

class SaveConnection {
public:
    // The open connection to the save at `path`, opened (with the busy time-out) when there is
    // none, for one operation or transaction, which gives it back with release(); nullptr when it
    // cannot be opened, with the SQLite code in `result`.
    static sqlite3* acquire(const std::string& path, int& result);
    static void release(const std::string& path);
    // A statement on the save at `path` ended with `code`. After any failure the connection is
    // closed once nothing uses it, and the next operation opens the file again.
    static void noteResult(const std::string& path, int code);
    // Closes every kept connection of this thread, each as soon as nothing uses it.
    static void closeAll();
    static bool isOpen(const std::string& path);
};
