// FailingVfs: an SQLite VFS laid over the default one that lets a given number of changes reach
// the save database and its journal (writes, truncations, syncs, deletions) and refuses every
// later one, which leaves the files as a process killed at that moment would leave them. It is
// the default VFS while it lives, so the code under test uses it without knowing.
#pragma once

struct sqlite3_vfs;

namespace storagetest {

class FailingVfs {
public:
    explicit FailingVfs(int allowedChanges);
    // Makes the VFS it replaced the default again; open connections must be closed by then.
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Some change was refused: the "kill" happened.
    bool hasRefused() const { return refused_; }
    int changesMade() const { return changesMade_; }

    // Counts one change; false when it is to be refused.
    bool admitChange();

private:
    int allowedChanges_;
    int changesMade_ = 0;
    bool refused_ = false;
    sqlite3_vfs* previous_ = nullptr;
};

} // namespace storagetest
