// SdlImageLoader: IMG_Load picks the decoder from the file's contents; every image is converted
// to one pixel format so drawing and pixel checks never meet a palette or a missing alpha.
#include "engine/sdl/SdlImageLoader.h"

#include "engine/base/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The handle type of every texture this loader makes.
struct SurfaceHandle {
    SurfacePtr surface;
};

// One source pixel a target pixel takes, with its share.
struct Tap {
    int index = 0;
    float weight = 0.0f;
};

// For each target pixel along one axis, the source pixels (from sourceStart) it is made of.
std::vector<std::vector<Tap>> tapsAlong(int sourceStart, int sourceLength, int targetLength) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetLength));
    const float ratio = static_cast<float>(sourceLength) / static_cast<float>(targetLength);
    for (int target = 0; target < targetLength; ++target) {
        std::vector<Tap>& shares = taps[static_cast<std::size_t>(target)];
        if (ratio > 1.0f) {
            const float from = static_cast<float>(target) * ratio;
            const float to = from + ratio;
            const int last = std::min(static_cast<int>(std::ceil(to)), sourceLength);
            for (int source = static_cast<int>(std::floor(from)); source < last; ++source) {
                const float covered = std::min(to, static_cast<float>(source + 1)) -
                                      std::max(from, static_cast<float>(source));
                if (covered > 0.0f) {
                    shares.push_back(Tap{sourceStart + source, covered / ratio});
                }
            }
        } else {
            const float centre = (static_cast<float>(target) + 0.5f) * ratio - 0.5f;
            const int below = static_cast<int>(std::floor(centre));
            const float towardsNext = centre - static_cast<float>(below);
            shares.push_back(
                Tap{sourceStart + std::clamp(below, 0, sourceLength - 1), 1.0f - towardsNext});
            shares.push_back(
                Tap{sourceStart + std::clamp(below + 1, 0, sourceLength - 1), towardsNext});
        }
    }
    return taps;
}

bool isSvg(const std::string& fullPath) {
    std::string extension = fullPath.substr(std::min(fullPath.size(), fullPath.rfind('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return extension == ".svg";
}

// An SVG drawn at width×height pixels (SDL_image keeps the drawing's aspect, so both come from
// one scale).
SurfacePtr rasteriseSvg(const std::string& fullPath, int width, int height) {
    SDL_RWops* const file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (file == nullptr) {
        log("image: cannot read %s: %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    SurfacePtr drawn(IMG_LoadSizedSVG_RW(file, width, height));
    SDL_RWclose(file);
    if (!drawn) {
        log("image: cannot draw %s at %dx%d: %s", fullPath.c_str(), width, height, IMG_GetError());
        return nullptr;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(drawn.get(), SdlImageLoader::kPixelFormat, 0));
}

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
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), kPixelFormat, 0));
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

SurfacePtr SdlImageLoader::loadPart(const Texture& texture, const SDL_Rect& part, int width,
                                    int height) {
    SDL_Surface* const original = surfaceOf(texture);
    if (original == nullptr || width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0) {
        return nullptr;
    }
    if (!isSvg(texture.fullPath)) {
        return resample(original, part, width, height);
    }
    // The whole drawing at the scale the part is drawn at, then the part cut from it, so edges
    // inside the part are drawn at the target's pixels rather than scaled from the design's. A
    // stretched part is drawn at its larger scale and shrunk along the other axis, which keeps
    // edges that fall on pixels sharp.
    const double scale =
        std::max(static_cast<double>(width) / part.w, static_cast<double>(height) / part.h);
    const SurfacePtr drawn = rasteriseSvg(
        texture.fullPath, std::max(static_cast<int>(std::lround(original->w * scale)), 1),
        std::max(static_cast<int>(std::lround(original->h * scale)), 1));
    if (!drawn) {
        return nullptr;
    }
    const auto scaled = [scale](int value, int limit) {
        return std::clamp(static_cast<int>(std::lround(value * scale)), 0, limit);
    };
    const int left = scaled(part.x, drawn->w - 1);
    const int top = scaled(part.y, drawn->h - 1);
    const int right = std::max(scaled(part.x + part.w, drawn->w), left + 1);
    const int bottom = std::max(scaled(part.y + part.h, drawn->h), top + 1);
    return resample(drawn.get(), SDL_Rect{left, top, right - left, bottom - top}, width, height);
}

SurfacePtr SdlImageLoader::resample(SDL_Surface* source, const SDL_Rect& part, int width,
                                    int height) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
    if (!target || source->format->format != kPixelFormat) {
        log("image: cannot resample to %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    if (part.w == width && part.h == height) {
        // A plain copy of the pixels, alpha included, leaving the source's blend mode as it was.
        SDL_BlendMode sourceBlending = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(source, &sourceBlending);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect from = part;
        SDL_BlitSurface(source, &from, target.get(), nullptr);
        SDL_SetSurfaceBlendMode(source, sourceBlending);
        return target;
    }
    const auto pixelOf = [](const SDL_Surface* surface, int x, int y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    };
    // Channels are kept multiplied by alpha: [alpha·red, alpha·green, alpha·blue, alpha].
    using Channels = std::array<float, 4>;
    const auto columns = tapsAlong(part.x, part.w, width);
    const auto rows = tapsAlong(part.y, part.h, height);
    std::vector<Channels> across(static_cast<std::size_t>(part.h) * width);
    for (int row = 0; row < part.h; ++row) {
        for (int column = 0; column < width; ++column) {
            Channels sum{};
            for (const Tap& tap : columns[static_cast<std::size_t>(column)]) {
                const Uint32 pixel = pixelOf(source, tap.index, part.y + row);
                const float alpha = static_cast<float>(pixel >> 24) * tap.weight;
                sum[0] += alpha * static_cast<float>((pixel >> 16) & 0xff);
                sum[1] += alpha * static_cast<float>((pixel >> 8) & 0xff);
                sum[2] += alpha * static_cast<float>(pixel & 0xff);
                sum[3] += alpha;
            }
            across[static_cast<std::size_t>(row) * width + column] = sum;
        }
    }
    for (int row = 0; row < height; ++row) {
        auto* const out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + row * target->pitch);
        for (int column = 0; column < width; ++column) {
            Channels sum{};
            for (const Tap& tap : rows[static_cast<std::size_t>(row)]) {
                const Channels& line =
                    across[static_cast<std::size_t>(tap.index - part.y) * width + column];
                for (std::size_t channel = 0; channel < sum.size(); ++channel) {
                    sum[channel] += line[channel] * tap.weight;
                }
            }
            const auto toByte = [](float value) {
                return static_cast<Uint32>(std::clamp(std::lround(value), 0L, 255L));
            };
            const float alpha = sum[3];
            const Uint32 red = alpha > 0.0f ? toByte(sum[0] / alpha) : 0;
            const Uint32 green = alpha > 0.0f ? toByte(sum[1] / alpha) : 0;
            const Uint32 blue = alpha > 0.0f ? toByte(sum[2] / alpha) : 0;
            out[column] = toByte(alpha) << 24 | red << 16 | green << 8 | blue;
        }
    }
    return target;
}

} // namespace engine
