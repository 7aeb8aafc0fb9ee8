// NoticeLine: the hiding is a one-shot timer on the strip; showing again restarts it.
#include "host/overlay/NoticeLine.h"

#include "host/overlay/OverlayWidgets.h"

namespace {

constexpr const char* kHideKey = "notice_hide";
constexpr float kStripHeight = 110.0f;
constexpr float kBottomGap = 220.0f;
constexpr std::uint8_t kStripOpacity = 200;

} // namespace

NoticeLine::NoticeLine(const engine::Size& screenSize) {
    strip_ = OverlayWidgets::panel(engine::Size(screenSize.width, kStripHeight),
                                   engine::Color3B::BLACK, kStripOpacity);
    // The panel is anchored at its centre, so the strip spans 165 to 275 above the window's bottom
    // edge.
    strip_->setPosition(screenSize.width * 0.5f, kBottomGap);
    strip_->setVisible(false);
    // Forty less than the strip's width leaves 20 free on either side of the wrapped text.
    text_ = OverlayWidgets::label("", OverlayWidgets::kBodyFontSize, engine::Color3B::WHITE,
                                  engine::Size(screenSize.width - 40.0f, kStripHeight));
    text_->setPosition(screenSize.width * 0.5f, kStripHeight * 0.5f);
    strip_->addChild(text_.get());
}

void NoticeLine::show(const std::string& text) {
    text_->setString(text);
    strip_->setVisible(true);
    // The pending hide has to go first: with a second notice 2 seconds after the first, the strip
    // hides at 5 seconds, not at 3.
    strip_->unschedule(kHideKey);
    strip_->scheduleOnce([this](float) { strip_->setVisible(false); }, kHideKey, kShownSeconds);
}

bool NoticeLine::isShown() const {
    return strip_->isVisible();
}
