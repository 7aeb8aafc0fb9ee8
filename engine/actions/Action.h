// Action: something a node does over time (move, fade, wait, call...). A node runs it through the
// action manager, which steps it every frame with the frame time until it is done or stopped.
// An action acts on one target at a time; clone() gives a fresh copy for another node.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;

    // Called by the action manager when the action starts on a node.
    virtual void startWithTarget(Node* target);
    // Advances by the frame time.
    virtual void step(float deltaSeconds) = 0;
    // Applies the state at a progress between 0 and 1 (used by the actions that contain others).
    virtual void update(float progress);
    virtual bool isDone() const;
    // Ends the action where it is; the target is forgotten.
    virtual void stop();

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace engine
