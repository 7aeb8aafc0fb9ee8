// ScreenGestures: a depth-first walk that skips hidden branches.
#include "app/vorpel/autoplay/ScreenGestures.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace {

// Parent first, then children in order, so the results come out in tree order. A hidden node ends
// its whole branch, whatever its children's own flags say, while a matching node is still searched
// below for more of the same name. Parents above the starting node are not checked.
void collect(engine::Node& node, const std::string& name, std::vector<engine::Node*>& found) {
    if (!node.isVisible()) {
        return;
    }
    if (node.getName() == name) {
        found.push_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        collect(*child, name, found);
    }
}

} // namespace

engine::Node* ScreenGestures::findVisible(engine::Node& root, const std::string& name) {
    const std::vector<engine::Node*> found = findAllVisible(root, name);
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::Node*> ScreenGestures::findAllVisible(engine::Node& root,
                                                          const std::string& name) {
    std::vector<engine::Node*> found;
    collect(root, name, found);
    return found;
}

// The middle is worked out in the node's own space first: a box of 100 by 40 converts the point
// (50, 20).
engine::Vec2 ScreenGestures::centre(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Null and nodes that are not widgets give false, so callers can pass the result of findVisible
// unchecked.
bool ScreenGestures::isPressable(const engine::Node* node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    return widget && widget->isVisibleInTree() && widget->isEnabled();
}
