// EventCustom: an event known by its name, with optional user data the sender owns for the
// duration of the dispatch.
#pragma once

#include "engine/events/Event.h"

#include <string>

namespace engine {

class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::Custom), eventName_(std::move(eventName)), userData_(userData) {}

    const std::string& getEventName() const { return eventName_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* userData) { userData_ = userData; }

private:
    std::string eventName_;
    void* userData_;
};

} // namespace engine
