// FailingVfs: an SQLite VFS laid over the default one that lets a given number of changes reach
// the save database and its journal (writes, truncations, syncs, deletions) and refuses every
// later one, which leaves the files as a process killed at that moment would leave them; or, as a
// full disk, refuses the writes past that number. It is the default VFS while it lives, so the
// code under test uses it without knowing.
#pragma once

struct sqlite3_vfs;

namespace storagetest {

class FailingVfs {
public:
    // How changes are refused: as a kill leaves the files (every change, with an I/O error), or as
    // a full disk does (writes only, with SQLITE_FULL; truncations, syncs and deletions pass).
    enum class Refusal { kKill, kDiskFull };

    explicit FailingVfs(int allowedChanges, Refusal refusal = Refusal::kKill);
    // Makes the VFS it replaced the default again. The save's kept connections are closed as it
    // comes and goes; other open connections must be closed by then.
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Some change was refused: the "kill" happened.
    bool hasRefused() const { return refused_; }
    int changesMade() const { return changesMade_; }

    // Counts one change; false when it is to be refused.
    bool admitChange();
    Refusal refusal() const { return refusal_; }
    // The disk has room again: every later change passes.
    void makeRoom() { allowedChanges_ = -1; }

private:
    int allowedChanges_;
    Refusal refusal_;
    int changesMade_ = 0;
    bool refused_ = false;
    sqlite3_vfs* previous_ = nullptr;
};

} // namespace storagetest
