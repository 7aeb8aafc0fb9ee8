// SdlTextureStore: the renderer's own GPU-side copies of cached images. The texture cache holds
// window-independent surfaces; this store makes one SDL texture per surface on first draw and
// drops it once the cache lets the image go, so a removed screenshot is read afresh.
#pragma once

#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <map>
#include <memory>

namespace engine {

class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // The SDL texture of a cached image; nullptr when it has no surface.
    SDL_Texture* getTexture(const Texture& texture);
    // Destroys the textures of images the cache no longer holds.
    void dropReleased();
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<void> image;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* renderer_;
    std::map<const void*, Entry> textures_;
};

} // namespace engine
