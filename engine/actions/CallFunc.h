// CallFunc: calls a function once, at the moment it is reached (the end of a sequence, say).
#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    void update(float progress) override;

private:
    explicit CallFunc(std::function<void()> function);

    std::function<void()> function_;
};

} // namespace engine
