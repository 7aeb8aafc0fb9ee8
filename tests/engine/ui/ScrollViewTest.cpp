// Tests of the scroll view on stepped frames with injected touches: a drag moves the inner
// container along the view's direction only and stops at its edges, with bounce it may pull past
// an edge and springs back when released, a released flick glides on and slows down, and jumps
// and timed scrolls reach their percentages.
#include "engine/ui/ScrollView.h"

#include "tests/engine/scene/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Vec2;
using engine::ui::ScrollView;

// Puts a vertical scroll view under injected touches and stepped frames and checks where its
// container lies. The container's y is the measure throughout: -400 shows the top edge, 0 the
// bottom edge, and a finger moving up raises it. drag() gives exact displacements, while flick()
// spreads its moves over frames so that the release has a speed. glideUntilRest() then follows the
// motion that is left. Events collect in events_ from SetUp on, and heard() asks only whether a
// type occurred, not when or how often.
class ScrollViewTest : public enginetest::EngineFixture {
protected:
    // A 200×200 view at (100, 100) over a 200×600 container, its top edge showing.
    void SetUp() override {
        // This override replaces the base SetUp, so it has to call it, and does so first because
        // the view is added to the base's scene below.
        EngineFixture::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(engine::Size(200, 200));
        view_->setInnerContainerSize(engine::Size(200, 600));
        view_->setPosition(100, 100);
        view_->addEventListener(
            [this](engine::Ref*, ScrollView::EventType type) { events_.push_back(type); });
        scene()->addChild(view_);
    }

    // Press, move and lift all come before the one frame step. No glide follows such a drag, so
    // tests can compare the position exactly.
    void drag(const Vec2& from, const Vec2& to) {
        director()->touchBegan(0, from);
        director()->touchMoved(0, to);
        director()->touchEnded(0, to);
        stepFrames(1);
    }
    // A finger going down at `from` and moving by `perFrame` on each of `frames` frames, lifted
    // on the frame after its last move.
    void flick(const Vec2& from, float perFrame, int frames) {
        director()->touchBegan(0, from);
        stepFrames(1);
        for (int frame = 1; frame <= frames; ++frame) {
            director()->touchMoved(0, from + Vec2(0, perFrame * static_cast<float>(frame)));
            stepFrames(1);
        }
        director()->touchEnded(0, from + Vec2(0, perFrame * static_cast<float>(frames)));
        stepFrames(1);
    }
    // Steps until the container rests; the y positions of the frames it moved.
    std::vector<float> glideUntilRest() {
        std::vector<float> positions;
        // The limit of 600 frames, ten seconds, ends the loop if the view never rests. A view
        // already at rest gives an empty result.
        for (int frame = 0; frame < 600 && view_->isAutoScrolling(); ++frame) {
            stepFrames(1);
            positions.push_back(containerY());
        }
        return positions;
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
    // The finger rose by 100 and went 20 sideways; only the rise counts.
    EXPECT_FLOAT_EQ(containerY(), -400 + 100);
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().x, 0) << "a vertical view keeps its x";
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLLING_BEGAN));
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLLING));
    EXPECT_TRUE(heard(ScrollView::EventType::SCROLLING_ENDED));

    drag({150, 120}, {150, 290});
    // From -300 the first drag of 170 reaches -130; the second would reach 40 and is held at 0.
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
    // Past the edge the container still follows the finger one to one: -400 - 100.
    EXPECT_FLOAT_EQ(containerY(), -500) << "pulled 100 past the top edge";
    EXPECT_TRUE(heard(ScrollView::EventType::BOUNCE_TOP));

    director()->touchEnded(0, {150, 150});
    // Nine frames are 0.15 s, half of the spring's time, so the container must be strictly between
    // the pulled position and the edge.
    stepFrames(9);
    EXPECT_TRUE(view_->isAutoScrolling());
    EXPECT_GT(containerY(), -500);
    EXPECT_LT(containerY(), -400);
    // Nineteen frames in all, one more than the 18 that make 0.3 s.
    stepFrames(10);
    EXPECT_FLOAT_EQ(containerY(), -400) << "back at the edge after 0.3 s";
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_TRUE(heard(ScrollView::EventType::AUTOSCROLL_ENDED));
}

TEST_F(ScrollViewTest, JumpsAndTimedScrollsReachTheirPercentages) {
    view_->jumpToPercentVertical(50);
    // Percentages count from the top over the 400 units of travel: 50 gives -400 + 200, and 25
    // further down gives -300.
    EXPECT_FLOAT_EQ(containerY(), -200);
    view_->jumpToBottom();
    EXPECT_FLOAT_EQ(containerY(), 0);

    view_->scrollToPercentVertical(25, 0.5f, false);
    // A quarter of a second into half a second, from 0 towards -300.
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

TEST_F(ScrollViewTest, AReleasedFlickGlidesOnSlowingDownUntilItRests) {
    flick({150, 110}, 10, 8);
    EXPECT_TRUE(view_->isGliding());
    const float released = -400 + 80;
    float previous = containerY();
    // The step that ends flick() already moves the glide on, so the container is beyond the
    // release point here.
    EXPECT_GT(previous, released) << "gliding from the frame the finger lifted";
    const std::vector<float> glide = glideUntilRest();
    ASSERT_GT(glide.size(), 10u);
    EXPECT_FALSE(view_->isAutoScrolling());
    // The finger moved 10 units a frame, so no frame of the glide may cover more than that.
    float previousStep = 10.0f;
    for (const float position : glide) {
        const float stepMoved = position - previous;
        EXPECT_GT(stepMoved, 0.0f);
        EXPECT_LE(stepMoved, previousStep) << "the glide slows down";
        previousStep = stepMoved;
        previous = position;
    }
    // 600 units a second, slowing by e^-4 per second: about 600 / 4 further.
    EXPECT_NEAR(containerY() - released, 140.0f, 15.0f);
    EXPECT_TRUE(heard(ScrollView::EventType::AUTOSCROLL_ENDED));
}

TEST_F(ScrollViewTest, NoGlideAfterARestingFingerWithInertiaOffOrOnceAFingerCatchesIt) {
    // The finger rests for a fifth of a second before it lifts.
    director()->touchBegan(0, {150, 110});
    for (int frame = 1; frame <= 8; ++frame) {
        director()->touchMoved(0, {150, 110.0f + 10.0f * static_cast<float>(frame)});
        stepFrames(1);
    }
    // Twelve frames without a move: the speed of the earlier moves must no longer count at the
    // lift.
    stepFrames(12);
    director()->touchEnded(0, {150, 190});
    stepFrames(1);
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_FLOAT_EQ(containerY(), -320);

    view_->setInertiaScrollEnabled(false);
    flick({150, 110}, 10, 8);
    EXPECT_FALSE(view_->isAutoScrolling());
    // The flick's own 80 units still apply, -320 + 80; only the glide is gone.
    EXPECT_FLOAT_EQ(containerY(), -240);

    view_->setInertiaScrollEnabled(true);
    flick({150, 110}, 10, 8);
    stepFrames(3);
    director()->touchBegan(0, {150, 150});
    stepFrames(1);
    EXPECT_FALSE(view_->isAutoScrolling()) << "a finger on a gliding list stops it";
    const float caught = containerY();
    // Lifting the finger that caught the glide must not set it going again.
    director()->touchEnded(0, {150, 150});
    stepFrames(30);
    EXPECT_FLOAT_EQ(containerY(), caught);
}

TEST_F(ScrollViewTest, AGlideStopsAtTheEdgeOrWithBouncePassesItAndSpringsBack) {
    for (const bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        view_->setBounceEnabled(bounce);
        // The flick brings this to -70, still short of the edge. A free glide runs about 140
        // units, so it is the glide, not the finger, that reaches 0.
        view_->setInnerContainerPosition({0, -150});
        // The view is shared by both passes, so the first pass's events would otherwise satisfy
        // the second's checks.
        events_.clear();
        flick({150, 110}, 10, 8);
        const std::vector<float> glide = glideUntilRest();
        ASSERT_FALSE(glide.empty());
        // The recorded positions include the way back, so the peak shows whether the edge was
        // passed even though both passes rest at 0.
        const float highest = *std::max_element(glide.begin(), glide.end());
        EXPECT_FLOAT_EQ(containerY(), 0) << "resting with the bottom edge showing";
        if (bounce) {
            EXPECT_GT(highest, 0.0f) << "past the edge on the way";
            EXPECT_LT(highest, 40.0f);
            EXPECT_TRUE(heard(ScrollView::EventType::BOUNCE_BOTTOM));
        } else {
            EXPECT_FLOAT_EQ(highest, 0.0f);
            EXPECT_TRUE(heard(ScrollView::EventType::SCROLL_TO_BOTTOM));
        }
        EXPECT_TRUE(heard(ScrollView::EventType::AUTOSCROLL_ENDED));
    }
}

} // namespace
