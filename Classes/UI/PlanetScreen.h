// PlanetScreen: what the residents on the planet and the card row ask of the screen that shows
// them, so that neither needs the main screen's class: the planet's pinch-zoom controller (whose
// touches a touched resident or card holds back), the node the residents stand in, and whether a
// shown resident sleeps. MainScene implements it; a resident or row without a screen gets nullptr.
#pragma once

#include <optional>

namespace engine {
class Node;
}
class ScrollViewPlix;

class PlanetScreen {
public:
    // The planet's zoom and drag controller, or nullptr before it is built.
    virtual ScrollViewPlix* getScrollView() const = 0;
    // The node the residents' planet layouts are added to, or nullptr.
    virtual engine::Node* getStarWrapper() const = 0;
    // Whether the resident with this id sleeps; nothing when the screen does not show it.
    virtual std::optional<bool> isCharaShownAsleep(int charaId) const = 0;

protected:
    ~PlanetScreen() = default;
};
