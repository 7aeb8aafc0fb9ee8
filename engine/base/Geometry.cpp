// Geometry: the few operations that need more than a line.
#include "engine/base/Geometry.h"

#include <cmath>

namespace engine {

// Defines the shared colour constants and the vector length and rectangle tests, which count edges
// as inside.
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::containsPoint(const Vec2& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    // Rectangles miss only if one ends strictly before the other starts, so a shared edge at x =
    // 10 intersects.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
}

} // namespace engine
