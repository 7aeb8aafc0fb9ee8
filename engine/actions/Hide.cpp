// Hide: sets the visibility of the target.
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

} // namespace engine
