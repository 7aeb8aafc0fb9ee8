// FailingVfs: every file of the main database and its rollback journal is wrapped, and each
// change to it asks the active FailingVfs first. Reads, locks and closes always pass, so SQLite
// can still see what reached the disk and release its locks; temporary files are not counted.
#include "tests/support/FailingVfs.h"

#include "Classes/Module/SaveConnection.h"

#include <sqlite3.h>

namespace storagetest {
namespace {

// Shared by the callbacks below, which SQLite calls with no pointer to the FailingVfs. Only one
// FailingVfs may live at a time: a second would find the failing VFS as the default and store it
// as underlying, and its calls would then forward to themselves.
FailingVfs* active = nullptr;
sqlite3_vfs* underlying = nullptr;

// SQLite handles this as a plain sqlite3_file, so base must stay the first member for the casts to
// hold. The real file's own structure lies directly behind this one, in the same block that SQLite
// allocates, and real points there.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool counted;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->real;
}

// The order of the tests matters, since admitChange counts as it answers: files that are not
// counted must pass before it is reached, or they would use up the allowance.
bool admit(sqlite3_file* file) {
    return !reinterpret_cast<WrappedFile*>(file)->counted || active == nullptr ||
           active->admitChange();
}

// A full disk refuses only what needs room.
bool admitShrinking(sqlite3_file* file) {
    // With a full disk this returns before admit, so truncations and syncs neither fail nor count.
    // In kill mode they use up the allowance like writes: with 2 allowed, a write and a sync pass
    // and the next write is refused.
    return (active != nullptr && active->refusal() == FailingVfs::Refusal::kDiskFull) ||
           admit(file);
}

int fileClose(sqlite3_file* file) {
    // A null pMethods means the real open never got as far as setting up the file, so there is
    // nothing to close.
    sqlite3_file* real = realOf(file);
    return real->pMethods == nullptr ? SQLITE_OK : real->pMethods->xClose(real);
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // A refused write puts no bytes on the disk, not even part of them. admit returns false only
    // while active is set, so reading active here needs no null check.
    if (!admit(file)) {
        return active->refusal() == FailingVfs::Refusal::kDiskFull ? SQLITE_FULL
                                                                   : SQLITE_IOERR_WRITE;
    }
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (!admitShrinking(file)) {
        return SQLITE_IOERR_TRUNCATE;
    }
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int fileSync(sqlite3_file* file, int flags) {
    if (!admitShrinking(file)) {
        return SQLITE_IOERR_FSYNC;
    }
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* reserved) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), reserved);
}

int fileControl(sqlite3_file* file, int operation, void* argument) {
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}

int fileSectorSize(sqlite3_file* file) {
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

// Passed on unchanged, because SQLite chooses its syncs and journal steps by these flags; other
// values would shift which change is the one refused.
int fileDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// Version 1: no shared memory and no memory mapping, so every change goes through xWrite.
const sqlite3_io_methods kWrappedMethods = {
    1,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // Cleared before the real open, so that fileClose can tell afterwards whether that open left
    // something to close.
    wrapped->real->pMethods = nullptr;
    wrapped->counted = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    const int result = underlying->xOpen(underlying, name, wrapped->real, flags, outFlags);
    if (result != SQLITE_OK) {
        // An SQLite open that fails may still have set the real file's methods, and then that file
        // has to be closed. The outer pMethods is set to null next, so SQLite does not close the
        // wrapper a second time.
        fileClose(file);
        file->pMethods = nullptr;
        return result;
    }
    file->pMethods = &kWrappedMethods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    // Deletions carry no file handle, so each one counts in kill mode, whatever its name. Refusing
    // to delete the rollback journal matters: with SQLite's default journal mode that deletion is
    // the commit, and a journal left behind makes the next open roll the transaction back.
    if (active != nullptr && active->refusal() == FailingVfs::Refusal::kKill &&
        !active->admitChange()) {
        return SQLITE_IOERR_DELETE;
    }
    return underlying->xDelete(underlying, name, syncDirectory);
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    return underlying->xAccess(underlying, name, flags, result);
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return underlying->xFullPathname(underlying, name, size, out);
}

void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return underlying->xDlOpen(underlying, name);
}

void vfsDlError(sqlite3_vfs*, int size, char* message) {
    underlying->xDlError(underlying, size, message);
}

void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))(void) {
    return underlying->xDlSym(underlying, library, symbol);
}

void vfsDlClose(sqlite3_vfs*, void* library) {
    underlying->xDlClose(underlying, library);
}

int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return underlying->xRandomness(underlying, size, out);
}

int vfsSleep(sqlite3_vfs*, int microseconds) {
    return underlying->xSleep(underlying, microseconds);
}

int vfsCurrentTime(sqlite3_vfs*, double* now) {
    return underlying->xCurrentTime(underlying, now);
}

int vfsGetLastError(sqlite3_vfs*, int size, char* message) {
    return underlying->xGetLastError(underlying, size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return underlying->xCurrentTimeInt64(underlying, now);
}

// Static because SQLite keeps the pointer it is given at registration. The table is filled on the
// first call, which reads underlying, so underlying must be set by then. Version 2 ends at
// xCurrentTimeInt64, so SQLite does not look for the later system call members, which stay null.
sqlite3_vfs& failingVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs made{};
        made.iVersion = 2;
        made.mxPathname = underlying->mxPathname;
        made.zName = "vorpel-failing";
        made.xOpen = vfsOpen;
        made.xDelete = vfsDelete;
        made.xAccess = vfsAccess;
        made.xFullPathname = vfsFullPathname;
        made.xDlOpen = vfsDlOpen;
        made.xDlError = vfsDlError;
        made.xDlSym = vfsDlSym;
        made.xDlClose = vfsDlClose;
        made.xRandomness = vfsRandomness;
        made.xSleep = vfsSleep;
        made.xCurrentTime = vfsCurrentTime;
        made.xGetLastError = vfsGetLastError;
        made.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        return made;
    }();
    // SQLite allocates this many bytes per open file: the wrapper and, behind it, the room the
    // real VFS asks for. It is worked out on each call, since underlying can differ from one
    // FailingVfs to the next.
    vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + underlying->szOsFile;
    return vfs;
}

} // namespace

FailingVfs::FailingVfs(int allowedChanges, Refusal refusal)
    : allowedChanges_(allowedChanges), refusal_(refusal) {
    // The save's kept connection was opened on the VFS before this one; the next operation opens
    // the file again on this one.
    SaveConnection::closeAll();
    // Looked up before the registration below, after which the default would be the failing VFS
    // itself.
    previous_ = sqlite3_vfs_find(nullptr);
    underlying = previous_;
    active = this;
    sqlite3_vfs_register(&failingVfs(), 1);
}

FailingVfs::~FailingVfs() {
    // Closing comes first, while the VFS is still registered and active, because the files of
    // these connections close through the wrapped methods; changes made while closing are still
    // counted or refused. Registering previous_ again with 1 makes it the default once more.
    SaveConnection::closeAll();
    sqlite3_vfs_unregister(&failingVfs());
    sqlite3_vfs_register(previous_, 1);
    active = nullptr;
}

bool FailingVfs::admitChange() {
    // With 2 allowed, the first two calls raise changesMade_ to 2 and the third is refused. A
    // refusal does not raise the count, so later calls are refused as well until makeRoom. With 0
    // the first change is refused, and a negative allowance means no limit. refused_ stays true
    // even after makeRoom.
    if (allowedChanges_ >= 0 && changesMade_ >= allowedChanges_) {
        refused_ = true;
        return false;
    }
    ++changesMade_;
    return true;
}

} // namespace storagetest
