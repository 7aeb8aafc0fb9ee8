// LayoutCache: one stat per load checks that the cached copy still matches the file.
#include "engine/layout/LayoutCache.h"

#include "engine/layout/JsonFields.h"
#include "engine/platform/FileUtils.h"

#include <fstream>
#include <sstream>

namespace engine {

// Answers layout requests from one map of parsed documents keyed by full path. document() resolves
// the name, takes the file's time and size, and returns the stored document while both match;
// otherwise it reads, parses and stores the file again. The map has no lock, so calls must not
// overlap between threads.
LayoutCache& LayoutCache::getInstance() {
    static LayoutCache instance;
    return instance;
}

std::shared_ptr<const picojson::value> LayoutCache::document(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    std::error_code error;
    // Time and size are taken before the contents, so a file changed in between is stored with the
    // older stamp and read again next time.
    const auto modified = std::filesystem::last_write_time(fullPath, error);
    const std::uintmax_t bytes = error ? 0 : std::filesystem::file_size(fullPath, error);
    if (fullPath.empty() || error) {
        documents_.erase(fullPath);
        throw LayoutError("file not found");
    }
    if (const auto found = documents_.find(fullPath); found != documents_.end() &&
                                                      found->second.modified == modified &&
                                                      found->second.bytes == bytes) {
        return found->second.document;
    }
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        throw LayoutError("file not found");
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    auto document = std::make_shared<picojson::value>();
    const std::string parseError = picojson::parse(*document, contents.str());
    if (!parseError.empty()) {
        documents_.erase(fullPath);
        throw LayoutError("not valid JSON: " + parseError.substr(0, parseError.find('\n')));
    }
    // Whoever still holds the replaced document keeps it alive through its shared pointer.
    documents_[fullPath] = Entry{modified, bytes, document};
    return document;
}

} // namespace engine
