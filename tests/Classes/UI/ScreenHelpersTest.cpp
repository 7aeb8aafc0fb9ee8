// Tests of the screen helpers: the small-screen rule, widening a label's frame and finding the
// planet's star wrapper.
#include "Classes/UI/TalUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

class ScreenHelpersTest : public ::testing::Test {
protected:
    // Window size is set on the shared director, so it is reset to keep one test's screen from
    // reaching the next.
    void TearDown() override { engine::Director::getInstance()->reset(); }
};

TEST_F(ScreenHelpersTest, AScreenIsSmallBelowAHeightOf1704For960Wide) {
    struct Case {
        engine::Size screen;
        bool small;
    };
    // The height is compared after scaling the width to 960. 640 x 960 gives 1440, which is small;
    // 750 x 1334 gives 1707.5, which is not, while 750 x 1331 gives 1703.7 and just falls below.
    // Exactly 1704 is not small.
    const Case cases[] = {
        {{640.0f, 960.0f}, true},  {{1080.0f, 1920.0f}, false}, {{960.0f, 1704.0f}, false},
        {{960.0f, 1703.0f}, true}, {{750.0f, 1334.0f}, false},  {{750.0f, 1331.0f}, true},
    };
    for (const Case& c : cases) {
        engine::Director::getInstance()->setWinSize(c.screen);
        EXPECT_EQ(TalUtils::isSmallScreen(), c.small) << c.screen.width << "x" << c.screen.height;
    }
}

TEST_F(ScreenHelpersTest, CenterValueWidensTheParentByTheScaledExtraWidth) {
    engine::RefPtr<engine::Node> frame = engine::Node::create();
    frame->setContentSize({210.0f, 40.0f});
    auto* price = engine::Node::create();
    price->setContentSize({100.0f, 30.0f});
    frame->addChild(price);

    // The label is 100 wide, 52 more than the 48 allowed; at scale 0.5 that adds 26 to the base
    // width, 210 + 26 = 236. The height stays as it was.
    TalUtils::centerValue(price, 210.0f, 48.0f, 0.5f);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 236.0f);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 40.0f);

    engine::RefPtr<engine::Node> orphan = engine::Node::create();
    // With no parent to widen, or no label at all, the call only has to return.
    TalUtils::centerValue(orphan.get(), 210.0f, 48.0f, 1.0f);
    TalUtils::centerValue(nullptr, 210.0f, 48.0f, 1.0f);
}

TEST_F(ScreenHelpersTest, StarWrapperIsTheChildOfTheFirstScrollView) {
    engine::RefPtr<engine::Node> scene = engine::Node::create();
    EXPECT_EQ(TalUtils::getStarWrapper(scene.get()), nullptr);
    auto* view = engine::Node::create();
    auto* scrollView = engine::Node::create();
    scrollView->setName("scrollView");
    auto* wrapper = engine::Node::create();
    wrapper->setName("star_wrapper");
    // The scroll view sits two levels below the scene, so looking at direct children alone would
    // not find it.
    scene->addChild(view);
    view->addChild(scrollView);
    scrollView->addChild(wrapper);
    EXPECT_EQ(TalUtils::getStarWrapper(scene.get()), wrapper);
}

} // namespace
