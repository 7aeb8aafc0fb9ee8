// TempDir: mkdtemp for a unique name, std::filesystem to clear it away.
#include "tests/support/TempDir.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorpel-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code error;
    // With the error_code overload a failed removal is dropped instead of thrown, which would
    // terminate the program from a destructor.
    std::filesystem::remove_all(path_, error);
}

WritableDirScope::WritableDirScope()
    : previous_(engine::FileUtils::getInstance().getWritablePath()) {
    engine::FileUtils::getInstance().setWritablePath(dir_.path());
    engine::UserDefault::getInstance().reload();
}

// Members are destroyed after this body, so the previous path is set again before dir_ deletes its
// folder.
WritableDirScope::~WritableDirScope() {
    engine::FileUtils::getInstance().setWritablePath(previous_);
    engine::UserDefault::getInstance().reload();
}

} // namespace testsupport
