// CallFunc: the function is copied before the call, so it may stop or release this very action.
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

CallFunc::CallFunc(std::function<void()> function) : function_(std::move(function)) {
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

void CallFunc::update(float) {
    if (const std::function<void()> function = function_) {
        function();
    }
}

} // namespace engine
