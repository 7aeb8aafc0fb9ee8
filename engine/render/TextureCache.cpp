// TextureCache: loads each image once through the installed loader and keeps it by full path, and
// remembers which texture each name gave until the search paths change.
#include "engine/render/TextureCache.h"

#include "engine/base/AssetProblem.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <utility>

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// Textures already cached stay as the earlier loader made them; the new one serves only later
// loads.
void TextureCache::setImageLoader(ImageLoader loader) {
    loader_ = std::move(loader);
}

// Looks in two steps: the name first, then the full path in resolveAndLoad. Only successes are
// stored under a name, so byName_ never holds a null pointer.
std::shared_ptr<const Texture> TextureCache::addImage(const std::string& path) {
    const unsigned searchPathsVersion = FileUtils::getInstance().getSearchPathsVersion();
    if (searchPathsVersion != byNameSearchPathsVersion_) {
        // Only the names go, since the same name may now lead to another file. The textures stay
        // under their full paths, so a name that resolves as before does not load its image again.
        byName_.clear();
        byNameSearchPathsVersion_ = searchPathsVersion;
    }
    if (const auto known = byName_.find(path); known != byName_.end()) {
        return known->second;
    }
    auto texture = resolveAndLoad(path);
    if (texture) {
        byName_.emplace(path, texture);
    }
    return texture;
}

std::shared_ptr<const Texture> TextureCache::resolveAndLoad(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logAssetProblem(path, "the image does not exist");
        return nullptr;
    }
    // Different names can lead to one file; they then share a single texture.
    if (auto cached = getTextureForKey(fullPath)) {
        return cached;
    }
    auto texture = load(fullPath);
    if (texture) {
        textures_[fullPath] = texture;
    }
    return texture;
}

std::shared_ptr<const Texture> TextureCache::getTextureForKey(const std::string& fullPath) const {
    const auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second;
}

// Both maps must let go, or addImage would still answer from the name. Whoever holds the shared
// pointer keeps the old texture alive.
void TextureCache::removeTextureForKey(const std::string& fullPath) {
    textures_.erase(fullPath);
    std::erase_if(byName_,
                  [&fullPath](const auto& entry) { return entry.second->fullPath == fullPath; });
}

void TextureCache::removeAll() {
    textures_.clear();
    byName_.clear();
}

// Stores nothing itself; resolveAndLoad caches the result. Without a loader the texture has a zero
// size and a null handle.
std::shared_ptr<const Texture> TextureCache::load(const std::string& fullPath) const {
    if (!loader_) {
        return std::make_shared<const Texture>(Texture{fullPath, Size(), nullptr});
    }
    auto image = loader_(fullPath);
    if (!image) {
        logAssetProblem(fullPath, "not an image the game can decode");
        return nullptr;
    }
    return std::make_shared<const Texture>(Texture{fullPath, image->pixelSize, image->handle});
}

} // namespace engine
