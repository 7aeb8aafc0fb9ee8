// SdlImageLoader: opens PNG, JPEG and SVG images with SDL2_image for the engine's texture cache.
// Each texture's handle is an RGBA surface, which belongs to no window, so cached images outlive
// any one renderer; the renderer turns them into its own textures when it draws them.
#pragma once

#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <optional>
#include <string>

namespace engine {

class SdlImageLoader {
public:
    // Makes SDL2_image the texture cache's loader.
    static void install();
    // The image at a full path as an RGBA surface; nothing, with a log line, when unreadable.
    static std::optional<LoadedImage> load(const std::string& fullPath);
    // The surface held by a texture this loader made; nullptr for a texture without a handle.
    static SDL_Surface* surfaceOf(const Texture& texture);
};

} // namespace engine
