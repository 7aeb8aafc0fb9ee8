// AssetProblem: the files already named, kept for the process's life; a game names a handful of
// files at most, so the set stays small.
#include "engine/base/AssetProblem.h"

#include "engine/base/Log.h"

#include <mutex>
#include <set>

namespace engine {

void logAssetProblem(const std::string& file, const std::string& reason) {
    static std::mutex guard;
    static std::set<std::string> named;
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(guard);
        first = named.insert(file).second;
    }
    if (first) {
        logProblem("asset: cannot load \"%s\": %s; the game goes on without it", file.c_str(),
                   reason.c_str());
    } else {
        log("asset: cannot load \"%s\": %s", file.c_str(), reason.c_str());
    }
}

} // namespace engine
