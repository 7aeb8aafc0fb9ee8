// PopupShareAlertTest: the share confirmation on a bare screen with the recording host: the text
// field's first text per service, sending the text as the player edited it, cancelling, the
// placement by screen height, and a second share showing the second screenshot.
#include "Classes/Scene/PopupShareAlert.h"

#include "Classes/Module/GameData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::Node;

// Drives the share confirmation on a running TestScene and judges it by the calls the host
// recorded and by the nodes of its layout. SetUp brings up the screen and then writes the words
// for the shared text. From there open() creates a confirmation, puts its layout on the scene and
// plays its show animation, after which a test taps buttons and reads the latest host call through
// lastArgs(). The confirmations are held in alerts_ until TearDown. The placement test stands
// outside the fixture, since it calls a static function and needs no screen.
class PopupShareAlertTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        runScene();
        // The Twitter case expects these three texts in this order with single spaces between
        // them, so a change here must be carried into its expected text.
        writeWords({{GameData::kWordShareText, "My planet grows!"},
                    {GameData::kWordStorePage, "https://example.com/app"},
                    {GameData::kWordShareTag, "#vorpel"}});
    }
    // The confirmations go first, while the scene and the director they were shown on still exist;
    // the base then releases the scene and resets the director. The image loader belongs to a
    // singleton, so one set by a test would stay in force for the tests after it.
    void TearDown() override {
        alerts_.clear();
        engine::TextureCache::getInstance().setImageLoader({});
        SceneFixture::TearDown();
    }

    // A confirmation for `kind` on the screen, its show animation played.
    PopupShareAlert& open(int kind) {
        PopupShareAlert* const alert = PopupShareAlert::create("csb/common_share_alert.csb");
        alerts_.emplace_back(alert);
        scene().addChild(alert->getCsb(), 101);
        alert->showWithFilename(screenshot(), kind);
        // Half a second is 30 frames of 1/60 s.
        stepSeconds(0.5f);
        return *alert;
    }
    // The path handed to the confirmation and expected again as the second argument of the share
    // call.
    std::string screenshot() const {
        return engine::FileUtils::getInstance().getWritablePath() + "screenshot.jpg";
    }
    // The content is no real image. What counts is the length, which the loader of the last test
    // turns into the image size.
    void writeScreenshot(std::size_t bytes) const {
        std::ofstream(screenshot(), std::ios::binary) << std::string(bytes, 'x');
    }
    // The test holds its confirmations as a screen holds its own.
    std::vector<engine::RefPtr<PopupShareAlert>> alerts_;

    // Gives the arguments of the latest call of that name. A call that was never made gives an
    // empty list, so a comparison with expected arguments fails instead of reading back() of an
    // empty vector.
    std::vector<std::string> lastArgs(const std::string& call) {
        const auto calls = host().callsNamed(call);
        return calls.empty() ? std::vector<std::string>{} : calls.back().args;
    }
};

TEST_F(PopupShareAlertTest, TheFieldStartsWithTheWordsForTwitterAndEmptyForFacebook) {
    const struct {
        int kind;
        const char* title;
        const char* text;
    } cases[] = {{PopupShareAlert::kShareTypeTwitter, "Twitter",
                  "My planet grows! https://example.com/app #vorpel"},
                 {PopupShareAlert::kShareTypeFacebook, "Facebook", ""}};
    // Both cases share one screen, and the Twitter confirmation is still held when the Facebook
    // one opens. Looking at the latest call keeps the text of the first case out of the second.
    for (const auto& c : cases) {
        PopupShareAlert& alert = open(c.kind);
        EXPECT_EQ(lastArgs("setTextFieldString"), std::vector<std::string>{c.text}) << c.title;
        EXPECT_EQ(lastArgs("setTextFieldVisible"), std::vector<std::string>{"true"}) << c.title;
        EXPECT_TRUE(alert.getCsb()->isVisible());
        // The layout's text node marks the place of the host's text field and stays hidden, so the
        // two texts are not drawn over each other.
        EXPECT_FALSE(alert.getCsb()->getChildByName("//alert_text")->isVisible());
    }
}

TEST_F(PopupShareAlertTest, SendingPostsTheEditedTextWithTheScreenshot) {
    PopupShareAlert& alert = open(PopupShareAlert::kShareTypeTwitter);
    // The alert lets go of itself when hidden; its layout is watched instead.
    const engine::RefPtr<Node> layout = alert.getCsb();
    // The typed text stands for the whole content of the field: the share call below must carry it
    // with none of the starting words left.
    host().typeIntoTextField("Look at Pip!");
    tap(layout->getChildByName("//alert_button_send"));
    EXPECT_EQ(lastArgs("onShareTwitter"), (std::vector<std::string>{"Look at Pip!", screenshot()}));
    EXPECT_FALSE(host().callsNamed("deleteKeyboard").empty());
    EXPECT_EQ(lastArgs("setTextFieldVisible"), std::vector<std::string>{"false"});
    // The share and the hiding of the field are expected within the two frames of the tap. The
    // layout leaves its parent later, once the hide animation has played.
    stepSeconds(0.5f);
    EXPECT_EQ(layout->getParent(), nullptr) << "the layout leaves once hidden";
}

TEST_F(PopupShareAlertTest, CancelHidesTheKeyboardAndTheFieldAndSendsNothing) {
    PopupShareAlert& alert = open(PopupShareAlert::kShareTypeFacebook);
    tap(alert.getCsb()->getChildByName("//alert_button_cancel"));
    // Both services are checked, so a cancel that sent through the other one would be noticed too.
    EXPECT_TRUE(host().callsNamed("onShareFacebook").empty());
    EXPECT_TRUE(host().callsNamed("onShareTwitter").empty());
    EXPECT_FALSE(host().callsNamed("deleteKeyboard").empty());
    EXPECT_EQ(lastArgs("setTextFieldVisible"), std::vector<std::string>{"false"});
}

TEST(PopupShareAlertPlacement, SomeScreenHeightsMoveTheDialogDown) {
    const struct {
        float height;
        float offset;
    } cases[] = {{1920, 187.2f}, {1776, 156}, {2392, 156}, {1184, 156}, {1704, 0}, {2436, 0}};
    // The offset depends on the height alone: 1920 gives 187.2, the three heights 1776, 2392 and
    // 1184 give 156, and the last two leave the dialog where it is.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PopupShareAlert::placementOffset(c.height), c.offset) << c.height;
    }
}

TEST_F(PopupShareAlertTest, OnEveryScreenShapeTheFieldCoversItsMarkerAndLeavesTheButtonsFree) {
    for (const engine::Size screen : {engine::Size(960, 1704), engine::Size(640, 960),
                                      engine::Size(1080, 1920), engine::Size(1125, 2436)}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // Set before the confirmation is opened, so that it is laid out for this screen and not
        // for the 960 by 1704 window of the fixture.
        engine::Director::getInstance()->setWinSize(screen);
        engine::RefPtr<PopupShareAlert> holder;
        PopupShareAlert& alert =
            *PopupShareAlert::openOn(&scene(), PopupShareAlert::kShareTypeTwitter, 101, holder);
        // 90 frames, so the opening is over before positions are read.
        stepSeconds(1.5f);
        const std::vector<std::string> args = lastArgs("initTextField");
        // An assertion rather than an expectation, because the lines below index into the list,
        // which is empty if the field was never created.
        ASSERT_EQ(args.size(), 5u);
        const float x = std::stof(args[0]);
        // The bridge hands the host a y counted from the top of the screen.
        const float y = screen.height - std::stof(args[1]);
        const float width = std::stof(args[2]);
        const float height = std::stof(args[3]);
        // The host receives the centre of the field, while a Rect starts at its lower left corner.
        // On a screen 1704 high, a y argument of 704 becomes 1000, and a height of 100 then spans
        // 950 to 1050.
        const engine::Rect field(x - width / 2, y - height / 2, width, height);
        // Converts two opposite corners to world space, so the scale of the parents is included
        // and the box can be compared with the host's numbers. This holds for nodes that are not
        // rotated.
        const auto box = [](const Node* node) {
            const engine::Size size = node->getContentSize();
            const engine::Vec2 low = node->convertToWorldSpace({0.0f, 0.0f});
            const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
            return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
        };
        const engine::Rect marker = box(alert.getCsb()->getChildByName("//alert_text"));
        EXPECT_NEAR(field.getMidX(), marker.getMidX(), 1.0f);
        EXPECT_NEAR(field.getMidY(), marker.getMidY(), 1.0f);
        const engine::Rect drawn = box(alert.getCsb()->getChildByName("//alert_field"));
        // Both boxes are upright, so holding two opposite corners means holding the whole field.
        EXPECT_TRUE(drawn.containsPoint(field.origin) &&
                    drawn.containsPoint({field.getMaxX(), field.getMaxY()}))
            << "within the drawn field";
        for (const char* button : {"//alert_button_send", "//alert_button_cancel"}) {
            EXPECT_FALSE(field.intersectsRect(box(alert.getCsb()->getChildByName(button))))
                << button;
        }
    }
}

TEST_F(PopupShareAlertTest, ASecondShareShowsTheSecondScreenshot) {
    // Sizes the test images by their length, so the two screenshots tell themselves apart.
    engine::TextureCache::getInstance().setImageLoader([](const std::string& path) {
        const auto bytes = static_cast<float>(std::filesystem::file_size(path));
        return std::optional<engine::LoadedImage>(engine::LoadedImage{{bytes, bytes}, nullptr});
    });
    // The file has to be there before the confirmation opens, since the loader asks for its size
    // and file_size throws for a missing file. 100 bytes make an image 100 wide.
    writeScreenshot(100);
    PopupShareAlert& first = open(PopupShareAlert::kShareTypeTwitter);
    auto* shot =
        dynamic_cast<engine::ui::ImageView*>(first.getCsb()->getChildByName("//alert_screenshot"));
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->getTexture()->pixelSize.width, 100.0f);
    // The node two levels above the screenshot holds the cancel button as a direct child, so the
    // name is given without the leading slashes of a deep search.
    tap(shot->getParent()->getParent()->getChildByName("alert_button_cancel"));
    stepSeconds(0.5f);

    writeScreenshot(300);
    // Both shares use the same path. A texture still cached from the first would show here as a
    // width of 100 instead of 300.
    PopupShareAlert& second = open(PopupShareAlert::kShareTypeTwitter);
    shot =
        dynamic_cast<engine::ui::ImageView*>(second.getCsb()->getChildByName("//alert_screenshot"));
    EXPECT_FLOAT_EQ(shot->getTexture()->pixelSize.width, 300.0f);
}

} // namespace
