// Tests of the list view: insertion, removal and moving of items with the layout that follows,
// selection events with the selected index reported before the item's own ended phase, and a
// drag across an item that scrolls the list and takes the press away from the item.
#include "engine/ui/ListView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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
    void TearDown() override { Director::getInstance()->reset(); }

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
    list_->insertCustomItem(makeItem("z"), 99);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a", "b", "c", "z"}));
    EXPECT_EQ(list_->getItem(1)->getPositionX(), 210.0f);
    EXPECT_EQ(list_->getInnerContainerSize().width, 830.0f);
    EXPECT_EQ(list_->getIndex(list_->getItem(2)), 2);
    EXPECT_EQ(list_->getIndex(nullptr), -1);

    list_->removeItem(0);
    list_->removeItem(7);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"b", "c", "z"}));
    EXPECT_EQ(list_->getItem(0)->getPositionX(), 0.0f);
    EXPECT_EQ(list_->getItem(0)->getParent(), list_->getInnerContainer());

    // Moving an item: keep it, remove it, insert it elsewhere.
    RefPtr<engine::ui::Widget> moved = list_->getItem(2);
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
    Director::getInstance()->touchMoved(0, Vec2(280, 100));
    Director::getInstance()->touchMoved(0, Vec2(200, 100));
    Director::getInstance()->touchEnded(0, Vec2(200, 100));
    step();

    EXPECT_EQ(list_->getInnerContainerPosition().x, -100.0f);
    EXPECT_EQ(events_, (std::vector<std::string>{"b cancelled"}));

    // A drag past the end stops at the last item without bounce.
    Director::getInstance()->touchBegan(0, Vec2(300, 100));
    Director::getInstance()->touchMoved(0, Vec2(-700, 100));
    Director::getInstance()->touchEnded(0, Vec2(-700, 100));
    step();
    EXPECT_EQ(list_->getInnerContainerPosition().x, 500.0f - 830.0f);
}

} // namespace
