// MoveBy: moves its node by a fixed offset over the duration, from wherever the node stands when
// the action starts.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float durationSeconds, const Vec2& offset);

    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy(float durationSeconds, const Vec2& offset);
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Vec2& getStartPosition() const { return startPosition_; }

private:
    Vec2 offset_;
    Vec2 startPosition_;
};

} // namespace engine
