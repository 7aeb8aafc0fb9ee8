// Tests of the scene base on a running screen: the save schedule and the per-frame sleep hook, the
// production tick carrying fractions, the move guard and the move through the scene factory, the
// header's counters and full-bar animation with the grade-up notice, the sleep indicators, the
// footer, the progress-bar shortcut, the review dialog and the interstitial pacing.
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/UI/ButtonPlix.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gmock/gmock.h>

namespace {

using engine::Node;
using rulestest::kSleepFixed;
using rulestest::kSleepRandom;
using rulestest::planetRow;
using scenetest::SceneFixture;
using scenetest::TestScene;

// Adds the header and footer layouts to the running scene, and short ways to read them. The tests
// change the model or the stored rows, call one of the scene's update methods or let frames pass,
// and then check the layouts, the model and the saved player row. TestScene records the moves it
// is asked for and the sleepers it is handed, so a test can check them as lists.
class ScenePlixTest : public SceneFixture {
protected:
    // The header and footer layouts put up the way the screens do.
    Node* putHeaderAndFooter(int sceneType = ScenePlix::kSceneTypeMain) {
        Node* header = load("csb/header.csb");
        Node* footer = load("csb/footer.csb");
        scene().addChild(header);
        scene().addChild(footer);
        // From here the scene knows its layouts. The lookups below go through getHeader and
        // getFooter, so they need this call first.
        scene().initHeader(header);
        scene().initFooter(footer, sceneType);
        return header;
    }
    Node* headerNode(const std::string& name) const {
        return scene().getHeader()->getChildByName("//" + name);
    }
    // Footer nodes are found by their bare name, without the prefix that the header lookup adds.
    Node* footerNode(const std::string& name) const {
        return scene().getFooter()->getChildByName(name);
    }
    // Fill of the grade progress bar, from 0 to 100.
    float barPercent() const {
        return dynamic_cast<engine::ui::LoadingBar*>(headerNode("planet_bar_01"))->getPercent();
    }
    // The header's animation runs as an action under the header's own tag, so this gives null
    // until the full-bar animation has started.
    engine::Action* headerTimeline() const {
        return scene().getHeader()->getActionByTag(scene().getHeader()->getTag());
    }
};

TEST_F(ScenePlixTest, InitialisationNamesTheSceneAndSavesEveryTenSeconds) {
    TestScene& screen = runScene();
    EXPECT_EQ(screen.getName(), "vorpel_scene");
    // Adds to the model in memory; the saved row keeps its old value until the next scheduled
    // save.
    model().addStar(1234);

    // Stops just short of the ten seconds, and the next step goes to 10.1. The saved value must
    // change between the two, and the margin on both sides keeps frame rounding from deciding the
    // result.
    stepSeconds(9.9f);
    EXPECT_EQ(playerCell(PlayerDAO::star), "0");
    stepSeconds(0.2f);
    EXPECT_EQ(playerCell(PlayerDAO::star), "1234");
}

TEST_F(ScenePlixTest, EveryFrameHandsTheModelsNewSleeperToOnSleep) {
    writeContent({rulestest::charaRow(1)});
    writeMaster(sqliteDAO::kTablePlanet,
                {planetRow(1, {{kSleepRandom, "100"}, {kSleepFixed, "60"}})});
    finishTutorial();
    putResident(1);
    started();
    auto* screen = TestScene::create();
    engine::Director::getInstance()->runWithScene(screen);
    // The first check plans the resident's sleep 50 s ahead (a draw of 0.5 of 100 s).
    engine::queueRandom01({0.5, 0.0});
    // Taken before the first frame, so that it matches the moment from which the sleep is planned.
    const long start = engine::Clock::now();

    stepFrames(2);
    // A zero means that nobody fell asleep in that frame; the hook is called with it all the same.
    EXPECT_THAT(screen->sleeps, testing::Each(0));
    // The clock lands exactly on the planned second, which must already count as asleep.
    setNow(start + 50);
    // Two frames are needed: one to report resident 1 and one more to show that the report goes
    // back to 0.
    stepFrames(2);
    EXPECT_THAT(screen->sleeps, testing::Contains(1));
    EXPECT_EQ(screen->sleeps.back(), 0) << "a sleeper is reported once";
}

TEST_F(ScenePlixTest, FifteenStarsPerSecondAlternateOneAndTwoPerTick) {
    TestScene& screen = runScene(15);
    ASSERT_EQ(model().getProductStars(), 15);
    std::vector<long long> added;
    for (int tick = 0; tick < 10; ++tick) {
        const long long before = model().getStar();
        // Each tick is worth 15 x 0.1 = 1.5 stars. The first adds 1 and carries 0.5, the second
        // has 0.5 + 1.5 = 2 to add and carries nothing, and so the pair repeats.
        screen.characterProducesStars(0.1f);
        added.push_back(model().getStar() - before);
    }
    EXPECT_EQ(added, (std::vector<long long>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(model().getStar(), 15);
    EXPECT_EQ(model().getStarTotal(), 15);
}

// Productions beyond what a float holds exactly add exactly their stars over a second; at the cap
// the stars stop there.
TEST_F(ScenePlixTest, LargeProductionsAddExactlyTheirStarsEverySecond) {
    // In the first case 1000000000001 + 1000000000007 gives 2000000000008. Floats of that size lie
    // 65536 apart, so the final digits would be lost in float arithmetic. In the second case the
    // start plus one second of production goes past the cap, and the count must stop at the cap.
    const struct {
        const char* production;
        long long start;
        long long after;
    } cases[] = {{"1000000000007", 1000000000001, 2000000000008},
                 {"999999999999999999", 999999999999999990, SaveData::kStarCap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.production);
        writeContent({rulestest::charaRow(1, {{rulestest::kBaseProduction, c.production}})});
        putResident(1);
        started();
        auto* const screen = TestScene::create();
        engine::Director::getInstance()->runWithScene(screen);
        model().setStar(c.start);
        // Ten ticks of 0.1 s make up the one second that the expected counts stand for.
        for (int tick = 0; tick < 10; ++tick) {
            screen->characterProducesStars(0.1f);
        }
        EXPECT_EQ(model().getStar(), c.after);
        // The running screen goes first and the model after it. The next case then loads a fresh
        // model from its own content instead of keeping this production.
        engine::Director::getInstance()->reset();
        GameData::resetInstanceForTesting();
    }
}

TEST_F(ScenePlixTest, NoProductionAddsNothingAndKeepsTheCarriedFraction) {
    TestScene& screen = runScene(5);
    // 5 x 0.1 = 0.5, which is less than a whole star, so the count stays at 0.
    screen.characterProducesStars(0.1f);
    EXPECT_EQ(model().getStar(), 0) << "half a star is carried";
    // The sleep column holds a time, and 1 is long past, so the only producer is asleep. The
    // production is a stored value, which is why updateProductStars has to follow each change of
    // the row.
    putResident(1, "sleep = 1");
    model().updateProductStars();
    ASSERT_EQ(model().getProductStars(), 0);
    screen.characterProducesStars(0.1f);
    EXPECT_EQ(model().getStar(), 0);
    putResident(1, "sleep = 0");
    model().updateProductStars();
    // The carried 0.5 and the new 5 x 0.1 = 0.5 make exactly 1.
    screen.characterProducesStars(0.1f);
    EXPECT_EQ(model().getStar(), 1) << "the half carried through the idle tick completes a star";
}

TEST_F(ScenePlixTest, ProductionWithoutHeaderStillAddsStars) {
    TestScene& screen = runScene(10);
    // Starts listening just before the two calls with a null layout, so the two lines counted
    // below come from them.
    engine::LogCapture log;
    screen.initHeader(nullptr);
    screen.initFooter(nullptr, ScenePlix::kSceneTypeMain);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(screen.getHeader(), nullptr);
    // 10 x 0.1 = 1 star in one tick. The star must be counted even though there is no header to
    // show it.
    screen.characterProducesStars(0.1f);
    EXPECT_EQ(model().getStar(), 1);
    EXPECT_EQ(screen.updateHeaderStars(), 0);
    // Nothing is checked after these two calls: the test passes if they return with neither header
    // nor footer in place.
    screen.setSleepIcon(true);
    screen.setFooterShopNotice();
}

TEST_F(ScenePlixTest, MoveSceneSavesAndMovesOnceUntilCancelled) {
    TestScene& screen = runScene();
    model().addStar(7);
    screen.moveScene(ScenePlix::kSceneTypeShop);
    // The first move has closed the guard, so this one must not be recorded. The list holds scene
    // types: 0 for main, 1 for shop and 2 for history.
    screen.moveScene(ScenePlix::kSceneTypeShop);
    EXPECT_EQ(screen.moves, (std::vector<int>{1}));
    // Little time has passed, so this value comes from the save made by the move and not from the
    // ten-second schedule.
    EXPECT_EQ(playerCell(PlayerDAO::star), "7") << "saved before leaving";

    screen.cancelMoveScene();
    screen.moveScene(ScenePlix::kSceneTypeHistory);
    EXPECT_EQ(screen.moves, (std::vector<int>{1, 2}));
}

TEST_F(ScenePlixTest, MovingToTheMainScreenLeavesTheGuardOpen) {
    TestScene& screen = runScene();
    screen.moveScene(ScenePlix::kSceneTypeMain);
    EXPECT_FALSE(screen.isMoving());
    // Would be turned away if the move to the main screen had closed the guard.
    screen.moveScene(ScenePlix::kSceneTypeShop);
    EXPECT_EQ(screen.moves, (std::vector<int>{0, 1}));
}

TEST_F(ScenePlixTest, AMoveRunsTheFactorysScreenOrStaysWhenNoneIsRegistered) {
    TestScene& screen = runScene();
    // Holds its own reference to the scene, so the plain pointer handed out by the factory
    // function stays valid until the replacement takes place.
    engine::RefPtr<engine::Scene> shop(engine::Scene::create());
    SceneFactory::registerScreen(SceneFactory::Screen::Shop, [&shop] { return shop.get(); });
    // A null function leaves the history entry without a screen, whatever was registered there
    // earlier.
    SceneFactory::registerScreen(SceneFactory::Screen::History, nullptr);

    engine::LogCapture log;
    // Closes the guard first. Without this the check that it is open again after the failed
    // replacement would prove nothing.
    screen.moveScene(ScenePlix::kSceneTypeHistory);
    screen.replaceWithScreen(SceneFactory::Screen::History, ScenePlix::Transition::CrossFade,
                             ScenePlix::kMoveSeconds);
    stepFrames(30);
    EXPECT_TRUE(log.contains("no history is registered"));
    EXPECT_FALSE(screen.isMoving()) << "the guard opens again so the player may try once more";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), &screen);

    screen.replaceWithScreen(SceneFactory::Screen::Shop, ScenePlix::Transition::CrossFade,
                             ScenePlix::kMoveSeconds);
    // Enough frames for the cross-fade to finish, so that the running scene is the shop itself.
    stepFrames(30);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), shop.get());
}

TEST_F(ScenePlixTest, EnteringAgainClearsTheGuardAndThePressState) {
    TestScene& screen = runScene();
    screen.moveScene(ScenePlix::kSceneTypeShop);
    ASSERT_TRUE(screen.isMoving());
    auto* button = ButtonPlix::create();
    // A press that begins and is not ended leaves its id behind. The id is static, shared by all
    // buttons, so it would outlast this screen's visit if entering did not clear it.
    button->pushBtn(button, ButtonPlix::TouchPhase::BEGAN);
    ASSERT_NE(ButtonPlix::getPushID(), 0u);

    // Leaves and enters by hand, as happens when a screen comes back into view, with the same
    // scene object kept.
    screen.onExit();
    screen.onEnter();
    EXPECT_FALSE(screen.isMoving());
    EXPECT_EQ(ButtonPlix::getPushID(), 0u);
}

TEST_F(ScenePlixTest, HeaderIsPinnedTopLeftWithItsIconsHidden) {
    runScene();
    Node* header = load("csb/header.csb");
    // Made visible on purpose, so that the check below shows initHeader hiding it and not just the
    // state the layout was loaded in.
    header->getChildByName("//icon_fever_01")->setVisible(true);
    scene().initHeader(header);
    // Anchor (0, 1) is the top left corner of the node, and 1704 is the height of the screen it is
    // placed at.
    EXPECT_EQ(header->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(header->getPosition(), engine::Vec2(0.0f, 1704.0f));
    for (const char* icon : {"icon_sleep", "icon_fever_01", "icon_fever_02"}) {
        EXPECT_FALSE(headerNode(icon)->isVisible()) << icon;
    }
}

TEST_F(ScenePlixTest, HeaderShowsTheGroupedStarCountAndTheProgressTowardsTheNextGrade) {
    runScene();
    putHeaderAndFooter();
    // Grade 1 was unlocked at 1000 stars, grade 2 at 2000.
    model().setStarTotal(1250);
    // The two values are set apart on purpose: the text shows the current stars while the bar
    // follows the star total.
    model().setStar(1234567);

    EXPECT_EQ(scene().updateHeaderStars(), 1234567);
    auto* total = dynamic_cast<engine::ui::TextBMFont*>(headerNode("header_text_totalstar"));
    EXPECT_EQ(total->getString(), "1,234,567");
    // The group reaches as far as the count, the gap after the star included, so that it
    // centres what it shows.
    const Node* const group = total->getParent();
    EXPECT_GE(group->getContentSize().width, total->getBoundingBox().getMaxX());
    // (1250 - 1000) / (2000 - 1000) = 0.25, so the bar stands at 25.
    EXPECT_FLOAT_EQ(barPercent(), 25.0f);
    // Below a full bar neither the animation nor the grade-up notice may start.
    EXPECT_EQ(headerTimeline(), nullptr);
    EXPECT_EQ(model().getGradeUpConfirmFlg(), 0);

    // Uncapped this would be (5000 - 1000) / 1000 = 4, or 400 percent.
    model().setStarTotal(5000);
    scene().updateHeaderStars();
    EXPECT_FLOAT_EQ(barPercent(), 100.0f) << "capped";
}

TEST_F(ScenePlixTest, AFullBarStartsItsAnimationOnceAndRaisesTheGradeUpNoticeOnce) {
    runScene();
    putHeaderAndFooter();
    // Exactly the next grade's total: (2000 - 1000) / 1000 = 1, the lowest value that fills the
    // bar.
    model().setStarTotal(2000);

    scene().updateHeaderStars();
    auto* timeline = dynamic_cast<engine::ActionTimeline*>(headerTimeline());
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimationInfo("planet_bar_full").startIndex);
    EXPECT_EQ(model().getGradeUpConfirmFlg(), 1);
    EXPECT_TRUE(model().getTimeToGradeUpFlg());
    // The header's update also lights the notice in the footer, which is why both layouts are put
    // up.
    EXPECT_TRUE(footerNode("icon_noti_02")->isVisible());

    // Stands for the notice having been confirmed. The bar is still full at the next update, and
    // that alone must not raise the flag again.
    model().setGradeUpConfirmFlg(0);
    stepFrames(3);
    scene().updateHeaderStars();
    EXPECT_EQ(headerTimeline(), timeline) << "not restarted";
    // A single running action shows that no second timeline was stacked on the first.
    EXPECT_EQ(scene().getHeader()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(model().getGradeUpConfirmFlg(), 0) << "the notice is not raised again";
}

TEST_F(ScenePlixTest, AnEmptyGradeRangeReadsAsFullAndTheMaximumGradeRaisesNoNotice) {
    runScene();
    // One planet at grade 1: the next grade's star total falls back to the settings' value,
    // which equals the current one here.
    writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{rulestest::kUnlockStar, "1000000"}})});
    // The planet table was changed after the scene had started, so the model has to read it again.
    model().loadPlanet();
    ASSERT_TRUE(model().isMaxGrade());
    putHeaderAndFooter();

    scene().updateHeaderStars();
    // Both ends of the range are 1000000, so its length is 0 and there is nothing to divide by.
    // The bar reads as full in that case.
    EXPECT_FLOAT_EQ(barPercent(), 100.0f);
    EXPECT_NE(headerTimeline(), nullptr);
    // The animation runs as on any full bar, but at the maximum grade there is no next grade to
    // announce.
    EXPECT_EQ(model().getGradeUpConfirmFlg(), 0);
    EXPECT_FALSE(model().getTimeToGradeUpFlg());
}

// From nothing to the star cap the header's counts stay in their frames: grouped while that fits,
// shortened beyond; the yields centred in frames that keep their drawn width.
TEST_F(ScenePlixTest, HeaderCountsFitTheirFramesFromNothingToTheCap) {
    // One number serves as star count, tap yield and production. A trillion is still written out
    // in the wide star text but becomes 1.00T in the narrower yield frames. The largest count is
    // cut to 999Qa, as rounding would turn it into 1000Qa.
    const struct {
        const char* count;
        const char* stars;
        const char* tap;
        const char* production;
    } cases[] = {
        {"0", "0", "0/Tap", "0/sec"},
        {"12345", "12,345", "12,345/Tap", "12,345/sec"},
        {"1000000000000", "1,000,000,000,000", "1.00T/Tap", "1.00T/sec"},
        {"999999999999999999", "999Qa", "999Qa/Tap", "999Qa/sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        writeContent({rulestest::charaRow(1, {{rulestest::kBaseProduction, c.count}})});
        writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{rulestest::kTapStars, c.count}})});
        putResident(1);
        // Called after the content, planet and resident are written, so that the model starts out
        // with this case's numbers.
        started();
        auto* const screen = TestScene::create();
        engine::Director::getInstance()->runWithScene(screen);
        Node* const header = load("csb/header.csb");
        screen->addChild(header);
        screen->initHeader(header);
        model().setStar(std::stoll(c.count));
        screen->updateHeaderStars();
        screen->updateHeaderTapStars();
        screen->updateHeaderAutoStars();

        const auto* const total = dynamic_cast<engine::ui::TextBMFont*>(
            header->getChildByName("//header_text_totalstar"));
        EXPECT_EQ(total->getString(), c.stars);
        const float barWidth = header->getChildByName("//planet_bar")->getContentSize().width;
        EXPECT_LE(total->getPositionX() + total->getContentSize().width, barWidth);
        const struct {
            const char* name;
            const char* shown;
            float frameWidth;
        } yields[] = {{"header_text_tap", c.tap, 250.0f},
                      {"header_text_tap_0", c.production, 216.0f}};
        for (const auto& yield : yields) {
            const auto* const text = dynamic_cast<engine::ui::TextBMFont*>(
                header->getChildByName(std::string("//") + yield.name));
            EXPECT_EQ(text->getString(), yield.shown);
            const Node* const frame = text->getParent();
            EXPECT_FLOAT_EQ(frame->getContentSize().width, yield.frameWidth) << "not widened";
            EXPECT_FLOAT_EQ(text->getPositionX(), yield.frameWidth / 2.0f) << "centred";
            // The scaled text must leave 24 units of its frame free, so it may be at most 250 - 24
            // = 226 wide for the tap yield and 216 - 24 = 192 for the production.
            EXPECT_LE(text->getContentSize().width * text->getScaleX(), yield.frameWidth - 24.0f);
        }
        // As with the large productions, the screen and then the model are dropped so that the
        // next case begins with its own data.
        engine::Director::getInstance()->reset();
        GameData::resetInstanceForTesting();
    }
}

TEST_F(ScenePlixTest, SleepIconsWithNobodyAsleepHideTheCounter) {
    TestScene& screen = runScene();
    putHeaderAndFooter();
    // The icons follow the argument, while the counter depends on the sleepers actually found.
    // Here there are none, so the icons show without a number and the production text keeps its
    // white colour.
    screen.setSleepIcon(true);
    EXPECT_TRUE(headerNode("icon_sleep")->isVisible());
    EXPECT_TRUE(footerNode("icon_noti_01")->isVisible());
    EXPECT_FALSE(footerNode("icon_noti_sleep")->isVisible());
    EXPECT_FALSE(footerNode("icon_noti_sleep_text")->isVisible());
    EXPECT_EQ(headerNode("header_text_tap_0")->getColor(), engine::Color3B::WHITE);
}

TEST_F(ScenePlixTest, SleepIconsCountTheSleepersAndTintTheProductionWhenAllSleep) {
    TestScene& screen = runScene();
    putHeaderAndFooter();
    // A sleep time ten seconds in the past makes the resident a sleeper now. It is the only
    // resident, so everybody sleeps, which is the condition for the tint.
    putResident(1, "sleep = " + std::to_string(engine::Clock::now() - 10));

    screen.setSleepIcon(true);
    EXPECT_TRUE(footerNode("icon_noti_sleep")->isVisible());
    auto* count = dynamic_cast<engine::ui::TextBMFont*>(footerNode("icon_noti_sleep_text"));
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->getString(), "1");
    EXPECT_EQ(headerNode("header_text_tap_0")->getColor(), engine::Color3B(134, 211, 230));

    // The resident is still asleep, but the argument wins and the counter disappears together with
    // the icons.
    screen.setSleepIcon(false);
    EXPECT_FALSE(headerNode("icon_sleep")->isVisible());
    EXPECT_FALSE(footerNode("icon_noti_01")->isVisible());
    EXPECT_FALSE(footerNode("icon_noti_sleep")->isVisible());
    EXPECT_FALSE(count->isVisible());
}

TEST_F(ScenePlixTest, FooterGreysOutTheCurrentScreensButton) {
    // The first three flags give the enabled state of the buttons, and for planet and shop the
    // brightness as well. History has a separate brightness because in the tutorial it is disabled
    // and yet stays bright.
    struct Case {
        int sceneType;
        bool tutorial;
        bool planet, shop, history, historyBright;
    };
    const Case cases[] = {
        {ScenePlix::kSceneTypeMain, false, false, true, true, true},
        {ScenePlix::kSceneTypeShop, false, true, false, true, true},
        {ScenePlix::kSceneTypeHistory, false, true, true, false, false},
        {ScenePlix::kSceneTypeMain, true, false, true, false, true},
    };
    TestScene& screen = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sceneType << (c.tutorial ? " tutorial" : ""));
        // Set before initFooter, which chooses the button states by the mode it finds.
        screen.setTutorialMode(c.tutorial);
        // A fresh footer for each case, so that no button keeps a state from the case before.
        Node* footer = load("csb/footer.csb");
        screen.initFooter(footer, c.sceneType);
        auto button = [&](const char* name) {
            return footer->getChildByName<engine::ui::Widget>(name);
        };
        EXPECT_EQ(button("btn_planet")->isEnabled(), c.planet);
        EXPECT_EQ(button("btn_planet")->isBright(), c.planet);
        EXPECT_EQ(button("btn_shop")->isEnabled(), c.shop);
        EXPECT_EQ(button("btn_shop")->isBright(), c.shop);
        EXPECT_EQ(button("btn_history")->isEnabled(), c.history);
        EXPECT_EQ(button("btn_history")->isBright(), c.historyBright);
    }
}

TEST_F(ScenePlixTest, ShopNoticeInTheTutorialDependsOnTheGradeUpConfirmationAlone) {
    TestScene& screen = runScene();
    putHeaderAndFooter();
    // Outside the tutorial an unconfirmed badge is enough to light the notice. The flag stays set
    // for the rest of the test, so the tutorial checks show that it is ignored there.
    model().hasUnconfirmedBadge = true;
    screen.setFooterShopNotice();
    EXPECT_TRUE(footerNode("icon_noti_02")->isVisible());

    screen.setTutorialMode(true);
    screen.setFooterShopNotice();
    EXPECT_FALSE(footerNode("icon_noti_02")->isVisible());
    // The badge did not count in the tutorial, but a grade-up waiting for confirmation does.
    model().setGradeUpConfirmFlg(1);
    screen.setFooterShopNotice();
    EXPECT_TRUE(footerNode("icon_noti_02")->isVisible());
}

TEST_F(ScenePlixTest, TappingAFullBarGoesToTheShopUnlessAGradeUpOrFeverIsUnderWay) {
    TestScene& screen = runScene();
    putHeaderAndFooter();
    // runScene entered the screen before the header was put up, so it is entered once more with
    // the bar in place.
    screen.onExit();
    screen.onEnter();
    Node* bar = headerNode("planet_bar");

    tap(bar);
    EXPECT_TRUE(screen.moves.empty()) << "the bar is not full";

    // Fills the bar, so that the grade-up flag set next is the one thing left to stop the tap.
    model().setStarTotal(2000);
    screen.updateHeaderStars();
    model().setGradeUpFlg(1);
    tap(bar);
    EXPECT_TRUE(screen.moves.empty()) << "a grade-up is under way";

    model().setGradeUpFlg(0);
    audio().clearCalls();
    tap(bar);
    EXPECT_EQ(screen.moves, (std::vector<int>{1})) << "the touch's phases move once";
    EXPECT_EQ(audio().playedEffects(),
              (std::vector<std::string>{"sound/se/common_btn.mp3", "sound/se/common_btn.mp3"}))
        << "the sound plays on each phase of the touch, the move happens once";
}

TEST_F(ScenePlixTest, TheBarShortcutDoesNothingInsideTheShop) {
    TestScene& screen = runScene();
    putHeaderAndFooter();
    screen.onExit();
    screen.onEnter();
    model().setStarTotal(2000);
    screen.updateHeaderStars();
    // The shortcut recognises the shop by a child with this name, so an empty node is enough to
    // play it. With the bar full, the same tap would otherwise move to the shop.
    auto* shop = Node::create();
    shop->setName("shop_scene");
    screen.addChild(shop);

    tap(headerNode("planet_bar"));
    EXPECT_TRUE(screen.moves.empty());
}

TEST_F(ScenePlixTest, TutorialEventsAreDispatchedOnlyInTutorialMode) {
    TestScene& screen = runScene();
    int heard = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "tutorial_event", [&](engine::EventCustom*) { ++heard; });
    // Outside the tutorial the event is dropped, so callers need not check the mode themselves.
    screen.dispatchTutorialEvent("tutorial_event");
    EXPECT_EQ(heard, 0);
    screen.setTutorialMode(true);
    screen.dispatchTutorialEvent("tutorial_event");
    EXPECT_EQ(heard, 1);
}

TEST_F(ScenePlixTest, RegisteringAnIdAgainRetargetsTheSameButton) {
    TestScene& screen = runScene();
    Node* footer = load("csb/footer.csb");
    screen.addChild(footer);
    ButtonPlix* first = screen.addBtnDefaultInfo(8, footer, "//btn_planet");
    // The id is already taken, so the existing button is given the new node and returned. Pointers
    // to it from earlier calls stay good and now lead to the shop button.
    ButtonPlix* second = screen.addBtnDefaultInfo(8, footer, "//btn_shop");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->getButton(), footer->getChildByName("btn_shop"));
    EXPECT_EQ(screen.getBtn(8), second);
    // An id that was not registered gives null, so callers have to expect it.
    EXPECT_EQ(screen.getBtn(9), nullptr);
}

// A screen that is its own button's root holds that button, which holds the screen back.
TEST_F(ScenePlixTest, TheButtonRegistryStaysOverAReEntryAndGoesWithTheReplacedScreen) {
    TestScene& screen = runScene();
    screen.addChild(load("csb/footer.csb"));
    ButtonPlix* const button = screen.addBtnDefaultInfo(8, &screen, "//btn_planet");
    ASSERT_NE(button->getButton(), nullptr);

    // Leaving alone must not empty the registry, because the same screen may be entered again and
    // needs its buttons.
    screen.onExit();
    screen.onEnter();
    EXPECT_EQ(screen.getBtn(8), button);

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replacement takes effect with the next frame. After that the old screen has left for
    // good and its registry must be empty.
    stepFrames(1);
    EXPECT_EQ(screen.getBtn(8), nullptr);
    // If the registry had kept the button, the button's hold on its root would raise this count,
    // and the screen would stay alive after being replaced.
    EXPECT_EQ(screen.getReferenceCount(), 1u) << "held by the test alone";
}

TEST_F(ScenePlixTest, ReviewDialogAnswersItsCallbackOnce) {
    TestScene& screen = runScene();
    writeWords({{GameData::kWordReviewTitle, "Enjoying?"},
                {GameData::kWordReviewMessage, "Rate us"},
                {GameData::kWordReviewButton1, "Now"},
                {GameData::kWordReviewButton2, "Later"},
                {GameData::kWordReviewButton3, "Never"}});
    std::vector<int> choices;
    screen.showReviewAlert([&](int choice) { choices.push_back(choice); });
    ASSERT_EQ(host().callsNamed("showMsgReview").size(), 1u);
    EXPECT_EQ(host().callsNamed("showMsgReview")[0].args,
              (std::vector<std::string>{"Enjoying?", "Rate us", "Now", "Later", "Never"}));

    host().chooseReviewButton(2);
    // A second answer, given straight to the scene. The callback was used up by the first, so the
    // list keeps the single choice 2.
    screen.cbReviewAlert(1);
    EXPECT_EQ(choices, (std::vector<int>{2}));
}

TEST_F(ScenePlixTest, ReviewAndLicencePagesOpenInTheBrowser) {
    TestScene& screen = runScene();
    writeWords({{GameData::kWordReviewPage, "https://example.com/review"},
                {GameData::kWordLicensePage, "https://example.com/licence"}});
    screen.showReview();
    screen.showLicense();
    const auto opened = host().callsNamed("onLaunchBrowser");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].args[0], "https://example.com/review");
    EXPECT_EQ(opened[1].args[0], "https://example.com/licence");
    // Showing the review page also marks this version as reviewed in the model.
    EXPECT_TRUE(model().isReviewedThisVersion());
}

TEST_F(ScenePlixTest, InterstitialShowsOnlyAfterTheTutorialAndRecordsWhen) {
    // Runs with no production and with the tutorial unfinished.
    TestScene& screen = runScene(0, false);
    screen.showNendInterstitial();
    EXPECT_TRUE(host().callsNamed("showNADInterstitialView").empty());
    // A refused request must leave no record of a showing, or the first advertisement after the
    // tutorial would be held back by one that was not seen.
    EXPECT_TRUE(model().canShowInterstitialAd()) << "nothing was recorded";

    // With this phase the tutorial counts as finished, and the same call now goes through.
    model().setTutuorialPahse(9);
    screen.showNendInterstitial();
    EXPECT_EQ(host().callsNamed("showNADInterstitialView").size(), 1u);
    EXPECT_FALSE(model().canShowInterstitialAd()) << "the next one waits";
}

TEST_F(ScenePlixTest, AdvertisementsAreCreatedWithTheirSettingsAndIconsStartHidden) {
    TestScene& screen = runScene();
    screen.loadNendAdvertisement();
    EXPECT_THAT(host().callNames(),
                testing::IsSupersetOf({"createNADViewBottom", "createNADInterstitial",
                                       "createNADIconLoader", "loadNADIcon"}));
    EXPECT_EQ(host().callsNamed("createNADIconViewTop")[0].args[0], "1");
    EXPECT_EQ(host().callsNamed("createNADIconViewBottom")[0].args[0], "5");
    // The bottom icons are hidden by the very last call, after the loading, so that they do not
    // appear on their own.
    EXPECT_EQ(host().callNames().back(), "hideNADIconViewBottom");

    host().clear();
    screen.showNendIconTop();
    screen.hideNendIconBottom();
    // Here the order matters: the icons are resumed before they are shown and paused before they
    // are hidden.
    EXPECT_EQ(host().callNames(),
              (std::vector<std::string>{"resumeNADIcon", "showNADIconViewTop", "pauseNADIcon",
                                        "hideNADIconViewBottom"}));
}

} // namespace
