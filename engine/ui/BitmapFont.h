// BitmapFont: the metrics of a bitmap font file (the text ".fnt" format: a line height, the
// page images and one rectangle per character). Fonts are read once and shared; a missing or
// unreadable file gives a log line and a font of fixed square cells with no image, so labels
// still lay out their letters headless.
#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BitmapGlyph {
    Rect source;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float xAdvance = 0.0f;
    int page = 0;
};

class BitmapFont {
public:
    static constexpr float kFallbackCellSize = 24.0f;

    // The shared font of a file, read on first use.
    static std::shared_ptr<const BitmapFont> load(const std::string& fntFile);
    // Fixed square cells with no image: the font of a label that names none.
    static std::shared_ptr<const BitmapFont> fallback();
    static void forgetAll();

    bool isLoaded() const { return loaded_; }
    float getLineHeight() const { return lineHeight_; }
    // Page image files, as paths usable with the file utilities.
    const std::vector<std::string>& getPages() const { return pages_; }
    // The glyph of a character; a fallback cell for characters the font lacks.
    BitmapGlyph getGlyph(char32_t codePoint) const;

private:
    BitmapFont() = default;
    bool parse(const std::string& contents, const std::string& folder);

    bool loaded_ = false;
    float lineHeight_ = kFallbackCellSize;
    std::vector<std::string> pages_;
    std::map<char32_t, BitmapGlyph> glyphs_;
};

} // namespace engine
