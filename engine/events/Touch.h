// Touch: one finger on the screen, known by its identifier from began to ended or cancelled, with
// its current, previous and starting points in world (window) coordinates.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& point);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }
    // Records a new point; the current one becomes the previous.
    void moveTo(const Vec2& point);

private:
    Touch(int id, const Vec2& point);

    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

} // namespace engine
