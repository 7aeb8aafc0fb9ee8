// ScrollView: drags, glides, bounds, bounce-back and timed scrolling of the inner container. The
// container's position is its bottom-left corner in the view's space: x runs from the view width
// minus the container width (scrolled to the right edge) up to 0, y from the view height minus
// the container height (top edge showing) up to 0 (bottom edge showing). Touch moves arrive at
// the start of a frame, before the view's update, so the view's own clock (the sum of its frame
// times) dates them consistently for the release speed.
#include "engine/ui/ScrollView.h"

#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Converts touches and frame time into positions of the inner container. Touches on the view and
// touches passed up by inner widgets run the same press, move and release steps, which follow one
// touch at a time. A release leaves the container at rest, starts a glide, or starts a timed
// scroll back inside the bounds; update() then advances that motion frame by frame. The view's
// clock, advanced in update(), dates the drag samples that give the release speed, so the view
// must be scheduled for updates. Positions are compared with the range from getMinimumPosition()
// to 0.
ScrollView* ScrollView::create() {
    return makeAutoreleased<ScrollView>();
}

ScrollView::ScrollView() : innerContainer_(Layout::create()) {
    // The base version is named explicitly because this class's own addChild() would put the
    // container inside itself.
    Layout::addChild(innerContainer_.get(), 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const float viewHeight = getContentSize().height;
    // How far the container's top edge lies above the view's top, read before the resize changes
    // it. With a view 100 high and a container 300 high at y -200 it is 0, so growing to 500 gives
    // y = 100 + 0 - 500 = -400 and the top stays in place.
    const float topOffset =
        innerContainer_->getPositionY() + innerContainer_->getContentSize().height - viewHeight;
    const Size grown(std::max(size.width, getContentSize().width),
                     std::max(size.height, viewHeight));
    innerContainer_->setContentSize(grown);
    // Shrinking can leave the kept top edge out of range, hence the clamp. A 300 high container at
    // y 0 in a 100 high view has offset 200; shrunk to 200 it would land at y 100 and is held at
    // 0.
    innerContainer_->setPosition(clampToBounds(
        Vec2(innerContainer_->getPositionX(), viewHeight + topOffset - grown.height)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return innerContainer_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // The position is taken as given, without clamping, and is reported even when it is unchanged.
    innerContainer_->setPosition(position);
    report(EventType::CONTAINER_MOVED);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return innerContainer_->getPosition();
}

void ScrollView::setContentSize(const Size& contentSize) {
    // Needs the old view height, so it must be read before the base class stores the new size.
    const float topOffset = innerContainer_->getPositionY() +
                            innerContainer_->getContentSize().height - getContentSize().height;
    Layout::setContentSize(contentSize);
    const Size inner = innerContainer_->getContentSize();
    // The container grows to fill a larger view but is not shrunk with a smaller one.
    const Size grown(std::max(inner.width, contentSize.width),
                     std::max(inner.height, contentSize.height));
    innerContainer_->setContentSize(grown);
    innerContainer_->setPosition(clampToBounds(
        Vec2(innerContainer_->getPositionX(), contentSize.height + topOffset - grown.height)));
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, getMinimumPosition().y));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, 0));
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition(Vec2(0, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition(Vec2(getMinimumPosition().x, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Out-of-range percentages are treated as 0 or 100. The fraction is inverted below because the
    // top is the lowest y: with a minimum of -200, 25 percent gives -200 * 0.75 = -150.
    const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setInnerContainerPosition(
        Vec2(getInnerContainerPosition().x, getMinimumPosition().y * (1.0f - fraction)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // Not inverted, unlike the vertical case: x 0 is already the left edge, so 25 percent of a
    // minimum of -200 gives -50.
    setInnerContainerPosition(
        Vec2(getMinimumPosition().x * fraction, getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, getMinimumPosition().y), seconds,
                    attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getInnerContainerPosition().x, 0), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(Vec2(0, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getMinimumPosition().x, getInnerContainerPosition().y), seconds,
                    attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(getInnerContainerPosition().x, getMinimumPosition().y * (1 - fraction)),
                    seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(getMinimumPosition().x * fraction, getInnerContainerPosition().y), seconds,
                    attenuated);
}

// Leaves the container where it is and reports nothing, so a listener hears no AUTOSCROLL_ENDED
// for a motion stopped here.
void ScrollView::stopAutoScroll() {
    autoScrolling_ = false;
    gliding_ = false;
}

void ScrollView::addChild(Node* child) {
    innerContainer_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    innerContainer_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    innerContainer_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    innerContainer_->addChild(child, localZOrder, name);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the base class refuses is not followed, so it can't start a drag or catch a moving
    // container.
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The calls below run listener code that may drop the last outside reference to this view;
    // this one holds it until the method returns.
    const RefPtr<ScrollView> keepAlive(this);
    switch (type) {
    case TouchEventType::BEGAN:
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED:
        handleMoveLogic(touch);
        // Tested after the move step, so the very move that starts the drag already takes the
        // press away from the widget.
        if (dragging_ && dragTouch_ == touch) {
            sender->cancelPress();
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleReleaseLogic(touch);
        break;
    }
    dispatchTouchEvent(type);
    Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Without this update() would not run: glides and timed scrolls would stand still, and so
    // would the clock that dates drag samples.
    scheduleUpdate();
}

void ScrollView::update(float deltaSeconds) {
    // Advanced before the early returns, so time also passes while nothing is scrolling.
    clockSeconds_ += deltaSeconds;
    if (gliding_) {
        glide(deltaSeconds);
        // If the glide has just turned into a bounce back, that bounce takes its first step in the
        // next frame.
        return;
    }
    if (!autoScrolling_) {
        return;
    }
    autoScrollElapsed_ += deltaSeconds;
    // A duration of zero or less finishes in the first update and avoids dividing by zero.
    const float progress =
        autoScrollSeconds_ <= 0 ? 1.0f : std::min(1.0f, autoScrollElapsed_ / autoScrollSeconds_);
    // The cubic ease covers most of the way early: halfway through the time, 1 - 0.5^3 = 0.875 of
    // the distance is done.
    const float eased = autoScrollAttenuated_ ? 1.0f - std::pow(1.0f - progress, 3.0f) : progress;
    const Vec2 position = autoScrollStart_ + (autoScrollTarget_ - autoScrollStart_) * eased;
    innerContainer_->setPosition(position);
    report(EventType::CONTAINER_MOVED);
    if (!autoScrollIsBounce_) {
        report(EventType::SCROLLING);
    }
    if (progress >= 1.0f) {
        // Cleared before the final reports, so a scroll that a listener starts from one of them
        // isn't switched off again.
        autoScrolling_ = false;
        reportEdges(position);
        report(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::handlePressLogic(Touch* touch) {
    // The same press can arrive more than once; a repeat must not reset the drag in progress.
    if (dragTouch_ == touch) {
        return;
    }
    // A finger on a moving list catches it.
    stopAutoScroll();
    // The newest press is the one followed; moves and releases of another touch are ignored from
    // here on.
    dragTouch_ = touch;
    dragging_ = false;
    pressSeconds_ = clockSeconds_;
    dragSamples_.clear();
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (dragTouch_ != touch) {
        return;
    }
    if (!dragging_) {
        // Only the way along the view's direction counts, so a move across a row of cards stays
        // the card's, and a view around the row can take it.
        const Vec2 travelled = alongDirection(touch->getLocation() - touch->getStartLocation());
        // Measured from the press point, so slow small moves add up. In a vertical view with the
        // default offset of 20, a finger that went 30 across and 5 up counts as 5 and stays a tap,
        // while 25 up starts the drag.
        if (travelled.length() <= childFocusCancelOffset_) {
            return;
        }
        // The container catches up with the whole way the finger has come, so it moves as far
        // as the finger did.
        dragging_ = true;
        dragLastPoint_ = convertToNodeSpace(touch->getStartLocation());
        // Dating the press point with the press time gives a quick flick two samples to measure
        // speed from, even with a single move.
        dragSamples_.push_back({pressSeconds_, dragLastPoint_});
        report(EventType::SCROLLING_BEGAN);
    }
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Vec2 delta = point - dragLastPoint_;
    dragLastPoint_ = point;
    dragSamples_.push_back({clockSeconds_, point});
    // Drops samples too old to count for the release speed. The one just added carries the current
    // time, so the list is never empty after this.
    std::erase_if(dragSamples_, [this](const DragSample& sample) {
        return sample.seconds < clockSeconds_ - kReleaseSpeedSeconds;
    });
    if (delta.x != 0 || delta.y != 0) {
        moveInnerContainer(delta, true);
    }
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    if (dragTouch_ != touch) {
        return;
    }
    // Cleared first, so a second release of the same touch does nothing.
    dragTouch_ = nullptr;
    // A tap ends here, without any scroll event.
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    const Vec2 position = getInnerContainerPosition();
    const Vec2 inside = clampToBounds(position);
    // Must be worked out before the samples are cleared.
    const Vec2 velocity = inertiaScrollEnabled_ ? releaseVelocity() : Vec2();
    dragSamples_.clear();
    // Returning inside the bounds takes precedence over inertia: a container let go past an edge
    // springs back whatever the finger's speed.
    if (!(inside == position)) {
        startAutoScroll(inside, kBounceBackSeconds, true);
        // Set after startAutoScroll(), which resets the flag.
        autoScrollIsBounce_ = true;
    } else if (velocity.length() >= kMinimumGlideSpeed) {
        gliding_ = true;
        glideVelocity_ = velocity;
    }
    report(EventType::SCROLLING_ENDED);
}

Vec2 ScrollView::releaseVelocity() const {
    // One sample gives no speed, and an old last sample means the finger rested before lifting;
    // both count as standing still.
    if (dragSamples_.size() < 2 ||
        clockSeconds_ - dragSamples_.back().seconds > kReleaseSpeedSeconds) {
        return Vec2();
    }
    const DragSample& first = dragSamples_.front();
    const DragSample& last = dragSamples_.back();
    const double seconds = last.seconds - first.seconds;
    // Moves within one frame share a clock value, so the time span can be zero.
    if (seconds <= 0.0) {
        return Vec2();
    }
    // Average speed over the kept samples: 40 units in 0.08 seconds gives 500 units per second.
    return alongDirection((last.point - first.point) * static_cast<float>(1.0 / seconds));
}

void ScrollView::glide(float deltaSeconds) {
    const Vec2 position = getInnerContainerPosition();
    const bool pastEdge = !(clampToBounds(position) == position);
    const float rate = pastEdge ? kGlideEdgeDecelerationRate : kGlideDecelerationRate;
    // Exponential decay makes the slowdown independent of the frame rate: at rate 4, one step of
    // 0.1 seconds or two of 0.05 both scale the speed by about 0.67.
    glideVelocity_ = glideVelocity_ * std::exp(-rate * deltaSeconds);
    Vec2 next = position + glideVelocity_ * deltaSeconds;
    // Without bounce the glide stops dead at the edge; the zero speed then ends it further down in
    // this same step.
    if (!bounceEnabled_ && !(clampToBounds(next) == next)) {
        next = clampToBounds(next);
        glideVelocity_ = Vec2();
    }
    if (!(next == position)) {
        innerContainer_->setPosition(next);
        report(EventType::CONTAINER_MOVED);
        report(EventType::SCROLLING);
        reportEdges(next);
    }
    if (glideVelocity_.length() < kMinimumGlideSpeed) {
        gliding_ = false;
        bounceBackOrFinish();
    }
}

// Inside the bounds the glide's end is reported at once. Past an edge, AUTOSCROLL_ENDED waits
// until update() completes the bounce back.
void ScrollView::bounceBackOrFinish() {
    const Vec2 position = getInnerContainerPosition();
    const Vec2 inside = clampToBounds(position);
    if (inside == position) {
        report(EventType::AUTOSCROLL_ENDED);
        return;
    }
    startAutoScroll(inside, kBounceBackSeconds, true);
    autoScrollIsBounce_ = true;
}

// Drops movement across the view's direction. With NONE the result is zero, so under the default
// offset no touch becomes a drag.
Vec2 ScrollView::alongDirection(const Vec2& vector) const {
    const bool horizontal = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    const bool vertical = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    return Vec2(horizontal ? vector.x : 0.0f, vertical ? vector.y : 0.0f);
}

void ScrollView::moveInnerContainer(const Vec2& delta, bool dragging) {
    Vec2 position = getInnerContainerPosition() + alongDirection(delta);
    if (!(bounceEnabled_ && dragging)) {
        position = clampToBounds(position);
    }
    // Compared after clamping, so pushing on against an edge without bounce reports nothing.
    if (position == getInnerContainerPosition()) {
        return;
    }
    innerContainer_->setPosition(position);
    report(EventType::CONTAINER_MOVED);
    report(EventType::SCROLLING);
    reportEdges(position);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    autoScrolling_ = true;
    autoScrollIsBounce_ = false;
    autoScrollAttenuated_ = attenuated;
    // Starting from the current position lets a new scroll replace a running one without a jump.
    // Nothing moves until the next update().
    autoScrollStart_ = getInnerContainerPosition();
    autoScrollTarget_ = target;
    autoScrollSeconds_ = seconds;
    autoScrollElapsed_ = 0.0f;
}

void ScrollView::report(EventType type) {
    if (scrollCallback_) {
        // The copy keeps the running function alive if the listener replaces itself through
        // addEventListener() during the call.
        const ScrollCallback callback = scrollCallback_;
        callback(this, type);
    }
}

Vec2 ScrollView::getMinimumPosition() const {
    const Size& inner = innerContainer_->getContentSize();
    // A container smaller than the view gives 0 instead of a positive minimum, which keeps the
    // range valid for std::clamp, whose lower bound must not exceed the upper. A view 100 wide
    // gives -200 for a container of 300 and 0 for one of 80.
    return Vec2(std::min(0.0f, getContentSize().width - inner.width),
                std::min(0.0f, getContentSize().height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    const Vec2 minimum = getMinimumPosition();
    return Vec2(std::clamp(position.x, minimum.x, 0.0f), std::clamp(position.y, minimum.y, 0.0f));
}

// The axes are tested separately, so one resting on its edge is reported again when the other
// moves. With a minimum y of -200, -210 reports BOUNCE_TOP and exactly -200 SCROLL_TO_TOP. The
// SCROLL_TO events need a minimum below 0, so an axis without room to scroll doesn't send them.
void ScrollView::reportEdges(const Vec2& position) {
    const Vec2 minimum = getMinimumPosition();
    if (position.y < minimum.y) {
        report(EventType::BOUNCE_TOP);
    } else if (position.y == minimum.y && minimum.y < 0) {
        report(EventType::SCROLL_TO_TOP);
    }
    if (position.y > 0) {
        report(EventType::BOUNCE_BOTTOM);
    } else if (position.y == 0 && minimum.y < 0) {
        report(EventType::SCROLL_TO_BOTTOM);
    }
    if (position.x > 0) {
        report(EventType::BOUNCE_LEFT);
    } else if (position.x == 0 && minimum.x < 0) {
        report(EventType::SCROLL_TO_LEFT);
    }
    if (position.x < minimum.x) {
        report(EventType::BOUNCE_RIGHT);
    } else if (position.x == minimum.x && minimum.x < 0) {
        report(EventType::SCROLL_TO_RIGHT);
    }
}

} // namespace engine::ui
