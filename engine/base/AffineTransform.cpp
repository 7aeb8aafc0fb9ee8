// AffineTransform: composition, inversion and the images of points and rectangles.
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Treats a transform as an immutable value: each function returns a fresh result, listing its six
// floats in the order a, b, c, d, tx, ty. The builders give single-step maps, operator* chains
// them, and the remaining functions carry points and rectangles through the result or undo it.
AffineTransform AffineTransform::translation(float x, float y) {
    return {1.0f, 0.0f, 0.0f, 1.0f, x, y};
}

AffineTransform AffineTransform::scaling(float scaleX, float scaleY) {
    return {scaleX, 0.0f, 0.0f, scaleY, 0.0f, 0.0f};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // The minus sign makes positive degrees clockwise while y grows upwards: 90 gives a sine of
    // -1, so (1, 0) lands at about (0, -1).
    const double radians = -degrees * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
}

AffineTransform AffineTransform::operator*(const AffineTransform& inner) const {
    // The inner offset passes through this map's linear part, so order matters: scaling(2, 2) *
    // translation(3, 0) has tx 6, the reverse order tx 3.
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Vec2 AffineTransform::apply(const Vec2& point) const {
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // Keeps the division below away from zero. The determinant multiplies both scales, so a
    // uniform scale of 1e-7 (determinant 1e-14) also counts as singular.
    if (std::fabs(determinant) < 1e-12f) {
        return identity();
    }
    const float factor = 1.0f / determinant;
    return {d * factor,
            -b * factor,
            -c * factor,
            a * factor,
            (c * ty - d * tx) * factor,
            (b * tx - a * ty) * factor};
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are mapped because a rotation or negative scale can make a different corner
    // the extreme one.
    const Vec2 corners[] = {
        apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
        apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
