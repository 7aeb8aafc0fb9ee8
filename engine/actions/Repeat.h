// Repeat: runs a finite action a given number of times in a row; its duration is the total.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    bool finishRound();

    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    unsigned roundsDone_ = 0;
    bool roundStarted_ = false;
};

} // namespace engine
