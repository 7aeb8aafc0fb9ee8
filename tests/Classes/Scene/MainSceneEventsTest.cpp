// MainSceneEventsTest: the main screen's events run headless on the scene fixture's fixed clock and
// frames: the UFO channel's countdown and its clamp, the fever's timings, line-up and header, the
// arrival pop-up's locked buttons, the resident pop-up's level-up and the comeback; and the rules
// they follow (the countdown, fever factors, flip order, first guest check).
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/CharaPopup.h"
#include "Classes/Scene/GuestCharaPopup.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/NewCharaPopup.h"
#include "Classes/Scene/Planet.h"
#include "Classes/UI/ListViewPlix.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using engine::Node;
using rulestest::charaRow;
using rulestest::kBaseProduction;

// Seconds left become minutes by rounding up, so 90 gives 2 and 59 still gives 1. A time already
// past, 30 seconds ago in the table, is held at 0 instead of going negative.
TEST(MainSceneEventRules, TheCountdownRoundsUpToWholeMinutesAndIsReadyAtZero) {
    const struct {
        long secondsLeft;
        long long minutes;
    } cases[] = {{90, 2}, {60, 1}, {59, 1}, {1, 1}, {0, 0}, {-30, 0}, {3600, 60}};
    // Only the difference between the two arguments counts: 1000 stands in for the present on both
    // sides, and the first argument lies secondsLeft away from it.
    for (const auto& c : cases) {
        EXPECT_EQ(MainScene::ufoMinutesLeft(1000 + c.secondsLeft, 1000), c.minutes)
            << c.secondsLeft << " s left";
    }
}

// The 30 seconds asked for are not the whole length. The factors come on at 3.417 and, as the full
// fever run below shows, stay on until end at 35.417, which is 32 seconds. feverEnd at 34.083 lies
// between the two and does not switch them off.
TEST(MainSceneEventRules, AThirtySecondFeverHasItsFactorsFromThreePointFourToThirtyFivePointFour) {
    const MainScene::FeverTimes times = MainScene::feverTimes(30);
    EXPECT_NEAR(times.factorsOn, 3.417f, 0.001f);
    EXPECT_NEAR(times.feverEnd, 34.083f, 0.001f);
    EXPECT_NEAR(times.end, 35.417f, 0.001f);
}

// The target is the neighbour in the list of open residents, not the next id: from 5 in {3, 5, 9}
// a flip right gives 9, and one more right wraps to 3.
TEST(MainSceneEventRules, FlipsGoToTheNeighbourAndWrapAround) {
    const std::vector<int> open = {3, 5, 9};
    const struct {
        int current;
        int direction;
        int target;
    } cases[] = {
        {5, MainScene::kPopupMoveLeft, 3},  {5, MainScene::kPopupMoveRight, 9},
        {9, MainScene::kPopupMoveRight, 3}, {3, MainScene::kPopupMoveLeft, 9},
        {3, MainScene::kPopupMoveRight, 5}, {9, MainScene::kPopupMoveLeft, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainScene::flipTarget(open, c.current, c.direction), c.target)
            << "from " << c.current << " direction " << c.direction;
    }
    // With a single open resident the wrap would lead back to the same one, so 0 is returned in
    // both directions to say that there is nowhere to flip to.
    EXPECT_EQ(MainScene::flipTarget({5}, 5, MainScene::kPopupMoveLeft), 0);
    EXPECT_EQ(MainScene::flipTarget({5}, 5, MainScene::kPopupMoveRight), 0);
}

// The argument is the second within the current minute and the result is what remains of it: 45
// leaves 15, 1 leaves 59. On the full minute the remainder would be 60 or 0, and the rule gives 1
// second instead.
TEST(MainSceneEventRules, TheFirstGuestCheckComesAtTheNextMinute) {
    EXPECT_FLOAT_EQ(MainScene::firstGuestCheckDelay(0), 1.0f);
    EXPECT_FLOAT_EQ(MainScene::firstGuestCheckDelay(45), 15.0f);
    EXPECT_FLOAT_EQ(MainScene::firstGuestCheckDelay(1), 59.0f);
}

// Each test first calls startModel, which writes the content and resident rows and starts the
// model, then enter, which builds the screen on that data. The fields for the review guest, the
// badges and the stay are read while the rows are written, so they have to be set before
// startModel. The helpers that look up nodes need enter to have run, because they go through
// screen_.
class MainSceneEventsTest : public scenetest::SceneFixture {
protected:
    // Residents 1 to `onPlanet` live on the planet (in bundled layouts), up to `residents` in
    // all; three planets with three fever rows; the tutorial finished and the model started.
    void startModel(int residents, int onPlanet, int starsPerSecond = 1,
                    const std::vector<int>& guests = {}, long guestsLeaveAt = 0) {
        RowList charas;
        for (int id = 1; id <= residents; ++id) {
            const bool guest = std::find(guests.begin(), guests.end(), id) != guests.end();
            // The review kind wins over the guest kind when the cell is filled below, so an id
            // that is both is written as "R".
            const bool reviewGuest = id == reviewGuest_;
            char layout[32];
            std::snprintf(layout, sizeof layout, "chara/chara_%03d.csb", id);
            rulestest::Cells cells = {{kBaseProduction, std::to_string(starsPerSecond)},
                                      {rulestest::kPriceBase, "10"},
                                      {rulestest::kPriceGrowth, "1"},
                                      {rulestest::kKind, reviewGuest ? "R"
                                                         : guest     ? "G"
                                                                     : ""},
                                      {10, layout},
                                      {14, "定速"},
                                      {15, "45"}};
            // Only resident 1 can get badges, and this has to happen before its cells are turned
            // into a row further down.
            if (id == 1 && firstHasBadges_) {
                cells = rulestest::withBadges(cells, {2, 4, 6, 8});
            }
            // The stay length goes only into guests' rows. It is what makes a guest arriving at
            // time t leave at t + 3 * 3600 with the default of three hours.
            if (guest) {
                cells[rulestest::kStayHours] = std::to_string(guestStayHours_);
            }
            charas.push_back(charaRow(id, cells));
        }
        writeContent(charas);
        // Both sleep values are far above the seconds any test here steps through. The test that
        // needs a sleeper calls onSleep itself.
        writeBundledPlanets(
            {{rulestest::kFirstSleepDelay, "6000"}, {rulestest::kSleepFixed, "6000"}, {3, "3"}});
        // A resident above onPlanet gets a content row but no resident row, which is how the tests
        // make somebody who has not moved in yet. For a guest, last_date is the time it leaves, so
        // a value before the fixed clock means a stay that has ended.
        for (int id = 1; id <= onPlanet; ++id) {
            const bool guest = std::find(guests.begin(), guests.end(), id) != guests.end();
            putResident(id,
                        guest ? "guest = 1, stay = 1, last_date = " + std::to_string(guestsLeaveAt)
                              : "normal = 1, stay = 1");
        }
        finishTutorial();
        started();
    }

    // The main scene is a child with tag 0 of the scene handed to the director, and screen_ is
    // taken from there. One frame is stepped first, so checks made straight after this call see
    // the screen as its first frame left it. Call it after startModel.
    MainScene& enter() {
        engine::Scene* const scene = MainScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        screen_ = dynamic_cast<MainScene*>(scene->getChildByTag(0));
        return *screen_;
    }

    // Whether an effect or the music was played from that sound (the manager adds the file type).
    bool played(const std::string& sound) const {
        // All recorded calls are searched, so a true result says that the sound was played at some
        // point so far, not when. Tests that care about the moment check for false before it and
        // true after it.
        for (const engine::AudioCall& call : audio().calls()) {
            // Both conditions compare beginnings: any operation starting with "play" counts, for
            // music and effects alike, and the file only has to start with the given path, since
            // its type follows.
            if (call.operation.find("play") == 0 && call.file.rfind(sound, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // Gives null when no node has that name. Callers here use the result at once, so a renamed
    // node in the layout stops the test instead of failing a comparison.
    Node* node(const std::string& name) const { return screen_->getChildByName("//" + name); }
    std::string countdown() const {
        // A missing text node gives "?", which no expected countdown equals, so the comparison
        // fails with a readable value.
        const auto* const text = screen_->getChildByName<engine::ui::Text>("//ufoch_countdown");
        return text ? text->getString() : "?";
    }
    bool balloonShown() const { return node("ufoch_baloon")->isVisible(); }

    // A plain pointer into the running scene, which is not owned here. It is set by enter and
    // replaced by each further call, so it must not be used after the director is reset and before
    // the next enter.
    MainScene* screen_ = nullptr;
    // The id written as the review guest, if any.
    int reviewGuest_ = 0;
    // Resident 1's badges come at levels 2, 4, 6 and 8.
    bool firstHasBadges_ = false;
    // How long a guest stays once it has arrived.
    int guestStayHours_ = 3;
};

// setNow moves the wall clock and stepSeconds runs frames, and the two are independent. Each clock
// change is therefore followed by 1.1 seconds of frames, enough for the countdown to read the
// clock again.
TEST_F(MainSceneEventsTest, TheUfoChannelCountsDownToItsBalloonAndClampsAClockSetBack) {
    startModel(1, 1);
    model().setNextUfoChFeverTime(modeltest::kFixedNow + 90);
    enter();
    EXPECT_EQ(countdown(), "2");
    EXPECT_FALSE(balloonShown());
    EXPECT_TRUE(node("UFOch_off")->isVisible());

    setNow(modeltest::kFixedNow + 31);
    stepSeconds(1.1f);
    EXPECT_EQ(countdown(), "1") << "59 s left";

    setNow(modeltest::kFixedNow + 90);
    stepSeconds(1.1f);
    EXPECT_TRUE(balloonShown());
    EXPECT_FALSE(node("UFOch_off")->isVisible());

    // The clock went back a day: the wait is one interval (7200 s) from now, not a day more.
    setNow(modeltest::kFixedNow - 86400);
    // Without the clamp 86490 seconds would be left, which is 1442 minutes. The wait is cut to
    // 7200 seconds, shown as 120, and the shortened time is checked both in the model and in the
    // stored player row, so that a restart does not bring the long wait back.
    stepSeconds(1.1f);
    EXPECT_EQ(countdown(), "120");
    EXPECT_EQ(model().getNextUfoChFeverTime(), modeltest::kFixedNow - 86400 + 7200);
    EXPECT_EQ(playerCell(PlayerDAO::nextUfoChFeverTime),
              std::to_string(modeltest::kFixedNow - 86400 + 7200));
}

TEST_F(MainSceneEventsTest, AWatchedVideoStartsAFeverThatRunsOnItsTimings) {
    startModel(3, 3);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    // The watched video only raises the start flag and sets the next channel time one interval
    // ahead. The fever itself waits for the end card to close, so the two calls have to come in
    // this order.
    screen.conversion("", "", "");
    EXPECT_TRUE(model().getStartFeverFlg());
    EXPECT_EQ(model().getNextUfoChFeverTime(), modeltest::kFixedNow + 7200);
    screen.closeVideoLP();
    stepSeconds(0.45f);
    EXPECT_FALSE(model().isStartedFeverAnim());
    // The fever starts 0.5 s after the end card closed; its times count from that frame.
    for (int frame = 0; frame < 10 && !model().isStartedFeverAnim(); ++frame) {
        // Stepping single frames finds the exact frame on which the fever starts. All times
        // checked below are counted from it, and a fixed wait would add an error to each. Ten
        // frames are the limit, so a fever that never starts fails the assertion instead of
        // looping.
        stepFrames(1);
    }
    ASSERT_TRUE(model().isStartedFeverAnim());
    // The flag is used up by the start, so one watched video gives one fever.
    EXPECT_FALSE(model().getStartFeverFlg());
    EXPECT_TRUE(played("sound/bgm/bgm_fever"));
    EXPECT_TRUE(played("sound/se/ufo_ferverstart"));
    EXPECT_TRUE(screen.getFeverView()->isVisible());
    EXPECT_EQ(screen.getFeverLine().size(), 3u) << "every open resident lines up";

    // The steps add up around the two limits of a 30 second fever. 3.3 and 3.5 lie on either side
    // of 3.417, where the factors come on, and 35.3 and 35.5 on either side of 35.417, where they
    // go off.
    stepSeconds(3.3f);
    EXPECT_FALSE(model().isFever()) << "3.3 s in: the factors are not on yet";
    stepSeconds(0.2f);
    EXPECT_TRUE(model().isFever()) << "3.5 s in";
    EXPECT_TRUE(played("sound/se/se_ferver"));
    EXPECT_TRUE(node("icon_fever_01")->isVisible());
    EXPECT_FALSE(node("icon_sleep")->isVisible());

    stepSeconds(31.8f);
    EXPECT_TRUE(model().isFever()) << "35.3 s in";
    stepSeconds(0.2f);
    EXPECT_FALSE(model().isFever()) << "35.5 s in: the fever is over";
    EXPECT_FALSE(model().isStartedFeverAnim());
    EXPECT_FALSE(node("icon_fever_01")->isVisible());
    EXPECT_FALSE(screen.getFeverView()->isVisible());
}

// The factors must not depend on anybody reaching a place in the line. With an empty line-up they
// are still on at 3.6 seconds and off at 35.6, just past the end at 35.417.
TEST_F(MainSceneEventsTest, AFeverWithNobodyOnThePlanetStillRunsItsFactors) {
    startModel(2, 0);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    // Starts the fever directly, without the video and the wait after its end card, so the times
    // count from here.
    screen.startFever();
    EXPECT_TRUE(screen.getFeverLine().empty());
    stepSeconds(3.6f);
    EXPECT_TRUE(model().isFever());
    stepSeconds(32.0f);
    EXPECT_FALSE(model().isFever());
}

TEST_F(MainSceneEventsTest, WithMoreResidentsThanPointsTheNearestLineUpAndTheRestStayPut) {
    startModel(3, 3);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    std::vector<engine::Vec2> starts;
    for (int id = 1; id <= 3; ++id) {
        Chara* const chara = screen.getChara(id);
        // A walk still running would move the resident away from the spot given next, and the
        // distances to the fever point would no longer be known.
        chara->stopCharaActions(chara->getCsb());
        // The three stand side by side at x 450, 600 and 750, all at the same height, so each has
        // a clearly different distance to a point placed near one of them.
        chara->getCsb()->setPosition(300.0f + 150.0f * static_cast<float>(id), 900.0f);
        chara->setPosition(Planet::kMainModeNormal);
        // The fever copy is what moves into line, so it is put on the resident's spot. The check
        // at the end can then ask for exactly this position from those left out.
        chara->getCsbFever()->setPosition(chara->getPosition());
        starts.push_back(chara->getPosition());
    }
    // One point, nearer resident 2's spot than the others: it is the one that lines up.
    screen.getPlanet()->setFeverPoints({{starts[1] + engine::Vec2(20.0f, -40.0f)}});
    screen.doCharaStandInLine();
    ASSERT_EQ(screen.getFeverLine().size(), 1u);
    EXPECT_EQ(screen.getFeverLine().front()->getCharaID(), 2);
    stepSeconds(2.5f);
    EXPECT_EQ(screen.getChara(1)->getCsbFever()->getPosition(), starts[0]);
    EXPECT_EQ(screen.getChara(3)->getCsbFever()->getPosition(), starts[2]);
}

// Follows the arrival through its stages: the pop-up exists but is locked, the opening animation
// runs while still locked, then the card is up, the buttons work and the newcomer stands on the
// planet.
TEST_F(MainSceneEventsTest, TheArrivalPopupsButtonsTakePressesOnlyWhenItsCardIsUp) {
    startModel(2, 0);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    // The end of the comeback brings a newcomer 2 s later.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "scene_earned_money_anim_end");
    stepSeconds(2.1f);
    auto* const popup = dynamic_cast<NewCharaPopup*>(screen.getPopup("newChara"));
    ASSERT_NE(popup, nullptr);
    // The id is read from the pop-up, so the test does not rely on which of the two waiting
    // residents the model picks.
    Chara* const newcomer = screen.getChara(popup->getCharaID());
    ASSERT_NE(newcomer, nullptr);
    EXPECT_FALSE(popup->areButtonsEnabled());
    EXPECT_EQ(newcomer->getCsb()->getParent(), nullptr) << "placed when the card is up";

    stepSeconds(4.0f); // "chara_new_start" is 250 frames
    EXPECT_FALSE(popup->areButtonsEnabled());
    EXPECT_TRUE(played("sound/se/ufo_moving"));
    EXPECT_TRUE(played("sound/se/ufo_light"));

    stepSeconds(2.5f); // the wake-up and "chara_new_popup"
    EXPECT_TRUE(popup->areButtonsEnabled());
    EXPECT_TRUE(played("sound/se/astrim_moving02"));
    EXPECT_EQ(newcomer->getCsb()->getParent(), screen.getStarWrapper());
    EXPECT_TRUE(newcomer->getIsOpen());
}

// Badges have to be chosen before startModel writes resident 1's row. Resident 2 is left without a
// resident row, to show that its pop-up cannot be opened.
TEST_F(MainSceneEventsTest, ALevelUpFromThePopupSpendsStarsAndRaisesTheLevel) {
    firstHasBadges_ = true;
    startModel(2, 1);
    model().addStar(1000);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    screen.openCharaPopup(2);
    EXPECT_EQ(screen.getPopup("chara"), nullptr) << "a resident not moved in opens nothing";

    screen.openCharaPopup(1);
    auto* const popup = dynamic_cast<CharaPopup*>(screen.getPopup("chara"));
    ASSERT_NE(popup, nullptr);
    stepSeconds(0.5f);
    const auto* const level = popup->getCsb()->getChildByName<engine::ui::Text>("//chara_level");
    const std::string before = level->getString();
    // Price and stars are read before the press, since the press changes the level and the
    // balance. The assertions after them make sure the checks below mean something: the price is
    // not zero, the level-up is affordable, and no badge is waiting yet.
    const long long price = model().getCharaLevelUpPrice();
    const long long stars = model().getStar();
    ASSERT_GT(price, 0);
    ASSERT_TRUE(model().canLvUp(1));
    ASSERT_FALSE(model().isCharaBadgeUnConfirmed(1));

    // The handler is called directly with no sender, so it has to find the resident from the open
    // pop-up and not from the button pressed.
    screen.pushCharaLvup(nullptr, engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(model().getCharaLv(1), 2);
    EXPECT_EQ(model().getStar(), stars - price);
    EXPECT_NE(level->getString(), before);
    EXPECT_NE(level->getString().find('2'), std::string::npos);
    EXPECT_TRUE(played("sound/se/astrim_lvup"));
    EXPECT_TRUE(model().isCharaBadgeUnConfirmed(1)) << "level 2 brings the first badge";
}

// A million stars rule out the price as the reason for the hidden button, and a leaving time an
// hour ahead keeps the guest on the planet for the whole test.
TEST_F(MainSceneEventsTest, AGuestsPopupKeepsTheLevelUpHiddenWhateverTheStars) {
    startModel(2, 2, 1, {2}, modeltest::kFixedNow + 3600);
    model().addStar(1000000);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    screen.openCharaPopup(2);
    auto* const popup = dynamic_cast<CharaPopup*>(screen.getPopup("chara"));
    ASSERT_NE(popup, nullptr);
    stepSeconds(2.0f); // production ticks refresh the pop-up's button
    const Node* const levelUp = popup->getCsb()->getChildByName("//popup_btn_Levelup");
    ASSERT_NE(levelUp, nullptr);
    EXPECT_FALSE(levelUp->isVisible()) << "a guest never levels up";
    EXPECT_TRUE(popup->getCsb()->getChildByName("//popup_btn_close_0")->isVisible());
}

// A flip replaces the resident pop-up at once while the outgoing layout slides away for a moment:
// what is left of it on the screen must not reach the replaced pop-up, and it goes even when the
// pop-up is closed before the slide ends.
TEST_F(MainSceneEventsTest, TheOutgoingLayoutOfAFlipTakesNoTouchesAndLeavesEvenWhenClosedAtOnce) {
    startModel(2, 2);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    screen.openCharaPopup(1);
    ASSERT_NE(screen.getPopup("chara"), nullptr);
    stepSeconds(1.0f);
    // These references keep the old layout and its sample alive after the screen drops them.
    // Without them the checks at the end would read nodes that may already be freed.
    const engine::RefPtr<Node> outgoing(screen.getPopup("chara")->getCsb());
    const engine::RefPtr<Node> outgoingCopy(outgoing->getChildByName("//chara_sample"));
    ASSERT_TRUE(outgoingCopy);

    // With residents 1 and 2 open, a flip right from 1 leads to 2. The pop-up must already hold
    // another layout when the call returns, before any frame has run.
    screen.pushCharaRight(nullptr, engine::ui::TouchEventType::ENDED);
    ASSERT_NE(screen.getPopup("chara")->getCsb(), outgoing.get());
    stepFrames(1);
    tap(outgoing->getChildByName("//chara_mask"));
    stepSeconds(0.1f);
    // The running timeline is found under the sample's own tag. A current frame between the start
    // and end of "walk" shows that the tap on the old mask did not switch the copy to another
    // animation.
    auto* const timeline =
        dynamic_cast<engine::ActionTimeline*>(outgoingCopy->getActionByTag(outgoingCopy->getTag()));
    ASSERT_NE(timeline, nullptr);
    const engine::AnimationInfo walk = timeline->getAnimationInfo("walk");
    EXPECT_GE(timeline->getCurrentFrame(), walk.startIndex) << "the outgoing copy keeps walking";
    EXPECT_LE(timeline->getCurrentFrame(), walk.endIndex) << "the outgoing copy keeps walking";

    // Closing comes a little over 0.1 seconds after the flip, while the old layout is still
    // sliding. Its removal therefore must not depend on the pop-up staying open.
    screen.pushCharaClose(nullptr, engine::ui::TouchEventType::ENDED);
    stepSeconds(1.0f);
    EXPECT_EQ(outgoing->getParent(), nullptr);
    // Layouts are counted by their shared root name, so an outgoing one left behind would make
    // this 2.
    const auto layouts = std::count_if(
        screen.getChildren().begin(), screen.getChildren().end(),
        [](const engine::RefPtr<Node>& child) { return child->getName() == "chara_popup_root"; });
    EXPECT_EQ(layouts, 1) << "only the pop-up that was closed stays, hidden";
}

// Both stays ended 100 seconds ago, so a single check has to remove two guests. The farewells
// share one pop-up name, so the one found afterwards belongs to the last guest handled, 3.
// Resident 1 is no guest and stays.
TEST_F(MainSceneEventsTest, TwoGuestsWhoseStayEndedLeaveAtOneCheckWithTheLaterOnesFarewell) {
    startModel(3, 3, 1, {2, 3}, modeltest::kFixedNow - 100);
    MainScene& screen = enter();
    stepSeconds(1.2f); // the first entry's comeback step, with nothing earned: the first check
    EXPECT_NE(screen.getChara(1), nullptr);
    EXPECT_EQ(screen.getChara(2), nullptr);
    EXPECT_EQ(screen.getChara(3), nullptr);
    auto* const farewell = dynamic_cast<GuestCharaPopup*>(screen.getPopup("guestExit"));
    ASSERT_NE(farewell, nullptr);
    EXPECT_EQ(farewell->getCharaID(), 3) << "the later guest in the list is shown last";
    EXPECT_TRUE(farewell->getCsb()->isVisible());
    EXPECT_FALSE(screen.isScheduled("guest_chara")) << "no guest is left to check";
}

// A guest the model has not picked yet has no leaving time on its card: it waits, says no goodbye
// and gives nothing away, and when it is picked it arrives like any newcomer.
TEST_F(MainSceneEventsTest, AGuestNotYetMetWaitsWithoutAFarewellAndArrivesWithItsPopup) {
    startModel(2, 1, 1, {2});
    MainScene& screen = enter();
    stepSeconds(0.2f); // the entry transition's guest check has run
    Chara* const guest = screen.getChara(2);
    ASSERT_NE(guest, nullptr) << "waits in the card row";
    EXPECT_EQ(guest->getLastDate(), Chara::kNoLeavingTime);
    EXPECT_EQ(screen.getPopup("guestExit"), nullptr);
    EXPECT_EQ(residentCell(2, PlayerCharaDAO::stay), "") << "not recorded as gone";
    // Runs the guest check by hand. Here it must leave the waiting guest alone, and the same call
    // after the arrival must leave it alone because its time is still three hours off.
    screen.removeGuestChara();
    EXPECT_EQ(screen.getPopup("guestExit"), nullptr) << "nor at a later check";

    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "scene_earned_money_anim_end");
    stepSeconds(2.1f);
    auto* const arrival = dynamic_cast<NewCharaPopup*>(screen.getPopup("newChara"));
    ASSERT_NE(arrival, nullptr);
    EXPECT_EQ(arrival->getCharaID(), 2);
    EXPECT_TRUE(arrival->getCsb()->isVisible());
    // Seven seconds cover the whole arrival, which the test of the locked buttons steps through in
    // 4.0 and 2.5. The leaving time is set from the clock at arrival: three hours, or 10800
    // seconds, later.
    stepSeconds(7.0f); // the arrival sequence has run
    EXPECT_EQ(guest->getCsb()->getParent(), screen.getStarWrapper()) << "on the planet";
    EXPECT_TRUE(guest->getIsOpen());
    EXPECT_EQ(guest->getLastDate(), modeltest::kFixedNow + 3 * 3600);
    screen.removeGuestChara();
    EXPECT_EQ(screen.getChara(2), guest) << "stays for its three hours";
    EXPECT_EQ(screen.getPopup("guestExit"), nullptr);
}

// A guest who came and went has said goodbye once; a later start neither shows it again nor
// says goodbye a second time.
TEST_F(MainSceneEventsTest, AGuestWhoCameAndWentSaysNoSecondGoodbye) {
    startModel(2, 1, 1, {2});
    // The row is written after startModel but before the screen is built. Stay 0 together with a
    // leaving time in the past marks a guest already gone, unlike one with no row at all, who
    // still waits in the card row.
    putResident(2,
                "guest = 1, stay = 0, last_date = " + std::to_string(modeltest::kFixedNow - 600));
    MainScene& screen = enter();
    stepSeconds(1.5f);
    EXPECT_EQ(screen.getPopup("guestExit"), nullptr);
    EXPECT_EQ(screen.getChara(2), nullptr) << "no card waits for a guest who cannot come back";
    EXPECT_EQ(screen.getListView()->getItemCount(), 1);
}

// Entered at second 45, the first check comes after 15 seconds and the next after 75. The guest's
// leaving time is the moment of entry, and a guest leaves only when the clock is past it, so the
// first check must keep it.
TEST_F(MainSceneEventsTest, TheGuestCheckRunsAtTheStartOfEachWallClockMinute) {
    const struct {
        int second;
        float firstCheck;
    } cases[] = {{0, 1.0f}, {45, 15.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("entered at 12:00:" + std::to_string(c.second));
        const long entered = setLocalNow(2015, 12, 24, 12, 0, c.second);
        startModel(2, 2, 1, {2}, entered);
        MainScene& screen = enter();
        // The entry's checks and the first scheduled one pass while its time has not passed.
        stepSeconds(c.firstCheck + 0.2f);
        ASSERT_NE(screen.getChara(2), nullptr) << "leaves only once its time has passed";
        setNow(entered + 1);
        // The steps of 0.2, 59.4 and 0.4 add up to one minute after the first check. The guest has
        // to be there just before that and gone on it, although its time has been over since the
        // clock moved.
        stepSeconds(59.4f);
        EXPECT_NE(screen.getChara(2), nullptr) << "before the next check, a minute later";
        stepSeconds(0.4f);
        EXPECT_EQ(screen.getChara(2), nullptr) << "at the next check";
        // The second case needs a new scene and a new model. Without both resets it would start
        // with the guest already gone and the check still on the first case's schedule.
        engine::Director::getInstance()->reset();
        GameData::resetInstanceForTesting();
    }
}

// The review guest is left out of the screen until the model records a review. The event for
// coming back to the foreground then adds its card and starts the guest check, without the scene
// being built again.
TEST_F(MainSceneEventsTest, AfterAReviewTheReviewGuestsCardJoinsTheRowOnReturn) {
    reviewGuest_ = 3;
    startModel(3, 1);
    MainScene& screen = enter();
    stepSeconds(0.2f);
    EXPECT_EQ(screen.getChara(3), nullptr) << "not reviewed: no review guest";
    const std::size_t cards = screen.getListView()->getItemCount();

    model().updateReviewVersion();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "event_come_to_foreground");
    ASSERT_NE(screen.getChara(3), nullptr);
    EXPECT_FALSE(screen.getChara(3)->getIsOpen()) << "a silhouette until it moves in";
    EXPECT_EQ(screen.getListView()->getItemCount(), static_cast<int>(cards) + 1);
    EXPECT_TRUE(screen.isScheduled("guest_chara"));

    // Coming back is a repeated event, so adding the card has to check whether it is already
    // there. The count stays at one more than before the review.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "event_come_to_foreground");
    EXPECT_EQ(screen.getListView()->getItemCount(), static_cast<int>(cards) + 1) << "added once";
}

// The flag is set before the screen is built, so the layer is there from the first frame, with the
// alien and the channel hidden. At 2.2 seconds the moment of the new planet, 25/12 or about 2.08,
// has just passed.
TEST_F(MainSceneEventsTest, AGradeUpSwapsThePlanetAndItsCloseRestoresTheScreen) {
    startModel(2, 2);
    model().setGradeUpFlg(1);
    MainScene& screen = enter();
    Node* const layer = screen.getChildByTag(MainScene::kTagGradeUp);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(screen.getChildByTag(MainScene::kTagAlien)->isVisible());
    EXPECT_FALSE(node("UFOch")->isVisible());
    EXPECT_FALSE(played("sound/se/planet_gradeup"));

    stepSeconds(2.2f);
    EXPECT_TRUE(played("sound/se/planet_gradeup")) << "the new planet comes 25/12 s in";
    // Clearing the flag when the animation plays would lose the grade-up for a player who leaves
    // before closing the layer.
    EXPECT_TRUE(model().getGradeUpFlg()) << "kept until the player closes the layer";

    screen.pushGradeUpClose(nullptr, engine::ui::TouchEventType::ENDED);
    stepSeconds(0.5f);
    EXPECT_FALSE(model().getGradeUpFlg());
    EXPECT_EQ(layer->getLocalZOrder(), 0) << "behind the planet, not removed";
    EXPECT_TRUE(screen.getChildByTag(MainScene::kTagAlien)->isVisible());
    EXPECT_TRUE(node("UFOch")->isVisible());
}

// Twelve residents on the planet: the row starts with the player's own first; a resident falling
// asleep far along the row brings its card into view.
TEST_F(MainSceneEventsTest, TheFirstCardAndASleepersCardAreInView) {
    startModel(12, 12);
    MainScene& screen = enter();
    ListViewPlix* const row = screen.getListView();
    ASSERT_NE(row, nullptr);
    // A card is found by its content tag and not by its index, because the row need not be in id
    // order. Its left edge in the window is its position plus the scroll offset, less the anchor:
    // 600 - 500 - 50 gives 50. Both edges must lie inside, so a card cut off at the side does not
    // count. An id without a card gives false.
    const auto inView = [row](int id) {
        for (const auto& item : row->getItems()) {
            if (item->getChildByTag(id + Chara::kContentsTagBase) != nullptr) {
                const float left = item->getPositionX() + row->getInnerContainerPosition().x -
                                   item->getAnchorPointInPoints().x;
                return left >= 0.0f &&
                       left + item->getContentSize().width <= row->getContentSize().width;
            }
        }
        return false;
    };
    EXPECT_TRUE(inView(1));
    EXPECT_FALSE(inView(11));
    screen.onSleep(11);
    stepSeconds(0.5f);
    EXPECT_TRUE(screen.getChara(11)->getIsSleep());
    EXPECT_TRUE(inView(11));
}

// Back after hours with a guest whose stay ended: the comeback stays until the player taps it,
// once it is in, and takes every touch meanwhile; the farewell follows it.
TEST_F(MainSceneEventsTest, TheComebackStaysUntilTappedAndTheFarewellsFollowIt) {
    startModel(3, 3, 1000, {2}, modeltest::kFixedNow - 100);
    const long now = static_cast<long>(engine::Clock::now());
    setPlayer("lastPlayedAt = " + std::to_string(now - 3600));
    model().onResume(now);
    ASSERT_GT(model().getEarnedStarInBg(), 0);
    MainScene& screen = enter();
    int ended = 0;
    auto* const listener = engine::EventListenerCustom::create(
        "scene_earned_money_anim_end", [&ended](engine::EventCustom*) { ++ended; });
    // A listener with a fixed priority belongs to no node, so leaving the scene does not remove
    // it. It holds a reference to the local counter and therefore has to be removed before the
    // test returns.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, 1);
    stepSeconds(1.2f);
    ASSERT_TRUE(screen.isComebackShown());
    EXPECT_EQ(screen.getPopup("guestExit"), nullptr) << "no farewell over the comeback";
    tap(screen.getChildByName("comeback_animation"));
    stepSeconds(0.2f);
    EXPECT_TRUE(screen.isComebackShown()) << "a tap before it is in does not close it";

    stepSeconds(10.0f);
    EXPECT_TRUE(screen.isComebackShown()) << "it does not close by itself";
    EXPECT_EQ(ended, 0);
    // The tap lands over the planet, where a touch passing through would raise this total.
    // Comparing it afterwards shows that the comeback kept the touch to itself.
    const long long taps = model().getTapTotal();
    tap(screen.getChildByName("comeback_animation")); // in the middle, over the planet
    stepSeconds(0.1f);
    EXPECT_TRUE(screen.isComebackShown()) << "it goes out";
    EXPECT_EQ(model().getTapTotal(), taps) << "the tap closing it is no planet tap";
    // The end event is sent once, after the comeback has gone out, and it is what lets the
    // farewell appear.
    stepSeconds(1.0f);
    EXPECT_FALSE(screen.isComebackShown());
    EXPECT_EQ(ended, 1);
    auto* const farewell = dynamic_cast<GuestCharaPopup*>(screen.getPopup("guestExit"));
    ASSERT_NE(farewell, nullptr);
    EXPECT_TRUE(farewell->getCsb()->isVisible());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// The amount earned while away is grouped like every count, and keeps to its plate.
TEST_F(MainSceneEventsTest, TheComebackAmountIsGroupedOnItsPlate) {
    startModel(1, 1, 1000);
    const long now = static_cast<long>(engine::Clock::now());
    setPlayer("lastPlayedAt = " + std::to_string(now - 1234));
    model().onResume(now);
    ASSERT_EQ(model().getEarnedStarInBg(), 1234000);
    MainScene& screen = enter();
    screen.animateEarnedMoney();
    const auto* const digits = screen.getChildByName<engine::ui::TextBMFont>("//star_degital");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "1,234,000");
    const Node* const plate = digits->getParent();
    // The content size leaves out the node's own scale, so it is multiplied in to get the right
    // edge. The plate is the parent of the digits, so both sides are in the same coordinates.
    EXPECT_LE(digits->getPositionX() + digits->getContentSize().width * digits->getScaleX(),
              plate->getContentSize().width);
}

// The end event matters as much as the missing animation: in the arrival tests it is what brings a
// newcomer, so sending it with nothing earned would start a sequence that no comeback led up to.
TEST_F(MainSceneEventsTest, AComebackWithNothingEarnedDoesNothing) {
    startModel(1, 1);
    MainScene& screen = enter();
    int ended = 0;
    auto* const listener = engine::EventListenerCustom::create(
        "scene_earned_money_anim_end", [&ended](engine::EventCustom*) { ++ended; });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, 1);
    ASSERT_EQ(model().getEarnedStarInBg(), 0);
    screen.animateEarnedMoney();
    stepSeconds(4.0f);
    EXPECT_EQ(screen.getChildByName("comeback_animation"), nullptr);
    EXPECT_EQ(ended, 0);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
