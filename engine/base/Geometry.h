// Geometry: the plain value types of the engine: points and vectors, sizes, rectangles and
// colours. Units are design units; y grows upwards, as on the screen's drawing surface.
#pragma once

#include <cstdint>

namespace engine {

// Defines small copyable values that the rest of the engine passes around, with Rect built from a
// Vec2 origin and a Size. Rectangle edges are computed from those two on demand, so there is no
// cached state to keep in step.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    // Declared explicitly because the two-value constructor suppresses the implicit default one.
    Vec2() = default;
    Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    Vec2& operator+=(const Vec2& other) { return *this = *this + other; }
    // Compares floats exactly, so results reached by different arithmetic may differ in the last
    // bits.
    bool operator==(const Vec2& other) const = default;
    float length() const;
    float distance(const Vec2& other) const { return (*this - other).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    Size() = default;
    Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}
    bool operator==(const Size& other) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    float getMinX() const { return origin.x; }
    // The size is not normalised: origin x 10 with width -5 gives a maximum of 5, below the
    // minimum, and containsPoint then rejects every point.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    bool containsPoint(const Vec2& point) const;
    bool intersectsRect(const Rect& other) const;
    bool operator==(const Rect& other) const = default;
};

// Has no constructors, so it stays an aggregate that braces can fill, as in {0, 0, 0}; a default
// one is white.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const Color3B& other) const = default;

    // Only declared here, since the type is still incomplete inside its own body.
    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    bool operator==(const Color4B& other) const = default;
};

} // namespace engine
