// Tests of the list view: insertion, removal and moving of items with the layout that follows,
// selection events with the selected index reported before the item's own ended phase, a drag
// across an item that scrolls the list and takes the press away from the item, and the touch rule
// on a row of buttons: a tap stays the button's, a drag becomes the list's, and the list's own
// callback hears both.
#include "engine/ui/ListView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::ListView;
using engine::ui::TouchEventType;

// Drives a horizontal list through the Director with injected touches and checks what it reports
// and where its content ends up. SetUp builds a 500 by 200 list, and the tests fill it with
// 200-wide items 10 apart, so item n spans 210n to 210n + 200 and a touch at x = 300 falls on
// index 1 while the list is unscrolled. Listeners write into vectors, and comparing a whole vector
// checks the order of the calls as well as their content. The touch tests step one frame after
// their touches before they read the results.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        list_ = ListView::create();
        list_->setDirection(ListView::Direction::HORIZONTAL);
        list_->setContentSize(engine::Size(500, 200));
        list_->setItemsMargin(10);
        scene_->addChild(list_);
    }
    // Resets the shared Director so that neither this scene nor its listeners, which capture the
    // fixture, carry over into the next test.
    void TearDown() override { Director::getInstance()->reset(); }

    // Began and moved are left out of events_, so an expected list shows only how each press
    // finished. The name is captured by value because the listener outlives this call.
    Layout* makeItem(const std::string& name) {
        Layout* item = Layout::create();
        item->setName(name);
        item->setContentSize(engine::Size(200, 200));
        item->setTouchEnabled(true);
        item->addTouchEventListener([this, name](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::ENDED) {
                events_.push_back(name + " ended");
            } else if (type == TouchEventType::CANCELED) {
                events_.push_back(name + " cancelled");
            }
        });
        return item;
    }

    std::vector<std::string> itemNames() const {
        std::vector<std::string> names;
        for (const auto& item : list_->getItems()) {
            names.push_back(item->getName());
        }
        return names;
    }

    static void step() { Director::getInstance()->mainLoop(1.0f / 60.0f); }

    engine::Scene* scene_ = nullptr;
    ListView* list_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(ListViewTest, InsertsRemovesAndMovesItemsAndLaysThemOut) {
    list_->pushBackCustomItem(makeItem("a"));
    list_->pushBackCustomItem(makeItem("c"));
    list_->insertCustomItem(makeItem("b"), 1);
    // An index past the end appends: with three items in the list, 99 puts "z" at index 3.
    list_->insertCustomItem(makeItem("z"), 99);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a", "b", "c", "z"}));
    EXPECT_EQ(list_->getItem(1)->getPositionX(), 210.0f);
    // The margin lies between items only, not after the last: 4 * 200 + 3 * 10 = 830.
    EXPECT_EQ(list_->getInnerContainerSize().width, 830.0f);
    EXPECT_EQ(list_->getIndex(list_->getItem(2)), 2);
    EXPECT_EQ(list_->getIndex(nullptr), -1);

    list_->removeItem(0);
    // Indices 0 to 2 are left by now, so removing 7 must change nothing.
    list_->removeItem(7);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"b", "c", "z"}));
    // The rest close up after a removal: "b" stood at 210 and now starts the row.
    EXPECT_EQ(list_->getItem(0)->getPositionX(), 0.0f);
    EXPECT_EQ(list_->getItem(0)->getParent(), list_->getInnerContainer());

    // Moving an item: keep it, remove it, insert it elsewhere.
    RefPtr<engine::ui::Widget> moved = list_->getItem(2);
    // The RefPtr holds a reference of its own across the gap, so the item stays alive even if the
    // list held the only other one.
    list_->removeItem(2);
    list_->insertCustomItem(moved.get(), 0);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"z", "b", "c"}));
    EXPECT_EQ(list_->getInnerContainerSize().width, 620.0f);
}

TEST_F(ListViewTest, ReportsTheSelectedIndexBeforeTheItemsEndedPhase) {
    for (const char* name : {"a", "b", "c"}) {
        list_->pushBackCustomItem(makeItem(name));
    }
    list_->addEventListener([this](engine::Ref* sender, ListView::EventType type) {
        // The index is read inside the callback, which proves that it is already up to date when
        // the event is sent.
        const auto index = static_cast<ListView*>(sender)->getCurSelectedIndex();
        events_.push_back(
            (type == ListView::EventType::ON_SELECTED_ITEM_START ? "start " : "end ") +
            std::to_string(index));
    });

    Director::getInstance()->touchBegan(0, Vec2(300, 100));
    Director::getInstance()->touchEnded(0, Vec2(300, 100));
    step();
    EXPECT_EQ(events_, (std::vector<std::string>{"start 1", "end 1", "b ended"}));
}

TEST_F(ListViewTest, ADragAcrossAnItemScrollsTheListAndCancelsTheItemsPress) {
    for (const char* name : {"a", "b", "c", "d"}) {
        list_->pushBackCustomItem(makeItem(name));
    }
    Director::getInstance()->touchBegan(0, Vec2(300, 100));
    // A first move of exactly 20 units is still within a tap; the next one, 100 from the press,
    // makes it a drag.
    Director::getInstance()->touchMoved(0, Vec2(280, 100));
    Director::getInstance()->touchMoved(0, Vec2(200, 100));
    Director::getInstance()->touchEnded(0, Vec2(200, 100));
    step();

    // The container follows the full distance from the press, 200 - 300 = -100, with nothing taken
    // off for the 20 units that passed before the drag began.
    EXPECT_EQ(list_->getInnerContainerPosition().x, -100.0f);
    EXPECT_EQ(events_, (std::vector<std::string>{"b cancelled"}));

    // A drag past the end stops at the last item without bounce.
    Director::getInstance()->touchBegan(0, Vec2(300, 100));
    Director::getInstance()->touchMoved(0, Vec2(-700, 100));
    Director::getInstance()->touchEnded(0, Vec2(-700, 100));
    step();
    // The finger asks for 1000 units to the left, but the container stops where its right edge
    // meets the list's: 500 wide less 830 of content is -330.
    EXPECT_EQ(list_->getInnerContainerPosition().x, 500.0f - 830.0f);
}

// Turns a phase into the word used in the expected lists. The switch has no default, so a compiler
// can warn about an unhandled enumerator; a value outside the four gives "?".
std::string phaseName(TouchEventType type) {
    switch (type) {
    case TouchEventType::BEGAN:
        return "began";
    case TouchEventType::MOVED:
        return "moved";
    case TouchEventType::ENDED:
        return "ended";
    case TouchEventType::CANCELED:
        return "cancelled";
    }
    return "?";
}

TEST_F(ListViewTest, ATouchThatStaysCloseIsTheButtonsTapAndOneThatTravelsIsTheListsDrag) {
    std::vector<std::string> button;
    std::vector<std::string> list;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto* item = engine::ui::Button::create();
        item->setName(name);
        item->setContentSize(engine::Size(200, 200));
        item->addTouchEventListener([&button, name](engine::Ref*, TouchEventType type) {
            // The inner parentheses matter: name is a plain character pointer, so the std::string
            // has to be formed first for the outer + to join text.
            button.push_back(name + (" " + phaseName(type)));
        });
        item->addClickEventListener(
            [&button, name](engine::Ref*) { button.push_back(std::string(name) + " click"); });
        list_->pushBackCustomItem(item);
    }
    // This listener and the buttons' hold references to vectors local to the test, so touches may
    // only be sent while its body runs.
    list_->addTouchEventListener([this, &list](engine::Ref* sender, TouchEventType type) {
        EXPECT_EQ(sender, list_);
        list.push_back(phaseName(type));
    });
    list_->addEventListener([&list](engine::Ref*, ListView::EventType type) {
        list.push_back(type == ListView::EventType::ON_SELECTED_ITEM_START ? "select" : "selected");
    });

    using Strings = std::vector<std::string>;
    // Each case presses at (300, 100), follows its moves and lifts at the last one. Only travel
    // along x counts towards a drag: (300, 150) is 50 units away yet remains a tap. Once a drag
    // has begun, returning to the start doesn't undo it, so there is no click and no "selected",
    // although "select" was already sent at the press.
    const struct {
        const char* what;
        std::vector<Vec2> moves;
        Strings button;
        Strings list;
        float containerX;
    } cases[] = {
        {"a small move is a tap",
         {{310, 100}},
         {"b began", "b moved", "b ended", "b click"},
         {"began", "select", "moved", "ended", "selected"},
         0},
        {"20 units is still a tap",
         {{290, 105}, {280, 100}},
         {"b began", "b moved", "b moved", "b ended", "b click"},
         {"began", "select", "moved", "moved", "ended", "selected"},
         0},
        {"21 units is the list's drag, the button cancelled at once",
         {{279, 100}, {250, 100}},
         {"b began", "b cancelled"},
         {"began", "select", "moved", "moved", "ended"},
         -50},
        {"a drag that comes back stays a drag",
         {{250, 100}, {300, 100}},
         {"b began", "b cancelled"},
         {"began", "select", "moved", "moved", "ended"},
         0},
        {"a move across the row is no drag of the row",
         {{300, 150}},
         {"b began", "b moved", "b ended", "b click"},
         {"began", "select", "moved", "ended", "selected"},
         0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        button.clear();
        list.clear();
        // Undoes the scrolling of the case before. Without it, the fourth case would start from
        // the -50 left by the third and end there instead of at 0.
        list_->jumpToLeft();
        Director::getInstance()->touchBegan(0, Vec2(300, 100));
        for (const Vec2& point : testCase.moves) {
            Director::getInstance()->touchMoved(0, point);
        }
        // The finger lifts where it last moved, so a case needs at least one move: back() on an
        // empty vector is undefined.
        Director::getInstance()->touchEnded(0, testCase.moves.back());
        step();
        EXPECT_EQ(button, testCase.button);
        EXPECT_EQ(list, testCase.list);
        EXPECT_FLOAT_EQ(list_->getInnerContainerPosition().x, testCase.containerX);
        // Whether the press ended as a tap or was taken by the list, the button must not be left
        // looking pressed.
        EXPECT_FALSE(list_->getItem(1)->isHighlighted());
    }
}

TEST_F(ListViewTest, TheListsCallbackHearsATouchCancelledByTheSystemAndTheButtonDoesOnce) {
    // One vector for both listeners, so that the order between list and button is checked too.
    std::vector<std::string> heard;
    auto* item = engine::ui::Button::create();
    item->setContentSize(engine::Size(200, 200));
    item->addTouchEventListener([&heard](engine::Ref*, TouchEventType type) {
        heard.push_back("button " + phaseName(type));
    });
    list_->pushBackCustomItem(item);
    list_->addTouchEventListener([&heard](engine::Ref*, TouchEventType type) {
        heard.push_back("list " + phaseName(type));
    });
    Director::getInstance()->touchBegan(0, Vec2(100, 100));
    // 40 units to the left is beyond a tap, so the list takes the press, even though a single
    // 200-wide item gives a 500-wide list nothing to scroll.
    Director::getInstance()->touchMoved(0, Vec2(60, 100));
    Director::getInstance()->touchCancelled(0, Vec2(60, 100));
    step();
    // The button's cancel comes from the list taking over, ahead of the list's own "moved". The
    // later system cancel then reaches the list alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"list began", "button began", "button cancelled",
                                               "list moved", "list cancelled"}));
}

} // namespace
