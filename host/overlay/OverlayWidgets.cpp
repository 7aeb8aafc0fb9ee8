// OverlayWidgets: every maker returns a node owned by the release pool, as the engine's own
// create() functions do; the caller adds it to a parent to keep it.
#include "host/overlay/OverlayWidgets.h"

namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);

} // namespace

const engine::Color3B OverlayWidgets::kBoxColor{245, 245, 240};
const engine::Color3B OverlayWidgets::kButtonColor{52, 120, 220};
const engine::Color3B OverlayWidgets::kTextColor{30, 30, 30};

engine::ui::Layout* OverlayWidgets::panel(const engine::Size& size, const engine::Color3B& color,
                                          std::uint8_t opacity) {
    engine::ui::Layout* const panel = engine::ui::Layout::create();
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(color);
    panel->setBackGroundColorOpacity(opacity);
    panel->setContentSize(size);
    panel->setAnchorPoint(kCentre);
    return panel;
}

engine::ui::Text* OverlayWidgets::label(const std::string& text, float fontSize,
                                        const engine::Color3B& color, const engine::Size& box) {
    engine::ui::Text* const label = engine::ui::Text::create(text, "", fontSize);
    label->setTextColor(engine::Color4B{color.r, color.g, color.b, 255});
    label->setAnchorPoint(kCentre);
    if (box.width > 0.0f && box.height > 0.0f) {
        label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
        label->setTextAreaSize(box);
    }
    return label;
}

engine::ui::Button* OverlayWidgets::button(const std::string& title, const engine::Size& size) {
    engine::ui::Button* const button = engine::ui::Button::create();
    button->setContentSize(size);
    button->setAnchorPoint(kCentre);
    engine::ui::Layout* const face = panel(size, kButtonColor);
    face->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Behind the title, which the button keeps as its own child.
    button->addChild(face, -1);
    button->setTitleText(title);
    button->setTitleFontSize(kBodyFontSize);
    button->setTitleColor(engine::Color3B::WHITE);
    return button;
}
