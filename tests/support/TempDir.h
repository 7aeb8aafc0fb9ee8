// TempDir: a fresh folder under the system's temporary directory for one test, removed with
// everything in it when the object goes. WritableDirScope also makes it the engine's writable
// directory for that time, so each test gets its own save database and user defaults.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, with a trailing "/".
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class WritableDirScope {
public:
    WritableDirScope();
    ~WritableDirScope();

    const std::string& path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::string previous_;
};

} // namespace testsupport
