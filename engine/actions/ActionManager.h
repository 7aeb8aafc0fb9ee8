// ActionManager: the running actions of every node, stepped once per frame by the director. It
// keeps each action (and, while stepping, its node) alive, drops an action once it is done, and
// holds the actions of a paused node. An action added during a step starts moving in the next.
#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    // Starts the action on the node; an action already running somewhere is refused with a log.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float deltaSeconds);

private:
    struct Running {
        RefPtr<Action> action;
        bool removed = false;
    };
    struct TargetActions {
        Node* target;
        std::vector<Running> actions;
        bool paused = false;
    };

    static bool hasRunning(const TargetActions& entry);
    TargetActions* findEntry(const Node* target) const;
    void stepTarget(TargetActions& entry, float deltaSeconds);
    void markRemoved(Running& running);
    void sweep();

    std::unordered_map<const Node*, std::shared_ptr<TargetActions>> byTarget_;
    std::vector<std::shared_ptr<TargetActions>> order_;
    int steppingDepth_ = 0;
};

} // namespace engine
