// ActionManager: removal during a step only marks an entry; the sweep after the step erases it,
// so the lists never shift under an iteration, and releases what it erased only afterwards.
// Removing an action stops it at once (its target is forgotten), which is how a sequence sees that
// a call inside it stopped it.
#include "engine/actions/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <iterator>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (action->getTarget()) {
        log("ActionManager: an action already running on a node cannot run twice");
        return;
    }
    auto& entry = byTarget_[target];
    if (!entry) {
        entry = std::make_shared<TargetActions>(TargetActions{target, {}, paused});
        order_.push_back(entry);
    } else if (!hasRunning(*entry)) {
        // What is left of an entry awaiting the sweep may be of a destroyed node at this address.
        entry->paused = paused;
    }
    entry->actions.push_back({RefPtr<Action>(action)});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) {
        return;
    }
    if (TargetActions* entry = findEntry(action->getTarget())) {
        for (Running& running : entry->actions) {
            if (running.action.get() == action && !running.removed) {
                markRemoved(running);
            }
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (TargetActions* entry = findEntry(target)) {
        for (Running& running : entry->actions) {
            markRemoved(running);
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (TargetActions* entry = findEntry(target)) {
        for (Running& running : entry->actions) {
            if (!running.removed && running.action->getTag() == tag) {
                markRemoved(running);
                break;
            }
        }
    }
    sweep();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (TargetActions* entry = findEntry(target)) {
        for (Running& running : entry->actions) {
            if (!running.removed && running.action->getTag() == tag) {
                markRemoved(running);
            }
        }
    }
    sweep();
}

void ActionManager::removeAllActions() {
    for (const auto& entry : order_) {
        for (Running& running : entry->actions) {
            markRemoved(running);
        }
    }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetActions* entry = findEntry(target)) {
        for (const Running& running : entry->actions) {
            if (!running.removed && running.action->getTag() == tag) {
                return running.action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* entry = findEntry(target);
    if (!entry) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Running& r) { return !r.removed; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& entry : order_) {
        count += getNumberOfRunningActionsInTarget(entry->target);
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    if (TargetActions* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetActions* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float deltaSeconds) {
    ++steppingDepth_;
    const std::vector<std::shared_ptr<TargetActions>> stepping = order_;
    for (const auto& entry : stepping) {
        if (!entry->paused && !entry->actions.empty()) {
            stepTarget(*entry, deltaSeconds);
        }
    }
    --steppingDepth_;
    sweep();
}

bool ActionManager::hasRunning(const TargetActions& entry) {
    return std::any_of(entry.actions.begin(), entry.actions.end(),
                       [](const Running& running) { return !running.removed; });
}

ActionManager::TargetActions* ActionManager::findEntry(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second.get();
}

void ActionManager::stepTarget(TargetActions& entry, float deltaSeconds) {
    // An entry whose actions were all removed during this step may belong to a node that has
    // been destroyed since; it must not be touched.
    if (!hasRunning(entry)) {
        return;
    }
    const RefPtr<Node> keepTarget(entry.target);
    const std::size_t count = entry.actions.size();
    for (std::size_t index = 0; index < count && !entry.paused; ++index) {
        if (entry.actions[index].removed) {
            continue;
        }
        const RefPtr<Action> action = entry.actions[index].action;
        action->step(deltaSeconds);
        if (index < entry.actions.size() && !entry.actions[index].removed && action->isDone()) {
            markRemoved(entry.actions[index]);
        }
    }
}

void ActionManager::markRemoved(Running& running) {
    if (running.removed) {
        return;
    }
    running.removed = true;
    running.action->stop();
}

void ActionManager::sweep() {
    if (steppingDepth_ > 0) {
        return;
    }
    // The removed actions and emptied entries leave the lists first and are released only once
    // the lists are whole again: a released action may hold the last reference to a node (a call
    // that captured it), and that node's destruction removes its own actions, sweeping again.
    std::vector<RefPtr<Action>> released;
    for (auto& entry : order_) {
        const auto firstRemoved =
            std::stable_partition(entry->actions.begin(), entry->actions.end(),
                                  [](const Running& running) { return !running.removed; });
        for (auto removed = firstRemoved; removed != entry->actions.end(); ++removed) {
            released.push_back(std::move(removed->action));
        }
        entry->actions.erase(firstRemoved, entry->actions.end());
    }
    const auto firstEmpty = std::stable_partition(
        order_.begin(), order_.end(),
        [](const std::shared_ptr<TargetActions>& entry) { return !entry->actions.empty(); });
    const std::vector<std::shared_ptr<TargetActions>> releasedEntries(
        std::make_move_iterator(firstEmpty), std::make_move_iterator(order_.end()));
    order_.erase(firstEmpty, order_.end());
    for (const auto& entry : releasedEntries) {
        byTarget_.erase(entry->target);
    }
    released.clear();
}

} // namespace engine
