// Action: the target bookkeeping shared by every action.
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::update(float) {
}

bool Action::isDone() const {
    return true;
}

void Action::stop() {
    target_ = nullptr;
}

} // namespace engine
