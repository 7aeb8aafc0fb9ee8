// Widget: the base of the touchable user-interface nodes (buttons, images, texts, panels,
// sliders, scroll and list views). A touch-enabled widget listens for single touches at its
// place in the scene graph, claims a touch that starts inside its bounds, swallows it unless told
// not to, and reports the phases to its callbacks. Before its own callbacks it hands each phase
// to the widgets it sits in, so a scroll or list view can follow drags that start on its items.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class Event;
class Touch;

namespace ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();

    // Touch state. A widget reacts only while enabled, touch-enabled and visible with all its
    // ancestors; a disabled widget lets touches pass to what lies behind it.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Bright or dark look; a widget that is not bright shows its disabled look.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed look while a claimed touch stays inside the bounds.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // A container taking the touch over for a drag: the press ends at once, the widget's touch
    // callback hears CANCELED, and until the touch ends the widget only hands the touch's phases
    // on to its containers (no more callbacks, no click, no pressed look).
    void cancelPress();
    bool isPressCancelled() const { return pressCancelled_; }
    // Whether touch phases are handed to the enclosing widgets (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // A world point inside the widget's content rectangle and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // The listener's handlers; tests and the dispatcher reach the widget through them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Called on an enclosing widget with a phase of a touch that `sender` inside it received.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // Leaving the scene drops a press under way.
    void onExit() override;

protected:
    Widget();

    // Hooks for the look of each state.
    virtual void onPressStateChanged() {}
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void dispatchTouchEvent(TouchEventType type);
    Widget* getWidgetParent() const;

private:
    void updateListener();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    bool propagateTouchEvents_ = true;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace ui
} // namespace engine
