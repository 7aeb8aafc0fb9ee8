// FileUtils: std::filesystem for paths, pugixml for property lists.
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace engine {
namespace {

// An empty path stays empty rather than becoming "/", so it never turns into the file system's
// root. "assets" becomes "assets/", and "assets/" is left alone.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

Value readPlistValue(const pugi::xml_node& node);

// A property list keeps a key and its value as neighbouring elements, not nested, so the loop
// remembers the last key until the next element that is not a key. A value with no key before it
// is skipped, a key followed by another key is dropped, and a repeated key keeps its last value.
// Nested values go through readPlistValue, which calls back here for inner dictionaries.
ValueMap readPlistDict(const pugi::xml_node& dict) {
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (const pugi::xml_node& child : dict.children()) {
        // Stray text between the elements is a node as well and must not be taken for a value.
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.name()) == "key") {
            key = child.child_value();
            haveKey = true;
        } else if (haveKey) {
            map[key] = readPlistValue(child);
            haveKey = false;
        }
    }
    return map;
}

// Turns one element into a Value, chosen by its tag name and recursing for containers. A tag not
// handled here gives an empty Value, so its key stays in the map and its place in an array is
// kept.
Value readPlistValue(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    if (name == "dict") {
        return Value(readPlistDict(node));
    }
    if (name == "array") {
        ValueVector items;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                items.push_back(readPlistValue(child));
            }
        }
        return Value(std::move(items));
    }
    if (name == "string") {
        return Value(std::string(node.child_value()));
    }
    if (name == "integer") {
        // Text that does not start with a number reads as 0, and so does an empty element.
        return Value(static_cast<std::int64_t>(std::atoll(node.child_value())));
    }
    if (name == "real") {
        return Value(std::atof(node.child_value()));
    }
    if (name == "true") {
        return Value(true);
    }
    if (name == "false") {
        return Value(false);
    }
    return Value();
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
    // Raised even when the new list equals the old one; TextureCache compares this number and
    // resolves its names again.
    ++searchPathsVersion_;
}

// With front set, the folder is searched before those already there, so its files hide files of
// the same name in later folders. Adding a folder twice lists it twice.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string folder = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), folder);
    } else {
        searchPaths_.push_back(folder);
    }
    ++searchPathsVersion_;
}

// Folders are tried in order and the first hit wins: with "patch/" before "assets/", "ui/a.png"
// gives "patch/ui/a.png" if that exists, else "assets/ui/a.png". Only regular files count, so a
// folder's name finds nothing.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    namespace fs = std::filesystem;
    if (filename.empty()) {
        return {};
    }
    // Passing an error code makes a failed check answer false instead of throwing.
    std::error_code error;
    if (filename.front() == '/') {
        return fs::is_regular_file(filename, error) ? filename : std::string();
    }
    for (const std::string& folder : searchPaths_) {
        const std::string candidate = folder + filename;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

void FileUtils::setContentComplete(bool complete) {
    // Only the step from incomplete to complete counts as a change; repeating true would otherwise
    // make name caches start over for nothing.
    if (complete && !contentComplete_) {
        ++searchPathsVersion_;
    }
    contentComplete_ = complete;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSlash(path);
    createDirectories(writablePath_);
}

std::optional<std::string> FileUtils::getContents(const std::string& filename) const {
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) {
        return std::nullopt;
    }
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file sets the fail flag on contents, which is not looked at, so the result is an
    // empty text and not nullopt.
    contents << file.rdbuf();
    return contents.str();
}

// A missing file and an empty one look the same here; getContents tells them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getContents(filename).value_or(std::string());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    const std::optional<std::string> xml = getContents(filename);
    if (!xml) {
        log("FileUtils: dictionary file %s not found", filename.c_str());
        return {};
    }
    return getValueMapFromData(*xml, filename);
}

// origin only names the source in the log lines; nothing is read from it.
ValueMap FileUtils::getValueMapFromData(const std::string& xml, const std::string& origin) const {
    pugi::xml_document document;
    // No DOCTYPE handling beyond skipping it: pugixml expands no external entities at all.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        log("FileUtils: dictionary file %s is not well-formed XML: %s at offset %td",
            origin.c_str(), parsed.description(), parsed.offset);
        return {};
    }
    // A missing plist element gives a null node, whose child is null and whose name is empty, so
    // that case also ends in the check below.
    const pugi::xml_node root = document.child("plist").first_child();
    if (std::string_view(root.name()) != "dict") {
        log("FileUtils: dictionary file %s has no dictionary at its root", origin.c_str());
        return {};
    }
    return readPlistDict(root);
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& fullPath) const {
    // Written beside the file and renamed over it, so a write that fails or is cut off leaves the
    // old contents whole. Closing is checked too: buffered bytes may only fail to land then.
    const std::string partPath = fullPath + ".part";
    std::error_code error;
    std::ofstream file(partPath, std::ios::binary | std::ios::trunc);
    file << contents;
    file.close();
    // One check covers opening, writing and closing, since a failure in any of them stays in the
    // stream's state.
    if (!file) {
        std::filesystem::remove(partPath, error);
        return false;
    }
    std::filesystem::rename(partPath, fullPath, error);
    // The remove below reuses error and may clear it, so the result is returned as a plain false.
    if (error) {
        std::filesystem::remove(partPath, error);
        return false;
    }
    return true;
}

// False also when there was no such file, not only when removing it failed.
bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    return std::filesystem::remove(fullPath, error);
}

bool FileUtils::createDirectories(const std::string& fullPath) const {
    std::error_code error;
    std::filesystem::create_directories(fullPath, error);
    // The error decides, because create_directories itself returns false when the folder already
    // exists.
    return !error;
}

} // namespace engine
