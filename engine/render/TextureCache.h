// TextureCache: the images the engine has loaded, by full path, with their pixel sizes. The
// renderer installs the loader that really opens an image; without one (headless runs) an entry
// only records that the file exists, and widgets take their sizes from the layout file instead.
// A name is resolved to its file once for as long as the search paths stay the same, so swapping
// the images of a frame animation asks nothing of the file system.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// One loaded image: its full path, its size in pixels (zero when no loader measured it) and the
// renderer's own object for it.
struct Texture {
    std::string fullPath;
    Size pixelSize;
    std::shared_ptr<void> handle;
};

// What a loader returns for an image it could open.
struct LoadedImage {
    Size pixelSize;
    std::shared_ptr<void> handle;
};

using ImageLoader = std::function<std::optional<LoadedImage>(const std::string& fullPath)>;

class TextureCache {
public:
    static TextureCache& getInstance();

    // Replaces the loader; an empty one goes back to recording files without opening them.
    void setImageLoader(ImageLoader loader);

    // The cached texture of a file (found through the search paths), loading it on first use;
    // nullptr, with a log line, when the file is nowhere or the loader cannot open it. A name that
    // failed is looked for again on its next use.
    std::shared_ptr<const Texture> addImage(const std::string& path);
    // The cached texture under a full path, or nullptr; never loads.
    std::shared_ptr<const Texture> getTextureForKey(const std::string& fullPath) const;
    // Forgets one texture, so the next addImage reads the file again (a new screenshot).
    void removeTextureForKey(const std::string& fullPath);
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::shared_ptr<const Texture> load(const std::string& fullPath) const;
    std::shared_ptr<const Texture> resolveAndLoad(const std::string& path);

    ImageLoader loader_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
    // The textures by the names they were asked for, valid for one version of the search paths.
    std::unordered_map<std::string, std::shared_ptr<const Texture>> byName_;
    unsigned byNameSearchPathsVersion_ = 0;
};

} // namespace engine
