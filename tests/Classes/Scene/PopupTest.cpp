// Tests of the pop-up base and the share pop-up on the bundled share layout: scaling to the screen,
// the small-screen placements, the screenshot with its failure message, showing the newest
// screenshot and hiding after the out animation; the node names the screens find in the bundled
// header, footer, share and guide layouts; how the guide's message window shows and hides; and
// the star line both resident pop-ups draw.
#include "Classes/Scene/CharaPopup.h"
#include "Classes/Scene/NewCharaPopup.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/NodeUtil.h"
#include "engine/base/LogCapture.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "tests/Classes/Scene/SceneFixture.h"

namespace {

using engine::Director;
using engine::Node;
using engine::RefPtr;
using scenetest::SceneFixture;

// Runs the pop-ups against the bundled layout files, so that code and layouts are checked
// together. The share pop-up tests create it through makePopup(), call its methods, and read the
// effect from its root node, the host's recorded calls or the texture cache. Screenshots go to the
// fixture's capture backend, which holds a request until the test answers it, so a test can look
// at the state in between. Other tests load layouts directly and check the node names, animations
// and touch settings that the screens rely on.
class PopupTest : public SceneFixture {
protected:
    RefPtr<SharePopup> makePopup() { return SharePopup::create("csb/share_popup.csb"); }
};

TEST_F(PopupTest, TheLayoutIsScaledToTheScreenWidth) {
    // Half the layout's width of 960, hence the expected scale of 0.5. The window is set before
    // the pop-up is made, because the scale is read straight after creation.
    Director::getInstance()->setWinSize({480.0f, 852.0f});
    RefPtr<SharePopup> popup = makePopup();
    ASSERT_NE(popup->getCsb(), nullptr);
    EXPECT_FLOAT_EQ(popup->getCsb()->getScale(), 0.5f);
    EXPECT_EQ(popup->getLayoutPath(), "csb/share_popup.csb");
}

TEST_F(PopupTest, TheStarLineShowsTheBoostWithItsIconLeftOfTheTextAndTheProductionWithout) {
    for (const char* layout : {CharaPopup::kLayoutFile, NewCharaPopup::kLayoutFile}) {
        SCOPED_TRACE(layout);
        RefPtr<Node> root(load(layout));
        ASSERT_NE(root, nullptr);
        Node* const icon = root->getChildByName("//icon_star_0");
        Node* const text = root->getChildByName("//chara_getstar");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(text, nullptr);

        // The number is put before the suffix, giving "25%UP". The icon's place follows from the
        // width of that text: with the text at 400 and 100 wide, it would stand at 400 - 50 - 30 =
        // 320.
        CharaPopup::showStarLine(root.get(), true, 25, "%UP");
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(NodeUtil::getText(text), "25%UP");
        // 30 units left of the centred text's first letter.
        EXPECT_FLOAT_EQ(icon->getPositionX(),
                        text->getPositionX() - text->getContentSize().width / 2 - 30.0f);

        // Runs on the same root as the boost, so the icon shown before has to be hidden again.
        // From a thousand up the number is grouped: 1234 reads "1,234".
        CharaPopup::showStarLine(root.get(), false, 1234, " stars");
        EXPECT_FALSE(icon->isVisible());
        EXPECT_EQ(NodeUtil::getText(text), "1,234 stars");
    }
}

TEST_F(PopupTest, AMissingLayoutLeavesThePopupWithoutRootAndInert) {
    // Created before the pop-up, so that the message logged while loading is caught.
    engine::LogCapture log;
    RefPtr<SharePopup> popup = SharePopup::create("csb/no_such_popup.csb");
    EXPECT_EQ(popup->getCsb(), nullptr);
    EXPECT_TRUE(log.contains("no_such_popup"));
    // These calls have no expectations of their own: with no root to work on, each has to return
    // without touching a node.
    popup->show();
    popup->hide(nullptr);
    popup->setFeverVisible(true);
    popup->centerPopupWhenSmallScreen();
    popup->attachTexture("material/common/share/ufo.svg");
}

TEST_F(PopupTest, SmallScreensMoveTheCentringNodeOrTheRoot) {
    struct Case {
        engine::Size screen;
        bool small;
    };
    for (const Case& c : {Case{{640.0f, 960.0f}, true}, Case{{1080.0f, 1920.0f}, false}}) {
        SCOPED_TRACE(c.screen.height);
        Director::getInstance()->setWinSize(c.screen);
        RefPtr<SharePopup> popup = makePopup();
        Node* centred = popup->getCsb()->getChildByName("share_popup");
        // Read before the placement calls, so the tall screen is compared with the layout's own
        // position.
        const float layoutY = centred->getPositionY();
        popup->centerPopupWhenSmallScreen();
        // Between them the two calls move two nodes on the small screen: the child goes to 900 and
        // the root to -30. At 1080 by 1920 neither moves.
        popup->putPopupOnBottomIconsWhenSmallScreen();
        EXPECT_FLOAT_EQ(centred->getPositionY(), c.small ? 900.0f : layoutY);
        EXPECT_FLOAT_EQ(popup->getCsb()->getPositionY(), c.small ? -30.0f : 0.0f);
    }
}

TEST_F(PopupTest, AttachTextureSetsTheImageOfTheRootsSample) {
    RefPtr<SharePopup> popup = makePopup();
    auto* image = engine::ui::ImageView::create();
    // The image is found by this name, so it has to be set and the node attached under the root
    // before the texture is given.
    image->setName("chara_sample");
    popup->getCsb()->addChild(image);
    popup->attachTexture("material/common/share/ufo.svg");
    EXPECT_EQ(image->getTextureFile(), "material/common/share/ufo.svg");
}

TEST_F(PopupTest, CaptureCallsBackOnlyWhenTheScreenshotWasWritten) {
    RefPtr<SharePopup> popup = makePopup();
    engine::TextureCache::getInstance().addImage("material/common/share/ufo.svg");
    int captured = 0;

    popup->captureScreen([&] { ++captured; });
    // The request has been waiting since the line above. A failed answer must leave the callback
    // alone and show the player one message through the host.
    capture().answer(false);
    EXPECT_EQ(captured, 0);
    ASSERT_EQ(host().callsNamed("showMsg").size(), 1u);
    EXPECT_EQ(host().callsNamed("showMsg")[0].args[0],
              "The screenshot could not be taken. Please try again.");

    popup->captureScreen([&] { ++captured; });
    // The pop-up asks for a bare file name; the capture backend turns it into the full path when
    // it answers.
    EXPECT_EQ(capture().requestedFile(), "screenshot.jpg");
    capture().answer(true);
    EXPECT_EQ(captured, 1);
}

TEST_F(PopupTest, CaptureDropsTheCachedScreenshotFirst) {
    RefPtr<SharePopup> popup = makePopup();
    // Goes to the backend directly, past the pop-up, just to put a screenshot file on disk that
    // can be loaded into the cache.
    capture().captureScreen([](bool, const std::string&) {}, "screenshot.jpg");
    capture().answer(true);
    // Without a cached texture to begin with, the null check below would pass and prove nothing.
    ASSERT_NE(engine::TextureCache::getInstance().addImage(Popup::screenshotPath()), nullptr);

    // The cache is checked while the request is still unanswered, so the old texture has to go
    // when the capture is asked for, not when it is finished.
    popup->captureScreen(nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(Popup::screenshotPath()),
              nullptr);
    // Settles the waiting request, and shows that a successful capture copes with having no
    // callback.
    capture().answer(true);
}

TEST_F(PopupTest, HideHidesAtTheLastFrameOfTheOutAnimationAndCallsBack) {
    runScene();
    RefPtr<SharePopup> popup = makePopup();
    scene().addChild(popup->getCsb());
    popup->setShareFeverFlg(false);
    popup->show();
    ASSERT_TRUE(popup->getCsb()->isVisible());
    int hidden = 0;
    popup->hide([&] { ++hidden; });
    // Five frames are a twelfth of a second, too early for the out animation to have ended, so the
    // root must still be visible.
    stepFrames(5);
    EXPECT_TRUE(popup->getCsb()->isVisible());
    stepSeconds(0.5f);
    EXPECT_FALSE(popup->getCsb()->isVisible());
    EXPECT_EQ(hidden, 1);
    // Another 30 frames after the end, to show that the callback is not run a second time.
    stepSeconds(0.5f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupTest, TheBundledLayoutsHoldTheNodesTheScreensFind) {
    struct Case {
        const char* file;
        std::vector<std::string> names;
        std::vector<std::string> animations;
    };
    // Names with leading slashes are searched through the whole tree; names without them must be
    // direct children of the root. Moving such a node deeper in a layout fails this test even if
    // its name is kept.
    const Case cases[] = {
        {"csb/header.csb",
         {"//planet_bar", "//planet_bar_01", "//header_text_totalstar", "//header_text_tap",
          "//header_text_tap_0", "//icon_sleep", "//icon_fever_01", "//icon_fever_02"},
         {"planet_bar_full"}},
        {"csb/header_other.csb", {"//btn_share", "//btn_setting", "//btn_review"}, {}},
        {"csb/footer.csb",
         {"btn_planet", "btn_shop", "btn_history", "btn_wall", "icon_noti_01", "icon_noti_02",
          "icon_noti_sleep", "icon_noti_sleep_text"},
         {}},
        {"csb/share_popup.csb",
         {"//popup_btn_close_0", "//btn_twitter", "//btn_facebook", "//popup_btn_save",
          "//capture_sample", "//share_baloon", "//UFO", "share_popup"},
         {"share_popup_out"}},
        {"csb/tutorial_popup.csb",
         {"//tutorial_window", "//tutorial_text"},
         {"comeback_in", "nextpage", "comeback_out"}},
        {"csb/tutorial_tap.csb", {"tutorial_hand", "tutorial_ring"}, {"tap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const engine::LayoutLoader::Loaded loaded = engine::LayoutLoader::load(c.file);
        ASSERT_NE(loaded.node, nullptr);
        for (const std::string& name : c.names) {
            EXPECT_NE(loaded.node->getChildByName(name), nullptr) << name;
        }
        // The timeline is used just for layouts that list an animation, so the others may come
        // without one.
        for (const std::string& animation : c.animations) {
            EXPECT_TRUE(loaded.timeline->isAnimationInfoExists(animation)) << animation;
        }
    }
}

TEST_F(PopupTest, TheGuideWindowIsWholeAtTheLastFrameOfItsInAndPageAnimationsAndGoneAfterItsOut) {
    const engine::LayoutLoader::Loaded loaded =
        engine::LayoutLoader::load("csb/tutorial_popup.csb");
    ASSERT_NE(loaded.timeline, nullptr);
    // Ties the timeline to the loaded nodes, so that the frames set below act on them.
    loaded.node->runAction(loaded.timeline);
    const Node* window = loaded.node->getChildByName("//tutorial_window");
    const Node* text = loaded.node->getChildByName("//tutorial_text");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(text, nullptr);
    // Picks the first or last frame of a named animation. The test jumps to these frames directly
    // and steps no time.
    const auto frameOf = [&](const char* animation, bool last) {
        const engine::AnimationInfo info = loaded.timeline->getAnimationInfo(animation);
        return last ? info.endIndex : info.startIndex;
    };

    // The text must not be fully opaque at the first frame; otherwise the full opacity at the last
    // frame would not show that the window fades in.
    loaded.timeline->gotoFrameAndPause(frameOf("comeback_in", false));
    EXPECT_LT(static_cast<int>(text->getDisplayedOpacity()), 255);
    // Either animation may be the last one played before the player reads a message, so both must
    // end with opaque text and an unscaled window.
    for (const char* animation : {"comeback_in", "nextpage"}) {
        SCOPED_TRACE(animation);
        loaded.timeline->gotoFrameAndPause(frameOf(animation, true));
        EXPECT_EQ(static_cast<int>(text->getDisplayedOpacity()), 255);
        EXPECT_FLOAT_EQ(window->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(window->getScaleY(), 1.0f);
    }
    loaded.timeline->gotoFrameAndPause(frameOf("comeback_out", true));
    EXPECT_EQ(static_cast<int>(window->getDisplayedOpacity()), 0);
}

TEST_F(PopupTest, TheGuideLayoutsLeaveEveryTouchToTheScreenBeneath) {
    // The guide's own listener turns pages on a tap anywhere, and the hand lies over the buttons it
    // points at: a touch-enabled widget in either layout would swallow those taps.
    for (const char* file : {"csb/tutorial_popup.csb", "csb/tutorial_tap.csb"}) {
        SCOPED_TRACE(file);
        RefPtr<Node> root(engine::LayoutLoader::createNode(file));
        ASSERT_NE(root, nullptr);
        // Walks the tree with a list of nodes still to visit, starting with the root itself. The
        // plain pointers stay valid because root holds the tree throughout.
        std::vector<const Node*> pending = {root.get()};
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            // Nodes that are not widgets have no touch setting and are passed over, but their
            // children are still visited.
            if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(node)) {
                EXPECT_FALSE(widget->isTouchEnabled()) << node->getName();
            }
            for (const RefPtr<Node>& child : node->getChildren()) {
                pending.push_back(child.get());
            }
        }
    }
}

} // namespace
