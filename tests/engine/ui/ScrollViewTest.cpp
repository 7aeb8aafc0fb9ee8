// Tests of the scroll view on stepped frames with injected touches: a drag moves the inner
// container along the view's direction only and stops at its edges, with bounce it may pull past
// an edge and springs back when released, and jumps and timed scrolls reach their percentages.
#include "engine/ui/ScrollView.h"

#include "tests/engine/scene/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Vec2;
using engine::ui::ScrollView;

class ScrollViewTest : public enginetest::EngineFixture {
protected:
    // A 200×200 view at (100, 100) over a 200×600 container, its top edge showing.
    void SetUp() override {
        EngineFixture::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(engine::Size(200, 200));
        view_->setInnerContainerSize(engine::Size(200, 600));
        view_->setPosition(100, 100);
        view_->addEventListener(
            [this](engine::Ref*, ScrollView::EventType type) { events_.push_back(type); });
        scene()->addChild(view_);
    }

    void drag(const Vec2& from, const Vec2& to) {
        director()->touchBegan(0, from);
        director()->touchMoved(0, to);
        director()->touchEnded(0, to);
        stepFrames(1);
    }
    float containerY() const { return view_->getInnerContainerPosition().y; }
    bool heard(ScrollView::EventType type) const {
        return std::find(events_.begin(), events_.end(), type) != events_.end();
    }

    ScrollView* view_ = nullptr;
    std::vector<ScrollView::EventType> events_;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerWhichStartsWithItsTopEdgeShowing) {
    engine::Node* child = engine::Node::create();
    view_->addChild(child);
    EXPECT_EQ(child->getParent(), view_->getInnerContainer());
    EXPECT_FLOAT_EQ(containerY(), 200 - 600);
}

TEST_F(ScrollViewTest, ADragMovesTheContainerAlongTheDirectionAndStopsAtTheEdges) {
    drag({150, 150}, {170, 250});
    EXPECT_FLOAT_EQ(containerY(), -400 + 100);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0) << "a vertical view keeps its x";
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLLING_BEGAN));
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLLING));
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLLING_ENDED));

    drag({150, 120}, {150, 290});
    drag({150, 120}, {150, 290});
    EXPECT_FLOAT_EQ(containerY(), 0) << "the bottom edge showing, and no further";
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLL_TO_BOTTOM));
    drag({150, 290}, {150, 110});
    EXPECT_FLOAT_EQ(containerY(), -180);
}

TEST_F(ScrollViewTest, WithBounceADragPullsPastTheEdgeAndSpringsBackWhenReleased) {
    view_->setBounceEnabled(true);
    director()->touchBegan(0, {150, 250});
    director()->touchMoved(0, {150, 150});
    stepFrames(1);
    EXPECT_FLOAT_EQ(containerY(), -500) << "pulled 100 past the top edge";
    EXPECT_TRUE(heard(ScrollView::EventType::BOUNCE_TOP));

    director()->touchEnded(0, {150, 150});
    stepFrames(9);
    EXPECT_TRUE(view_->isAutoScrolling());
    EXPECT_GT(containerY(), -500);
    EXPECT_LT(containerY(), -400);
    stepFrames(10);
    EXPECT_FLOAT_EQ(containerY(), -400) << "back at the edge after 0.3 s";
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_TRUE(heard(ScrollView::EventType::AUTOSCROLL_ENDED));
}

TEST_F(ScrollViewTest, JumpsAndTimedScrollsReachTheirPercentages) {
    view_->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(containerY(), -200);
    view_->jumpToBottom();
    EXPECT_FLOAT_EQ(containerY(), 0);

    view_->scrollToPercentVertical(25, 0.5f, false);
    stepFrames(15);
    EXPECT_NEAR(containerY(), -150, 1.0f) << "halfway through a linear scroll";
    stepFrames(16);
    EXPECT_FLOAT_EQ(containerY(), -300);
    EXPECT_FALSE(view_->isAutoScrolling());

    view_->scrollToTop(0.5f, true);
    stepFrames(5);
    director()->touchBegan(0, {150, 150});
    stepFrames(1);
    EXPECT_FALSE(view_->isAutoScrolling()) << "a finger on the view stops the scroll";
    const float stoppedAt = containerY();
    stepFrames(30);
    EXPECT_FLOAT_EQ(containerY(), stoppedAt);
}

} // namespace
