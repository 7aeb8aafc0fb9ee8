// EventListenerTouchAllAtOnce: hears the touches of one input event together (multi-touch), each
// with its identifier; touches swallowed by a one-by-one listener are left out.
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>& touches, Event* event)>;

    static EventListenerTouchAllAtOnce* create();

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

} // namespace engine
