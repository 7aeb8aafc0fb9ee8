// ContentFolder: the folder is the URL's path after "file://" (a "localhost" host is allowed); the
// documents are looked for where the boot requests them, below it.
#include "Classes/Scene/ContentFolder.h"

#include "Classes/Module/ParseCenter.h"

#include <filesystem>

namespace {

constexpr const char* kFileScheme = "file://";
constexpr const char* kLocalHost = "localhost";

} // namespace

std::string ContentFolder::describeMissing(const std::string& baseUrl) {
    if (baseUrl.rfind(kFileScheme, 0) != 0) {
        return "";
    }
    std::string folder = baseUrl.substr(std::char_traits<char>::length(kFileScheme));
    if (folder.rfind(kLocalHost, 0) == 0) {
        folder.erase(0, std::char_traits<char>::length(kLocalHost));
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return "The content folder " + folder + " does not exist.";
    }
    std::string missing;
    for (const ParseCenter::kMasterType kind :
         {ParseCenter::kMasterTypeMaster, ParseCenter::kMasterTypeSetting,
          ParseCenter::kMasterTypeWord, ParseCenter::kMasterTypeInstallApp}) {
        const std::string document = ParseCenter::documentPath(kind);
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / document, error)) {
            missing += (missing.empty() ? "" : ", ") + document;
        }
    }
    return missing.empty() ? "" : "The content folder " + folder + " has no " + missing + ".";
}
