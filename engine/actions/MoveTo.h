// MoveTo: moves its node to a fixed position over the duration.
#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float durationSeconds, const Vec2& destination);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    MoveTo(float durationSeconds, const Vec2& destination);

    Vec2 destination_;
};

} // namespace engine
