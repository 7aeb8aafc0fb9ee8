// EventListener: the base of every listener. A listener is registered with the event dispatcher
// either tied to a node (scene-graph priority: it hears events only while that node is running,
// and goes away when the node is destroyed) or with a fixed priority. It can be switched off.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Custom };

    Type getType() const { return type_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener; null for a fixed-priority one.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t registrationOrder_ = 0;
};

} // namespace engine
