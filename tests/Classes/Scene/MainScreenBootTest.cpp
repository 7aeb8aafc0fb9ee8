// MainScreenBootTest: what the factory hands the boot and the moves once the screens are
// registered: each screen as its own class, the tutorial on a fresh start, or the main screen with
// the tutorial skipped.
#include "Classes/Scene/MainScreenBoot.h"

#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/HistoryScene.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/Scene/SettingScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Scene/TutorialMainScene.h"
#include "Classes/Scene/TutorialShopScene.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace {

// Checks which screen the factory builds once the screens are registered, and what building the
// tutorial screen does to the player's progress. SetUp starts the model on content with one
// resident and leaves the tutorial unfinished, so each test begins as a fresh start. Every test
// calls registerScreens before it asks the factory for a scene, and its flag decides whether the
// tutorial is shown or finished at once. The helpers take the screen node out of the returned
// scene and give null when there is none.
class MainScreenBootTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The content is written before the model starts, on top of what the base SetUp has
        // prepared.
        writeContent({rulestest::charaRow(1)});
        started();
    }
    static MainScene* screenOf(engine::Scene* scene) {
        // The cast also lets classes derived from MainScene through, so a result that isn't null
        // doesn't by itself tell the main screen from a tutorial one.
        return scene ? dynamic_cast<MainScene*>(scene->getChildByTag(0)) : nullptr;
    }
    static engine::Node* screenNodeOf(SceneFactory::Screen screen) {
        engine::Scene* const scene = SceneFactory::createScreen(screen);
        // Takes the first child whatever its class or tag, as not every screen here is a
        // MainScene. The pointer is borrowed from the scene's child list.
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get()
                                                      : nullptr;
    }
    template <typename Screen>
    static bool isExactly(const engine::Node* node) {
        // typeid compares the dynamic class exactly, where a dynamic_cast would also accept a
        // derived class. The null test has to come first, since typeid on a dereferenced null
        // pointer throws.
        return node != nullptr && typeid(*node) == typeid(Screen);
    }
};

TEST_F(MainScreenBootTest, EveryScreenAMoveLeadsToIsBuiltAsItsOwnClass) {
    using Screen = SceneFactory::Screen;
    MainScreenBoot::registerScreens(false);
    EXPECT_TRUE(isExactly<MainScene>(screenNodeOf(Screen::Main)));
    EXPECT_TRUE(isExactly<TutorialMainScene>(screenNodeOf(Screen::TutorialMain)));
    EXPECT_TRUE(isExactly<ShopScene>(screenNodeOf(Screen::Shop)));
    EXPECT_TRUE(isExactly<TutorialShopScene>(screenNodeOf(Screen::TutorialShop)));
    EXPECT_TRUE(isExactly<HistoryScene>(screenNodeOf(Screen::History)));
    EXPECT_TRUE(isExactly<SettingScene>(screenNodeOf(Screen::Setting)));
}

TEST_F(MainScreenBootTest, WithoutSkippingAFreshStartGetsTheTutorialAndLeavesItUnfinished) {
    MainScreenBoot::registerScreens(false);
    MainScene* const main = screenOf(SceneFactory::createMainScene());
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isTutorialMode());
    MainScene* const tutorial = screenOf(SceneFactory::createTutorialMainScene());
    EXPECT_NE(dynamic_cast<TutorialMainScene*>(tutorial), nullptr);
    // Building the tutorial screen alone must not advance the phase or send the measurement point.
    EXPECT_EQ(model().getTutorialPhase(), 1);
    EXPECT_TRUE(host().callsNamed("sendLtv").empty());
}

TEST_F(MainScreenBootTest, SkippingFinishesTheTutorialAsCompletingItDoesAndShowsTheMainScreen) {
    MainScreenBoot::registerScreens(true);
    EXPECT_NE(screenOf(SceneFactory::createTutorialMainScene()), nullptr);
    EXPECT_EQ(model().getTutorialPhase(), MainScreenBoot::kFinishedTutorialPhase);
    // The phase is checked in the model and again in the player's stored row, so the skip has to
    // be saved as well.
    EXPECT_EQ(playerCell(PlayerDAO::tutorialPhase), "9");
    ASSERT_EQ(host().callsNamed("sendLtv").size(), 1u);

    // A finished tutorial is not finished again: the measurement point is sent once.
    SceneFactory::createTutorialMainScene();
    EXPECT_EQ(host().callsNamed("sendLtv").size(), 1u);
}

} // namespace
