// ListView: keeps the items in order inside the inner container and lays them out after every
// change; a vertical list starts at the container's top, a horizontal one at its left, and items
// are centred across the list.
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() {
    return makeAutoreleased<ListView>();
}

// Sets the column direction from the start; doLayout treats every direction other than HORIZONTAL
// as a column.
ListView::ListView() {
    setDirection(Direction::VERTICAL);
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<std::ptrdiff_t>(items_.size()));
}

// Each item is held twice, in items_ for the order and in the inner container as a child, and both
// must change together. A null item is ignored.
void ListView::insertCustomItem(Widget* item, std::ptrdiff_t index) {
    if (!item) {
        return;
    }
    // A negative index inserts at the front and one past the end appends: with three items, index
    // 9 becomes 3.
    const std::ptrdiff_t place = std::clamp<std::ptrdiff_t>(index, 0, items_.size());
    items_.insert(items_.begin() + place, RefPtr<Widget>(item));
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(std::ptrdiff_t index) {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(items_.size())) {
        return;
    }
    // The local reference keeps the item alive after the erase drops the list's own, so the
    // pointer given to removeChild is still valid.
    const RefPtr<Widget> item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    getInnerContainer()->removeChild(item.get(), true);
    if (selectedIndex_ >= static_cast<std::ptrdiff_t>(items_.size())) {
        selectedIndex_ = -1;
    }
    doLayout();
}

// On an empty list this passes -1, which removeItem ignores.
void ListView::removeLastItem() {
    removeItem(static_cast<std::ptrdiff_t>(items_.size()) - 1);
}

// Goes from the back so that no remaining item has to shift. The list is laid out again after each
// removal, and the selection ends at -1.
void ListView::removeAllItems() {
    while (!items_.empty()) {
        removeLastItem();
    }
}

Widget* ListView::getItem(std::ptrdiff_t index) const {
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(items_.size())) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)].get();
}

std::ptrdiff_t ListView::getIndex(const Widget* item) const {
    for (std::size_t index = 0; index < items_.size(); ++index) {
        if (items_[index].get() == item) {
            return static_cast<std::ptrdiff_t>(index);
        }
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    itemsMargin_ = margin;
    doLayout();
}

// Works in two passes: the first adds up the length and sizes the container, the second places the
// items along it. It must run again whenever an item's size changes, as nothing here watches for
// that.
void ListView::doLayout() {
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0.0f;
    for (const RefPtr<Widget>& item : items_) {
        length += horizontal ? item->getContentSize().width : item->getContentSize().height;
    }
    // Margins lie only between items, one fewer than the items. The check also keeps the unsigned
    // size() - 1 from wrapping round on an empty list.
    if (!items_.empty()) {
        length += itemsMargin_ * static_cast<float>(items_.size() - 1);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back after the resize, so that items are placed by the size the container really has
    // rather than by the computed length.
    const Size& inner = getInnerContainerSize();
    float cursor = horizontal ? 0.0f : inner.height;
    for (const RefPtr<Widget>& item : items_) {
        const Size& size = item->getContentSize();
        const Vec2 anchor = item->getAnchorPointInPoints();
        if (horizontal) {
            item->setPosition(cursor + anchor.x, (inner.height - size.height) * 0.5f + anchor.y);
            cursor += size.width + itemsMargin_;
        } else {
            // The column is filled downwards from the top. Heights 40 and 60 with margin 10 in a
            // container 110 high: the first item's bottom edge is at 70, the cursor drops to 60,
            // and the second's is at 0. Adding the anchor offset turns a bottom-left corner into
            // the position setPosition expects.
            cursor -= size.height;
            item->setPosition((inner.width - size.width) * 0.5f + anchor.x, cursor + anchor.y);
            cursor -= itemsMargin_;
        }
    }
}

void ListView::setContentSize(const Size& contentSize) {
    ScrollView::setContentSize(contentSize);
    doLayout();
}

// The scroll view handles the touch first, so the press state checked below already reflects what
// it did. The index found at BEGAN is kept and serves the END report too.
void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (type == TouchEventType::BEGAN) {
        selectedIndex_ = itemIndexContaining(sender);
        reportSelection(EventType::ON_SELECTED_ITEM_START);
    } else if (type == TouchEventType::ENDED && !sender->isPressCancelled()) {
        // A touch that became the list's drag selects nothing.
        reportSelection(EventType::ON_SELECTED_ITEM_END);
    }
}

// The sender may lie deep inside an item, such as a button in a row, so this climbs to the direct
// child of the inner container and looks that up. A node outside the container, or a child that is
// not an item, gives -1.
std::ptrdiff_t ListView::itemIndexContaining(const Node* node) const {
    for (; node; node = node->getParent()) {
        if (node->getParent() == getInnerContainer()) {
            return getIndex(dynamic_cast<const Widget*>(node));
        }
    }
    return -1;
}

void ListView::reportSelection(EventType type) {
    if (listCallback_) {
        // Calls a copy, so a listener that replaces itself during the call does not destroy the
        // function that is running.
        const ListViewCallback callback = listCallback_;
        callback(this, type);
    }
}

} // namespace engine::ui
