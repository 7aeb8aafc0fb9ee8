// TextFieldView: the desktop's stand-in for the phone's native text field: a white box over the
// game at the place the game gives, showing the text, which the player edits with the keyboard
// after clicking into the box. It is not modal: touches outside it still reach the game.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

class TextFieldView {
public:
    // Shown after the text while the field has the keyboard.
    static constexpr const char* kCaret = "|";

    TextFieldView();

    engine::Node* getNode() const { return box_.get(); }

    // The field's box in window coordinates (y up), centred on (centreX, centreY); its text is
    // drawn at `textScale` times the overlay's body size, the scale of the screen it lies over.
    void place(float centreX, float centreY, float width, float height, float textScale = 1.0f);
    engine::Rect getArea() const;
    void setVisible(bool visible);
    bool isVisible() const;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // The keyboard: focus comes with a click into the visible field and goes with blur (the
    // game's deleteKeyboard, a click elsewhere, Escape) or when the field is hidden.
    void focus();
    void blur();
    bool isFocused() const { return focused_; }
    // Typed text (UTF-8) goes at the end; the last character goes with a backspace.
    void insertText(const std::string& typed);
    void deleteBackward();
    // What the box shows: the text, and the caret while focused.
    const std::string& getShownText() const { return label_->getString(); }

private:
    void refresh();

    engine::RefPtr<engine::ui::Layout> box_;
    engine::RefPtr<engine::ui::Text> label_;
    std::string text_;
    bool focused_ = false;
};
