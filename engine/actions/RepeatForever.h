// RepeatForever: runs an interval action again and again until it is stopped; never done.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float deltaSeconds) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(ActionInterval* action);

    RefPtr<ActionInterval> action_;
};

} // namespace engine
