// BSRect: a rectangular walkable area. Its id is the map object's name read as a number; its
// random spots are whole offsets within the rectangle's half extents around the basic position.
#pragma once

#include "Classes/Scene/Area.h"

#include <string>

class BSRect : public Area {
public:
    // A rectangle at `origin` of the given size; the area id is `name` as a decimal number (0 when
    // the name is not one).
    static BSRect* create(const engine::Vec2& origin, float width, float height,
                          const std::string& name, int zOrder);

    bool containsPoint(const engine::Vec2& point) const override;
    // Whole offsets (dx, dy) in [-hw, hw - 1] x [-hh, hh - 1], hw and hh the whole halves of the
    // width and height, from two draws of the engine's random source.
    engine::Vec2 getRandPosition() const override;

    const engine::Rect& getRect() const { return rect_; }

private:
    BSRect(const engine::Vec2& origin, float width, float height);

    engine::Rect rect_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
