// InstalledAppList: reads the package list line by line, trimming spaces around each name.
#include "host/InstalledAppList.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// Answers each query by scanning the file afresh until a line equals the wanted name, so no list
// is held in memory and a file that cannot be opened simply contains nothing.
std::string trimmed(const std::string& line) {
    const char* const spaces = " \t\r\n";
    const std::size_t first = line.find_first_not_of(spaces);
    if (first == std::string::npos) {
        return "";
    }
    return line.substr(first, line.find_last_not_of(spaces) - first + 1);
}

} // namespace

InstalledAppList::InstalledAppList(std::string filePath) : filePath_(std::move(filePath)) {
    std::error_code error;
    if (std::filesystem::exists(filePath_, error)) {
        return;
    }
    std::ofstream created(filePath_);
    if (!created) {
        engine::log("InstalledAppList: could not create %s", filePath_.c_str());
    }
}

bool InstalledAppList::contains(const std::string& package) const {
    const std::string wanted = trimmed(package);
    // Both sides are trimmed alike, and a blank name is refused before the file is opened.
    if (wanted.empty()) {
        return false;
    }
    std::ifstream file(filePath_);
    std::string line;
    while (std::getline(file, line)) {
        const std::string name = trimmed(line);
        // The '#' test sees the trimmed line, so an indented comment is skipped too.
        if (!name.empty() && name[0] != '#' && name == wanted) {
            return true;
        }
    }
    return false;
}
