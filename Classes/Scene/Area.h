// Area: one walkable area of the planet, where a resident is placed and walks about. It has a
// basic position (its centre in the planet view), an id read from the area map and a z-order for
// the residents inside; its shape, and so the test for a point and the random spot, is a kind's.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class Area : public engine::Ref {
public:
    virtual engine::Vec2 getBasicPosition() const;
    virtual void setBasicPosition(const engine::Vec2& position);
    virtual int getAreaId() const;
    virtual void setAreaId(int areaId);
    virtual int getZOrder() const;
    virtual void setZOrder(int zOrder);

    // Whether a point of the planet view lies inside the area.
    virtual bool containsPoint(const engine::Vec2& point) const = 0;
    // A random offset from the basic position that stays inside the area.
    virtual engine::Vec2 getRandPosition() const = 0;

protected:
    Area() = default;

private:
    engine::Vec2 basicPosition_;
    int areaId_ = 0;
    int zOrder_ = 0;
};
