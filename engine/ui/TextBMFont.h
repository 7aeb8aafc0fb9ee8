// TextBMFont: a label drawn with a bitmap font. Every character of its text is a sprite child
// (a rectangle of the font's page image) that can be coloured, shown or hidden on its own, which
// is how a typewriter label reveals its text; a line break has no sprite but keeps its index.
#pragma once

#include "engine/ui/BitmapFont.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    // Lays the letters out afresh (shown, in white) unless the text is what the label shows.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const { return letters_.size(); }

    // The sprite of the character at an index (counted in characters), or nullptr for a line
    // break or an index past the end.
    Sprite* getLetter(int index) const;

    // A non-zero box fixes the content size; lines are then aligned inside it.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    void setFontScale(float scale);
    float getFontScale() const { return fontScale_; }

protected:
    TextBMFont() = default;
    // Replaces every letter with a fresh one, shown and white, for the current text.
    void layoutLetters();

private:
    float lineWidth(std::size_t firstLetter) const;

    std::string fntFile_;
    std::shared_ptr<const BitmapFont> font_ = BitmapFont::fallback();
    std::string text_;
    std::vector<std::string> characters_;
    std::vector<RefPtr<Sprite>> letters_;
    Size dimensions_;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    float fontScale_ = 1.0f;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui
