// ListViewPlix: the card row built in the place of a laid-out list: item frames, the tap-versus-
// drag rule, the item counts that endless rotation and lazy display go by, and the restarting of
// the resident copy's animation in a card that was moved.
#include "Classes/UI/ListViewPlix.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/AlienContents.h"
#include "Classes/Scene/Chara.h"
#include "Classes/UI/PlanetScreen.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/View.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A card root's tag is the resident id plus this.
constexpr int kContentsTagBase = 1000;

} // namespace

ListViewPlix* ListViewPlix::create(engine::ui::ListView* templateList) {
    // Without a template the result is a plain list with default placement and no parent, which
    // the caller has to place and add.
    return takePlaceOf(engine::makeAutoreleased<ListViewPlix>(), templateList);
}

ListViewPlix* ListViewPlix::create(engine::ui::ListView* templateList, float itemsMargin) {
    ListViewPlix* list = create(templateList);
    list->setItemsMargin(itemsMargin);
    return list;
}

// Copies settings only: the template's items and its items margin are not carried over, so cards
// are added afterwards through addItem and the margin comes from the second create. A template
// without a parent leaves the new list unattached.
ListViewPlix* ListViewPlix::takePlaceOf(ListViewPlix* list, engine::ui::ListView* templateList) {
    if (!templateList) {
        return list;
    }
    list->setPosition(templateList->getPosition());
    list->setScaleX(templateList->getScaleX());
    list->setScaleY(templateList->getScaleY());
    list->setAnchorPoint(templateList->getAnchorPoint());
    list->setName(templateList->getName());
    list->setDirection(templateList->getDirection());
    list->setBounceEnabled(templateList->isBounceEnabled());
    list->setContentSize(templateList->getContentSize());
    list->setLayoutType(templateList->getLayoutType());
    list->setClippingEnabled(templateList->isClippingEnabled());
    list->setTouchEnabled(templateList->isTouchEnabled());
    list->setLocalZOrder(templateList->getLocalZOrder());
    if (engine::Node* parent = templateList->getParent()) {
        // The template may be the last reference to itself.
        const engine::RefPtr<engine::ui::ListView> keep(templateList);
        templateList->removeFromParent();
        parent->addChild(list);
    }
    return list;
}

void ListViewPlix::update(float deltaSeconds) {
    // Returning before the engine's step also holds back a glide in progress, not just new drags.
    if (!scrollEnabled_) {
        return;
    }
    // Remembered so that followScroll runs only in frames where the engine's step really moved the
    // row; a resting row is neither rotated nor rescanned.
    const float before = getInnerContainerPosition().x;
    engine::ui::ListView::update(deltaSeconds);
    // A released drag glides on: the row keeps rotating under it.
    if (getInnerContainerPosition().x != before) {
        followScroll();
    }
}

void ListViewPlix::handleMoveLogic(engine::Touch* touch) {
    if (!scrollEnabled_) {
        return;
    }
    engine::ui::ListView::handleMoveLogic(touch);
    followScroll();
}

// Shared by the frame step and the drag step. The container's x goes negative as the row scrolls
// right, so it is negated into an offset: x -300 is offset 300. Both features are skipped while
// there are too few counted items, whatever their switches say.
void ListViewPlix::followScroll() {
    const float offsetX = -getInnerContainerPosition().x;
    if (lazyDisplay_ && shouldCloneItems()) {
        doLazyDisplay(offsetX);
    }
    if (infinityLoop_ && shouldCloneItems()) {
        doInfinityLoop(offsetX);
    }
}

bool ListViewPlix::getInfinityLoop() const {
    return infinityLoop_;
}

void ListViewPlix::setInfinityLoop(bool on) {
    infinityLoop_ = on;
}

bool ListViewPlix::getLazyDisplay() const {
    return lazyDisplay_;
}

void ListViewPlix::setLazyDisplay(bool on) {
    lazyDisplay_ = on;
}

bool ListViewPlix::getScrollEnabled() const {
    return scrollEnabled_;
}

void ListViewPlix::setScrollEnabled(bool on) {
    scrollEnabled_ = on;
}

PlanetScreen* ListViewPlix::getMainScene() const {
    return mainScene_;
}

// May stay null. Then the planet's controller is left alone and moveItem plays "walk" for every
// moved resident.
void ListViewPlix::setMainScene(PlanetScreen* scene) {
    mainScene_ = scene;
}

ShopScene* ListViewPlix::getShopScene() const {
    return shopScene_;
}

void ListViewPlix::setShopScene(ShopScene* scene) {
    shopScene_ = scene;
}

bool ListViewPlix::getShowPopupFlg() const {
    return showPopupFlg_;
}

void ListViewPlix::setShowPopupFlg(bool on) {
    showPopupFlg_ = on;
}

ListViewPlix::ShowPopupCallback ListViewPlix::getShowPopupCb() const {
    return showPopupCb_;
}

// The callback waits for the card touch to finish: onTouchEvent runs it on a tap and drops it
// after a drag or a cancel, so it serves one touch at most.
void ListViewPlix::setShowPopupCb(ShowPopupCallback callback) {
    showPopupCb_ = std::move(callback);
}

// The other addItem and addItems overloads end here. The content becomes the frame's first child,
// which moveItem and the search for the basis card rely on when they look at the front child. Null
// content adds nothing.
ListViewPlix* ListViewPlix::addItem(engine::Node* content, int index, bool count) {
    if (!content) {
        return this;
    }
    engine::ui::Layout* frame = engine::ui::Layout::create();
    frame->setTouchEnabled(wrapperTouchEnabled_);
    frame->addChild(content);
    frame->setContentSize(content->getContentSize());
    frame->addTouchEventListener(
        [this](engine::Ref* sender, TouchPhase phase) { onTouchEvent(sender, phase); });
    insertCustomItem(frame, index);
    if (count) {
        ++itemCount_;
        // Takes this frame's width for all counted items, so the result holds for cards of equal
        // width: 4 cards of 200 with margin 10 give 800 + 30 = 830.
        countedWidth_ = static_cast<float>(itemCount_) * frame->getContentSize().width +
                        getItemsMargin() * static_cast<float>(itemCount_ - 1);
    }
    // The count per screen is derived from the first item with a positive width and then kept; a
    // zero-width item leaves it at 0, so the next item tries again.
    if (itemCountOnScreen_ == 0) {
        setItemCountOnScreen(frame->getContentSize().width);
    }
    setItemRetainCount();
    return this;
}

ListViewPlix* ListViewPlix::addItem(engine::Node* content, bool count) {
    return addItem(content, static_cast<int>(getItems().size()), count);
}

ListViewPlix* ListViewPlix::addItems(const std::vector<engine::ui::Widget*>& widgets) {
    for (engine::ui::Widget* widget : widgets) {
        // Passed as uncounted, so these widgets appear in the row but do not help it reach the
        // count that switches on rotation and lazy display.
        addItem(widget, false);
    }
    return this;
}

ListViewPlix* ListViewPlix::addItems(const std::vector<engine::ui::Widget*>& widgets,
                                     int firstIndex) {
    int index = firstIndex;
    for (engine::ui::Widget* widget : widgets) {
        // The index advances with each widget, so the group keeps its order; a fixed index would
        // insert it reversed.
        addItem(widget, index++, false);
    }
    return this;
}

ListViewPlix* ListViewPlix::addItem(Chara* chara, bool count) {
    if (!chara) {
        return this;
    }
    // Stays 0 when no basis card is found, which puts the new card at the front.
    int basis = 0;
    for (std::size_t index = 0; index < getItems().size(); ++index) {
        const engine::ui::Widget* frame = getItems()[index].get();
        // The name may sit on the item itself or on the card inside its frame, since addItem wraps
        // cards and leaves the frame unnamed.
        const bool isBasis = frame->getName() == kScrollBasisName ||
                             (!frame->getChildren().empty() &&
                              frame->getChildren().front()->getName() == kScrollBasisName);
        if (isBasis) {
            basis = static_cast<int>(index);
            break;
        }
    }
    engine::Node* card = chara->getContents();
    // The card of resident 1 becomes the basis. Later residents go in at its index and push it one
    // place to the right, so they line up before it in the order they were added.
    if (card && chara->getCharaID() == 1) {
        card->setName(kScrollBasisName);
    }
    return addItem(card, getIndexToInsert(basis, 0), count);
}

void ListViewPlix::removeItem(int index) {
    const engine::ui::Widget* item = getItem(index);
    if (!item) {
        return;
    }
    // Read before the removal, which may destroy the item.
    const float width = item->getContentSize().width;
    engine::ui::ListView::removeItem(index);
    if (itemCount_ > 0) {
        --itemCount_;
        // Handled apart because the formula would give minus one margin for 0 items. Going from 4
        // to 3 cards of 200 with margin 10 gives 600 + 20 = 620.
        countedWidth_ = itemCount_ == 0 ? 0.0f
                                        : static_cast<float>(itemCount_) * width +
                                              getItemsMargin() * static_cast<float>(itemCount_ - 1);
    }
    setItemRetainCount();
}

// Takes the item out and puts it back, then starts a new timeline on the resident copy. toIndex is
// the position after the removal. The early returns leave the item moved but its animation
// untouched, as for frames without a card or without a filled mask.
void ListViewPlix::moveItem(int fromIndex, int toIndex) {
    // This reference keeps the item alive between its removal and its insertion.
    const engine::RefPtr<engine::ui::Widget> item = getItem(fromIndex);
    if (!item) {
        return;
    }
    // Calls the engine's version on purpose: this class's removeItem would lower the item count,
    // though a moved item stays in the row.
    engine::ui::ListView::removeItem(fromIndex);
    insertCustomItem(item.get(), toIndex);
    if (item->getChildren().empty()) {
        return;
    }
    // Reverses the card's tag: 1007 is resident 7.
    const int charaId = item->getChildren().front()->getTag() - kContentsTagBase;
    engine::Node* mask = item->getChildByName("//chara_mask");
    if (!mask || mask->getChildren().empty()) {
        return;
    }
    engine::Node* copy = mask->getChildren().front().get();
    engine::ActionTimeline* timeline =
        engine::LayoutLoader::createTimeline(GameData::getInstance()->getCharaImage(charaId));
    if (!timeline) {
        return;
    }
    copy->runAction(timeline);
    if (!mainScene_) {
        timeline->play("walk", true);
        return;
    }
    // An empty answer plays neither animation; the value is read only when there is one.
    if (const std::optional<bool> asleep = mainScene_->isCharaShownAsleep(charaId)) {
        timeline->play(*asleep ? "sleep_loop" : "walk", true);
    }
}

// Works on the counted items. With 5 of them, index 4 and offset 2 give 6, which wraps to 1, and
// index 0 with offset -1 gives 4. It wraps only once, so offsets larger than the count can still
// end out of range. An index equal to the count becomes 0.
int ListViewPlix::getIndexToInsert(int index, int offset) const {
    int target = index + offset;
    if (target < 0) {
        target += itemCount_;
    } else if (target >= itemCount_) {
        target -= itemCount_;
    }
    return target;
}

void ListViewPlix::setInitialPosition() {
    // Moving the row left by the width of its counted cards would start it at its far end, with
    // the first card out of sight or cut by the left edge.
    setInnerContainerPosition({0.0f, getInnerContainerPosition().y});
}

bool ListViewPlix::showItemOf(int contentTag) {
    const auto& items = getItems();
    const auto found = std::find_if(items.begin(), items.end(), [contentTag](const auto& item) {
        // Looks at the frame's children, because the tag is on the card and not on the frame
        // around it.
        return item->getChildByTag(contentTag) != nullptr;
    });
    if (found == items.end()) {
        return false;
    }
    const engine::ui::Widget& item = **found;
    // The item's position refers to its anchor, so the anchor is subtracted to get the left edge
    // in container units.
    const float left = item.getPositionX() - item.getAnchorPointInPoints().x;
    const float right = left + item.getContentSize().width;
    const float viewWidth = getContentSize().width;
    float offset = -getInnerContainerPosition().x;
    // An item already in full view keeps the offset. With a view of 960 at offset 200, which shows
    // 200 to 1160, an item from 1100 to 1300 needs offset 340, and one from 100 to 300 needs
    // offset 100. An item cut on the left is aligned left even if it is wider than the view.
    if (left < offset) {
        offset = left;
    } else if (right > offset + viewWidth) {
        offset = right - viewWidth;
    }
    // A glide still running would carry the row away from the new position in the next frame.
    stopAutoScroll();
    // Container x is the negative offset; the lower limit keeps the row from being pushed past its
    // right end.
    setInnerContainerPosition(
        {std::max(-offset, getMinimumPosition().x), getInnerContainerPosition().y});
    return true;
}

void ListViewPlix::setWrapperEventlistener() {
    setTouchEnabled(true);
    addTouchEventListener([this](engine::Ref*, TouchPhase phase) {
        // Any phase other than the end or cancel of the touch switches the controller off, so both
        // must switch it back on.
        setPlanetEventsEnabled(phase == TouchPhase::ENDED || phase == TouchPhase::CANCELED);
    });
}

void ListViewPlix::changeTouchEnabledState(bool enabled) {
    wrapperTouchEnabled_ = enabled;
}

void ListViewPlix::setItemCountOnScreen(float itemWidth) {
    if (itemWidth <= 0.0f) {
        return;
    }
    // The floor counts whole cards, and the two extra cover cards cut by the left and right edges.
    // For a design width of 960 and cards of 200 this is 4 + 2 = 6. The margin is not considered.
    itemCountOnScreen_ = static_cast<int>(std::floor(engine::View::kDesignWidth / itemWidth)) + 2;
}

// Sets how many cards are kept beyond the screen: extra visible cards in doLazyDisplay, and the
// distance from an end at which doInfinityLoop rotates. With 6 cards per screen, 11 or more
// counted items give 3, 9 or 10 give 2, and fewer give 1. It must be called again whenever the
// item count changes.
void ListViewPlix::setItemRetainCount() {
    if (itemCountOnScreen_ + 4 < itemCount_) {
        retainCount_ = 3;
    } else if (itemCountOnScreen_ + 2 < itemCount_) {
        retainCount_ = 2;
    } else {
        retainCount_ = 1;
    }
}

// Requires at least two counted items more than fit on the screen: with 6 per screen, rotation and
// lazy display start at 8. In a shorter row a card taken from one end could still be in view.
bool ListViewPlix::shouldCloneItems() const {
    return itemCountOnScreen_ + 1 < itemCount_;
}

void ListViewPlix::doLazyDisplay(float offsetX) {
    // A negative offset means the row is pulled past its left end; the visibility then stays as it
    // was.
    if (offsetX < 0.0f || getItems().empty()) {
        return;
    }
    // The first item's width stands for all, so the index computed from it is right only for cards
    // of equal width.
    const float step = getItems().front()->getContentSize().width + getItemsMargin();
    if (step <= 0.0f) {
        return;
    }
    const int first = static_cast<int>(std::floor(offsetX / step));
    for (const engine::RefPtr<engine::ui::Widget>& item : getItems()) {
        item->setVisible(false);
    }
    const int shown = itemCountOnScreen_ + retainCount_;
    // Starts one card before the leftmost one in view. With step 210, offset 450, 6 cards per
    // screen and retain count 2, first is 2 and items 1 to 8 are shown. Indexes before the first
    // or after the last item find no item and are skipped.
    for (int index = first - 1; index < first - 1 + shown; ++index) {
        if (engine::ui::Widget* item = getItem(index)) {
            item->setVisible(true);
        }
    }
}

// Moves at most one card per call and shifts the container by one step the other way, so the cards
// in view stay where they are on the screen. It relies on equal card widths and on followScroll
// having checked that the row is long enough.
void ListViewPlix::doInfinityLoop(float offsetX) {
    if (getItems().empty()) {
        return;
    }
    const float width = getItems().front()->getContentSize().width;
    const float margin = getItemsMargin();
    // The width of the retained cards with the margins between them: 2 cards of 200 with margin 10
    // give 410.
    const float threshold =
        width * static_cast<float>(retainCount_) + margin * static_cast<float>(retainCount_ - 1);
    const float step = width + margin;
    const int last = static_cast<int>(getItems().size()) - 1;
    float shift = 0.0f;
    if (offsetX < threshold) {
        // Near the left end the last card goes to the front and pushes the others right by one
        // step. At offset 300 with step 210, container x goes from -300 to -510, which cancels
        // that push.
        moveItem(last, 0);
        shift = -step;
    } else if (getInnerContainerSize().width - (offsetX + engine::View::kDesignWidth) < threshold) {
        // After the removal the list is one shorter, so `last` is exactly the position behind its
        // final item. The others slide left by one step, and the positive shift makes up for it.
        moveItem(0, last);
        shift = step;
    } else {
        return;
    }
    const engine::Vec2 position = getInnerContainerPosition();
    setInnerContainerPosition({position.x + shift, position.y});
    // The drag rule measures the finger's travel, not the rotation's jump.
    touchStartX_ += shift;
}

void ListViewPlix::onTouchEvent(engine::Ref* /*sender*/, TouchPhase phase) {
    switch (phase) {
    case TouchPhase::BEGAN:
        setPlanetEventsEnabled(false);
        // The start of the drag measurement is the container's position, not the finger's, so only
        // real movement of the row counts as a drag.
        touchStartX_ = getInnerContainerPosition().x;
        break;
    case TouchPhase::MOVED:
        // The row itself follows the drag (the drag step); the card only tells a drag from a tap.
        setPlanetEventsEnabled(false);
        // Once the row has moved more than the slop, the flag stays false until the touch ends, so
        // dragging back to the start does not turn it into a tap again.
        if (std::fabs(getInnerContainerPosition().x - touchStartX_) > kTapSlop) {
            showPopupFlg_ = false;
        }
        break;
    case TouchPhase::ENDED:
        if (showPopupFlg_ && showPopupCb_) {
            // Takes the callback out of the member before calling it, so a setShowPopupCb call
            // made from inside it cannot overwrite the function that is running.
            const ShowPopupCallback callback = std::exchange(showPopupCb_, nullptr);
            callback();
        }
        // A finished touch needs the same reset as a cancelled one: controller on again, flag back
        // to true for the next touch, callback dropped.
        [[fallthrough]];
    case TouchPhase::CANCELED:
        setPlanetEventsEnabled(true);
        showPopupFlg_ = true;
        // A callback left by a touch that did not end as a tap is not carried to the next one.
        showPopupCb_ = nullptr;
        break;
    }
}

// Copies only each widget's size and number of children; the cards are loaded new from the layout
// file, not duplicated from the originals. The result has one clone per widget in the same order,
// even when a card fails to load and its clone holds fewer.
std::vector<engine::ui::Widget*>
ListViewPlix::cloneItems(const std::vector<engine::ui::Widget*>& widgets) {
    std::vector<engine::ui::Widget*> clones;
    for (const engine::ui::Widget* widget : widgets) {
        engine::ui::Layout* clone = engine::ui::Layout::create();
        clone->setContentSize(widget->getContentSize());
        for (std::size_t child = 0; child < widget->getChildrenCount(); ++child) {
            engine::Node* card = engine::LayoutLoader::createNode(AlienContents::kLayoutPath);
            if (!card) {
                continue;
            }
            for (const char* face : {"chara_non", "chara_open"}) {
                if (engine::Node* node = card->getChildByName(face)) {
                    node->setVisible(false);
                }
            }
            clone->addChild(card);
        }
        clones.push_back(clone);
    }
    return clones;
}

// Does nothing without a main screen or while that screen has no scroll view, so the touch
// handlers can call it on any screen.
void ListViewPlix::setPlanetEventsEnabled(bool enabled) {
    if (!mainScene_) {
        return;
    }
    if (ScrollViewPlix* controller = mainScene_->getScrollView()) {
        controller->setCanDispatchSvEvt(enabled);
    }
}
