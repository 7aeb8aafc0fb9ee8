// UserDefault: one map, loaded lazily from the writable directory and rewritten whole on change.
// Keys and values are single lines; a line without "=" is skipped.
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <fstream>

namespace engine {

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    loadIfNeeded();
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    // Only the exact text "true" counts. Any other stored text, such as "1", reads as false and
    // not as the default, which is for absent keys.
    return found->second == "true";
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    loadIfNeeded();
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // Loading must come first: store rewrites the whole file from the map, so keys not yet read
    // would be lost.
    loadIfNeeded();
    values_[key] = value;
    store();
}

void UserDefault::reload() {
    values_.clear();
    loaded_ = false;
}

std::string UserDefault::filePath() const {
    return FileUtils::getInstance().getWritablePath() + "user_default.txt";
}

void UserDefault::loadIfNeeded() const {
    if (loaded_) {
        return;
    }
    // Set before reading, so a missing file simply means an empty map and is not tried again until
    // reload.
    loaded_ = true;
    std::ifstream file(filePath());
    std::string line;
    while (std::getline(file, line)) {
        // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". A repeated key
        // keeps its last value.
        const size_t separator = line.find('=');
        if (separator != std::string::npos) {
            values_[line.substr(0, separator)] = line.substr(separator + 1);
        }
    }
}

void UserDefault::store() const {
    std::string contents;
    for (const auto& [key, value] : values_) {
        contents += key + "=" + value + "\n";
    }
    // After a failed write the new value still holds in memory for this run, and the next change
    // writes the whole map again.
    if (!FileUtils::getInstance().writeStringToFile(contents, filePath())) {
        log("UserDefault: could not write %s", filePath().c_str());
    }
}

} // namespace engine
