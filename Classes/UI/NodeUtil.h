// NodeUtil: the small node chores the secondary screens share: writing a label whatever its kind
// (TrueType or bitmap font), showing or hiding a named node, and holding a layout's look at the
// first frame of one of its animations (the lock, on and off looks of the shop's buttons).
#pragma once

#include <string>

namespace engine {
class Node;
}

class NodeUtil {
public:
    // Sets the text of a Text or TextBMFont node; other nodes and nullptr are left alone.
    static void setText(engine::Node* label, const std::string& text);
    // The text of a Text or TextBMFont node, empty for anything else.
    static std::string getText(const engine::Node* label);
    // Finds `path` below `root` ("//name" searches every descendant) and sets its visibility.
    static void setVisible(engine::Node* root, const std::string& path, bool visible);
    // Holds `node` at the first frame of `animation` of the layout file's timeline. The node keeps
    // one timeline for this, found again by the node's tag, so calling it every tick adds nothing.
    static bool showAnimationStart(engine::Node* node, const std::string& layoutPath,
                                   const std::string& animation);
};
