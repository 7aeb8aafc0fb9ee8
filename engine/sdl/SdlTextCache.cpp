// SdlTextCache: texts are keyed by their style and content, their textures by colour; each frame
// stamps what it draws, and the end of the frame drops the rest, so a counter or a typewriter
// label keeps only its live text, and a label changing colour only its current colour.
#include "engine/sdl/SdlTextCache.h"

#include "engine/base/AssetProblem.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/sdl/SdlContext.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

int ttfAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Left:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Looks only at the ending, case-sensitively, so "Title.ttf" counts as a file and a bare family
// name does not.
bool isFontFile(const std::string& name) {
    return name.ends_with(".ttf") || name.ends_with(".otf") || name.ends_with(".ttc");
}

} // namespace

// Compares all four fields in turn, so texts that differ in only one of them, such as the wrap
// width, get separate entries in texts_.
bool TextStyle::operator<(const TextStyle& other) const {
    return std::tie(fontName, fontSize, wrapWidth, alignment) <
           std::tie(other.fontName, other.fontSize, other.wrapWidth, other.alignment);
}

// A failed start is only logged: fonts then fail to open and getText returns empty images, so
// callers need no separate check.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        log("text: cannot start SDL_ttf: %s", TTF_GetError());
    }
}

// The renderer must still exist here, since the textures were made from it.
SdlTextCache::~SdlTextCache() {
    for (auto& [key, cached] : texts_) {
        for (auto& [color, tinted] : cached.colors) {
            SDL_DestroyTexture(tinted.texture);
        }
    }
    // The fonts have to close before SDL_ttf quits; left to member destruction, they would close
    // after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
}

// Looks up the white raster first, then its copy in the wanted colour, making whichever is
// missing. Failures store no texture, so the next request tries again. The cache owns the returned
// texture, which lasts until an endFrame() that ends a frame in which it was not requested.
TextImage SdlTextCache::getText(const std::string& text, const TextStyle& style,
                                const Color3B& color) {
    if (text.empty()) {
        return {};
    }
    auto key = std::make_pair(style, text);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        SurfacePtr raster = rasterise(text, style);
        if (!raster) {
            return {};
        }
        found =
            texts_.emplace(std::move(key), CachedText{.raster = std::move(raster), .colors = {}})
                .first;
    }
    CachedText& cached = found->second;
    // Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
    const std::uint32_t colorKey = static_cast<std::uint32_t>(color.r) << 16 |
                                   static_cast<std::uint32_t>(color.g) << 8 | color.b;
    auto tinted = cached.colors.find(colorKey);
    if (tinted == cached.colors.end()) {
        SDL_Texture* const texture = tint(text, *cached.raster, color);
        if (texture == nullptr) {
            return {};
        }
        tinted = cached.colors.emplace(colorKey, Tinted{.texture = texture}).first;
    }
    // Reused textures need the stamp as much as new ones, or endFrame() would destroy them while
    // still in use.
    tinted->second.lastDrawnFrame = frame_;
    return TextImage{
        .texture = tinted->second.texture, .width = cached.raster->w, .height = cached.raster->h};
}

// Takes the widest newline-separated line and one line skip per line. Empty text still counts as
// one line, and "ab\n" as two, because the loop also runs when lineStart equals the text's size.
Size SdlTextCache::measure(const std::string& text, const TextStyle& style) {
    TTF_Font* const font = openFont(style.fontName, std::max(style.fontSize, 1));
    if (font == nullptr) {
        return {};
    }
    int widest = 0;
    int lines = 0;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        // Without a further newline, find() gives npos, which min() turns into the end of the
        // text.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        int lineWidth = 0;
        int lineHeight = 0;
        TTF_SizeUTF8(font, text.substr(lineStart, lineEnd - lineStart).c_str(), &lineWidth,
                     &lineHeight);
        widest = std::max(widest, lineWidth);
        ++lines;
        lineStart = lineEnd + 1;
    }
    return Size(static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font)));
}

// Must run after the frame's last getText(), as it destroys textures not stamped with the current
// frame number.
void SdlTextCache::endFrame() {
    for (auto text = texts_.begin(); text != texts_.end();) {
        auto& colors = text->second.colors;
        for (auto tinted = colors.begin(); tinted != colors.end();) {
            if (tinted->second.lastDrawnFrame == frame_) {
                ++tinted;
                continue;
            }
            SDL_DestroyTexture(tinted->second.texture);
            tinted = colors.erase(tinted);
        }
        // A text drawn in no colour this frame was not drawn at all.
        text = colors.empty() ? texts_.erase(text) : std::next(text);
    }
    // Advancing after the sweep makes this frame's stamps old: a texture stamped 7 survives the
    // sweep of frame 7 and goes in that of frame 8 unless requested again.
    ++frame_;
}

// Fonts are keyed by the requested name, not the file found, and stay open until the cache is
// destroyed; endFrame() leaves them alone.
TTF_Font* SdlTextCache::openFont(const std::string& fontName, int fontSize) {
    const auto key = std::make_pair(fontName, fontSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second.get();
    }
    const std::string fontFile = findFontFile(fontName);
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), fontSize);
    if (font == nullptr) {
        logAssetProblem(fontFile,
                        std::string("not a font the text renderer can open: ") + TTF_GetError());
        return nullptr;
    }
    fonts_[key].reset(font);
    return font;
}

std::string SdlTextCache::findFontFile(const std::string& fontName) const {
    // Layouts may name a family the desktop does not have; those texts fall back to VL Gothic,
    // which covers Latin and Japanese alike.
    if (isFontFile(fontName)) {
        if (std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontName);
            !fullPath.empty()) {
            return fullPath;
        }
    }
    return kDefaultFontPath;
}

SurfacePtr SdlTextCache::rasterise(const std::string& text, const TextStyle& style) {
    TTF_Font* const font = openFont(style.fontName, std::max(style.fontSize, 1));
    if (font == nullptr) {
        return nullptr;
    }
    // The alignment is state of the font, which texts of the same name and size share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, ttfAlignment(style.alignment));
    const SDL_Color white{255, 255, 255, 255};
    // A negative width would become a huge unsigned one; clamped to 0, it breaks lines only at
    // newlines.
    const Uint32 wrapWidth = static_cast<Uint32>(std::max(style.wrapWidth, 0));
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth));
    if (!surface) {
        log("text: cannot draw \"%s\": %s", text.c_str(), TTF_GetError());
        return nullptr;
    }
    ++rasterisedCount_;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
        log("text: cannot keep \"%s\": %s", text.c_str(), SDL_GetError());
    }
    return converted;
}

// Works on a converted copy, leaving the cached raster white for further colours; the const_cast
// only satisfies SDL's signature.
SDL_Texture* SdlTextCache::tint(const std::string& text, const SDL_Surface& raster,
                                const Color3B& color) {
    // The raster is white, so a tinted copy keeps its alpha and takes the colour's channels:
    // the pixels tinting while drawing would give.
    SurfacePtr tinted(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&raster), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!tinted) {
        log("text: cannot colour \"%s\": %s", text.c_str(), SDL_GetError());
        return nullptr;
    }
    const Uint32 channels =
        static_cast<Uint32>(color.r) << 16 | static_cast<Uint32>(color.g) << 8 | color.b;
    for (int y = 0; y < tinted->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a row may be longer than its pixels.
        auto* const row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) + y * tinted->pitch);
        for (int x = 0; x < tinted->w; ++x) {
            // Keeps the top byte, the alpha: 0x80FFFFFF tinted with 0xFF8000 becomes 0x80FF8000.
            row[x] = (row[x] & 0xff000000u) | channels;
        }
    }
    SDL_Texture* const texture = SDL_CreateTextureFromSurface(renderer_, tinted.get());
    if (texture == nullptr) {
        log("text: cannot keep \"%s\": %s", text.c_str(), SDL_GetError());
        return nullptr;
    }
    // Without blending, the transparent pixels around the glyphs would overwrite what lies behind
    // the text.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace engine
