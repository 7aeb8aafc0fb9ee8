// SdlTextureStore: entries are keyed by the image's handle; the weak reference tells whether the
// handle at an address is still the image the texture was made from. Sized images and gradients
// are stamped with the frame that last drew them and kept for a second after, so a node that
// blinks or leaves for a moment does not have its image made again.
#include "engine/sdl/SdlTextureStore.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlImageLoader.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How many frames an unused sized image or gradient is kept.
constexpr std::uint64_t kKeptFrames = 60;

std::uint32_t packed(const Color3B& color) {
    return static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 |
           color.b;
}

// Mirrors a surface's pixels in place.
void mirror(SDL_Surface* surface, bool acrossX, bool acrossY) {
    auto* const pixels = static_cast<Uint8*>(surface->pixels);
    const auto rowAt = [&](int y) {
        return reinterpret_cast<Uint32*>(pixels + y * surface->pitch);
    };
    for (int y = 0; y < surface->h && acrossX; ++y) {
        std::reverse(rowAt(y), rowAt(y) + surface->w);
    }
    for (int y = 0; y < surface->h / 2 && acrossY; ++y) {
        std::swap_ranges(rowAt(y), rowAt(y) + surface->w, rowAt(surface->h - 1 - y));
    }
}

// Whether every pixel of a surface is fully opaque; a surface without alpha always is.
bool isOpaqueSurface(SDL_Surface* surface) {
    const SDL_PixelFormat& format = *surface->format;
    if (format.Amask == 0) {
        return true;
    }
    if (format.BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        return false;
    }
    const auto* const pixels = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* const row = reinterpret_cast<const Uint32*>(pixels + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format.Amask) != format.Amask) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {
}

SdlTextureStore::~SdlTextureStore() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, sized] : sized_) {
        SDL_DestroyTexture(sized.texture);
    }
    for (auto& [key, gradient] : gradients_) {
        SDL_DestroyTexture(gradient.texture);
    }
}

SDL_Texture* SdlTextureStore::getTexture(const Texture& texture) {
    const void* const key = texture.handle.get();
    if (key == nullptr) {
        return nullptr;
    }
    if (const auto found = textures_.find(key); found != textures_.end()) {
        if (!found->second.image.expired()) {
            return found->second.texture;
        }
        destroy(found->second.texture);
        textures_.erase(found);
    }
    SDL_Surface* const surface = SdlImageLoader::surfaceOf(texture);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* const made = makeTexture(surface, texture.fullPath);
    if (made != nullptr) {
        textures_[key] = Entry{.image = texture.handle, .texture = made};
    }
    return made;
}

SDL_Texture* SdlTextureStore::getSizedTexture(const Texture& texture, const SDL_Rect& part,
                                              int width, int height, bool flippedX, bool flippedY) {
    const SizedKey key{.image = texture.handle.get(),
                       .part = part,
                       .width = width,
                       .height = height,
                       .flippedX = flippedX,
                       .flippedY = flippedY};
    if (key.image == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto found = sized_.find(key);
    if (found != sized_.end() && found->second.image.expired()) {
        destroy(found->second.texture);
        sized_.erase(found);
        found = sized_.end();
    }
    if (found == sized_.end()) {
        // An image asked for at a new size this frame or the last one is changing size: it waits
        // until a size is asked for again. Mirroring at the image's own size is a copy of its
        // pixels, cheap enough to make whatever happens.
        const auto lastNewSize = newSizeFrames_.find(key.image);
        const bool resizing =
            lastNewSize != newSizeFrames_.end() && lastNewSize->second + 1 >= frame_;
        newSizeFrames_[key.image] = frame_;
        found = sized_.emplace(key, Sized{.image = texture.handle, .lastDrawnFrame = frame_}).first;
        if (resizing && !(part.w == width && part.h == height)) {
            return nullptr;
        }
    }
    Sized& sized = found->second;
    sized.lastDrawnFrame = frame_;
    if (sized.texture == nullptr && !sized.failed) {
        // Tried once: an image that cannot be made at a size is drawn scaled, logged once.
        const SurfacePtr surface = SdlImageLoader::loadPart(texture, part, width, height);
        if (surface) {
            mirror(surface.get(), flippedX, flippedY);
            sized.texture = makeTexture(surface.get(), texture.fullPath);
        }
        sized.failed = sized.texture == nullptr;
    }
    return sized.texture;
}

SDL_Texture* SdlTextureStore::getGradient(const Color3B& top, const Color3B& bottom, int width,
                                          int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const GradientKey key{packed(top), packed(bottom), width, height};
    if (const auto found = gradients_.find(key); found != gradients_.end()) {
        found->second.lastDrawnFrame = frame_;
        return found->second.texture;
    }
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SdlImageLoader::kPixelFormat));
    if (!surface) {
        log("panel: cannot make a %dx%d gradient: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // Each row takes the colour at its middle, as shading the quad from its corners would.
    for (int row = 0; row < height; ++row) {
        const float along = (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
        const auto channel = [along](std::uint8_t from, std::uint8_t to) {
            return static_cast<Uint8>(std::lround(from + (to - from) * along));
        };
        const SDL_Rect line{0, row, width, 1};
        SDL_FillRect(surface.get(), &line,
                     SDL_MapRGB(surface->format, channel(top.r, bottom.r), channel(top.g, bottom.g),
                                channel(top.b, bottom.b)));
    }
    SDL_Texture* const made = makeTexture(surface.get(), "a panel gradient");
    if (made != nullptr) {
        gradients_[key] = Gradient{.texture = made, .lastDrawnFrame = frame_};
    }
    return made;
}

void SdlTextureStore::endFrame() {
    std::erase_if(textures_, [this](auto& entry) {
        if (!entry.second.image.expired()) {
            return false;
        }
        destroy(entry.second.texture);
        return true;
    });
    std::erase_if(sized_, [this](auto& entry) {
        const Sized& sized = entry.second;
        // A size asked for once and not again by the next frame is not kept waiting.
        const std::uint64_t kept = sized.texture != nullptr || sized.failed ? kKeptFrames : 0;
        if (!sized.image.expired() && sized.lastDrawnFrame + kept >= frame_) {
            return false;
        }
        destroy(sized.texture);
        return true;
    });
    std::erase_if(newSizeFrames_, [this](const auto& entry) { return entry.second + 1 < frame_; });
    std::erase_if(gradients_, [this](auto& entry) {
        if (entry.second.lastDrawnFrame + kKeptFrames >= frame_) {
            return false;
        }
        destroy(entry.second.texture);
        return true;
    });
    ++frame_;
}

std::size_t SdlTextureStore::getSizedCount() const {
    return static_cast<std::size_t>(std::count_if(
        sized_.begin(), sized_.end(), [](const auto& entry) { return entry.second.texture; }));
}

SDL_Texture* SdlTextureStore::makeTexture(SDL_Surface* surface, const std::string& what) {
    SDL_Texture* const made = SDL_CreateTextureFromSurface(renderer_, surface);
    if (made == nullptr) {
        log("image: cannot draw %s: %s", what.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (isOpaqueSurface(surface)) {
        opaque_.insert(made);
    }
    return made;
}

void SdlTextureStore::destroy(SDL_Texture* texture) {
    opaque_.erase(texture);
    SDL_DestroyTexture(texture);
}

} // namespace engine
