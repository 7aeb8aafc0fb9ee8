// RemoveSelf: the action manager keeps the node alive until its step is over, so removing the
// node from inside its own action is safe.
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) {
        target->removeFromParent();
    }
}

} // namespace engine
