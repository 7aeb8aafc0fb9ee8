// EventDispatcher: listeners are sorted from a snapshot, which dispatching walks, so callbacks may
// add and remove listeners. The front-to-back order of scene-graph listeners comes from one walk of
// the running scene in drawing order (children below z-order 0, the node, the rest), the reverse of
// which is front-most first. Both the walk and the sorted touch listeners are kept and made again
// only when the listeners, the graph's shape or the running scene change.
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Gives each node its place in the drawing order. The map's size before the insertion is the next
// free place, so a childless node at z -1, its parent and a childless sibling at z 2 get 0, 1 and
// 2. The first loop stops at the first child at 0 or above, so the split relies on the children
// coming in ascending z-order.
void recordDrawingOrder(const Node& node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        recordDrawingOrder(**child, order);
    }
    order.emplace(&node, order.size());
    for (; child != children.end(); ++child) {
        recordDrawingOrder(**child, order);
    }
}

// The name only narrows custom listeners; a touch listener matches whatever name is passed.
bool matchesName(const EventListener& listener, const std::string& eventName) {
    return listener.getType() != EventListener::Type::Custom ||
           static_cast<const EventListenerCustom&>(listener).getEventName() == eventName;
}

void remove(std::vector<Touch*>& touches, Touch* touch) {
    std::erase(touches, touch);
}

} // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // Fixed priorities sort around the scene-graph listeners, negative ones before and positive
    // ones after, so 0 would have no side to fall on.
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom*
EventDispatcher::addCustomEventListener(const std::string& eventName,
                                        std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener after the scene-graph ones. The reference taken on
    // registration keeps the returned pointer valid for as long as the listener stays registered.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        return;
    }
    // The node, priority and registered flag live in the listener itself, so it can hold only one
    // registration at a time.
    if (listener->registered_) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listener->registrationOrder_ = nextRegistrationOrder_++;
    listeners_.emplace_back(listener);
    forgetSortedListeners();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) {
        return;
    }
    // The fields are cleared before the erase, which may give up the last reference and destroy
    // the listener. A dispatch still walking its snapshot keeps the object alive and skips it
    // because the flag is now false.
    listener->registered_ = false;
    listener->node_ = nullptr;
    std::erase_if(listeners_, [listener](const auto& held) { return held.get() == listener; });
    forgetSortedListeners();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Matches are gathered first because removeEventListener erases from listeners_, which would
    // invalidate the loop above it. The counted references also keep each listener alive until its
    // turn.
    std::vector<RefPtr<EventListener>> removed;
    for (const auto& listener : listeners_) {
        if (listener->node_ == node) {
            removed.push_back(listener);
        }
    }
    for (const auto& listener : removed) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> removed;
    for (const auto& listener : listeners_) {
        // The type is tested as well, since matchesName accepts every touch listener.
        if (listener->getType() == EventListener::Type::Custom &&
            matchesName(*listener, eventName)) {
            removed.push_back(listener);
        }
    }
    for (const auto& listener : removed) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners() {
    const std::vector<RefPtr<EventListener>> removed = listeners_;
    for (const auto& listener : removed) {
        removeEventListener(listener.get());
    }
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener && listener->registered_;
}

std::size_t EventDispatcher::listenerCount() const {
    return listeners_.size();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack for this one dispatch, so a listener must not keep the pointer
    // it receives.
    EventCustom event(eventName, userData);
    dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(EventCustom& event) {
    // The list is sorted afresh for each custom event and holds its own references. A listener
    // added by a callback waits for the next dispatch, while one removed by a callback is skipped
    // by hears().
    for (const auto& listener :
         sortedListeners(EventListener::Type::Custom, event.getEventName())) {
        if (event.isStopped()) {
            break;
        }
        // Custom events pass false, so listeners on hidden nodes still hear them as long as the
        // node is running.
        if (hears(*listener, false)) {
            static_cast<EventListenerCustom&>(*listener).onEvent(&event);
        }
    }
}

void EventDispatcher::forgetSortedListeners() {
    oneByOne_ = SortedListeners{};
    allAtOnce_ = SortedListeners{};
}

// Returns the kept list itself, which a change of listeners empties and a later call may rebuild.
// Callers that run callbacks while walking it must therefore take a copy.
const std::vector<RefPtr<EventListener>>&
EventDispatcher::touchListeners(EventListener::Type type) {
    SortedListeners& kept = type == EventListener::Type::TouchOneByOne ? oneByOne_ : allAtOnce_;
    const Node* const scene = Director::getInstance()->getRunningScene();
    if (!kept.valid || kept.sceneGraphVersion != Node::getSceneGraphVersion() ||
        kept.scene != scene) {
        kept.listeners = sortedListeners(type, "");
        kept.sceneGraphVersion = Node::getSceneGraphVersion();
        kept.scene = scene;
        kept.valid = true;
    }
    return kept.listeners;
}

// One map serves both touch types and custom events, so the scene is walked once per graph version
// and running scene. Without a running scene the map is empty.
const std::unordered_map<const Node*, std::size_t>& EventDispatcher::drawingOrder() {
    const Node* const scene = Director::getInstance()->getRunningScene();
    if (!drawingOrderValid_ || drawingOrderVersion_ != Node::getSceneGraphVersion() ||
        drawingOrderScene_ != scene) {
        drawingOrder_.clear();
        if (scene != nullptr) {
            recordDrawingOrder(*scene, drawingOrder_);
        }
        drawingOrderVersion_ = Node::getSceneGraphVersion();
        drawingOrderScene_ = scene;
        drawingOrderValid_ = true;
    }
    return drawingOrder_;
}

std::vector<RefPtr<EventListener>> EventDispatcher::sortedListeners(EventListener::Type type,
                                                                    const std::string& eventName) {
    std::vector<RefPtr<EventListener>> selected;
    bool anySceneGraph = false;
    for (const auto& listener : listeners_) {
        if (listener->getType() == type && matchesName(*listener, eventName)) {
            selected.push_back(listener);
            anySceneGraph = anySceneGraph || listener->node_;
        }
    }
    // Lists made only of fixed-priority listeners skip the scene walk. The empty map is static so
    // that the reference below can bind to it without copying either map.
    static const std::unordered_map<const Node*, std::size_t> noOrder;
    const auto& order = anySceneGraph ? drawingOrder() : noOrder;
    const auto rank = [&order](const EventListener& listener) {
        struct Rank {
            int group;
            float globalZ;
            std::size_t drawing;
            int priority;
        };
        // Group 0 holds negative fixed priorities, group 1 the scene-graph listeners and group 2
        // positive fixed priorities. Listeners at -5, on a node and at 1 are thus heard in that
        // order.
        if (!listener.node_) {
            return Rank{listener.fixedPriority_ < 0 ? 0 : 2, 0.0f, 0, listener.fixedPriority_};
        }
        const auto found = order.find(listener.node_);
        // Both keys are reversed so that ascending order means front-most first: global z 2
        // becomes -2 and sorts before 0, and place 3 complements to a smaller number than place 1.
        // A node outside the running scene takes place 0, whose complement is the largest, so it
        // comes last among equal global z.
        const std::size_t drawing = found == order.end() ? 0 : found->second;
        return Rank{1, -listener.node_->getGlobalZOrder(), ~drawing, 0};
    };
    // Stability matters for ties: listeners_ is in registration order, so equal ranks, such as two
    // listeners on one node, are heard in the order they were added.
    std::stable_sort(selected.begin(), selected.end(),
                     [&rank](const auto& left, const auto& right) {
                         const auto a = rank(*left);
                         const auto b = rank(*right);
                         if (a.group != b.group) {
                             return a.group < b.group;
                         }
                         if (a.group != 1) {
                             return a.priority < b.priority;
                         }
                         if (a.globalZ != b.globalZ) {
                             return a.globalZ < b.globalZ;
                         }
                         return a.drawing < b.drawing;
                     });
    return selected;
}

bool EventDispatcher::hears(const EventListener& listener, bool forTouch) const {
    if (!listener.registered_ || !listener.isEnabled()) {
        return false;
    }
    const Node* node = listener.node_;
    if (!node) {
        return true;
    }
    // Touches also need the node to be visible in its tree, as a player cannot aim at something
    // hidden.
    return node->isRunning() && (!forTouch || node->isVisibleInTree());
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    // Disabling touches only refuses new ones. Those already under way still move and end, so
    // their claimers are not left waiting.
    if (phase == TouchPhase::Began && !touchesEnabled_) {
        return;
    }
    const std::vector<Touch*> touches = touchesOf(phase, points);
    if (touches.empty()) {
        return;
    }
    // The touch lists hold plain pointers, and a callback may call clearTouches(), which drops the
    // references in activeTouches_. These references keep the touches alive until the dispatch is
    // over.
    std::vector<RefPtr<Touch>> keepTouches(touches.begin(), touches.end());
    EventTouch event(phase, touches);
    // Starts as all the touches and loses each one a listener swallows. The loop walks the full
    // list, since this one shrinks meanwhile.
    std::vector<Touch*> unswallowed = touches;
    for (Touch* touch : touches) {
        if (phase == TouchPhase::Began) {
            offerTouchOneByOne(touch, event, unswallowed);
        } else {
            sendToClaimers(touch, event, unswallowed);
        }
    }
    sendToAllAtOnce(unswallowed, event);
    // Comes last because sendToClaimers still needs the claims when a touch ends.
    finishTouches(phase, touches);
}

// Forgets the touches without calling any cancelled callback. Later moves or ends with their ids
// find no active touch and are ignored.
void EventDispatcher::clearTouches() {
    activeTouches_.clear();
    claimers_.clear();
}

std::vector<Touch*> EventDispatcher::touchesOf(TouchPhase phase,
                                               const std::vector<TouchPoint>& points) {
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        if (phase == TouchPhase::Began) {
            Touch* touch = Touch::create(point.id, point.location);
            activeTouches_[point.id] = touch;
            // A reused id may still carry claims from a touch whose end never arrived; they must
            // not receive the new touch.
            claimers_.erase(point.id);
            touches.push_back(touch);
            continue;
        }
        const auto found = activeTouches_.find(point.id);
        // The id is unknown when its touch began while touches were disabled or was forgotten by
        // clearTouches().
        if (found == activeTouches_.end()) {
            continue;
        }
        found->second->moveTo(point.location);
        touches.push_back(found->second.get());
    }
    return touches;
}

void EventDispatcher::offerTouchOneByOne(Touch* touch, EventTouch& event,
                                         std::vector<Touch*>& unswallowed) {
    // A copy: a callback may add or remove listeners, which makes the kept order again.
    const std::vector<RefPtr<EventListener>> listeners =
        touchListeners(EventListener::Type::TouchOneByOne);
    for (const auto& held : listeners) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*held);
        if (!hears(listener, true) || !listener.onTouchBegan) {
            continue;
        }
        // Called through a copy, so a callback that replaces the listener's onTouchBegan does not
        // destroy the function being run.
        const auto began = listener.onTouchBegan;
        if (!began(touch, &event)) {
            continue;
        }
        // Claims are added in hearing order, and later phases follow it. Without swallowing,
        // several listeners can claim the same touch.
        claimers_[touch->getId()].push_back(held);
        if (listener.isSwallowTouches()) {
            // A swallowed touch is offered to no further listener here and is left out of what the
            // all-at-once listeners get.
            remove(unswallowed, touch);
            return;
        }
    }
}

void EventDispatcher::sendToClaimers(Touch* touch, EventTouch& event,
                                     std::vector<Touch*>& unswallowed) {
    const auto found = claimers_.find(touch->getId());
    if (found == claimers_.end()) {
        return;
    }
    // Copied because a callback may clear the claims and so destroy the vector being walked.
    const std::vector<RefPtr<EventListener>> claimers = found->second;
    for (const auto& held : claimers) {
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*held);
        // Visibility is not asked for here, so a claimer whose node was hidden during the touch
        // still hears it move and end.
        if (!listener.registered_ || !listener.isEnabled() ||
            (listener.node_ && !listener.node_->isRunning())) {
            continue;
        }
        const auto callback = event.getPhase() == TouchPhase::Moved   ? listener.onTouchMoved
                              : event.getPhase() == TouchPhase::Ended ? listener.onTouchEnded
                                                                      : listener.onTouchCancelled;
        if (callback) {
            callback(touch, &event);
        }
        // Swallowing counts even when the listener has no callback for this phase, so the touch
        // stays hidden from the all-at-once listeners.
        if (listener.isSwallowTouches()) {
            remove(unswallowed, touch);
            return;
        }
    }
}

void EventDispatcher::sendToAllAtOnce(const std::vector<Touch*>& touches, EventTouch& event) {
    if (touches.empty()) {
        return;
    }
    const std::vector<RefPtr<EventListener>> listeners =
        touchListeners(EventListener::Type::TouchAllAtOnce);
    for (const auto& held : listeners) {
        auto& listener = static_cast<EventListenerTouchAllAtOnce&>(*held);
        if (!hears(listener, true)) {
            continue;
        }
        // The choice yields a copy of the function, so the listener may reassign its callbacks
        // while one runs.
        const auto callback = event.getPhase() == TouchPhase::Began   ? listener.onTouchesBegan
                              : event.getPhase() == TouchPhase::Moved ? listener.onTouchesMoved
                              : event.getPhase() == TouchPhase::Ended ? listener.onTouchesEnded
                                                                      : listener.onTouchesCancelled;
        if (callback) {
            callback(touches, &event);
        }
    }
}

// Began and Moved leave the touch and its claims in place for the next phase. The pointers stay
// usable during the erasing because dispatchTouches holds references of its own.
void EventDispatcher::finishTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) {
        return;
    }
    for (Touch* touch : touches) {
        claimers_.erase(touch->getId());
        activeTouches_.erase(touch->getId());
    }
}

} // namespace engine
