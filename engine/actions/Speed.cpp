// Speed: a pass-through with the frame time multiplied.
#include "engine/actions/Speed.h"

namespace engine {

// Drives another action by handing it each frame's time multiplied by the rate, and takes its end
// from that action. The rate is read at each step, so a change counts from the next one: at rate
// 2, a 0.5 s frame becomes 1 s.
Speed* Speed::create(Action* action, float rate) {
    auto* speed = new Speed(action, rate);
    speed->autorelease();
    return speed;
}

Speed::Speed(Action* action, float rate) : action_(action), rate_(rate) {
}

Speed* Speed::clone() const {
    return create(action_->clone(), rate_);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void Speed::step(float deltaSeconds) {
    action_->step(deltaSeconds * rate_);
}

bool Speed::isDone() const {
    return action_->isDone();
}

void Speed::stop() {
    action_->stop();
    Action::stop();
}

} // namespace engine
