// SdlTextCache: text drawn with SDL2_ttf. A text is rasterised once in white and kept as a texture
// for as long as it keeps being drawn, so an unchanged label costs no rendering; colour and opacity
// are applied when the texture is drawn. Fonts come from the search paths, else VL Gothic.
#pragma once

#include "engine/base/Geometry.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

// What decides a text's pixels.
struct TextStyle {
    std::string fontName;
    int fontSize = 24;
    // Lines wrap at this many pixels; 0 keeps each line whole.
    int wrapWidth = 0;
    TextAlignment alignment = TextAlignment::Left;
    bool operator<(const TextStyle& other) const;
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class SdlTextCache {
public:
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of a text in a style; an empty image for empty text or when no font opens.
    TextImage getText(const std::string& text, const TextStyle& style);
    // The size a text takes in a style, from the font's own metrics (without drawing it).
    Size measure(const std::string& text, const TextStyle& style);
    // Called once a frame is drawn: forgets the texts that frame did not draw.
    void endFrame();

    // How many times a text was rasterised, and how many are kept.
    std::size_t getRasterisedCount() const { return rasterisedCount_; }
    std::size_t size() const { return texts_.size(); }

private:
    struct CachedText {
        TextImage image;
        std::uint64_t lastDrawnFrame = 0;
    };
    struct FontDeleter {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    TTF_Font* openFont(const std::string& fontName, int fontSize);
    std::string findFontFile(const std::string& fontName) const;
    TextImage rasterise(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::map<std::pair<TextStyle, std::string>, CachedText> texts_;
    std::uint64_t frame_ = 0;
    std::size_t rasterisedCount_ = 0;
};

} // namespace engine
