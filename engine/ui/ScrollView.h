// ScrollView: a clipping panel whose inner container, larger than the view, is dragged along
// its direction. Children added to the view go into the inner container. Drags that start on a
// widget inside it scroll it too (the widget loses its press once the finger has moved far
// enough); with bounce on, a drag may pull past an edge and the container springs back. The
// container can also be jumped or scrolled over time to an edge or a percentage. Scroll events
// go to the view's listener.
#pragma once

#include "engine/ui/Layout.h"

#include <functional>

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
    // How far a finger moves before a press on a widget inside the view gives way to the drag.
    static constexpr float kDefaultChildFocusCancelOffset = 50.0f;
    static constexpr float kBounceBackSeconds = 0.3f;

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
    // Kept for the layout file; a released drag stops where it is.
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
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }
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
    // The frame step: auto-scrolling and bouncing back.
    void update(float deltaSeconds) override;

protected:
    ScrollView();

    // The drag steps, shared by touches on the view and on widgets inside it.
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
    Vec2 clampToBounds(const Vec2& position) const;
    void reportEdges(const Vec2& position);

    RefPtr<Layout> innerContainer_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool inertiaScrollEnabled_ = true;
    bool scrollBarEnabled_ = true;
    float childFocusCancelOffset_ = kDefaultChildFocusCancelOffset;
    bool dragging_ = false;
    const Touch* dragTouch_ = nullptr;
    Vec2 dragLastPoint_;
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
