// UserDefault: small settings the engine keeps for the game across runs, as "key=value" lines in
// the file "user_default.txt" of the writable directory. The file is read on first use and
// written on every change, so nothing set is lost when the process ends.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    void setBoolForKey(const std::string& key, bool value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    void setStringForKey(const std::string& key, const std::string& value);

    // Forgets what was read, so the next use reads the file of the current writable directory.
    void reload();

private:
    UserDefault() = default;
    void loadIfNeeded() const;
    void store() const;
    std::string filePath() const;

    mutable std::map<std::string, std::string> values_;
    mutable bool loaded_ = false;
};

} // namespace engine
