// InstalledAppList: the desktop's answer to "is that application installed": a text file in the
// writable directory, "installed_apps.txt", with one package name a line (blank lines and lines
// starting with '#' are ignored). It is created empty when absent and read at every query, so it
// can be edited while the game runs.
#pragma once

#include <string>

class InstalledAppList {
public:
    explicit InstalledAppList(std::string filePath);

    bool contains(const std::string& package) const;
    const std::string& filePath() const { return filePath_; }

private:
    std::string filePath_;
};
