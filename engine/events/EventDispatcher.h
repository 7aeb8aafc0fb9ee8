// EventDispatcher: routes touches and custom events to listeners. Order, for every event: fixed
// priorities below 0 (lowest first), then scene-graph listeners (front-most node first: higher
// global z-order, then later in drawing order), then fixed priorities above 0; equal ones in the
// order they were added. A scene-graph listener hears only while its node is running, and touches
// only while the node and all its parents are visible. Listeners added or removed during a
// dispatch take effect from the next event. The order is worked out once and kept until a
// listener comes or goes, the scene graph changes shape or another scene runs.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class Node;

struct TouchPoint {
    int id = 0;
    Vec2 location;
};

class EventDispatcher {
public:
    // Registration; a listener is registered once (a second add is refused with a log line), and
    // fixed priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A global custom listener (fixed priority 1), removable by its event name.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    bool hasEventListener(const EventListener* listener) const;
    std::size_t listenerCount() const;

    // Custom events.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchEvent(EventCustom& event);

    // One input event: touches in one phase, by identifier. A moved, ended or cancelled touch
    // that never began is ignored. While disabled (a scene transition plays), new touches are
    // ignored; touches already claimed still finish.
    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void setTouchesEnabled(bool enabled) { touchesEnabled_ = enabled; }
    bool areTouchesEnabled() const { return touchesEnabled_; }
    // Forgets every touch in progress (director reset).
    void clearTouches();

private:
    // The listeners of one type in the order they hear an event, and what that order was worked
    // out from.
    struct SortedListeners {
        std::vector<RefPtr<EventListener>> listeners;
        std::uint64_t sceneGraphVersion = 0;
        const Node* scene = nullptr;
        bool valid = false;
    };

    void registerListener(EventListener* listener, Node* node, int fixedPriority);
    // Drops the kept orders when a listener comes or goes (a removed one is not kept alive).
    void forgetSortedListeners();
    // The touch listeners of a type, from the kept order while it holds.
    const std::vector<RefPtr<EventListener>>& touchListeners(EventListener::Type type);
    std::vector<RefPtr<EventListener>> sortedListeners(EventListener::Type type,
                                                       const std::string& eventName);
    // Each node's place in the running scene's drawing order, kept while the graph keeps its shape.
    const std::unordered_map<const Node*, std::size_t>& drawingOrder();
    bool hears(const EventListener& listener, bool forTouch) const;
    std::vector<Touch*> touchesOf(TouchPhase phase, const std::vector<TouchPoint>& points);
    void offerTouchOneByOne(Touch* touch, EventTouch& event, std::vector<Touch*>& unswallowed);
    void sendToClaimers(Touch* touch, EventTouch& event, std::vector<Touch*>& unswallowed);
    void sendToAllAtOnce(const std::vector<Touch*>& touches, EventTouch& event);
    void finishTouches(TouchPhase phase, const std::vector<Touch*>& touches);

    std::vector<RefPtr<EventListener>> listeners_;
    std::uint64_t nextRegistrationOrder_ = 0;
    SortedListeners oneByOne_;
    SortedListeners allAtOnce_;
    std::unordered_map<const Node*, std::size_t> drawingOrder_;
    std::uint64_t drawingOrderVersion_ = 0;
    const Node* drawingOrderScene_ = nullptr;
    bool drawingOrderValid_ = false;
    std::map<int, RefPtr<Touch>> activeTouches_;
    std::map<int, std::vector<RefPtr<EventListener>>> claimers_;
    bool touchesEnabled_ = true;
};

} // namespace engine
