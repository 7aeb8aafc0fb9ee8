// Speed: runs another action with its time scaled (2 runs it twice as fast); the rate may change
// while it runs.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Speed : public Action {
public:
    static Speed* create(Action* action, float rate);

    Speed* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;
    bool isDone() const override;
    void stop() override;
    float getSpeed() const { return rate_; }
    void setSpeed(float rate) { rate_ = rate; }

private:
    Speed(Action* action, float rate);

    RefPtr<Action> action_;
    float rate_;
};

} // namespace engine
