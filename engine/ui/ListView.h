// ListView: a scroll view that lays its items out in a row (horizontal) or a column (vertical,
// from the top down) with a margin between them, and reports item selections: the start when a
// touch begins on an item, the end when it ends as a tap (not when it became the list's drag),
// each with the selected item's index, before the item's own ENDED. Items are widgets; the inner
// container grows to hold them all.
#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ListViewCallback = std::function<void(Ref* sender, EventType type)>;

    static ListView* create();

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, std::ptrdiff_t index);
    // Indexes outside the list are ignored.
    void removeItem(std::ptrdiff_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(std::ptrdiff_t index) const;
    const std::vector<RefPtr<Widget>>& getItems() const { return items_; }
    // The index of an item, or -1.
    std::ptrdiff_t getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }
    // The item of the current or last selection, or -1.
    std::ptrdiff_t getCurSelectedIndex() const { return selectedIndex_; }
    // Places the items again (after an item changed its size).
    void doLayout();

    using ScrollView::addEventListener;
    void addEventListener(ListViewCallback callback) { listCallback_ = std::move(callback); }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void setContentSize(const Size& contentSize) override;

protected:
    ListView();

private:
    std::ptrdiff_t itemIndexContaining(const Node* node) const;
    void reportSelection(EventType type);

    std::vector<RefPtr<Widget>> items_;
    float itemsMargin_ = 0.0f;
    std::ptrdiff_t selectedIndex_ = -1;
    ListViewCallback listCallback_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui
