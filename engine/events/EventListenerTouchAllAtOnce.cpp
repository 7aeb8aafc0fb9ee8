// EventListenerTouchAllAtOnce: made through the release pool like every engine object.
#include "engine/events/EventListenerTouchAllAtOnce.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

} // namespace engine
