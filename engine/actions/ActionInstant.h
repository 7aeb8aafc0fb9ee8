// ActionInstant: an action that happens at once (a call, showing or removing a node); it applies
// itself on its first step and is then done.
#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant();

private:
    bool done_ = false;
};

} // namespace engine
