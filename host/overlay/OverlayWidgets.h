// OverlayWidgets: the few engine widgets the desktop host draws its own dialogs with: a flat
// panel, a text label and a button with a panel behind its title. They need no image files, so
// the host's dialogs look the same with any content, and they are plain nodes tests can press.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

class OverlayWidgets {
public:
    static constexpr float kTitleFontSize = 40.0f;
    static constexpr float kBodyFontSize = 32.0f;
    static const engine::Color3B kBoxColor;
    static const engine::Color3B kButtonColor;
    static const engine::Color3B kTextColor;

    // A panel of one colour, anchored at its centre.
    static engine::ui::Layout* panel(const engine::Size& size, const engine::Color3B& color,
                                     std::uint8_t opacity = 255);
    // A label anchored at its centre. With a box, its lines break at the box's width and sit
    // centred in it; without one, the label is the size of its text.
    static engine::ui::Text* label(const std::string& text, float fontSize,
                                   const engine::Color3B& color, const engine::Size& box = {});
    // A button of that size, anchored at its centre, its title on a panel of the button colour.
    static engine::ui::Button* button(const std::string& title, const engine::Size& size);
};
