// TutorialMainSceneTest: the tutorial run headless on the scene fixture: a start at every stored
// phase, the events that end the phases, the planet taps it counts and ignores, the pop-up's pages,
// the shop held back until its phase, the tutorial shop's hands and the hand-over to the main
// screen.
#include "Classes/Scene/TutorialMainScene.h"

#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/ShopPlanetPopup.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Scene/TutorialPopup.h"
#include "Classes/Scene/TutorialShopScene.h"
#include "Classes/Scene/TutorialTap.h"
#include "Classes/UI/NodeUtil.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using rulestest::charaRow;

// From the scene's entry to a pop-up that takes taps: the start delay, the pop-up delay and the
// opening animation, with a margin.
constexpr float kUntilPopupOpen = 1.0f + 0.5f + 0.6f;
// The closing animation with a margin.
constexpr float kUntilPopupClosed = 0.5f;

// A test calls startModel, then enter, then steps time or sends events. The helpers that look at
// the screen follow screen_ without a check, so they must not be used before enter.
class TutorialMainSceneTest : public scenetest::SceneFixture {
protected:
    // Residents 1 and 2 (bundled layouts, one star a second, level-ups for 10 stars); resident 1
    // lives on the planet from phase 3 on. Three planets; the word table gives phase 1 and 3 two
    // pages and every other phase but 6 one.
    void startModel(int phase, long long stars = 0) {
        RowList charas;
        for (int id = 1; id <= 2; ++id) {
            // With a base price of 10 and a growth of 1, a level-up keeps costing 10. The layout
            // path is put together from the id: resident 1 gets "chara/chara_001.csb".
            charas.push_back(charaRow(id, {{rulestest::kBaseProduction, "1"},
                                           {rulestest::kPriceBase, "10"},
                                           {rulestest::kPriceGrowth, "1"},
                                           {10, "chara/chara_00" + std::to_string(id) + ".csb"},
                                           {14, "定速"},
                                           {15, "45"}}));
        }
        writeContent(charas);
        // The sleep delays are set high so that the sleep seen a second after entry in phase 4 is
        // the tutorial's forced one and not a resident dozing off on its own.
        writeBundledPlanets(
            {{rulestest::kFirstSleepDelay, "6000"}, {rulestest::kSleepFixed, "6000"}, {3, "3"}});
        RowList pages;
        int id = 1;
        for (int onPhase = 1; onPhase <= 8; ++onPhase) {
            // The gap is deliberate: phase 6 has to fall back on the pop-up's message for missing
            // words, which EveryPhaseResumesWhereItWasLeft checks.
            if (onPhase == 6) {
                continue;
            }
            const int count = onPhase == 1 || onPhase == 3 ? 2 : 1;
            for (int page = 1; page <= count; ++page) {
                // The id counts on across phases while the page starts again at 1 in each: phase 1
                // takes ids 1 and 2, phase 2 takes id 3, phase 3 takes ids 4 and 5.
                pages.push_back({std::to_string(id++), std::to_string(onPhase),
                                 std::to_string(page), "1", pageText(onPhase, page)});
            }
        }
        writeMaster(sqliteDAO::kTableWordTutorial, {"id", "phase", "page", "in_review", "message"},
                    pages);
        // Before phase 3 the planet is empty. The first arrival is itself under test, and with
        // nobody producing stars a change in the count comes from taps alone.
        if (phase >= 3) {
            putResident(1, "normal = 1, stay = 1");
        }
        setPlayer("tutorialPhase = " + std::to_string(phase) + ", star = " + std::to_string(stars));
        started();
    }

    // The word table and the expectations both build their texts here, so a text on screen
    // identifies its phase and page.
    static std::string pageText(int phase, int page) {
        return "phase " + std::to_string(phase) + " page " + std::to_string(page);
    }

    // The scene comes from the tutorial's own factory, and the screen is picked out of it by tag
    // 0. screen_ is set anew on each call, so after a restart of the fixture the old pointer is
    // replaced.
    TutorialMainScene& enter() {
        engine::Scene* const scene = TutorialMainScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        screen_ = dynamic_cast<TutorialMainScene*>(scene->getChildByTag(0));
        return *screen_;
    }

    bool popupShown() const { return screen_->getTutorialPopup()->getCsb()->isVisible(); }
    std::string popupText() const {
        return NodeUtil::getText(
            screen_->getTutorialPopup()->getCsb()->getChildByName("//tutorial_text"));
    }
    // This is the main screen's own hand. The pop-up, the level-up button and the sleeping
    // resident have hands of their own, reached through other getters.
    bool handShown() const { return screen_->getTutorialTap()->getCsb()->isVisible(); }
    // A tap high on the screen, where only the pop-up takes it.
    void tapAnywhere() {
        engine::Director* const director = engine::Director::getInstance();
        const engine::Vec2 point(480.0f, 1600.0f);
        // Press and release share one touch id and one point, with a frame between them, so they
        // arrive as a single tap.
        director->touchBegan(1, point);
        stepFrames(1);
        director->touchEnded(1, point);
        stepFrames(1);
    }
    void tapPlanet() { tap(screen_->getChildByName("//star")); }
    // Turns every page of the open pop-up and lets it close.
    void readPopup() {
        // The count is taken before the first tap, and one tap goes to each page: with two pages
        // the first tap turns and the second closes. The pop-up must be fully open beforehand,
        // since taps during its opening are not taken.
        const int pages = screen_->getTutorialPopup()->getPageCount();
        for (int page = 0; page < pages; ++page) {
            tapAnywhere();
        }
        stepSeconds(kUntilPopupClosed);
    }
    // The listeners run inside the dispatch, which is why tests read the stored phase right after
    // a send without stepping time.
    static void send(const std::string& event) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }
    // Both comparisons look at the beginning of the text, so a sound can be named without its
    // extension. The log reaches back to the last clearCalls.
    bool played(const std::string& sound) const {
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.operation.find("play") == 0 && call.file.rfind(sound, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    // Reads the saved row and not the model, so it proves that a phase would survive a restart.
    int storedPhase() { return std::stoi(playerCell(PlayerDAO::tutorialPhase)); }
    template <typename T>
    T* runningScreen() const {
        // Null means that no scene runs or that its screen has another type. A derived screen
        // matches too: asking for MainScene also accepts a TutorialMainScene.
        engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(0)) : nullptr;
    }

    TutorialMainScene* screen_ = nullptr;
};

TEST_F(TutorialMainSceneTest, EveryPhaseResumesWhereItWasLeft) {
    for (int phase = 1; phase <= 8; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        startModel(phase);
        enter();
        // Phase 4 has no pop-up to wait for; 1.1 seconds is the start delay of one second with a
        // small margin.
        if (phase == 4) {
            // Straight to the forced sleep a second after entry: everybody asleep, the first
            // resident dozing off, no pop-up.
            stepSeconds(1.1f);
            EXPECT_FALSE(popupShown());
            EXPECT_TRUE(screen_->getChara(1)->getIsSleep());
            std::vector<int> sleepers;
            model().getSleepCharaIdList(sleepers);
            EXPECT_FALSE(sleepers.empty());
            EXPECT_EQ(storedPhase(), 4);
        } else if (phase == 6) {
            stepSeconds(kUntilPopupOpen);
            EXPECT_TRUE(popupShown());
            EXPECT_EQ(popupText(), TutorialPopup::kMissingMessage) << "no words for phase 6";
        } else {
            stepSeconds(kUntilPopupOpen);
            EXPECT_TRUE(popupShown());
            EXPECT_TRUE(screen_->getTutorialPopup()->isAcceptingTaps());
            EXPECT_EQ(popupText(), pageText(phase, 1));
            EXPECT_EQ(storedPhase(), phase);
        }
        // At this point taps are off in all eight phases, whether a pop-up is up or the forced
        // sleep is running.
        EXPECT_FALSE(screen_->areTapsEnabled());
        EXPECT_EQ(screen_->getChildByName("//UFOch")->isVisible(), false);
        EXPECT_EQ(screen_->getChildByName("//zoom")->isVisible(), false);
        // Each phase needs a fresh fixture. The order matters: ending a round with SetUp leaves a
        // live fixture for the next round and, after the last, for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialMainSceneTest, APopupTurnsItsPagesOnlyOnceOpenAndClosesAfterTheLast) {
    startModel(1);
    enter();
    // This stops 0.1 seconds into the opening animation: the pop-up is visible but not yet open.
    // The 0.5 seconds further down bring the sum to 2.1, the same as kUntilPopupOpen.
    stepSeconds(1.0f + 0.5f + 0.1f);
    ASSERT_TRUE(popupShown());
    tapAnywhere();
    EXPECT_EQ(screen_->getTutorialPopup()->getPage(), 0) << "a tap while it opens is not taken";
    stepSeconds(0.5f);
    EXPECT_TRUE(screen_->getTutorialPopup()->getTutorialTap()->getCsb()->isVisible())
        << "the next-page hand shows once open";

    // The log is emptied so that the button sound found below can come only from the page turn.
    audio().clearCalls();
    tapAnywhere();
    EXPECT_EQ(popupText(), pageText(1, 2));
    EXPECT_TRUE(played("sound/se/common_btn"));
    tapAnywhere();
    // Taps are refused from the moment the closing begins, so a quick third tap cannot turn a page
    // that is not there.
    EXPECT_FALSE(screen_->getTutorialPopup()->isAcceptingTaps());
    stepSeconds(kUntilPopupClosed);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(screen_->areTapsEnabled());
}

TEST_F(TutorialMainSceneTest, PlanetTapsCountOnlyWhileEnabledAndTheFirstEndsPhaseOne) {
    startModel(1);
    enter();
    stepSeconds(kUntilPopupOpen);
    const long long starsBefore = model().getStar();
    tapPlanet();
    // The tap count and the stars are both checked, because an ignored tap must neither move the
    // tutorial on nor pay out.
    EXPECT_EQ(screen_->getTapCount(), 0) << "taps during the pop-up are ignored";
    EXPECT_EQ(model().getStar(), starsBefore);

    readPopup();
    tapPlanet();
    EXPECT_EQ(screen_->getTapCount(), 1);
    EXPECT_GT(model().getStar(), starsBefore);
    // The new phase is stored with the tap itself, before its pop-up appears; leaving in between
    // resumes in phase 2.
    EXPECT_EQ(storedPhase(), 2);
    EXPECT_FALSE(handShown());
    // The pop-up delay plus the opening animation with its margin. The start delay of
    // kUntilPopupOpen is left out, since it applies on entry only.
    stepSeconds(0.5f + 0.6f);
    EXPECT_EQ(popupText(), pageText(2, 1));
}

TEST_F(TutorialMainSceneTest,
       ResumedInPhaseTwoTheFirstTapShowsItsPopupAgainAndTheEleventhBringsAResident) {
    startModel(2);
    enter();
    stepSeconds(kUntilPopupOpen);
    readPopup();
    // The tap count is not stored, so after a resume this is tap 1 again. It stores phase 2 once
    // more and repeats that phase's guide.
    tapPlanet();
    EXPECT_EQ(storedPhase(), 2);
    stepSeconds(0.5f + 0.6f);
    ASSERT_TRUE(popupShown()) << "the count starts at 0 on every entry";
    readPopup();

    // Starts at 2 because the tap above was the first; nine more bring the count to 10, one short
    // of the arrival.
    for (int count = 2; count <= 10; ++count) {
        tapPlanet();
    }
    EXPECT_EQ(screen_->getTapCount(), 10);
    EXPECT_TRUE(model().getCharaList(false).empty()) << "taps 2 to 10 only gather stars";
    tapPlanet();
    // The eleventh tap brings resident 1, and both the resident and the phase are there before any
    // time is stepped.
    EXPECT_EQ(model().getCharaList(false), std::vector<int>{1});
    EXPECT_EQ(storedPhase(), 3) << "the arrival pop-up's opening stores phase 3";
    EXPECT_FALSE(handShown());
}

TEST_F(TutorialMainSceneTest, EachPhaseEndsOnItsEventAndNoOther) {
    const struct {
        int phase;
        const char* event;
        // The phase and the pop-up are expected separately because they can differ: closing the
        // new resident's pop-up keeps phase 3 yet opens its next guide, while a foreign event
        // changes neither.
        int nextPhase;
        bool opensPopup;
    } cases[] = {
        {2, "tutorial_chara_levelup_done", 2, false},
        {3, "tutorial_new_chara_popup_close", 3, true},
        {3, "tutorial_chara_levelup_done", 4, true},
        {3, "tutorial_sleep_done", 3, false},
        {5, "tutorial_wakeup_done", 6, true},
        {5, "tutorial_chara_levelup_done", 5, false},
        {7, "tutorial_fever_done", 7, true},
        {7, "tutorial_planet_grade_up_done", 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + " " + c.event);
        startModel(c.phase);
        enter();
        stepSeconds(kUntilPopupOpen);
        // The phase's opening pop-up is read away first, so one seen after the event must have
        // been opened by it.
        readPopup();
        send(c.event);
        EXPECT_EQ(storedPhase(), c.nextPhase);
        stepSeconds(0.5f + 0.6f);
        EXPECT_EQ(popupShown(), c.opensPopup);
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialMainSceneTest, TheResidentPopupMovesTheHandWithinPhaseThree) {
    startModel(3, 100);
    TutorialMainScene& screen = enter();
    stepSeconds(kUntilPopupOpen);
    readPopup();
    ASSERT_TRUE(handShown()) << "on the resident's card";
    // Opened by a direct call and not by tapping the card, so the test does not depend on where
    // the card lies.
    screen.openCharaPopup(1);
    stepSeconds(0.5f);
    EXPECT_FALSE(handShown());
    // The level-up hand is a second object belonging to the resident pop-up. The two hands take
    // turns: card, level-up button, none while the share pop-up is up, then the card again.
    ASSERT_NE(screen.getLevelUpTutorialTap(), nullptr);
    EXPECT_TRUE(screen.getLevelUpTutorialTap()->getCsb()->isVisible());
    send("tutorial_chara_share_popup_show");
    EXPECT_FALSE(screen.getLevelUpTutorialTap()->getCsb()->isVisible());
    send("tutorial_chara_share_popup_close");
    EXPECT_TRUE(handShown()) << "back on the card";
    EXPECT_TRUE(screen.areTapsEnabled());
}

// The guide that follows a level-up does not sit over the resident pop-up: that closes as it opens.
TEST_F(TutorialMainSceneTest, TheLevelUpsPopupClosesAsTheNextGuideOpens) {
    startModel(3, 100);
    TutorialMainScene& screen = enter();
    stepSeconds(kUntilPopupOpen);
    readPopup();
    screen.openCharaPopup(1);
    stepSeconds(0.5f);
    // The pointer is fetched before the event so that the same pop-up can be followed from open to
    // closed.
    Popup* const resident = screen.getPopup("chara");
    ASSERT_NE(resident, nullptr);
    send("tutorial_chara_levelup_done");
    // 0.3 seconds falls inside the pop-up delay of 0.5, so the guide has not begun to open and the
    // resident pop-up must still stand.
    stepSeconds(0.3f);
    EXPECT_TRUE(resident->getCsb()->isVisible()) << "the new level is seen first";
    stepSeconds(0.3f + 1.0f);
    EXPECT_TRUE(popupShown());
    EXPECT_FALSE(resident->getCsb()->isVisible());
}

TEST_F(TutorialMainSceneTest, PhaseFiveHasTheSleepingResidentPointedAtAndItsWakingEndsIt) {
    // Starts in phase 4 and not 5, so that the resident is really put to sleep before the test
    // ends that phase with the sleep event.
    startModel(4);
    TutorialMainScene& screen = enter();
    stepSeconds(1.1f);
    EXPECT_TRUE(screen.getChara(1)->getIsSleep());
    send("tutorial_sleep_done");
    EXPECT_FALSE(screen.isSleepAllowed()) << "nobody falls asleep on their own afterwards";
    stepSeconds(0.5f + 0.6f);
    readPopup();
    ASSERT_NE(screen.getCharaTutorialTap(), nullptr);
    // The hand hangs below the resident's own node, so it moves along with the resident instead of
    // staying at a fixed place on the screen.
    EXPECT_EQ(screen.getCharaTutorialTap()->getCsb()->getParent(), screen.getChara(1)->getCsb());
    EXPECT_TRUE(screen.getCharaTutorialTap()->getCsb()->isVisible());
    send("tutorial_wakeup_done");
    EXPECT_FALSE(screen.getCharaTutorialTap()->getCsb()->isVisible());
    // The waking event alone hides the hand and stores phase 6; no time is stepped in between.
    EXPECT_EQ(storedPhase(), 6);
}

TEST_F(TutorialMainSceneTest, TheShopOpensOnlyOncePhaseSevensPopupIsClosed) {
    startModel(7, 1000);
    TutorialMainScene& screen = enter();
    stepSeconds(kUntilPopupOpen);
    ASSERT_TRUE(popupShown());
    // The handler is called directly with a null sender and the ENDED touch phase, which stands
    // for a completed press of the button.
    screen.pushShopOpen(nullptr, ScenePlix::TouchPhase::ENDED);
    EXPECT_FALSE(screen.isMoving()) << "the move is cancelled";
    // As long as the real change of screen is given further down, so a move that was merely
    // delayed would show here.
    stepSeconds(0.5f);
    EXPECT_EQ(runningScreen<TutorialMainScene>(), &screen);

    readPopup();
    EXPECT_TRUE(screen.isShopAllowed());
    EXPECT_TRUE(handShown()) << "on the shop button";
    screen.pushShopOpen(nullptr, ScenePlix::TouchPhase::ENDED);
    stepSeconds(0.5f);
    // From here on the test works with the shop and leaves the old screen reference alone, as that
    // screen is no longer the running one.
    TutorialShopScene* const shop = runningScreen<TutorialShopScene>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->getPlanetButtonTap(), nullptr);
    EXPECT_TRUE(shop->getPlanetButtonTap()->getCsb()->isVisibleInTree());

    shop->openPlanetPopup();
    ASSERT_NE(shop->getPopupTap(), nullptr);
    EXPECT_TRUE(shop->getPopupTap()->getCsb()->isVisible());
    // The hand points into the purchase button and leaves the price above it clear.
    const Node* const hand = shop->getPopupTap()->getCsb()->getChildByName("tutorial_hand");
    const Node* const price =
        shop->getPlanetPopup()->getCsb()->getChildByName("//star_price_group");
    const Node* const button =
        shop->getPlanetPopup()->getCsb()->getChildByName("//popup_btn_purchase");
    // The price is kept clear sideways: the hand's left edge has to lie to the right of the price
    // group's right edge.
    const float handLeft = hand->convertToWorldSpace({0.0f, 0.0f}).x;
    EXPECT_GT(handLeft, price->convertToWorldSpace({price->getContentSize().width, 0.0f}).x);
    // The origin of the hand's layout is the spot it points at, so that point and not the hand's
    // picture must fall inside the button's corners.
    const engine::Vec2 point = shop->getPopupTap()->getCsb()->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 buttonLow = button->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 buttonHigh = button->convertToWorldSpace(
        {button->getContentSize().width, button->getContentSize().height});
    EXPECT_TRUE(point.x > buttonLow.x && point.x < buttonHigh.x && point.y > buttonLow.y &&
                point.y < buttonHigh.y)
        << "points at the button";
    EXPECT_FALSE(shop->getPlanetButtonTap()->getCsb()->isVisible());
    shop->pushPopupPlanetClose(nullptr, ScenePlix::TouchPhase::ENDED);
    // The hand on the pop-up goes at once with the close, while the one on the planet button comes
    // back after a short wait; the two are not shown together.
    EXPECT_FALSE(shop->getPopupTap()->getCsb()->isVisible());
    stepSeconds(0.35f);
    EXPECT_TRUE(shop->getPlanetButtonTap()->getCsb()->isVisible());

    // The shop is asked for the main scene type, yet in the tutorial that request has to end on
    // the tutorial's screen.
    shop->moveScene(ScenePlix::kSceneTypeMain);
    stepSeconds(0.5f);
    EXPECT_NE(runningScreen<TutorialMainScene>(), nullptr) << "the shop leads back to the tutorial";
}

TEST_F(TutorialMainSceneTest,
       BackFromTheShopWithTheGradeBoughtTheGradeUpRunsAndPhaseEightHandsOver) {
    startModel(7);
    // Written over the row startModel made and before enter, so the screen starts with grade 2
    // bought and its grade-up still to be shown.
    setPlayer("planetGrade = 2, gradeUp = 1");
    enter();
    stepSeconds(kUntilPopupOpen);
    EXPECT_FALSE(popupShown()) << "the grade-up presentation runs instead";
    EXPECT_TRUE(screen_->areTapsEnabled());
    send("tutorial_planet_grade_up_done");
    // The flag is cleared when the presentation reports its end, so the grade-up is not run again
    // on the next entry.
    EXPECT_FALSE(model().getGradeUpFlg());
    EXPECT_EQ(storedPhase(), 8);

    stepSeconds(0.5f + 0.6f);
    // The guide's window leaves the new planet's description, still up behind it, readable.
    const Node* const description =
        screen_->getChildByTag(MainScene::kTagGradeUp)->getChildByName("//planet_description");
    const Node* const window = screen_->getChildByName("//tutorial_window");
    ASSERT_NE(window, nullptr);
    // World y grows upwards: the window's lower edge has to lie above the top edge of the
    // description, and the next check keeps its upper edge within the screen's height.
    EXPECT_GT(window->convertToWorldSpace({0.0f, 0.0f}).y,
              description->convertToWorldSpace({0.0f, description->getContentSize().height}).y);
    EXPECT_LE(window->convertToWorldSpace({0.0f, window->getContentSize().height}).y,
              engine::Director::getInstance()->getWinSize().height);
    readPopup();
    // Reading the last page stores the finished phase before the screen changes, so leaving during
    // the hand-over does not bring phase 8 back. The host call must go out exactly once.
    EXPECT_EQ(storedPhase(), TutorialMainScene::kFinishedPhase);
    EXPECT_EQ(host().callsNamed("sendLtv").size(), 1u);
    stepSeconds(2.5f);
    MainScene* const main = runningScreen<MainScene>();
    ASSERT_NE(main, nullptr);
    // The cast to MainScene would also succeed for the tutorial's screen, which derives from it,
    // so the second cast has to fail to prove the hand-over.
    EXPECT_EQ(dynamic_cast<TutorialMainScene*>(main), nullptr) << "the ordinary main screen";
    EXPECT_FALSE(main->isTutorialMode());
}

} // namespace
