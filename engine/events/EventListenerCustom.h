// EventListenerCustom: hears the custom events of one name.
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// Pairs one event name with one callback; the dispatcher compares the name with that of the event
// sent and calls onEvent when they match.
class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom* event)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return eventName_; }
    void onEvent(EventCustom* event);

private:
    // Private, so that listeners are made through create, which autoreleases them.
    EventListenerCustom(std::string eventName, Callback callback);

    std::string eventName_;
    Callback callback_;
};

} // namespace engine
