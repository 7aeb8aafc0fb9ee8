// ActionInstant: done is set before update() runs, so a call that stops its own node's actions
// leaves nothing half-finished.
#include "engine/actions/ActionInstant.h"

namespace engine {

ActionInstant::ActionInstant() : FiniteTimeAction(0.0f) {
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) {
        return;
    }
    done_ = true;
    update(1.0f);
}

} // namespace engine
