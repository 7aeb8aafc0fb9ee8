// ScreenGestures: what the screen players share: finding a visible node by name on the screen,
// its centre in window coordinates, and whether a button can be pressed, so a player reads the
// screen as a player sees it.
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

class ScreenGestures {
public:
    // The first node named `name` below `root` that is shown (it and every parent visible).
    static engine::Node* findVisible(engine::Node& root, const std::string& name);
    // Every shown node named `name` below `root`, in drawing order.
    static std::vector<engine::Node*> findAllVisible(engine::Node& root, const std::string& name);
    // The centre of the node's box in window coordinates.
    static engine::Vec2 centre(const engine::Node& node);
    // A shown widget that is enabled.
    static bool isPressable(const engine::Node* node);
};
