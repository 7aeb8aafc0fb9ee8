// SettingSceneTest: the settings screen run headless and pressed through touches: the highlighted,
// inert choice of each group, a switch changing the volume and the model at once, the press that
// ends on another button, and the credits of residents met.
#include "Classes/Scene/SettingScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using rulestest::charaRow;

// Runs the settings screen on a model prepared by each test. A test calls start() for the common
// rows, adds its own settings or residents, calls started() so that the model begins with them,
// and then enter(). After that it presses buttons through real touch positions and checks the
// model, the volumes and the buttons.
class SettingSceneTest : public scenetest::SceneFixture {
protected:
    // The settings layer is a child of the created scene, found by its tag 3. One frame runs
    // before the lookup. Each call points setting_ at the new screen, so a reference from an
    // earlier call must not be used after the director is reset.
    SettingScene& enter() {
        engine::Scene* const scene = SettingScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        setting_ = dynamic_cast<SettingScene*>(scene->getChildByTag(3));
        return *setting_;
    }
    // Residents 1, 8 and 18 exist in the content, but only 1 has moved in. It leaves out started()
    // so that a test can still add rows before the model starts.
    void start() {
        writeContent({charaRow(1), charaRow(8), charaRow(18)});
        putResident(1, "normal = 1, stay = 1");
        finishTutorial();
    }
    // Usable after enter(), which sets the screen it asks.
    engine::ui::Widget* button(int tag) const { return setting_->getSettingButton(tag); }
    // Touches are given in world coordinates, so the middle of the node is converted: for a node
    // of 200 x 80 the local point is (100, 40).
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    SettingScene* setting_ = nullptr;
};

TEST_F(SettingSceneTest, TheChosenButtonOfEachGroupIsHighlightedAndInert) {
    start();
    setUserSetting("bgm_mode = 0, push_sleep_mode = 1");
    started();
    enter();
    // The chosen button of a group is expected to be both disabled and dimmed, the others enabled
    // and bright. The review button belongs to no choice and stays active.
    const struct {
        int tag;
        bool chosen;
    } cases[] = {{SettingScene::kBtnTagBgmOff, true},      {SettingScene::kBtnTagBgmOn, false},
                 {SettingScene::kBtnTagSleepOff, false},   {SettingScene::kBtnTagSleepOnAll, true},
                 {SettingScene::kBtnTagSleepOnOne, false}, {SettingScene::kBtnTagReview, false}};
    for (const auto& c : cases) {
        ASSERT_NE(button(c.tag), nullptr) << c.tag;
        EXPECT_EQ(button(c.tag)->isEnabled(), !c.chosen) << c.tag;
        EXPECT_EQ(button(c.tag)->isBright(), !c.chosen) << c.tag;
    }
}

TEST_F(SettingSceneTest, ASwitchSetsTheVolumeAndTheModelAtOnceAndMovesTheHighlight) {
    start();
    // Effects start off and star notices on, because the button of the current choice is inert and
    // a tap on it would change nothing.
    setUserSetting("se_mode = 0, push_star_mode = 1");
    started();
    enter();
    tap(button(SettingScene::kBtnTagSeOn));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.7f);
    EXPECT_TRUE(model().getSeMode());
    EXPECT_FALSE(button(SettingScene::kBtnTagSeOn)->isEnabled());
    EXPECT_TRUE(button(SettingScene::kBtnTagSeOff)->isEnabled());

    tap(button(SettingScene::kBtnTagStarOff));
    EXPECT_FALSE(model().getPushStarMode());
    tap(button(SettingScene::kBtnTagBgmOff));
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(model().getBgmMode());
}

TEST_F(SettingSceneTest, APressReleasedOnAnotherButtonDoesNothingAndTheNextPressWorks) {
    start();
    // Both settings start on, so both "off" buttons can be pressed and either could wrongly react.
    setUserSetting("se_mode = 1, push_ufo_mode = 1");
    started();
    enter();
    engine::Director* const director = engine::Director::getInstance();
    // Down on "se off", up on "ufo off".
    director->touchBegan(1, centreOf(button(SettingScene::kBtnTagSeOff)));
    stepFrames(1);
    director->touchMoved(1, centreOf(button(SettingScene::kBtnTagUfoOff)));
    stepFrames(1);
    director->touchEnded(1, centreOf(button(SettingScene::kBtnTagUfoOff)));
    stepFrames(2);
    EXPECT_TRUE(model().getSeMode());
    EXPECT_TRUE(model().getPushUfoMode());
    // -1 means that no button is held as the target. A tag left over from the broken press could
    // get in the way of the next one.
    EXPECT_EQ(setting_->getTargetButtonTag(), -1);

    stepSeconds(0.1f);
    tap(button(SettingScene::kBtnTagUfoOff));
    EXPECT_FALSE(model().getPushUfoMode());
}

TEST_F(SettingSceneTest, CreditsUnlockByResidentsMetEvenWhenTheyLeft) {
    start();
    // The row makes resident 8 one that was met, though it no longer stays. Resident 18 gets no
    // row at all.
    putResident(8, "stay = 0");
    started();
    SettingScene& setting = enter();
    engine::Node* const contents = setting.getContentsNode();
    // Each credit has two nodes, of which one shows: the one ending in 1 once the resident was
    // met, the one ending in 2 until then.
    EXPECT_TRUE(contents->getChildByName("//setting_credit_01_1")->isVisible()) << "resident 8";
    EXPECT_FALSE(contents->getChildByName("//setting_credit_01_2")->isVisible());
    EXPECT_FALSE(contents->getChildByName("//setting_credit_02_1")->isVisible()) << "18, never met";
    EXPECT_TRUE(contents->getChildByName("//setting_credit_02_2")->isVisible());
}

// On every shape the list fills the screen between the title and the footer, the footer at the
// bottom: a taller screen gives the list its extra height, a shorter one takes it away.
TEST_F(SettingSceneTest, TheListSitsBetweenTheTitleAndTheFooterOnEveryShape) {
    start();
    started();
    // Widths are scaled to 960, so the shapes differ in height: 640 x 960 comes to 1440, shorter
    // than the 1704 of the first entry, and 1125 x 2436 to about 2079, well above it.
    const engine::Size screens[] = {{960, 1704}, {960, 1904},  {960, 1920}, {640, 960},
                                    {750, 1334}, {1080, 1920}, {1125, 2436}};
    for (const engine::Size& window : screens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.width)) + "x" +
                     std::to_string(static_cast<int>(window.height)));
        // Set before the screen is created, which lays itself out for the window it finds.
        engine::Director::getInstance()->setWinSize(window);
        SettingScene& setting = enter();
        engine::Node* const view = setting.getChildByTag(SettingScene::kTagSettingView);
        const auto bottomOf = [](const engine::Node* node) {
            return node->convertToWorldSpace({0, 0}).y;
        };
        const auto topOf = [](const engine::Node* node) {
            return node->convertToWorldSpace({0, node->getContentSize().height}).y;
        };
        const engine::Node* const list = view->getChildByName("scroll_area");
        const engine::Node* const title = view->getChildByName("setting_title");
        const engine::Node* const footer = view->getChildByName("footer_bg");
        // Window pixels for one layout unit. For a width of 640 it is about 0.67, so the allowed
        // gap of 20 units becomes about 13 pixels.
        const float unit = window.width / 960.0f;
        EXPECT_NEAR(bottomOf(footer), 0.0f, 0.5f) << "the footer at the bottom";
        // Taken with the next check, the top of the list may lie at most half a pixel over the
        // title's lower edge and less than about 20 units below it. The footer is checked in the
        // same way.
        EXPECT_LE(topOf(list), bottomOf(title) + 0.5f) << "the list under the title";
        EXPECT_NEAR(topOf(list), bottomOf(title), 20.0f * unit);
        EXPECT_GE(bottomOf(list), topOf(footer) - 0.5f) << "the list over the footer";
        EXPECT_NEAR(bottomOf(list), topOf(footer), 20.0f * unit) << "no gap above the footer";
        engine::Director::getInstance()->reset();
    }
}

} // namespace
