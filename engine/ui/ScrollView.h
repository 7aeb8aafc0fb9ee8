// ScrollView: a clipping panel whose inner container, larger than the view, is dragged along
// its direction. Children added to the view go into the inner container. A touch on the view or
// on a widget inside it becomes a drag once it has moved further than a small distance from where
// it began; a widget that had the touch then hears CANCELED and nothing more of it (so a touch
// that stays close is a tap on the widget, one that travels is the view's drag). The view's own
// touch callback hears the phases of every touch inside it, also those its widgets claim. A
// released drag glides on and slows down (inertia); with bounce on, a drag or a glide may pass an
// edge and the container springs back. The container can also be jumped or scrolled over time to
// an edge or a percentage. Scroll events go to the view's listener.
#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;
    // How far (in design units) a finger moves from where it went down before the touch becomes
    // the view's drag; up to this distance it stays a tap for the widget under it.
    static constexpr float kDefaultChildFocusCancelOffset = 20.0f;
    static constexpr float kBounceBackSeconds = 0.3f;
    // A glide's speed falls by this factor's exponential per second (it travels speed / rate in
    // all), much faster once it is past an edge, and ends below the minimum speed.
    static constexpr float kGlideDecelerationRate = 4.0f;
    static constexpr float kGlideEdgeDecelerationRate = 30.0f;
    static constexpr float kMinimumGlideSpeed = 20.0f;
    // A glide takes the finger's speed over its last moves within this time; a finger that rested
    // longer before lifting leaves the container where it is.
    static constexpr float kReleaseSpeedSeconds = 0.1f;

    static ScrollView* create();

    Layout* getInnerContainer() const { return innerContainer_.get(); }
    // Never smaller than the view; the container's top edge stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // On by default: a released drag glides on and slows down; off, it stops where it is.
    void setInertiaScrollEnabled(bool enabled) { inertiaScrollEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaScrollEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setChildFocusCancelOffset(float offset) { childFocusCancelOffset_ = offset; }
    float getChildFocusCancelOffset() const { return childFocusCancelOffset_; }

    // Immediate moves of the inner container.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (or left) edge, 100 the bottom (or right) one.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // The same over `seconds`, easing out when attenuated; each frame reports SCROLLING.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    // Also ends a glide.
    void stopAutoScroll();
    // A timed scroll, a bounce back or a glide is moving the container.
    bool isAutoScrolling() const { return autoScrolling_ || gliding_; }
    bool isGliding() const { return gliding_; }
    // A touch has moved far enough to drag the container.
    bool isDragging() const { return dragging_; }

    void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void setContentSize(const Size& contentSize) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    // The frame step: gliding, auto-scrolling and bouncing back.
    void update(float deltaSeconds) override;

protected:
    ScrollView();

    // The drag steps, shared by touches on the view and on widgets inside it. The press follows
    // the touch; the move starts the drag once it is far enough and then moves the container; the
    // release lets a drag glide or bounce back.
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Moves the container by a delta in the view's space, within bounds (or past them with
    // bounce while dragging), and reports the move.
    void moveInnerContainer(const Vec2& delta, bool dragging);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void report(EventType type);
    // The lowest allowed container x and y; the highest are 0.
    Vec2 getMinimumPosition() const;

private:
    struct DragSample {
        double seconds;
        Vec2 point;
    };

    Vec2 clampToBounds(const Vec2& position) const;
    Vec2 alongDirection(const Vec2& vector) const;
    void reportEdges(const Vec2& position);
    Vec2 releaseVelocity() const;
    void glide(float deltaSeconds);
    void bounceBackOrFinish();

    RefPtr<Layout> innerContainer_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool inertiaScrollEnabled_ = true;
    bool scrollBarEnabled_ = true;
    float childFocusCancelOffset_ = kDefaultChildFocusCancelOffset;
    // The touch followed from its press; it drags once it has moved far enough.
    const Touch* dragTouch_ = nullptr;
    bool dragging_ = false;
    Vec2 dragLastPoint_;
    std::vector<DragSample> dragSamples_;
    // Seconds of the view's frames; double, so a view alive for days still dates moves finely.
    double clockSeconds_ = 0.0;
    double pressSeconds_ = 0.0;
    bool gliding_ = false;
    Vec2 glideVelocity_;
    bool autoScrolling_ = false;
    bool autoScrollIsBounce_ = false;
    bool autoScrollAttenuated_ = false;
    Vec2 autoScrollStart_;
    Vec2 autoScrollTarget_;
    float autoScrollSeconds_ = 0.0f;
    float autoScrollElapsed_ = 0.0f;
    ScrollCallback scrollCallback_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui
