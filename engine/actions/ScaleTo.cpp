// ScaleTo: linear in each axis from the scale found at the start.
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

// Blends a node's two scales from the values read in startWithTarget to the stored end values.
// Each update works from those saved starts, so the outcome does not depend on how many frames
// ran.
ScaleTo* ScaleTo::create(float durationSeconds, float scale) {
    return create(durationSeconds, scale, scale);
}

ScaleTo* ScaleTo::create(float durationSeconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo(durationSeconds, scaleX, scaleY);
    action->autorelease();
    return action;
}

ScaleTo::ScaleTo(float durationSeconds, float scaleX, float scaleY)
    : ActionInterval(durationSeconds), endScaleX_(scaleX), endScaleY_(scaleY) {
}

ScaleTo* ScaleTo::clone() const {
    // The start scales are not handed on; the copy reads its own when it starts.
    return create(getDuration(), endScaleX_, endScaleY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (Node* target = getTarget()) {
        // From 1 to 3, progress 0.25 gives 1.5.
        target->setScaleX(startScaleX_ + (endScaleX_ - startScaleX_) * progress);
        target->setScaleY(startScaleY_ + (endScaleY_ - startScaleY_) * progress);
    }
}

} // namespace engine
