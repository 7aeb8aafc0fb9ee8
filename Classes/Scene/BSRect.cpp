// BSRect: a rectangle read from the area map, with its id taken from the object's name and random
// whole offsets drawn from the engine's random source.
#include "Classes/Scene/BSRect.h"

#include "engine/base/Random.h"

#include <charconv>
#include <cmath>

namespace {

// A decimal name gives its number; anything else (empty, letters, trailing text) gives 0.
int areaIdOfName(const std::string& name) {
    int value = 0;
    const char* const end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}

// A whole offset in [-half, half - 1] from one draw u in [0, 1): floor(u * 2·half) wrapped into
// the 2·half + 1 values around the centre; a half of 0 gives 0.
float offsetWithin(int half) {
    const double u = static_cast<double>(engine::lrand48()) / 2147483648.0;
    const long span = 2L * half;
    const long step = static_cast<long>(std::floor(u * static_cast<double>(span)));
    return static_cast<float>(step % (span + 1) - half);
}

} // namespace

BSRect* BSRect::create(const engine::Vec2& origin, float width, float height,
                       const std::string& name, int zOrder) {
    BSRect* rect = engine::makeAutoreleased<BSRect>(origin, width, height);
    rect->setAreaId(areaIdOfName(name));
    rect->setZOrder(zOrder);
    return rect;
}

BSRect::BSRect(const engine::Vec2& origin, float width, float height)
    : rect_(origin.x, origin.y, width, height) {
}

bool BSRect::containsPoint(const engine::Vec2& point) const {
    return rect_.containsPoint(point);
}

engine::Vec2 BSRect::getRandPosition() const {
    const int halfWidth = static_cast<int>(rect_.size.width * 0.5f);
    const int halfHeight = static_cast<int>(rect_.size.height * 0.5f);
    const float dx = offsetWithin(halfWidth);
    const float dy = offsetWithin(halfHeight);
    return {dx, dy};
}
