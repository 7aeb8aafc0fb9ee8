// EventListenerCustom: the callback is copied before the call, so it may remove its own listener.
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(std::string eventName, Callback callback)
    : EventListener(Type::Custom), eventName_(std::move(eventName)),
      callback_(std::move(callback)) {
}

void EventListenerCustom::onEvent(EventCustom* event) {
    if (const Callback callback = callback_) {
        callback(event);
    }
}

} // namespace engine
