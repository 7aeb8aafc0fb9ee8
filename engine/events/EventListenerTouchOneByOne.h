// EventListenerTouchOneByOne: hears touches one at a time. Its began decides, by returning true,
// that it claims the touch; only then does it receive that touch's moved, ended or cancelled.
// A claiming listener that swallows hides the touch from every listener after it.
#pragma once

#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch* touch, Event* event)>;
    using Callback = std::function<void(Touch* touch, Event* event)>;

    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    BeganCallback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    bool swallowTouches_ = false;
};

} // namespace engine
