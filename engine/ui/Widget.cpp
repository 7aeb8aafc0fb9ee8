// Widget: the touch handling shared by every widget. Its one-by-one listener is tied to the
// widget in the scene graph, so front-most widgets hear a touch first; each phase is offered to
// the enclosing widgets before the widget's own callbacks run.
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget* Widget::create() {
    return makeAutoreleased<Widget>();
}

Widget::Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    // updateListener builds a new listener whenever touch is enabled, so a repeated true must stop
    // here; otherwise listener_ would be overwritten while nothing removed the earlier listener
    // from the dispatcher.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    updateListener();
}

// The flag is kept even with no listener, and updateListener applies it to the next one it
// creates, so the call works before or after setTouchEnabled.
void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) {
        listener_->setSwallowTouches(swallow);
    }
}

// The listener stays registered either way; onTouchBegan reads enabled_ and declines the touch,
// which leaves it to whatever lies behind.
void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this on each move of a live press, so the look hook runs only when the
    // finger crosses the edge.
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::cancelPress() {
    if (pressCancelled_) {
        return;
    }
    // Set before the callback runs: a touch callback that calls cancelPress again returns at once
    // instead of recursing.
    pressCancelled_ = true;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

// The point is brought into node space, where the content rectangle starts at (0, 0) wherever the
// widget is placed. Clipping is a separate question, which onTouchBegan puts to
// isClippingParentContainsPoint.
bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        // The cast relies on the rule that a node of kind Panel is a Layout. Other ancestors are
        // skipped, and with no clipping panel above the point counts as inside.
        const auto* layout =
            ancestor->getKind() == NodeKind::Panel ? static_cast<const Layout*>(ancestor) : nullptr;
        if (layout && layout->isClippingEnabled() &&
            !layout->getClippingRect().containsPoint(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    const Vec2& location = touch->getLocation();
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree() || !hitTest(location) ||
        !isClippingParentContainsPoint(location)) {
        return false;
    }
    touchBeganPosition_ = location;
    touchMovePosition_ = location;
    // Stays set after a cancelled press until the next claimed touch; left set, it would silence
    // the moves and the click of this new press.
    pressCancelled_ = false;
    setHighlighted(true);
    // Keeps the widget alive while its callbacks may remove it from the scene.
    const RefPtr<Widget> keepAlive(this);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    const RefPtr<Widget> keepAlive(this);
    if (!pressCancelled_) {
        // Sliding out drops the pressed look and sliding back restores it; onTouchEnded later
        // reads this same flag.
        setHighlighted(hitTest(touchMovePosition_));
    }
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // A container may have taken the touch over while it heard this move.
    if (!pressCancelled_) {
        dispatchTouchEvent(TouchEventType::MOVED);
    }
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    const RefPtr<Widget> keepAlive(this);
    // Runs before the cancelled check, so a container that took the touch over still hears it end.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (pressCancelled_) {
        return;
    }
    // Read before the next line clears it. The release point is not tested again: if the last move
    // was outside, the touch ends with CANCELED and no click.
    const bool releasedInside = highlighted_;
    setHighlighted(false);
    if (!releasedInside) {
        dispatchTouchEvent(TouchEventType::CANCELED);
        return;
    }
    dispatchTouchEvent(TouchEventType::ENDED);
    if (clickCallback_) {
        clickCallback_(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    const RefPtr<Widget> keepAlive(this);
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    // After cancelPress the callback has already heard CANCELED, so it is not told twice.
    if (!pressCancelled_) {
        dispatchTouchEvent(TouchEventType::CANCELED);
    }
}

// The default passes the phase up unchanged. The chain stops at a widget with propagation off, at
// the outermost widget, or at an override that does not call this one.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouchEvents_) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::onExit() {
    setHighlighted(false);
    Node::onExit();
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        // The sender stays the widget that was touched, however far up the phase travels.
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        // A copy, so a callback that replaces the listener does not destroy itself mid-call.
        const TouchCallback callback = touchCallback_;
        callback(this, type);
    }
}

// Plain nodes in between are skipped, so a widget nested in ordinary nodes still finds its
// container.
Widget* Widget::getWidgetParent() const {
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(ancestor)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::updateListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!touchEnabled_) {
        if (listener_) {
            dispatcher->removeEventListener(listener_.get());
            listener_.reset();
        }
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    // The handlers hold a bare this, so the listener must not fire once the widget is gone. They
    // call virtual methods, so a subclass override receives the touch.
    listener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) {
        onTouchMoved(touch, event);
    };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) {
        onTouchEnded(touch, event);
    };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

} // namespace engine::ui
