// Text: a text label drawn with a TrueType font: its text, font file, size, colour, alignment
// and box. Without a box its content size is the measured text; the renderer installs a measurer
// with real font metrics, and headless runs use an estimate (half the font size per narrow
// character, the full size per wide one, 1.2 times the size per line).
#pragma once

#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

class Text : public Widget {
public:
    using Measurer =
        std::function<Size(const std::string& text, const std::string& fontName, float fontSize)>;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    // Replaces the measurer of every label; an empty one restores the estimate.
    static void setMeasurer(Measurer measurer);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextHAlignment alignment) { horizontalAlignment_ = alignment; }
    TextHAlignment getTextHorizontalAlignment() const { return horizontalAlignment_; }
    void setTextVerticalAlignment(TextVAlignment alignment) { verticalAlignment_ = alignment; }
    TextVAlignment getTextVerticalAlignment() const { return verticalAlignment_; }
    // A zero box sizes the label to its text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return textAreaSize_; }
    // The size the text takes on one line per line break, whatever the box.
    Size getTextSize() const;

protected:
    Text() { setKind(NodeKind::Text); }

private:
    void updateContentSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    Color4B textColor_;
    TextHAlignment horizontalAlignment_ = TextHAlignment::LEFT;
    TextVAlignment verticalAlignment_ = TextVAlignment::TOP;
    Size textAreaSize_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui
