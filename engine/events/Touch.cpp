// Touch: a new touch starts with all three points equal.
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& point) {
    auto* touch = new Touch(id, point);
    touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& point)
    : id_(id), location_(point), previousLocation_(point), startLocation_(point) {
}

void Touch::moveTo(const Vec2& point) {
    previousLocation_ = location_;
    location_ = point;
}

} // namespace engine
