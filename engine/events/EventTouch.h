// EventTouch: the touches of one input event, all in the same phase.
#pragma once

#include "engine/events/Event.h"

#include <vector>

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}

    TouchPhase getPhase() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    TouchPhase phase_;
    std::vector<Touch*> touches_;
};

} // namespace engine
