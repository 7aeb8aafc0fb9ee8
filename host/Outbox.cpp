// Outbox: the names come from the service and the engine's clock only, never from what the game
// passes, and the picture is read only from inside the writable directory, so no request can
// make the host read or write anywhere else.
#include "host/Outbox.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// More posts than this in one second of the clock are refused rather than searched further.
constexpr int kMostNamesPerSecond = 1000;

// Writes posts and photos into one folder under names that are free at the time. Both public
// operations first check where the picture lies, then have freshStem build a name from a prefix,
// the local time and, if needed, a number, and only then write. A failure is logged and comes back
// as an empty optional. No record of earlier names is kept in memory, so whether a name is free is
// judged from the files on disk.
std::string timeStamp() {
    const std::tm local = engine::Clock::localTime(engine::Clock::now());
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test brings out errors that appear only when buffered text is written,
    // such as a full disk.
    out.close();
    return static_cast<bool>(out);
}

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

Outbox::Outbox(std::string writableDirectory)
    : writableDirectory_(std::move(writableDirectory)), folder_(writableDirectory_ + "outbox/") {
}

std::optional<Outbox::Written> Outbox::post(const std::string& service, const std::string& text,
                                            const std::string& picturePath) const {
    const bool hasPicture = !picturePath.empty();
    // Checked before anything is created, so a refused picture leaves behind no text file and no
    // new folder.
    if (hasPicture && !isInsideWritableDirectory(picturePath)) {
        return std::nullopt;
    }
    const std::optional<std::string> stem = freshStem(service);
    if (!stem) {
        return std::nullopt;
    }
    Written written{*stem + ".txt", hasPicture ? *stem + ".jpg" : std::string()};
    if (!writeText(written.textPath, text)) {
        engine::log("Outbox: cannot write %s", written.textPath.c_str());
        removeQuietly(written.textPath);
        return std::nullopt;
    }
    if (hasPicture && !copyPicture(picturePath, written.picturePath)) {
        // copyPicture has cleaned up its own target, so only the text is left to undo.
        removeQuietly(written.textPath);
        return std::nullopt;
    }
    return written;
}

std::optional<std::string> Outbox::savePhoto(const std::string& picturePath) const {
    if (!isInsideWritableDirectory(picturePath)) {
        return std::nullopt;
    }
    const std::optional<std::string> stem = freshStem("photo");
    if (!stem || !copyPicture(picturePath, *stem + ".jpg")) {
        return std::nullopt;
    }
    return *stem + ".jpg";
}

std::optional<std::string> Outbox::freshStem(const std::string& prefix) const {
    std::error_code error;
    // A folder that already exists is not an error, so this can run for each new name.
    fs::create_directories(folder_, error);
    if (error) {
        engine::log("Outbox: cannot make %s: %s", folder_.c_str(), error.message().c_str());
        return std::nullopt;
    }
    const std::string base = folder_ + prefix + "-" + timeStamp();
    for (int attempt = 1; attempt <= kMostNamesPerSecond; ++attempt) {
        const std::string stem = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // Both extensions must be free, or a picture post could pair up with the text of an
        // earlier one. If "twitter-20240131-093000" is taken, attempt 2 tries
        // "twitter-20240131-093000-2".
        if (!fs::exists(stem + ".txt", error) && !fs::exists(stem + ".jpg", error)) {
            return stem;
        }
    }
    engine::log("Outbox: no free name for %s in %s", prefix.c_str(), folder_.c_str());
    return std::nullopt;
}

bool Outbox::isInsideWritableDirectory(const std::string& path) const {
    std::error_code error;
    // Links and ".." are resolved in both paths before they are compared, so a link inside the
    // directory that points elsewhere is judged by its target.
    const fs::path picture = fs::weakly_canonical(path, error);
    const fs::path root = fs::weakly_canonical(writableDirectory_, error);
    if (error || !fs::is_regular_file(picture, error)) {
        engine::log("Outbox: %s is not a picture file; nothing is written", path.c_str());
        return false;
    }
    // The comparison goes by whole path components: under a root of /w/game, /w/game/a.jpg gives
    // "a.jpg" and passes, while /w/game2/a.jpg gives "../game2/a.jpg" and is refused.
    const fs::path relative = picture.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        engine::log("Outbox: %s is outside the writable directory; nothing is written",
                    path.c_str());
        return false;
    }
    return true;
}

bool Outbox::copyPicture(const std::string& from, const std::string& to) const {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::none, error);
    if (error) {
        engine::log("Outbox: cannot copy %s to %s: %s", from.c_str(), to.c_str(),
                    error.message().c_str());
        // A copy that breaks off partway can leave a truncated picture behind.
        removeQuietly(to);
        return false;
    }
    return true;
}
