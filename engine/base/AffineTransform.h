// AffineTransform: a 2D affine map (x' = a·x + c·y + tx, y' = b·x + d·y + ty), the form in which
// nodes give their node-to-parent and node-to-world placement to hit tests and the renderer.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float scaleX, float scaleY);
    // Clockwise rotation by the given degrees, the sense in which nodes turn.
    static AffineTransform rotationClockwise(float degrees);

    // The map that applies `inner` first and then this one.
    AffineTransform operator*(const AffineTransform& inner) const;
    Vec2 apply(const Vec2& point) const;
    // The inverse map; the identity when this one is singular (a zero scale).
    AffineTransform inverse() const;
    // The axis-aligned box around the image of a rectangle.
    Rect applyToRect(const Rect& rect) const;
};

} // namespace engine
