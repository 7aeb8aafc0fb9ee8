// TextBMFont: rebuilds one sprite per character whenever the text, font, box or scale changes,
// placing lines from the top of the box downwards.
#include "engine/ui/TextBMFont.h"

#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine::ui {

// Shows a string as child sprites cut from the pages of a bitmap font. A change to the text, font,
// box, alignment or scale runs layoutLetters, which drops the old sprites, splits the text into
// characters, sizes the label and places new sprites along a pen position. letters_ and
// characters_ share their indexes, which getLetter relies on.
TextBMFont* TextBMFont::create() {
    return makeAutoreleased<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* label = create();
    // The font comes first because laying out the text reads its glyphs and line height.
    label->setFntFile(fntFile);
    label->setString(text);
    return label;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = BitmapFont::load(fntFile);
    layoutLetters();
}

void TextBMFont::setString(const std::string& text) {
    // Counters are set every frame and mostly to what they show: the letters stay as they are.
    if (text == text_) {
        return;
    }
    text_ = text;
    layoutLetters();
}

Sprite* TextBMFont::getLetter(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= letters_.size()) {
        return nullptr;
    }
    // Null for a line break as well. The next layout replaces the sprites, so a pointer from here
    // should not be kept across a change to the label.
    return letters_[static_cast<std::size_t>(index)].get();
}

void TextBMFont::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    layoutLetters();
}

void TextBMFont::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    layoutLetters();
}

void TextBMFont::setFontScale(float scale) {
    fontScale_ = scale;
    layoutLetters();
}

// Adds up the scaled advances from firstLetter to the next line break or the end. It reads
// characters_, so the text must be split before it is called.
float TextBMFont::lineWidth(std::size_t firstLetter) const {
    float width = 0.0f;
    for (std::size_t index = firstLetter; index < characters_.size(); ++index) {
        if (characters_[index] == "\n") {
            break;
        }
        const BitmapGlyph glyph = font_->getGlyph(utf8::codePoint(characters_[index]));
        width += glyph.xAdvance * fontScale_;
    }
    return width;
}

void TextBMFont::layoutLetters() {
    for (const RefPtr<Sprite>& letter : letters_) {
        if (letter) {
            // Must happen before letters_ is cleared, since that list is what tells the letters
            // from other children.
            removeChild(letter.get());
        }
    }
    letters_.clear();
    characters_ = utf8::splitCharacters(text_);
    const std::shared_ptr<const BitmapFont>& font = font_;
    const float lineHeight = font->getLineHeight() * fontScale_;
    // Empty text counts as one line, and a trailing line break adds an empty one.
    const int lineCount =
        1 + static_cast<int>(std::count(characters_.begin(), characters_.end(), "\n"));

    float widest = 0.0f;
    for (std::size_t index = 0; index < characters_.size(); ++index) {
        if (index == 0 || characters_[index - 1] == "\n") {
            widest = std::max(widest, lineWidth(index));
        }
    }
    const bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    const Size size =
        boxed ? dimensions_ : Size(widest, lineHeight * static_cast<float>(lineCount));
    setContentSize(size);

    float penX = 0.0f;
    float lineTop = size.height;
    for (std::size_t index = 0; index < characters_.size(); ++index) {
        if (index == 0 || characters_[index - 1] == "\n") {
            const float free = size.width - lineWidth(index);
            penX = alignment_ == TextHAlignment::LEFT     ? 0.0f
                   : alignment_ == TextHAlignment::CENTER ? free * 0.5f
                                                          : free;
        }
        if (characters_[index] == "\n") {
            // An empty entry keeps the indexes aligned: in "A", line break, "B", getLetter(1) is
            // null and getLetter(2) is the B.
            letters_.emplace_back();
            lineTop -= lineHeight;
            continue;
        }
        const BitmapGlyph glyph = font->getGlyph(utf8::codePoint(characters_[index]));
        Sprite* letter = Sprite::create();
        // A glyph without a usable page still gets a sprite, only without an image, so later
        // letters keep their index and place.
        if (font->isLoaded() && glyph.page >= 0 &&
            static_cast<std::size_t>(glyph.page) < font->getPages().size()) {
            letter->setTexture(font->getPages()[static_cast<std::size_t>(glyph.page)]);
        }
        // Has to follow setTexture, which gives a sprite with an empty rectangle the size of the
        // whole page; this sets it back to the glyph's size.
        letter->setTextureRect(glyph.source);
        letter->setScale(fontScale_);
        letter->setAnchorPoint(Vec2(0, 0));
        // The y axis points up and the anchor is the bottom left corner, so the glyph's height is
        // subtracted along with its offset: line top 40, offset 4, height 20 and scale 0.5 give y
        // = 28.
        letter->setPosition(penX + glyph.xOffset * fontScale_,
                            lineTop - (glyph.yOffset + glyph.source.size.height) * fontScale_);
        addChild(letter);
        letters_.emplace_back(letter);
        penX += glyph.xAdvance * fontScale_;
    }
}

} // namespace engine::ui
