// Show: sets the visibility of the target.
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

void Show::update(float) {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

} // namespace engine
