// Button: a widget with three looks (normal, pressed while held, disabled when not bright) and
// an optional title. Touch-enabled from the start; it claims touches inside its bounds and
// swallows them unless told not to. The renderer draws getDisplayedTextureFile() and the title.
#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file) { pressedTexture_ = file; }
    void loadTextureDisabled(const std::string& file) { disabledTexture_ = file; }
    const std::string& getNormalTextureFile() const { return normalTexture_; }
    const std::string& getPressedTextureFile() const { return pressedTexture_; }
    const std::string& getDisabledTextureFile() const { return disabledTexture_; }
    // The image for the current state; a state without its own image shows the normal one.
    const std::string& getDisplayedTextureFile() const;

    // The title is a text label child, made on first use and centred on the button.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float fontSize);
    void setTitleColor(const Color3B& color);
    Text* getTitleRenderer() const { return title_.get(); }

    // Kept for the renderer: a pressed button drawn slightly larger.
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

    void setContentSize(const Size& contentSize) override;

protected:
    Button();

private:
    Text* ensureTitle();
    void centreTitle();

    std::string normalTexture_;
    std::string pressedTexture_;
    std::string disabledTexture_;
    RefPtr<Text> title_;
    bool pressedActionEnabled_ = false;
    bool scale9Enabled_ = false;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui
