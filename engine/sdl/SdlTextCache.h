// SdlTextCache: text drawn with SDL2_ttf. A text is rasterised once and kept for as long as it
// keeps being drawn, so an unchanged label costs no rendering; it is kept as a texture in each
// colour it is drawn in, since tinting while drawing takes SDL's slow blits. Opacity is applied
// when the texture is drawn. Fonts come from the search paths, else VL Gothic.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/sdl/SdlContext.h"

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

    // The texture of a text in a style and colour; an empty image for empty text or when no font
    // opens. A white text can be tinted while drawing.
    TextImage getText(const std::string& text, const TextStyle& style,
                      const Color3B& color = Color3B::WHITE);
    // The size a text takes in a style, from the font's own metrics (without drawing it).
    Size measure(const std::string& text, const TextStyle& style);
    // Called once a frame is drawn: forgets the texts that frame did not draw.
    void endFrame();

    // How many times a text was rasterised, and how many are kept.
    std::size_t getRasterisedCount() const { return rasterisedCount_; }
    std::size_t size() const { return texts_.size(); }

private:
    struct Tinted {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastDrawnFrame = 0;
    };
    struct CachedText {
        // The text in white, with its shape in the alpha channel.
        SurfacePtr raster;
        std::map<std::uint32_t, Tinted> colors;
    };
    struct FontDeleter {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    TTF_Font* openFont(const std::string& fontName, int fontSize);
    std::string findFontFile(const std::string& fontName) const;
    SurfacePtr rasterise(const std::string& text, const TextStyle& style);
    SDL_Texture* tint(const std::string& text, const SDL_Surface& raster, const Color3B& color);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::map<std::pair<TextStyle, std::string>, CachedText> texts_;
    std::uint64_t frame_ = 0;
    std::size_t rasterisedCount_ = 0;
};

} // namespace engine
