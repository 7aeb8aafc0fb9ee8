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

// Tests write their rows through start(), setUserSetting() and putResident(), then call started(),
// and only then enter(), so the screen is built over finished data.
class SettingSceneTest : public scenetest::SceneFixture {
protected:
    // Runs the scene, steps one frame and finds the settings layer among the scene's children by
    // tag 3. It also fills setting_, which button() dereferences, so button() may be used only
    // after this call.
    SettingScene& enter() {
        engine::Scene* const scene = SettingScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        setting_ = dynamic_cast<SettingScene*>(scene->getChildByTag(3));
        return *setting_;
    }
    // Content holds residents 1, 8 and 18, but only resident 1 gets a row of its own. The credits
    // test relies on that: it adds 8 itself and leaves 18 unmet.
    void start() {
        writeContent({charaRow(1), charaRow(8), charaRow(18)});
        putResident(1, "normal = 1, stay = 1");
        finishTutorial();
    }
    engine::ui::Widget* button(int tag) const { return setting_->getSettingButton(tag); }
    // Half the content size is the centre in the node's own space; converting it gives the world
    // position that the director's touch calls are fed.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    SettingScene* setting_ = nullptr;
};

TEST_F(SettingSceneTest, TheChosenButtonOfEachGroupIsHighlightedAndInert) {
    start();
    // Mode 0 makes the music "off" button the chosen one, and sleep mode 1 picks "on all" out of a
    // group of three. The review button belongs to no group, so it must stay enabled.
    setUserSetting("bgm_mode = 0, push_sleep_mode = 1");
    started();
    enter();
    const struct {
        int tag;
        bool chosen;
    } cases[] = {{SettingScene::kBtnTagBgmOff, true},      {SettingScene::kBtnTagBgmOn, false},
                 {SettingScene::kBtnTagSleepOff, false},   {SettingScene::kBtnTagSleepOnAll, true},
                 {SettingScene::kBtnTagSleepOnOne, false}, {SettingScene::kBtnTagReview, false}};
    for (const auto& c : cases) {
        // The assertion ends the test on a missing button, before the next lines dereference it;
        // the streamed tag tells which case failed.
        ASSERT_NE(button(c.tag), nullptr) << c.tag;
        EXPECT_EQ(button(c.tag)->isEnabled(), !c.chosen) << c.tag;
        EXPECT_EQ(button(c.tag)->isBright(), !c.chosen) << c.tag;
    }
}

TEST_F(SettingSceneTest, ASwitchSetsTheVolumeAndTheModelAtOnceAndMovesTheHighlight) {
    start();
    // Both modes start opposite to the button tapped below, so each tap has to change something.
    setUserSetting("se_mode = 0, push_star_mode = 1");
    started();
    enter();
    tap(button(SettingScene::kBtnTagSeOn));
    // Switched on, the effects play at 0.7, not at full volume; music switched off below goes to
    // 0.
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
    // Both modes start on, so an action fired by either the pressed button or the one under the
    // release would turn one of them off and be noticed.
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
    // -1 means that no button is held as the target, so the abandoned press leaves nothing behind
    // for the next one.
    EXPECT_EQ(setting_->getTargetButtonTag(), -1);

    stepSeconds(0.1f);
    tap(button(SettingScene::kBtnTagUfoOff));
    EXPECT_FALSE(model().getPushUfoMode());
}

TEST_F(SettingSceneTest, CreditsUnlockByResidentsMetEvenWhenTheyLeft) {
    start();
    // Resident 8 has a row but is away (stay = 0), which still counts as met. Resident 18 has no
    // row at all.
    putResident(8, "stay = 0");
    started();
    SettingScene& setting = enter();
    engine::Node* const contents = setting.getContentsNode();
    // Each credit has two nodes of which one shows: the one ending in _1 once the resident is met,
    // the one ending in _2 until then.
    EXPECT_TRUE(contents->getChildByName("//setting_credit_01_1")->isVisible()) << "resident 8";
    EXPECT_FALSE(contents->getChildByName("//setting_credit_01_2")->isVisible());
    EXPECT_FALSE(contents->getChildByName("//setting_credit_02_1")->isVisible()) << "18, never met";
    EXPECT_TRUE(contents->getChildByName("//setting_credit_02_2")->isVisible());
}

TEST_F(SettingSceneTest, ATallScreenGivesTheListTheExtraHeightAndKeepsTheFooterDown) {
    start();
    started();
    // The size is set before enter() so that the screen is built with it. A height of 1904 is 200
    // more than 1704, and those 200 units are what the two checks below look for.
    engine::Director::getInstance()->setWinSize({960.0f, 1904.0f});
    SettingScene& setting = enter();
    engine::Node* const view = setting.getChildByTag(SettingScene::kTagSettingView);
    EXPECT_FLOAT_EQ(view->getChildByName("scroll_area")->getContentSize().height, 1390.0f + 200.0f);
    // The footer moves down by the same 200 that the list gains.
    EXPECT_FLOAT_EQ(view->getChildByName("footer_bg")->getPositionY(), -200.0f);
}

} // namespace
