// TextFieldView: the text wraps inside the box, as a multi-line native field does; line breaks
// typed with Return are kept, so the game reads back exactly what was typed.
#include "host/overlay/TextFieldView.h"

#include "engine/ui/Utf8.h"
#include "host/overlay/OverlayWidgets.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kPadding = 12.0f;
const engine::Color3B kFieldColor{255, 255, 255};
const engine::Color3B kFocusedFieldColor{255, 255, 230};

} // namespace

TextFieldView::TextFieldView() {
    // A placeholder size; place() gives the box its real one.
    box_ = OverlayWidgets::panel(engine::Size(1.0f, 1.0f), kFieldColor);
    label_ = OverlayWidgets::label("", OverlayWidgets::kBodyFontSize, OverlayWidgets::kTextColor);
    // Anchored at its lower left corner, the label can be placed by the padding alone, while TOP
    // alignment starts the text at the upper edge of its area.
    label_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label_->setTextVerticalAlignment(engine::TextVAlignment::TOP);
    box_->addChild(label_.get());
    box_->setVisible(false);
}

void TextFieldView::place(float centreX, float centreY, float width, float height,
                          float textScale) {
    label_->setFontSize(OverlayWidgets::kBodyFontSize * textScale);
    box_->setContentSize(engine::Size(width, height));
    box_->setPosition(centreX, centreY);
    label_->setPosition(kPadding, kPadding);
    // A 300 by 100 box leaves 276 by 76 for the text. The floor of 1 keeps the area positive when
    // a side is 24 or less.
    label_->setTextAreaSize(engine::Size(std::max(width - 2.0f * kPadding, 1.0f),
                                         std::max(height - 2.0f * kPadding, 1.0f)));
}

engine::Rect TextFieldView::getArea() const {
    return box_->getBoundingBox();
}

void TextFieldView::setVisible(bool visible) {
    box_->setVisible(visible);
    // A hidden field must not go on taking typed text. Showing it again does not bring the focus
    // back.
    if (!visible) {
        blur();
    }
}

bool TextFieldView::isVisible() const {
    return box_->isVisible();
}

void TextFieldView::setString(const std::string& text) {
    text_ = text;
    refresh();
}

void TextFieldView::focus() {
    // Asking for focus while hidden leaves the field unfocused.
    focused_ = isVisible();
    refresh();
}

void TextFieldView::blur() {
    focused_ = false;
    refresh();
}

void TextFieldView::insertText(const std::string& typed) {
    if (!focused_) {
        return;
    }
    text_ += typed;
    refresh();
}

void TextFieldView::deleteBackward() {
    if (!focused_ || text_.empty()) {
        return;
    }
    // Cuts by whole UTF-8 characters, not bytes: "aé" is three bytes, and removing the two of "é"
    // leaves "a".
    const std::vector<std::string> characters = engine::utf8::splitCharacters(text_);
    text_.resize(text_.size() - characters.back().size());
    refresh();
}

void TextFieldView::refresh() {
    // The caret goes into the label only, never into text_, so getString() returns the text
    // without it. Any change to text_ or focused_ needs this call to show.
    label_->setString(focused_ ? text_ + kCaret : text_);
    box_->setBackGroundColor(focused_ ? kFocusedFieldColor : kFieldColor);
}
