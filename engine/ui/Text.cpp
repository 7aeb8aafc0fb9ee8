// Text: keeps the label's text and style and its content size in step with them.
#include "engine/ui/Text.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <utility>

namespace engine::ui {
namespace {

// Keeps a label's content size in step with its text, font and box. The setters end in
// updateContentSize, which takes the box if there is one and otherwise asks the measurer shared by
// all labels. That measurer is this estimate until setMeasurer installs another.
Size estimateTextSize(const std::string& text, const std::string&, float fontSize) {
    float widest = 0.0f;
    float lineWidth = 0.0f;
    int lines = 1;
    for (const std::string& character : utf8::splitCharacters(text)) {
        if (character == "\n") {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            ++lines;
            continue;
        }
        // A single UTF-8 byte means an ASCII character: at size 20 it adds 10, and a longer
        // sequence adds 20.
        lineWidth += fontSize * (character.size() == 1 ? 0.5f : 1.0f);
    }
    // The last line has no line break after it to fold it into the widest, so it is compared here.
    // Empty text still counts as one line, 24 high at size 20.
    return Size(std::max(widest, lineWidth), fontSize * 1.2f * static_cast<float>(lines));
}

Text::Measurer& currentMeasurer() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static Text::Measurer measurer = estimateTextSize;
    return measurer;
}

} // namespace

Text* Text::create() {
    return makeAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* label = create();
    // Set directly rather than through the setters, so the text is measured at most once, with its
    // final font.
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->setString(text);
    return label;
}

void Text::setMeasurer(Measurer measurer) {
    // Labels that already exist keep their content size until something makes them measure again.
    currentMeasurer() = measurer ? std::move(measurer) : Measurer(estimateTextSize);
}

void Text::setString(const std::string& text) {
    // Counters set every frame mostly set what they already show; that costs no measuring.
    if (text == text_) {
        return;
    }
    text_ = text;
    updateContentSize();
}

std::size_t Text::getStringLength() const {
    return utf8::countCharacters(text_);
}

void Text::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    updateContentSize();
}

void Text::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    updateContentSize();
}

void Text::setTextAreaSize(const Size& size) {
    textAreaSize_ = size;
    updateContentSize();
}

Size Text::getTextSize() const {
    return currentMeasurer()(text_, fontName_, fontSize_);
}

void Text::updateContentSize() {
    // One positive side is enough to make a box, and the box is then taken whole, without
    // measuring.
    if (textAreaSize_.width > 0 || textAreaSize_.height > 0) {
        setContentSize(textAreaSize_);
        return;
    }
    setContentSize(getTextSize());
}

} // namespace engine::ui
