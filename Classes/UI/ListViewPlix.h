// ListViewPlix: the horizontal card row of the main, history and shop screens. It takes the place
// of a list laid out in a layout file, wraps each item in a touchable frame, tells a tap from a
// drag (a drag of more than 20 units opens nothing), can rotate items from one end to the other
// while scrolling so the row never ends, can show only the items near the view, can stop
// scrolling, and on the main screen keeps the planet's controller quiet while it is touched.
#pragma once

#include "engine/ui/ListView.h"

#include <functional>
#include <vector>

class Chara;
class PlanetScreen;
class ShopScene;

class ListViewPlix : public engine::ui::ListView {
public:
    using TouchPhase = engine::ui::TouchEventType;
    using ShowPopupCallback = std::function<void()>;

    // How far the list may move under a finger before the touch is a drag.
    static constexpr float kTapSlop = 20.0f;
    // The card of this name is where residents are inserted before.
    static constexpr const char* kScrollBasisName = "charaScrollBasis";

    // A new list in the place of `templateList` (removed from its parent), copying its placement,
    // name, direction, bounce, size and layout type; with a margin between items when given.
    static ListViewPlix* create(engine::ui::ListView* templateList);
    static ListViewPlix* create(engine::ui::ListView* templateList, float itemsMargin);

    // The engine list's frame step and drag step, run only while scrolling is enabled; both keep
    // the lazy display and the endless rotation up with the offset.
    void update(float deltaSeconds) override;

    virtual bool getInfinityLoop() const;
    virtual void setInfinityLoop(bool on);
    virtual bool getLazyDisplay() const;
    virtual void setLazyDisplay(bool on);
    virtual bool getScrollEnabled() const;
    virtual void setScrollEnabled(bool on);
    // The main screen, as what the row asks of it (PlanetScreen).
    virtual PlanetScreen* getMainScene() const;
    virtual void setMainScene(PlanetScreen* scene);
    virtual ShopScene* getShopScene() const;
    virtual void setShopScene(ShopScene* scene);
    virtual bool getShowPopupFlg() const;
    virtual void setShowPopupFlg(bool on);
    virtual ShowPopupCallback getShowPopupCb() const;
    virtual void setShowPopupCb(ShowPopupCallback callback);

    // Wraps `content` in a touchable frame sized like it and inserts it at `index`; a counted item
    // adds to the item count and counted width that looping and lazy display go by.
    ListViewPlix* addItem(engine::Node* content, int index, bool count);
    ListViewPlix* addItem(engine::Node* content, bool count);
    ListViewPlix* addItems(const std::vector<engine::ui::Widget*>& widgets);
    ListViewPlix* addItems(const std::vector<engine::ui::Widget*>& widgets, int firstIndex);
    // Inserts the resident's card just before the card named "charaScrollBasis".
    ListViewPlix* addItem(Chara* chara, bool count);
    // Removes the item and recomputes the retain count.
    void removeItem(int index);
    // Moves an item and restarts the animation of the resident copy in its card.
    void moveItem(int fromIndex, int toIndex);
    // index + offset wrapped once into [0, item count).
    int getIndexToInsert(int index, int offset) const;
    // Starts the row at its first item, whole at the left edge: on the main screen that is the
    // player's own resident, the card the tutorial points at.
    void setInitialPosition();
    // Moves the row by the least distance that shows the whole item holding the content tagged
    // `contentTag` (a resident's card: id + 1000), at once: a glide would fight the endless
    // rotation, which moves the items under it. False when no item holds it.
    bool showItemOf(int contentTag);
    // On the main screen, switches the planet's controller off while the list itself is touched.
    void setWrapperEventlistener();
    // Touch state given to the frames of items added from now on.
    void changeTouchEnabledState(bool enabled);

    // Item counts for looping and lazy display.
    void setItemCountOnScreen(float itemWidth);
    void setItemRetainCount();
    bool shouldCloneItems() const;
    int getItemCount() const { return itemCount_; }
    int getItemCountOnScreen() const { return itemCountOnScreen_; }
    int getItemRetainCount() const { return retainCount_; }
    float getCountedWidth() const { return countedWidth_; }

    // Shows only the items near the scroll offset `offsetX` (0 or more).
    void doLazyDisplay(float offsetX);
    // Rotates an item from one end to the other when the offset nears an end.
    void doInfinityLoop(float offsetX);
    // Touch handler of every item frame.
    void onTouchEvent(engine::Ref* sender, TouchPhase phase);
    // For each widget, a clone holding one blank card (both faces hidden) per child of it.
    std::vector<engine::ui::Widget*> cloneItems(const std::vector<engine::ui::Widget*>& widgets);

protected:
    ListViewPlix() = default;
    void handleMoveLogic(engine::Touch* touch) override;

private:
    static ListViewPlix* takePlaceOf(ListViewPlix* list, engine::ui::ListView* templateList);
    void setPlanetEventsEnabled(bool enabled);
    // Lazy display and endless rotation for the current scroll offset.
    void followScroll();

    bool infinityLoop_ = false;
    bool lazyDisplay_ = false;
    bool scrollEnabled_ = true;
    // The owning screens; they outlive the list they hold.
    PlanetScreen* mainScene_ = nullptr;
    ShopScene* shopScene_ = nullptr;
    bool showPopupFlg_ = true;
    ShowPopupCallback showPopupCb_;
    int retainCount_ = 2;
    int itemCount_ = 0;
    int itemCountOnScreen_ = 0;
    float countedWidth_ = 0.0f;
    bool wrapperTouchEnabled_ = true;
    float touchStartX_ = 0.0f;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
