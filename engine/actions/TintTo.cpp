// TintTo: each channel moves linearly, rounded to the nearest step.
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {
// Blends a node's colour channel by channel between the colour read in startWithTarget and the
// stored end colour. update recomputes all three channels from that saved start, so rounding in
// one frame is not carried into the next.
std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, float progress) {
    // The difference is taken as int, so a falling channel works: 200 to 100 at 0.25 gives 175.
    // The result fits a byte as long as progress stays within 0 to 1.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * progress));
}
} // namespace

TintTo* TintTo::create(float durationSeconds, const Color3B& color) {
    auto* action = new TintTo(durationSeconds, color);
    action->autorelease();
    return action;
}

TintTo::TintTo(float durationSeconds, const Color3B& color)
    : ActionInterval(durationSeconds), endColor_(color) {
}

TintTo* TintTo::clone() const {
    return create(getDuration(), endColor_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

void TintTo::update(float progress) {
    if (Node* target = getTarget()) {
        target->setColor({mixChannel(startColor_.r, endColor_.r, progress),
                          mixChannel(startColor_.g, endColor_.g, progress),
                          mixChannel(startColor_.b, endColor_.b, progress)});
    }
}

} // namespace engine
