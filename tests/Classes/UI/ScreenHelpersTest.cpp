// Tests of the screen helpers: the small-screen rule, widening a label's frame and finding the
// planet's star wrapper.
#include "Classes/UI/TalUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Checks numeric layout rules on small hand-built node trees: whether a screen counts as small,
// how wide a frame must be, how a number is written to fit and where the star wrapper sits. Window
// size and text measurer are set through shared state, not on the nodes under test. The director
// is therefore reset after each test, and the test that installs a measurer removes it at its end.
class ScreenHelpersTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::getInstance()->reset(); }
};

// The rule compares shapes, not raw heights: the height is scaled to a width of 960 first.
// 1080x1920 becomes about 1706.7 and passes, while 750x1331 becomes 1703.7 and is small.
TEST_F(ScreenHelpersTest, AScreenIsSmallBelowAHeightOf1704For960Wide) {
    struct Case {
        engine::Size screen;
        bool small;
    };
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

    // The label is 100 wide against a reference of 48, so the extra 52 at scale 0.5 adds 26 to the
    // base width: 210 + 26 = 236.
    TalUtils::centerValue(price, 210.0f, 48.0f, 0.5f);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 236.0f);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 40.0f);

    // A label without a parent and a null label have no frame to widen. Both calls only have to
    // return without crashing.
    engine::RefPtr<engine::Node> orphan = engine::Node::create();
    TalUtils::centerValue(orphan.get(), 210.0f, 48.0f, 1.0f);
    TalUtils::centerValue(nullptr, 210.0f, 48.0f, 1.0f);
}

// Text measured at 10 units a character, labels drawn at half size: a frame 70 wide takes 14
// characters.
TEST_F(ScreenHelpersTest, ANumberIsGroupedWhereItFitsAndShortenedWhereItDoesNot) {
    // At half scale a character takes 5 units, so the limit of 80 used below holds 16 characters.
    // "123,456,789/sec" has 15 and stays grouped; "1,234,567,890/sec" would have 17 and is
    // shortened.
    engine::ui::Text::setMeasurer([](const std::string& text, const std::string&, float) {
        return engine::Size(10.0f * static_cast<float>(text.size()), 20.0f);
    });
    engine::RefPtr<engine::ui::Text> label = engine::ui::Text::create("", "", 20.0f);
    label->setScale(0.5f);
    const struct {
        std::int64_t value;
        const char* shown;
    } cases[] = {
        {0, "0/sec"},
        {123456789, "123,456,789/sec"},
        {1234567890, "1.23B/sec"},
        {999999999999999999, "999Qa/sec"},
        {9223372036854775807, "999Qa/sec"},
    };
    for (const auto& c : cases) {
        TalUtils::setCountText(label.get(), c.value, "/sec", 80.0f);
        EXPECT_EQ(label->getString(), c.shown) << c.value;
        EXPECT_LE(TalUtils::textWidth(label.get()), 80.0f) << c.value;
    }
    // A box does not make room: the text is measured, not the box.
    label->setTextAreaSize({400.0f, 30.0f});
    // Grouped, this text would still need 85 units, so it is shortened although the box is 400
    // wide.
    TalUtils::setCountText(label.get(), 1234567890, "/sec", 80.0f);
    EXPECT_EQ(label->getString(), "1.23B/sec");
    // The 23 characters take 115 of the 200 units, so even this value is written in full.
    TalUtils::setCountText(label.get(), 999999999999999999, "", 200.0f);
    EXPECT_EQ(label->getString(), "999,999,999,999,999,999") << "the cap itself fits";
    // The measurer is set on the class, not on this label, so it would otherwise stay in force for
    // later tests.
    engine::ui::Text::setMeasurer({});
}

// A frame 680 wide with a margin of 16: the room depends on where the label's anchor lets it grow.
TEST_F(ScreenHelpersTest, ALabelsRoomIsWhatItsAnchorLeavesBeforeTheFramesEdges) {
    // The room is the smaller of the left distance divided by the anchor and the right distance
    // divided by one minus the anchor. For anchor 0.25 at x 100 that is 84 / 0.25 = 336 against
    // 564 / 0.75 = 752.
    engine::RefPtr<engine::Node> frame = engine::Node::create();
    frame->setContentSize({680.0f, 60.0f});
    const struct {
        float anchor;
        float x;
        float room;
    } cases[] = {
        {0.5f, 490.0f, 348.0f},                        // centred: twice the nearer edge's distance
        {0.0f, 56.0f, 608.0f},                         // grows right only
        {1.0f, 100.0f, 84.0f},                         // grows left only
        {0.25f, 100.0f, 336.0f}, {0.5f, 700.0f, 0.0f}, // placed beyond the frame: no room
    };
    for (const auto& c : cases) {
        auto* const label = engine::Node::create();
        label->setAnchorPoint({c.anchor, 0.5f});
        label->setPositionX(c.x);
        frame->addChild(label);
        EXPECT_FLOAT_EQ(TalUtils::roomInParent(label, 16.0f), c.room) << c.anchor << " " << c.x;
        frame->removeChild(label);
    }
    // Without a parent there are no edges to measure from, so the answer is zero.
    engine::RefPtr<engine::Node> orphan = engine::Node::create();
    EXPECT_FLOAT_EQ(TalUtils::roomInParent(orphan.get(), 16.0f), 0.0f);
}

TEST_F(ScreenHelpersTest, StarWrapperIsTheChildOfTheFirstScrollView) {
    engine::RefPtr<engine::Node> scene = engine::Node::create();
    // A scene without a scroll view gives null, so callers have to check the result.
    EXPECT_EQ(TalUtils::getStarWrapper(scene.get()), nullptr);
    auto* view = engine::Node::create();
    auto* scrollView = engine::Node::create();
    scrollView->setName("scrollView");
    auto* wrapper = engine::Node::create();
    wrapper->setName("star_wrapper");
    scene->addChild(view);
    view->addChild(scrollView);
    scrollView->addChild(wrapper);
    EXPECT_EQ(TalUtils::getStarWrapper(scene.get()), wrapper);
}

} // namespace
