// CustomEventListeners: a screen's listeners of named custom events, registered with the director's
// dispatcher together and removed together, at the latest when the holder goes.
#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
}

class CustomEventListeners {
public:
    using Handler = std::function<void(engine::EventCustom*)>;

    CustomEventListeners() = default;
    ~CustomEventListeners();
    CustomEventListeners(const CustomEventListeners&) = delete;
    CustomEventListeners& operator=(const CustomEventListeners&) = delete;

    // Replaces the listeners held by one for each of `eventNames`, all calling `handler`.
    void listen(const std::vector<std::string>& eventNames, const Handler& handler);
    void removeAll();

private:
    std::vector<engine::RefPtr<engine::EventListener>> listeners_;
};
