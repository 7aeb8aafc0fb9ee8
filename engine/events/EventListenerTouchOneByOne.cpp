// EventListenerTouchOneByOne: made through the release pool like every engine object.
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

} // namespace engine
