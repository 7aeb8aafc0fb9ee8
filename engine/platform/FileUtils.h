// FileUtils: where the game's files are. Content is found through an ordered list of search paths
// (the bundled assets first); the writable directory holds the save database, the user defaults
// and the screenshot. Dictionary files are Apple-style XML property lists, read with pugixml,
// which never loads external entities or anything from the network.
#pragma once

#include "engine/base/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Search paths are folders; each is kept with a trailing "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Counts the changes of the search paths, so a cache of names resolved through them knows
    // when to resolve again.
    unsigned getSearchPathsVersion() const { return searchPathsVersion_; }

    // The full path of a file: an absolute path that exists as it is, else the first search path
    // under which it exists; an empty text when it is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Content that arrives in parts (a browser loads the screens' images while the loading screen
    // shows): the boot waits for it to be complete before it moves on. Complete from the start
    // unless a platform says otherwise; completing it counts as a change of the search paths, so
    // names looked for before are looked for again.
    void setContentComplete(bool complete);
    bool isContentComplete() const { return contentComplete_; }

    // The writable directory, with a trailing "/"; created when set.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // Whole files, found as fullPathForFilename does; nothing when missing or unreadable.
    std::optional<std::string> getContents(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // A property-list dictionary file as a map; an empty map (and a log line) when the file is
    // missing, is not well-formed XML, or its root is not a dictionary.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const std::string& xml, const std::string& origin) const;

    bool writeStringToFile(const std::string& contents, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool createDirectories(const std::string& fullPath) const;

private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    unsigned searchPathsVersion_ = 0;
    bool contentComplete_ = true;
    std::string writablePath_;
};

} // namespace engine
