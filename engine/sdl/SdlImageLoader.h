// SdlImageLoader: opens PNG, JPEG and SVG images with SDL2_image for the engine's texture cache.
// Each texture's handle is an ARGB surface, which belongs to no window, so cached images outlive
// any one renderer; the renderer turns them into its own textures when it draws them. It also
// makes an image at the pixel size it is drawn at: SVG drawn afresh at that size, so it stays
// sharp, and other images resampled once, so drawing them is a plain copy.
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlContext.h"

#include <SDL.h>
#include <optional>
#include <string>

namespace engine {

class SdlImageLoader {
public:
    // The pixel format of every surface this loader makes, the one SDL blends fastest.
    static constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

    // Makes SDL2_image the texture cache's loader.
    static void install();
    // The image at a full path as an ARGB surface; nothing, with a log line, when unreadable.
    static std::optional<LoadedImage> load(const std::string& fullPath);
    // The surface held by a texture this loader made; nullptr for a texture without a handle.
    static SDL_Surface* surfaceOf(const Texture& texture);
    // The part of a texture's image (in its pixels, y down) at width×height pixels; nullptr, with
    // a log line, when the image cannot be made at that size.
    static SurfacePtr loadPart(const Texture& texture, const SDL_Rect& part, int width, int height);
    // An ARGB surface resampled to width×height: averaged over each target pixel's footprint when
    // shrinking, interpolated when growing, with colours weighted by their alpha so transparent
    // pixels leave no dark fringe.
    static SurfacePtr resample(SDL_Surface* source, const SDL_Rect& part, int width, int height);
};

} // namespace engine
