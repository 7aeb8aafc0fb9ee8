// DrawnScreen: the nodes of a screen as the renderer draws them, in its order (the tree with
// children below zero before their parent, then sorted by global z-order), each with its place on
// the screen, its opacity and the clip it is drawn in; and how much each covers at a point of the
// screen, read from its image's own pixels, so the transparent corners of a picture hide nothing.
// The layout check's rules are asked over it.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine::ui {
class Text;
}

class DrawnScreen {
public:
    // The letters of a text label, as a rectangle in the label's own units.
    using TextInkBox = std::function<engine::Rect(const engine::ui::Text& text)>;

    struct Item {
        const engine::Node* node = nullptr;
        engine::AffineTransform nodeToWorld;
        engine::AffineTransform worldToNode;
        // The node's content rectangle on the screen (the box around it when turned).
        engine::Rect box;
        // The opacity it is drawn with, inherited from its ancestors, from 0 to 1.
        float opacity = 1.0f;
        // The rectangle of the screen its clipping ancestors let it draw in; none when unclipped.
        std::optional<engine::Rect> clip;
        // Drawn inside a scroll or list view, whose content may be scrolled out of view.
        bool inScrollView = false;
        // Labels: where the letters are, in the node's units (the box for other nodes).
        engine::Rect ink;
    };

    DrawnScreen(const engine::Node& scene, const engine::Node* overlay, const TextInkBox& inkBox);

    // Front-most last.
    const std::vector<Item>& items() const { return items_; }
    // How much the item covers what is drawn before it at a point of the screen, from 0 to 1:
    // its image's alpha there times its opacity; 0 outside its clip or where it draws nothing.
    float coverageAt(const Item& item, const engine::Vec2& worldPoint) const;
    // The rectangle of a node-space rectangle of the item on the screen.
    static engine::Rect onScreen(const Item& item, const engine::Rect& nodeRect);
    // Whether `node` is `other` or lies below it in the tree.
    static bool isWithin(const engine::Node* node, const engine::Node* other);

private:
    void collect(const engine::Node& node, const engine::AffineTransform& parentWorld,
                 float parentOpacity, const std::optional<engine::Rect>& clip, bool inScrollView,
                 const TextInkBox& inkBox);

    std::vector<Item> items_;
};
