// SdlTextureStore: the renderer's own GPU-side copies of cached images. The texture cache holds
// window-independent surfaces; this store makes one SDL texture per surface on first draw and
// drops it once the cache lets the image go, so a removed screenshot is read afresh. It also keeps
// images made at the pixel size they are drawn at, and panel gradients, so that drawing them is a
// plain copy of pixels instead of scaling or shading every frame.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>

namespace engine {

class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // The SDL texture of a cached image at its own size; nullptr when it has no surface.
    SDL_Texture* getTexture(const Texture& texture);
    // The part of a cached image (in its pixels, y down) made at exactly width×height pixels and
    // mirrored as asked. An image whose drawn size changes every frame (a growing tap effect)
    // would be remade every frame, so while an image keeps being asked for at new sizes, a size
    // is made only once it is asked for a second time, and until then this is nullptr and the
    // caller scales the image itself. Also nullptr when the image cannot be made at that size.
    SDL_Texture* getSizedTexture(const Texture& texture, const SDL_Rect& part, int width,
                                 int height, bool flippedX, bool flippedY);
    // An opaque vertical gradient of width×height pixels, from the top colour to the bottom one.
    SDL_Texture* getGradient(const Color3B& top, const Color3B& bottom, int width, int height);
    // Called once a frame is drawn: destroys the textures of images the cache let go, and the
    // sized images and gradients not drawn for a while.
    void endFrame();

    // Whether a texture this store made has no pixel that lets anything under it show through.
    bool isOpaque(const SDL_Texture* texture) const { return opaque_.contains(texture); }

    std::size_t size() const { return textures_.size(); }
    // Sized images made and kept (a size only asked for does not count).
    std::size_t getSizedCount() const;

private:
    struct Entry {
        std::weak_ptr<void> image;
        SDL_Texture* texture = nullptr;
    };
    struct SizedKey {
        const void* image = nullptr;
        SDL_Rect part{};
        int width = 0;
        int height = 0;
        bool flippedX = false;
        bool flippedY = false;
        auto tied() const {
            return std::tie(image, part.x, part.y, part.w, part.h, width, height, flippedX,
                            flippedY);
        }
        bool operator<(const SizedKey& other) const { return tied() < other.tied(); }
    };
    struct Sized {
        std::weak_ptr<void> image;
        // nullptr while the size has been asked for only once, or when it could not be made.
        SDL_Texture* texture = nullptr;
        bool failed = false;
        std::uint64_t lastDrawnFrame = 0;
    };
    struct Gradient {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastDrawnFrame = 0;
    };
    using GradientKey = std::tuple<std::uint32_t, std::uint32_t, int, int>;

    SDL_Texture* makeTexture(SDL_Surface* surface, const std::string& what);
    void destroy(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::map<const void*, Entry> textures_;
    std::map<SizedKey, Sized> sized_;
    std::map<GradientKey, Gradient> gradients_;
    std::unordered_set<const SDL_Texture*> opaque_;
    // The last frame each image was asked for at a size it had not been made at.
    std::map<const void*, std::uint64_t> newSizeFrames_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
