// Tests of the planet view's controller: the pinch ratios and their scale limits, the fingers it
// takes and the one it drops, single-finger touches handed to the owner, bounded panning, event
// dispatch switched off, the counter-scaled sleep effects and the tutorial's still planet.
#include "Classes/UI/ScrollViewPlix.h"

#include "Classes/UI/TutorialScrollViewPlix.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "tests/Classes/Scene/ResidentFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::TouchPhase;

// Drives the planet controller with simulated fingers and checks the wrapper's position and scale,
// the zoom ratio and the calls that reach the owner. SetUp builds the node tree, attach() installs
// a controller with a recording owner, and touches sent through the director take effect as frames
// are stepped. A test must therefore call attach() before it uses wrapper() or sends touches. Pans
// start from the point the owner stores when a finger goes down, so owner and controller work as a
// pair.
class ScrollViewPlixTest : public residenttest::ResidentFixture {
protected:
    // A planet view as the main screen lays it out: a 960 × 1000 scroll area holding the star
    // wrapper with an 800-wide planet, and the zoom bar beside the area. Planet scales 0.5, 1, 2.
    void SetUp() override {
        ResidentFixture::SetUp();
        start({residentRow(1)});
        engine::Node* view = engine::Node::create();
        area_ = engine::ui::Layout::create();
        area_->setName("scrollView");
        area_->setContentSize({960, 1000});
        engine::Node* wrapper = engine::Node::create();
        wrapper->setName("star_wrapper");
        engine::Sprite* star = engine::Sprite::create();
        star->setName("star");
        star->setContentSize({800, 800});
        wrapper->addChild(star);
        area_->addChild(wrapper);
        view->addChild(area_.get());
        // The controller is given only the area, yet it moves this bar. The bar therefore has to
        // be reachable through the tree, here as a sibling of the area.
        zoomBar_ = engine::ui::Slider::create();
        zoomBar_->setName("zoom_bar");
        view->addChild(zoomBar_.get());
        screen().addChild(view);
    }

    void TearDown() override {
        // The controller is let go before the base fixture takes down the surroundings it was
        // built in.
        controller_.reset();
        ResidentFixture::TearDown();
    }

    // The controller with an owner that records its callbacks and, as the main screen does,
    // remembers where the panning finger went down.
    ScrollViewPlix& attach(ScrollViewPlix* controller) {
        // The callbacks reach the controller through this member, so it has to be set before a
        // touch arrives.
        controller_ = controller;
        controller->setOnTouchBegan([this](engine::Touch* touch, engine::Event*) {
            ownerCalls_.push_back("began");
            // Panning is measured from this point. A finger that goes down at x 100 and moves to
            // 300 shifts the wrapper by 200.
            controller_->setTouchPointBegan(touch->getLocation());
            return true;
        });
        controller->setOnTouchMoved(
            [this](engine::Touch*, engine::Event*) { ownerCalls_.push_back("moved"); });
        controller->setOnTouchEnded(
            [this](engine::Touch*, engine::Event*) { ownerCalls_.push_back("ended"); });
        return *controller;
    }

    void touches(TouchPhase phase, const std::vector<engine::TouchPoint>& points) {
        // The points are queued together, so two fingers go down, move or lift as one event. Tests
        // that need the fingers one after another call the director directly.
        engine::Director::getInstance()->queueTouches(phase, points);
        stepFrames(1);
    }

    engine::Node* wrapper() const { return controller_->getStarWrapper(); }

    engine::RefPtr<engine::ui::Layout> area_;
    engine::RefPtr<engine::ui::Slider> zoomBar_;
    engine::RefPtr<ScrollViewPlix> controller_;
    // Keeps the callbacks in order of arrival, so a test can check both which ones came and which
    // did not.
    std::vector<std::string> ownerCalls_;
};

TEST_F(ScrollViewPlixTest, SetupCentresTheWrapperInTheArea) {
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    // The wrapper was created without a size, so this one comes from the area. The position is the
    // area's middle, 960 / 2 and 1000 / 2.
    EXPECT_EQ(wrapper()->getContentSize(), engine::Size(960, 1000));
    EXPECT_EQ(wrapper()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(480, 500));
    EXPECT_EQ(controller.getSwDefPos(), engine::Vec2(480, 500));
    EXPECT_EQ(controller.getSwZoomedPos(), engine::Vec2(480, 500));
    // Ratio 50 stands for scale 1, the middle of the zoom bar.
    EXPECT_EQ(controller.getSliderRatio(), 50);
    EXPECT_TRUE(controller.getCanDispatchSvEvt());
}

TEST_F(ScrollViewPlixTest, RatioMapsLinearlyOnEachSideOfTheDefaultScale) {
    // The two halves have different slopes. Below 50 a point is worth 0.01 of scale, so 25 gives
    // 0.75; above 50 it is worth 0.02, so 75 gives 1.5.
    const std::vector<std::pair<float, float>> cases = {
        {0, 0.5f}, {25, 0.75f}, {50, 1.0f}, {75, 1.5f}, {100, 2.0f}};
    for (const auto& [ratio, scale] : cases) {
        EXPECT_FLOAT_EQ(ScrollViewPlix::scaleOfRatio(ratio), scale) << ratio;
    }
}

TEST_F(ScrollViewPlixTest, PinchRatioFollowsTheChangeOfFingerDistance) {
    struct Case {
        // Ten units of finger distance change the ratio by one point, added to the ratio held when
        // the pinch starts.
        float startGap;
        float endGap;
        float scale;
        int ratio;
    };
    // +250 units: ratio 75, scale 1.5. -600 units: ratio -10 (kept), scale held at the minimum.
    // +800 units: ratio 130 capped at 100, scale held at the maximum.
    const std::vector<Case> cases = {
        {200, 450, 1.5f, 75}, {700, 100, 0.5f, -10}, {100, 900, 2.0f, 100}};
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endGap - c.startGap);
        // The ratio carries over from one pinch to the next. Without this reset the third case
        // would start at -10 and reach only 70.
        controller.setSliderRatio(50);
        touches(TouchPhase::Began,
                {{0, {480 - c.startGap / 2, 500}}, {1, {480 + c.startGap / 2, 500}}});
        EXPECT_TRUE(controller.isPinchMode());
        touches(TouchPhase::Moved,
                {{0, {480 - c.endGap / 2, 500}}, {1, {480 + c.endGap / 2, 500}}});
        EXPECT_TRUE(controller.getIsZoom());
        EXPECT_FLOAT_EQ(wrapper()->getScale(), c.scale);
        EXPECT_EQ(controller.getSliderRatio(), c.ratio);
        touches(TouchPhase::Ended,
                {{0, {480 - c.endGap / 2, 500}}, {1, {480 + c.endGap / 2, 500}}});
        // The bar cannot follow the ratio below its own range, so the kept -10 shows as 0.
        EXPECT_EQ(zoomBar_->getPercent(), std::max(0, c.ratio));
        EXPECT_FALSE(controller.isPinchMode());
        EXPECT_FALSE(controller.getIsZoom());
    }
    // Two fingers never reach the owner.
    EXPECT_TRUE(ownerCalls_.empty());
}

TEST_F(ScrollViewPlixTest, ThirdFingerIsIgnoredAndALiftedFingerLeavesMovesToTheOwner) {
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    engine::Director* director = engine::Director::getInstance();
    director->touchBegan(0, {400, 500});
    stepFrames(1);
    // The first finger is alone when it lands, so the owner hears of it. The second one turns the
    // gesture into a pinch and adds no further call.
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began"}));
    director->touchBegan(1, {600, 500});
    stepFrames(1);
    EXPECT_TRUE(controller.isPinchMode());

    // A third finger goes down, moves far and lifts. Had it replaced one of the pinching fingers,
    // the long move would have changed the scale.
    director->touchBegan(2, {100, 100});
    stepFrames(1);
    director->touchMoved(2, {900, 900});
    stepFrames(1);
    director->touchEnded(2, {900, 900});
    stepFrames(1);
    EXPECT_TRUE(controller.isPinchMode());
    EXPECT_FLOAT_EQ(wrapper()->getScale(), 1.0f);
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began"}));

    // Lifting one finger keeps the pinch; the remaining finger's moves go to the owner, and the
    // planet is not panned.
    director->touchEnded(1, {600, 500});
    stepFrames(1);
    EXPECT_TRUE(controller.isPinchMode());
    // Taken after one finger has lifted, so that a pan by the remaining finger would show as a
    // difference.
    const engine::Vec2 before = wrapper()->getPosition();
    director->touchMoved(0, {300, 450});
    stepFrames(1);
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began", "moved"}));
    EXPECT_EQ(wrapper()->getPosition(), before);
    // Only the last finger's lift ends the pinch, and the owner gets its closing call.
    director->touchEnded(0, {300, 450});
    stepFrames(1);
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began", "moved", "ended"}));
    EXPECT_FALSE(controller.isPinchMode());
}

TEST_F(ScrollViewPlixTest, PanStopsAtTheBoundsAndResumesInside) {
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    engine::Director* director = engine::Director::getInstance();
    // Bounds at scale 1: the planet's 800 units less 340, halved: x within [-230, 1190].
    director->touchBegan(0, {100, 500});
    stepFrames(1);
    director->touchMoved(0, {300, 540});
    stepFrames(1);
    // The wrapper starts at (480, 500) and the finger has moved by (200, 40).
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(680, 540));
    EXPECT_EQ(controller.getSwMovedDistance(), engine::Vec2(200, 40));
    EXPECT_TRUE(controller.getIsScroll());
    // The owner hears the drag too, so it can tell it from a tap.
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began", "moved"}));

    // This would put x at 480 + 800 = 1280, beyond 1190. The whole move is refused, so the wrapper
    // stays at 680 instead of sliding up to the bound.
    director->touchMoved(0, {900, 540});
    stepFrames(1);
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(680, 540));
    // The position is worked out from where the finger went down, not from the last accepted move:
    // 480 + 700 = 1180, which is inside again.
    director->touchMoved(0, {800, 500});
    stepFrames(1);
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(1180, 500));
    director->touchEnded(0, {800, 500});
    stepFrames(1);
    EXPECT_FALSE(controller.getIsScroll());
}

TEST_F(ScrollViewPlixTest, ZoomIsKeptInBoundsAndTheNextDragAfterACorrectionIsDropped) {
    // The planet 80 above the middle of the wrapper, as the main screen has it.
    area_->getChildByName("//star")->setPosition(480, 580);
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    // A pan far out of range, to be corrected by the zoom: x would be 480 + 2000 = 2480.
    controller.setSwMovedDistance({2000, 0});
    controller.onZoom(2.0f);
    // At scale 2 the wrapper goes down by 80, so the planet's centre stays where it was; it may
    // pass the area's edge by 460.
    EXPECT_EQ(controller.getSwZoomedPos(), engine::Vec2(480, 500 - 80));
    // Unlike a drag, a zoom pulls the wrapper back to the bound. The allowance of 230 at scale 1
    // doubles to 460 at scale 2.
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(960 + 460, 420));
    EXPECT_EQ(controller.getPosAfterZoom(1.0f), engine::Vec2(480, 500));
    // At half scale the shift turns upward: the planet's offset of 80 shrinks by 40, so the
    // wrapper rises by 40.
    EXPECT_EQ(controller.getPosAfterZoom(0.5f), engine::Vec2(480, 540));

    engine::Director* director = engine::Director::getInstance();
    controller.onZoom(2.0f);
    director->touchBegan(0, {500, 500});
    stepFrames(1);
    // This move would give 1420 - 50 = 1370, which is within bounds. It is ignored because it is
    // the first after the correction.
    director->touchMoved(0, {450, 500});
    stepFrames(1);
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(1420, 420));
    director->touchMoved(0, {440, 500});
    stepFrames(1);
    // Only the one move was dropped, not its distance: the full 60 units since the finger went
    // down count, 1420 - 60 = 1360.
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(1360, 420));
}

TEST_F(ScrollViewPlixTest, WithDispatchOffTouchesDoNothingAndAnEndResetsTheGesture) {
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    engine::Director* director = engine::Director::getInstance();
    director->touchBegan(0, {100, 500});
    stepFrames(1);
    // Switched off in the middle of a gesture, after the owner has already heard the first touch.
    controller.setCanDispatchSvEvt(false);
    // Set by hand so that the reset done by the lifting finger can be seen below.
    controller.setIsTouchedChara(true);
    director->touchMoved(0, {300, 500});
    stepFrames(1);
    director->touchBegan(1, {600, 500});
    stepFrames(1);
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(480, 500));
    EXPECT_FALSE(controller.isPinchMode());
    // The end is not passed to the owner, but it still clears the gesture's flags. Otherwise a
    // stale state would carry over into the next touch.
    director->touchEnded(0, {300, 500});
    stepFrames(1);
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began"}));
    EXPECT_FALSE(controller.getIsScroll());
    EXPECT_FALSE(controller.getIsTouchedChara());

    // Dispatch on again: a fresh single touch reaches the owner.
    controller.setCanDispatchSvEvt(true);
    // Finger 1 went down while dispatch was off and has not lifted. It was not counted, so this
    // touch is a single one and not the second of a pinch.
    director->touchBegan(0, {100, 500});
    stepFrames(1);
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began", "began"}));
}

TEST_F(ScrollViewPlixTest, SleepEffectsKeepTheirSizeBelowZoomOneAndAHalf) {
    ScrollViewPlix& controller = attach(ScrollViewPlix::create(area_.get()));
    engine::Node* upright = engine::Node::create();
    upright->setName("sleep_effect");
    engine::Node* mirrored = engine::Node::create();
    mirrored->setName("sleep_effect");
    // A negative x scale mirrors the effect. Rescaling has to keep the sign, or the effect would
    // flip over.
    mirrored->setScaleX(-1.0f);
    wrapper()->addChild(upright);
    // One effect hangs directly under the wrapper and the other one level deeper, under the star,
    // so both depths have to be found.
    wrapper()->getChildByName("star")->addChild(mirrored);
    controller.onZoomBegan();

    controller.updateSleepIconScale(1.2f);
    // The scale is 1.5 / 1.2 = 1.25, which cancels the planet's zoom and keeps the effect as large
    // as at zoom 1.5.
    EXPECT_FLOAT_EQ(upright->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(upright->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(upright->getPositionY(), 84.8f);
    EXPECT_FLOAT_EQ(mirrored->getScaleX(), -1.25f);
    EXPECT_FLOAT_EQ(mirrored->getScaleY(), 1.25f);

    // From 1.5 on the effects are left alone. The same formula would give 1.0 here, so the
    // unchanged 1.25 shows that no update took place.
    controller.updateSleepIconScale(1.5f);
    EXPECT_FLOAT_EQ(upright->getScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(upright->getPositionY(), 84.8f);
}

TEST_F(ScrollViewPlixTest, TutorialControllerForwardsTapsButNeverMovesThePlanet) {
    // The tutorial controller is handled through its base type, so the same touches run through
    // its own behaviour.
    ScrollViewPlix& controller = attach(TutorialScrollViewPlix::create(area_.get()));
    engine::Director* director = engine::Director::getInstance();
    director->touchBegan(0, {100, 500});
    stepFrames(1);
    director->touchMoved(0, {300, 500});
    stepFrames(1);
    director->touchEnded(0, {300, 500});
    stepFrames(1);
    EXPECT_EQ(ownerCalls_, std::vector<std::string>({"began", "moved", "ended"}));
    EXPECT_EQ(wrapper()->getPosition(), engine::Vec2(480, 500));

    // The gap grows from 200 to 450, which would bring the normal controller to scale 1.5. Here
    // the ratio and the bar follow to 75 while the planet keeps its scale.
    touches(TouchPhase::Began, {{0, {380, 500}}, {1, {580, 500}}});
    touches(TouchPhase::Moved, {{0, {255, 500}}, {1, {705, 500}}});
    touches(TouchPhase::Ended, {{0, {255, 500}}, {1, {705, 500}}});
    EXPECT_FLOAT_EQ(wrapper()->getScale(), 1.0f);
    EXPECT_EQ(controller.getSliderRatio(), 75);
    EXPECT_EQ(zoomBar_->getPercent(), 75);
}

} // namespace
