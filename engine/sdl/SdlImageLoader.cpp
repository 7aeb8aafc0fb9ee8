// SdlImageLoader: IMG_Load picks the decoder from the file's contents; every image is converted
// to one pixel format so drawing and pixel checks never meet a palette or a missing alpha.
#include "engine/sdl/SdlImageLoader.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlContext.h"

#include <SDL_image.h>

namespace engine {
namespace {

// The handle type of every texture this loader makes.
struct SurfaceHandle {
    SurfacePtr surface;
};

} // namespace

void SdlImageLoader::install() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TextureCache::getInstance().setImageLoader(&SdlImageLoader::load);
}

std::optional<LoadedImage> SdlImageLoader::load(const std::string& fullPath) {
    SurfacePtr decoded(IMG_Load(fullPath.c_str()));
    if (!decoded) {
        log("image: cannot read %s: %s", fullPath.c_str(), IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        log("image: cannot convert %s: %s", fullPath.c_str(), SDL_GetError());
        return std::nullopt;
    }
    const Size pixelSize(static_cast<float>(converted->w), static_cast<float>(converted->h));
    auto handle = std::make_shared<SurfaceHandle>(SurfaceHandle{std::move(converted)});
    return LoadedImage{.pixelSize = pixelSize, .handle = std::move(handle)};
}

SDL_Surface* SdlImageLoader::surfaceOf(const Texture& texture) {
    // The cache holds one loader at a time, and the SDL renderer installs this one.
    const auto* handle = static_cast<const SurfaceHandle*>(texture.handle.get());
    return handle != nullptr ? handle->surface.get() : nullptr;
}

} // namespace engine
