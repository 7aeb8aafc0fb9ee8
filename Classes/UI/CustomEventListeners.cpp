// CustomEventListeners: registering and removing through the director's dispatcher.
#include "Classes/UI/CustomEventListeners.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"

// Keeps the listeners the dispatcher returns in one list so that they are withdrawn as a group:
// listen fills the list, and removeAll empties it.
CustomEventListeners::~CustomEventListeners() {
    removeAll();
}

void CustomEventListeners::listen(const std::vector<std::string>& eventNames,
                                  const Handler& handler) {
    // Dropping the old set first keeps a repeated call from leaving the previous handler
    // registered beside the new one.
    removeAll();
    engine::EventDispatcher* const dispatcher =
        engine::Director::getInstance()->getEventDispatcher();
    for (const std::string& name : eventNames) {
        listeners_.emplace_back(dispatcher->addCustomEventListener(name, handler));
    }
}

void CustomEventListeners::removeAll() {
    engine::EventDispatcher* const dispatcher =
        engine::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : listeners_) {
        dispatcher->removeEventListener(listener.get());
    }
    listeners_.clear();
}
