// SdlTextCache: texts are keyed by their style and content; each frame stamps what it draws, and
// the end of the frame drops the rest, so a counter or a typewriter label keeps only its live text.
#include "engine/sdl/SdlTextCache.h"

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

bool isFontFile(const std::string& name) {
    return name.ends_with(".ttf") || name.ends_with(".otf") || name.ends_with(".ttc");
}

} // namespace

bool TextStyle::operator<(const TextStyle& other) const {
    return std::tie(fontName, fontSize, wrapWidth, alignment) <
           std::tie(other.fontName, other.fontSize, other.wrapWidth, other.alignment);
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        log("text: cannot start SDL_ttf: %s", TTF_GetError());
    }
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, cached] : texts_) {
        SDL_DestroyTexture(cached.image.texture);
    }
    fonts_.clear();
    TTF_Quit();
}

TextImage SdlTextCache::getText(const std::string& text, const TextStyle& style) {
    if (text.empty()) {
        return {};
    }
    auto key = std::make_pair(style, text);
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        const TextImage image = rasterise(text, style);
        if (image.texture == nullptr) {
            return {};
        }
        found = texts_.emplace(std::move(key), CachedText{.image = image}).first;
    }
    found->second.lastDrawnFrame = frame_;
    return found->second.image;
}

Size SdlTextCache::measure(const std::string& text, const TextStyle& style) {
    TTF_Font* const font = openFont(style.fontName, std::max(style.fontSize, 1));
    if (font == nullptr) {
        return {};
    }
    int widest = 0;
    int lines = 0;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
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

void SdlTextCache::endFrame() {
    std::erase_if(texts_, [this](auto& entry) {
        if (entry.second.lastDrawnFrame == frame_) {
            return false;
        }
        SDL_DestroyTexture(entry.second.image.texture);
        return true;
    });
    ++frame_;
}

TTF_Font* SdlTextCache::openFont(const std::string& fontName, int fontSize) {
    const auto key = std::make_pair(fontName, fontSize);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second.get();
    }
    const std::string fontFile = findFontFile(fontName);
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), fontSize);
    if (font == nullptr) {
        log("text: cannot open font %s: %s", fontFile.c_str(), TTF_GetError());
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

TextImage SdlTextCache::rasterise(const std::string& text, const TextStyle& style) {
    TTF_Font* const font = openFont(style.fontName, std::max(style.fontSize, 1));
    if (font == nullptr) {
        return {};
    }
    TTF_SetFontWrappedAlign(font, ttfAlignment(style.alignment));
    const SDL_Color white{255, 255, 255, 255};
    const Uint32 wrapWidth = static_cast<Uint32>(std::max(style.wrapWidth, 0));
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth));
    if (!surface) {
        log("text: cannot draw \"%s\": %s", text.c_str(), TTF_GetError());
        return {};
    }
    SDL_Texture* const texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (texture == nullptr) {
        log("text: cannot keep \"%s\": %s", text.c_str(), SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rasterisedCount_;
    return {.texture = texture, .width = surface->w, .height = surface->h};
}

} // namespace engine
