// Slider: turns touch positions along the bar into a whole percentage and reports changes.
#include "engine/ui/Slider.h"

#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Turns touches on a bar into a whole percentage from 0 to the maximum. A touch that begins or
// moves goes through moveBallTo, which has percentAt convert the point, setPercent clamp the
// result, and report tell the listener if the stored value changed. Lifting or cancelling a touch
// only reports and leaves the percentage as the last move set it.
Slider* Slider::create() {
    return makeAutoreleased<Slider>();
}

Slider::Slider() {
    setKind(NodeKind::Slider);
    setTouchEnabled(true);
}

void Slider::loadBarTexture(const std::string& file) {
    barTexture_ = file;
    const auto texture = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    // A file that yields no measured texture leaves the slider at the size it had.
    if (texture && texture->pixelSize.width > 0) {
        setContentSize(texture->pixelSize);
    }
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    ballNormalTexture_ = normal;
    ballPressedTexture_ = pressed;
    ballDisabledTexture_ = disabled;
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
}

void Slider::setMaxPercent(int maxPercent) {
    // A maximum of at least 1 keeps the clamp range valid and the division in getBallPositionX
    // away from zero.
    maxPercent_ = std::max(1, maxPercent);
    // Clamps the value again without rescaling it: 80 of 100 becomes 50 when the maximum drops to
    // 50.
    setPercent(percent_);
}

float Slider::getBallPositionX() const {
    return getContentSize().width * static_cast<float>(percent_) / static_cast<float>(maxPercent_);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // Reported before the ball moves, so a listener reading getPercent() here still gets the old
    // value.
    report(EventType::ON_SLIDEBALL_DOWN);
    moveBallTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    moveBallTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

int Slider::percentAt(const Vec2& worldPoint) const {
    const float width = getContentSize().width;
    if (width <= 0) {
        // Without a width there is no fraction to take; returning the current value means no
        // change is reported.
        return percent_;
    }
    const float fraction = convertToNodeSpace(worldPoint).x / width;
    // Not clamped here: on a bar 200 wide with maximum 100, x = 50 gives 25 and x = 230 gives 115,
    // which setPercent cuts to 100.
    return static_cast<int>(std::lround(fraction * static_cast<float>(maxPercent_)));
}

void Slider::moveBallTo(const Vec2& worldPoint) {
    const int before = percent_;
    setPercent(percentAt(worldPoint));
    // Compared after clamping, so dragging on past an end reports nothing more.
    if (percent_ != before) {
        report(EventType::ON_PERCENTAGE_CHANGED);
    }
}

void Slider::report(EventType type) {
    if (sliderCallback_) {
        // The copy keeps the function alive while it runs, even if the listener installs another
        // one.
        const SliderCallback callback = sliderCallback_;
        callback(this, type);
    }
}

} // namespace engine::ui
