// Tests of the card row: taking a laid-out list's place, the item counts that looping and lazy
// display go by, the tap-versus-drag rule, endless rotation in both directions, scrolling off,
// a moved card's resident copy walking or sleeping again, and on the main screen the planet held
// still while the row is touched.
#include "Classes/UI/ListViewPlix.h"

#include "Classes/Scene/Chara.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "tests/Classes/Scene/ResidentFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr float kCardWidth = 200;
constexpr float kMargin = 10;

class ListViewPlixTest : public residenttest::ResidentFixture {
protected:
    void SetUp() override {
        ResidentFixture::SetUp();
        start({residentRow(1)});
        row_ = engine::Node::create();
        engine::ui::ListView* laidOut = engine::ui::ListView::create();
        laidOut->setName("alien_listView");
        laidOut->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
        laidOut->setContentSize({960, 224});
        laidOut->setPosition(0, 186);
        row_->addChild(laidOut);
        screen().addChild(row_.get());
        list_ = ListViewPlix::create(laidOut, kMargin);
        list_->addEventListener([this](engine::Ref*, engine::ui::ListView::EventType type) {
            // As the main screen does: a selection that may still be a tap gets the action.
            if (type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_END &&
                list_->getShowPopupFlg()) {
                list_->setShowPopupFlg(true);
                list_->setShowPopupCb([this] { ++opened_; });
            }
        });
    }

    void TearDown() override {
        list_.reset();
        row_.reset();
        ResidentFixture::TearDown();
    }

    // Cards tagged like resident cards (1001, 1002, ...), counted.
    void addCards(int count) {
        for (int card = 1; card <= count; ++card) {
            engine::ui::Layout* content = engine::ui::Layout::create();
            content->setContentSize({kCardWidth, 220});
            content->setTag(1000 + card);
            list_->addItem(content, true);
        }
    }

    std::vector<int> cardOrder() const {
        std::vector<int> tags;
        for (const auto& item : list_->getItems()) {
            tags.push_back(item->getChildren().front()->getTag() - 1000);
        }
        return tags;
    }

    // A finger on the card at `index` that moves by `dx` in `steps` and lifts.
    void drag(int index, float dx, int steps = 1) {
        const engine::ui::Widget* item = list_->getItem(index);
        const engine::Vec2 start = item->convertToWorldSpace({kCardWidth / 2, 110});
        engine::Director* director = engine::Director::getInstance();
        director->touchBegan(0, start);
        stepFrames(1);
        for (int step = 1; step <= steps; ++step) {
            director->touchMoved(0, start + engine::Vec2(dx * step / steps, 0));
            stepFrames(1);
        }
        director->touchEnded(0, start + engine::Vec2(dx, 0));
        stepFrames(1);
    }

    float offset() const { return -list_->getInnerContainerPosition().x; }

    engine::RefPtr<engine::Node> row_;
    engine::RefPtr<ListViewPlix> list_;
    int opened_ = 0;
};

TEST_F(ListViewPlixTest, TakesTheLaidOutListsPlace) {
    ASSERT_EQ(row_->getChildrenCount(), 1u);
    EXPECT_EQ(row_->getChildren().front().get(), list_.get());
    EXPECT_EQ(list_->getName(), "alien_listView");
    EXPECT_EQ(list_->getPosition(), engine::Vec2(0, 186));
    EXPECT_EQ(list_->getContentSize(), engine::Size(960, 224));
    EXPECT_EQ(list_->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(list_->getItemsMargin(), kMargin);
}

TEST_F(ListViewPlixTest, CountsTheItemsThatFitAndThoseKeptAround) {
    addCards(12);
    EXPECT_EQ(list_->getItemCountOnScreen(), 6);
    EXPECT_EQ(list_->getItemRetainCount(), 3);
    EXPECT_FLOAT_EQ(list_->getCountedWidth(), 2510);
    EXPECT_TRUE(list_->shouldCloneItems());
    EXPECT_EQ(list_->getIndexToInsert(0, -1), 11);
    EXPECT_EQ(list_->getIndexToInsert(11, 1), 0);
    EXPECT_EQ(list_->getIndexToInsert(5, 2), 7);

    // Uncounted items take no part; removing counted ones recomputes the retain count.
    engine::ui::Layout* spare = engine::ui::Layout::create();
    spare->setContentSize({kCardWidth, 220});
    list_->addItem(spare, false);
    EXPECT_EQ(list_->getItemCount(), 12);
    for (int removed = 0; removed < 5; ++removed) {
        list_->removeItem(0);
    }
    EXPECT_EQ(list_->getItemCount(), 7);
    EXPECT_EQ(list_->getItemRetainCount(), 1);
    EXPECT_FALSE(list_->shouldCloneItems());
}

// Five cards (1040 wide) and twelve: the row starts with its first card whole at the left edge,
// wherever it was.
TEST_F(ListViewPlixTest, TheRowStartsAtItsFirstCard) {
    for (const int cards : {5, 7}) {
        addCards(cards);
        list_->jumpToRight();
        list_->setInitialPosition();
        EXPECT_FLOAT_EQ(offset(), 0) << list_->getItemCount() << " cards";
    }
}

// Twelve cards 200 wide, 10 apart: card n spans [210 (n - 1), 210 (n - 1) + 200].
TEST_F(ListViewPlixTest, ShowingACardScrollsTheLeastThatBringsItWholeIntoView) {
    addCards(12);
    const struct {
        float start;
        int card;
        float offset;
    } cases[] = {
        {0, 3, 0},          // already whole in view: no move
        {0, 6, 1250 - 960}, // beyond the right edge: its right edge at the view's
        {1000, 2, 210},     // before the left edge: its left edge at the view's
        {1000, 12, 2510 - 960},
        {100, 1, 0}, // cut by the left edge
    };
    for (const auto& c : cases) {
        list_->setInnerContainerPosition({-c.start, 0});
        EXPECT_TRUE(list_->showItemOf(1000 + c.card));
        EXPECT_FLOAT_EQ(offset(), c.offset) << "card " << c.card << " from " << c.start;
    }
    EXPECT_FALSE(list_->showItemOf(1099));
}

TEST_F(ListViewPlixTest, FewItemsNeitherLoopNorHide) {
    addCards(5);
    list_->setInfinityLoop(true);
    list_->setLazyDisplay(true);
    EXPECT_EQ(list_->getItemCountOnScreen(), 6);
    EXPECT_FALSE(list_->shouldCloneItems());
    drag(2, -60, 3);
    EXPECT_EQ(cardOrder(), std::vector<int>({1, 2, 3, 4, 5}));
    for (const auto& item : list_->getItems()) {
        EXPECT_TRUE(item->isVisible());
    }
}

TEST_F(ListViewPlixTest, ADragOfMoreThanTwentyUnitsOpensNothing) {
    addCards(12);
    drag(1, -20, 2);
    EXPECT_EQ(opened_, 1);
    drag(1, -21, 3);
    EXPECT_EQ(opened_, 1);
    drag(2, 0);
    EXPECT_EQ(opened_, 2);
    EXPECT_TRUE(list_->getShowPopupFlg());
}

TEST_F(ListViewPlixTest, EndlessRowRotatesCardsInBothDirections) {
    addCards(12);
    list_->setInfinityLoop(true);
    const float lastOffset = list_->getInnerContainerSize().width - 960;
    for (const float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction < 0 ? "towards the end" : "towards the start");
        for (int drags = 0; drags < 4; ++drags) {
            drag(2, direction * 600, 20);
            EXPECT_GT(offset(), 0);
            EXPECT_LT(offset(), lastOffset);
        }
        // Cards move between the ends, keeping their cyclic order.
        const std::vector<int> order = cardOrder();
        ASSERT_EQ(order.size(), 12u);
        EXPECT_NE(order, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        for (std::size_t index = 0; index < order.size(); ++index) {
            EXPECT_EQ(order[(index + 1) % order.size()], order[index] % 12 + 1);
        }
    }
    // A rotation's jump is not finger travel: a short drag near an end is still a tap.
    const int before = opened_;
    list_->jumpToLeft();
    drag(3, -10);
    EXPECT_EQ(opened_, before + 1);
}

TEST_F(ListViewPlixTest, LazyDisplayShowsOnlyTheCardsNearTheView) {
    addCards(12);
    list_->doLazyDisplay(650);
    std::vector<int> shown;
    for (std::size_t index = 0; index < list_->getItems().size(); ++index) {
        if (list_->getItems()[index]->isVisible()) {
            shown.push_back(static_cast<int>(index));
        }
    }
    // First card at the offset is 3 (650 / 210); from the one before, 6 + 3 cards.
    EXPECT_EQ(shown, std::vector<int>({2, 3, 4, 5, 6, 7, 8, 9, 10}));
    list_->doLazyDisplay(-1);
    EXPECT_FALSE(list_->getItems()[0]->isVisible());
}

TEST_F(ListViewPlixTest, WithScrollingOffDragsStayPutButTapsOpen) {
    addCards(12);
    list_->setScrollEnabled(false);
    drag(1, -100, 4);
    EXPECT_FLOAT_EQ(offset(), 0);
    drag(1, 0);
    EXPECT_GE(opened_, 1);
}

TEST_F(ListViewPlixTest, MovedResidentCardWalksAgain) {
    const engine::RefPtr<Chara> chara = Chara::create(1, nullptr);
    ASSERT_TRUE(chara);
    list_->addItem(chara->getContents(), true);
    addCards(2);
    list_->moveItem(0, 2);
    EXPECT_EQ(cardOrder(), std::vector<int>({1, 2, 1}));
    engine::Node* copy =
        list_->getItem(2)->getChildByName("//chara_mask")->getChildren().front().get();
    auto* timeline = dynamic_cast<engine::ActionTimeline*>(copy->getActionByTag(copy->getTag()));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimationInfo("walk").startIndex);
    EXPECT_TRUE(timeline->isLooping());
}

} // namespace

namespace {

// On the main screen the row keeps the planet's controller quiet while a finger is on it, and a
// moved card of a sleeping resident keeps sleeping.
class ListViewPlixOnMainScreenTest : public residenttest::ResidentFixture {};

TEST_F(ListViewPlixOnMainScreenTest, TouchesHoldThePlanetAndMovedSleepersSleepOn) {
    // The model plans no sleep during the test: only resident 1 is put to sleep.
    start({residentRow(1), residentRow(2)}, {{rulestest::kFirstSleepDelay, "100000"}});
    engine::Scene* scene = MainScene::createScene();
    engine::Director::getInstance()->replaceScene(scene);
    stepFrames(2);
    auto* main = dynamic_cast<MainScene*>(scene->getChildByTag(0));
    ASSERT_NE(main, nullptr);
    ListViewPlix* list = main->getListView();
    ScrollViewPlix* controller = main->getScrollView();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(list->getItems().size(), 2u);
    EXPECT_EQ(list->getMainScene(), main);

    const engine::ui::Widget* card = list->getItem(0);
    const engine::Vec2 point = card->convertToWorldSpace(
        {card->getContentSize().width / 2, card->getContentSize().height / 2});
    engine::Director* director = engine::Director::getInstance();
    director->touchBegan(0, point);
    stepFrames(1);
    EXPECT_FALSE(controller->getCanDispatchSvEvt());
    director->touchEnded(0, point);
    stepFrames(1);
    EXPECT_TRUE(controller->getCanDispatchSvEvt());

    // A sleeping resident's card, moved, plays its sleep loop; an awake one walks.
    Chara* sleeper = main->getChara(1);
    ASSERT_NE(sleeper, nullptr);
    putResident(1, "sleep = " + std::to_string(modeltest::kFixedNow));
    sleeper->startAnimation();
    stepFrames(residenttest::kAnimationFrames + 1);
    ASSERT_TRUE(sleeper->getIsSleep());
    for (const int id : {1, 2}) {
        int index = -1;
        for (std::size_t item = 0; item < list->getItems().size(); ++item) {
            if (list->getItems()[item]->getChildren().front()->getTag() == 1000 + id) {
                index = static_cast<int>(item);
            }
        }
        ASSERT_GE(index, 0) << id;
        list->moveItem(index, 0);
        engine::Node* copy =
            list->getItem(0)->getChildByName("//chara_mask")->getChildren().front().get();
        auto* timeline =
            dynamic_cast<engine::ActionTimeline*>(copy->getActionByTag(copy->getTag()));
        ASSERT_NE(timeline, nullptr) << id;
        EXPECT_EQ(timeline->getStartFrame(),
                  timeline->getAnimationInfo(id == 1 ? "sleep_loop" : "walk").startIndex)
            << id;
    }
}

} // namespace
