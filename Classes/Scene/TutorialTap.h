// TutorialTap: the tutorial's pointing hand. It holds the layout "csb/tutorial_tap.csb", whose
// origin is the point the hand points at, shows it with its animation looping, and places it in
// the coordinates of a 960-unit-wide screen or on the node it points at.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

class TutorialTap : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "csb/tutorial_tap.csb";

    // A hint whose layout is scaled by `scale` and hidden; nullptr, logged, when the layout does
    // not load.
    static TutorialTap* create(float scale);
    // A hint of scale 1 added to `target` at its centre, so it follows the target's moves and
    // animations; nullptr, logged, when the layout does not load.
    static TutorialTap* createOn(engine::Node& target);

    // Shows the layout and plays its animation from the first frame, looping.
    void show();
    void hide();
    // Places the layout at `designPosition` × screen width / 960.
    void setPos(const engine::Vec2& designPosition);
    // Places the layout, a child of some node, over the centre of `target` wherever that is.
    void pointAt(const engine::Node& target);
    // Moves the layout right, no further than `highestX` in its parent, until the hand, which
    // rises up and to the right of the point, leaves `gap` units of its parent clear to the right
    // of `other`.
    void keepRightOf(const engine::Node& other, float gap, float highestX);
    engine::Node* getCsb() const { return csb_.get(); }

private:
    TutorialTap() = default;
    bool init(float scale);

    engine::RefPtr<engine::Node> csb_;
    engine::RefPtr<engine::ActionTimeline> timeline_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
