// Button: picks the image of the current state and keeps the title label centred.
#include "engine/ui/Button.h"

#include "engine/render/TextureCache.h"

namespace engine::ui {

// Keeps a button's three image names, chooses the one to show from the bright and highlighted
// states, and manages a title child created on demand. Title setters go through ensureTitle(),
// which builds and centres the label once. Loading a normal image can resize the button, and each
// resize through setContentSize() centres the title again.
Button* Button::create() {
    return makeAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

Button::Button() {
    setKind(NodeKind::Button);
    setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    normalTexture_ = file;
    const auto texture = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    // With nine-slice on, the button keeps its own size, so that setting must be made before
    // loading to have this effect.
    if (texture && texture->pixelSize.width > 0 && !scale9Enabled_) {
        setContentSize(texture->pixelSize);
    }
}

const std::string& Button::getDisplayedTextureFile() const {
    // Being not bright outranks being pressed: such a button shows the disabled image or, without
    // one, the normal image, even while highlighted.
    if (!isBright() && !disabledTexture_.empty()) {
        return disabledTexture_;
    }
    if (isBright() && isHighlighted() && !pressedTexture_.empty()) {
        return pressedTexture_;
    }
    return normalTexture_;
}

void Button::setTitleText(const std::string& text) {
    ensureTitle()->setString(text);
}

std::string Button::getTitleText() const {
    // Reading the title does not create the label.
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName) {
    ensureTitle()->setFontName(fontName);
}

void Button::setTitleFontSize(float fontSize) {
    ensureTitle()->setFontSize(fontSize);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle()->setColor(color);
}

void Button::setContentSize(const Size& contentSize) {
    // The base class goes first, because centreTitle() reads the size back.
    Widget::setContentSize(contentSize);
    centreTitle();
}

Text* Button::ensureTitle() {
    if (!title_) {
        title_ = Text::create();
        title_->setAnchorPoint(Vec2(0.5f, 0.5f));
        title_->setTextHorizontalAlignment(TextHAlignment::CENTER);
        title_->setTextVerticalAlignment(TextVAlignment::CENTER);
        addChild(title_.get());
        centreTitle();
    }
    return title_.get();
}

void Button::centreTitle() {
    if (title_) {
        // The title's anchor is its middle, so on a 200 by 80 button it sits at (100, 40).
        title_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    }
}

} // namespace engine::ui
