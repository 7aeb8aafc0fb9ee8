// LayoutCache: the parsed JSON of every layout file read so far, by full path, so loading a
// layout again builds its tree from the parsed copy instead of reading and parsing the file. An
// entry is used while the file keeps its size and modification time; a file changed on disk is
// read again, one that is gone is reported missing. Only files that parsed are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <picojson.h>
#include <string>

namespace engine {

class LayoutCache {
public:
    static LayoutCache& getInstance();

    // The parsed document of a layout file found through the search paths; throws LayoutError
    // ("file not found", "not valid JSON: ...") when there is none.
    std::shared_ptr<const picojson::value> document(const std::string& path);

    void removeAll() { documents_.clear(); }
    std::size_t size() const { return documents_.size(); }

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t bytes = 0;
        std::shared_ptr<const picojson::value> document;
    };

    LayoutCache() = default;

    std::map<std::string, Entry> documents_;
};

} // namespace engine
