// Layout: background settings and the clipping rectangle the renderer and hit tests share.
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine::ui {

// Creates panels, stores their gradient colours and works out the world-space rectangle a panel is
// clipped to. That rectangle starts as the panel's own bounds and shrinks on the way up through
// the parents.
Layout* Layout::create() {
    return makeAutoreleased<Layout>();
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    backGroundColor_ = start;
    backGroundEndColor_ = end;
}

Rect Layout::getClippingRect() const {
    Rect clip = getNodeToWorldTransform().applyToRect(
        Rect(0, 0, getContentSize().width, getContentSize().height));
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        const auto* layout =
            ancestor->getKind() == NodeKind::Panel ? static_cast<const Layout*>(ancestor) : nullptr;
        // Ancestors that do not clip are passed over, but the walk goes on, since one further up
        // may.
        if (!layout || !layout->isClippingEnabled()) {
            continue;
        }
        const Rect outer = layout->getNodeToWorldTransform().applyToRect(
            Rect(0, 0, layout->getContentSize().width, layout->getContentSize().height));
        const float minX = std::max(clip.getMinX(), outer.getMinX());
        const float minY = std::max(clip.getMinY(), outer.getMinY());
        // Keeps the size from going negative: spans 0 to 50 and 80 to 120 give minX 80 and maxX
        // 80, an empty width.
        const float maxX = std::max(minX, std::min(clip.getMaxX(), outer.getMaxX()));
        const float maxY = std::max(minY, std::min(clip.getMaxY(), outer.getMaxY()));
        clip = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return clip;
}

} // namespace engine::ui
