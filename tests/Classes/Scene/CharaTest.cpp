// Tests of the resident actor: walk steps by move type with their timings and facings, falling
// asleep at the planned time, waking after the taps needed with the bonus and sounds, the card's
// faces and texts for each resident type, and on the main screen its zoom and planet controller.
#include "Classes/Scene/Chara.h"

#include "Classes/Scene/AlienContents.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/Planet.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/Classes/Scene/ResidentFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CharaColumn::kWalk;
using CharaColumn::kWalkA;
using CharaColumn::kWalkB;
using CharaColumn::kWalkK;
using residenttest::kAnimationFrames;
using residenttest::ResidentFixture;
using rulestest::Cells;

// Draws that put a walk target 60 to the right of, 60 to the left of, or straight above the
// centre of area "12" (200 × 100 around (200, 934)), always at the centre's height.
constexpr long kDrawRight60 = 1717986919;
constexpr long kDrawLeft60 = 429496730;
constexpr long kDrawCentre = 1073741824;
const engine::Vec2 kAreaCentre(200, 934);

std::string textOf(engine::Node* label) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(label)) {
        return text->getString();
    }
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) {
        return bitmap->getString();
    }
    return "<no label>";
}

int count(const std::vector<std::string>& played, const std::string& sound) {
    return static_cast<int>(std::count(played.begin(), played.end(), sound + ".mp3"));
}

class CharaTest : public ResidentFixture {
protected:
    // Starts the model with resident 1 and builds it (without a main scene, as the history
    // screen does), its planet layout on the screen at the centre of area "12".
    Chara& build(const Cells& cells = {}) {
        start({residentRow(1, cells)});
        planet_ = Planet::create();
        planet_->saveAreas("tmx/" + std::string(residenttest::kAreaMap), 0, 0);
        chara_ = Chara::create(1, nullptr);
        EXPECT_TRUE(chara_);
        engine::queueLrand48({0, kDrawCentre, kDrawCentre});
        chara_->setArea(planet_.get());
        screen().addChild(chara_->getCsb());
        // The card animates only where it is shown, as in the card row.
        screen().addChild(chara_->getContents());
        return *chara_;
    }

    // Plays one animation of the fixture resident to its end.
    void finishAnimation() { stepFrames(kAnimationFrames + 1); }

    engine::RefPtr<Planet> planet_;
    engine::RefPtr<Chara> chara_;
};

TEST_F(CharaTest, BuildsThePlanetLayoutTheCopiesAndTheClosedCard) {
    Chara& chara = build();
    EXPECT_EQ(chara.getScheduleKey(), "chara1");
    EXPECT_EQ(chara.getCsb()->getTag(), Chara::kTagPlanetCsb);
    EXPECT_EQ(chara.getPopupCsb()->getTag(), Chara::kTagPopupCsb);
    EXPECT_EQ(chara.getContents()->getTag(), 1001);
    EXPECT_FLOAT_EQ(chara.getCsb()->getScaleX(), 0.4f);
    EXPECT_EQ(chara.getCsb()->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    // Placed at the centre of its area, above the area's z-order.
    EXPECT_EQ(chara.getCsb()->getPosition(), kAreaCentre);
    EXPECT_EQ(chara.getArea()->getAreaId(), 12);
    EXPECT_EQ(chara.getCharaBase()->getLocalZOrder(), 2003);
    // The resident layout took the placeholder's place; only a sleeper can be tapped.
    EXPECT_EQ(chara.getCharaBase()->getName(), "chara");
    ASSERT_NE(Chara::getCharaTouchArea(chara.getCharaBase()), nullptr);
    EXPECT_FALSE(Chara::getCharaTouchArea(chara.getCharaBase())->isVisible());
    EXPECT_FALSE(Chara::getCharaTouchArea(chara.getCharaBase())->isTouchEnabled());
    EXPECT_FALSE(chara.getCharaSleepEf()->isVisible());
    // The card copy sits in the card's mask in place of the sample.
    AlienContents* card = chara.getAlienContents();
    EXPECT_EQ(card->getCharaMask()->getChildByName("chara_sample"), nullptr);
    EXPECT_EQ(card->getCharaMask()->getChildByTag(Chara::kTagContentsCsb) != nullptr, true);
    EXPECT_FALSE(card->getCharaOpen()->isVisible());
    EXPECT_TRUE(card->getCharaNon()->isVisible());
    EXPECT_FALSE(card->getHintText01()->isVisible());
    EXPECT_FALSE(chara.getIsOpen());

    chara.openContents(false);
    EXPECT_TRUE(card->getCharaOpen()->isVisible());
    EXPECT_FALSE(card->getCharaNon()->isVisible());
    EXPECT_TRUE(chara.getIsOpen());
}

struct WalkCase {
    const char* name;
    Cells move;
    // Seconds until the planet layout reaches the target, its x halfway through that time (a
    // two-stage move covers half the way in the first stage, at its own speed), and
    // seconds from the start of the step until the resident may walk again.
    float moveSeconds;
    float xAtHalfTime;
    float stepSeconds;
};

void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.name;
}

class WalkStepTest : public CharaTest, public ::testing::WithParamInterface<WalkCase> {};

// The "action" animation after the 1 s pause takes the fixture's ten frames.
constexpr float kActionSeconds = kAnimationFrames / 60.0f;

TEST_P(WalkStepTest, TakesTheTimesOfItsMoveTypeWhateverTheDistance) {
    const WalkCase& c = GetParam();
    Chara& chara = build(c.move);
    engine::queueLrand48({kDrawRight60, kDrawCentre});
    chara.startWalkAnimation();
    stepFrames(1);
    ASSERT_TRUE(chara.getIsMoving());
    EXPECT_FLOAT_EQ(chara.getCsb()->getScaleX(), 0.4f);

    stepSeconds(c.moveSeconds / 2 - kFrame);
    EXPECT_NEAR(chara.getCsb()->getPositionX(), c.xAtHalfTime, 0.5f);
    stepSeconds(c.moveSeconds / 2);
    const float targetX = c.move.count(kWalk) && c.move.at(kWalk) == "小刻み"
                              ? kAreaCentre.x + 60 * std::stof(c.move.at(kWalkB)) / 100
                              : kAreaCentre.x + 60;
    EXPECT_NEAR(chara.getCsb()->getPositionX(), targetX, 0.01f);
    EXPECT_FLOAT_EQ(chara.getCsb()->getPositionY(), kAreaCentre.y);

    // Still under way a frame before the step's end, free to walk again just after it.
    const float untilEnd = c.stepSeconds - c.moveSeconds;
    stepSeconds(untilEnd - 3 * kFrame);
    EXPECT_TRUE(chara.getIsMoving());
    engine::queueLrand48({kDrawLeft60, kDrawCentre});
    stepSeconds(5 * kFrame);
    // The next step has begun, towards a target on the left: mirrored.
    EXPECT_TRUE(chara.getIsMoving());
    EXPECT_FLOAT_EQ(chara.getCsb()->getScaleX(), -0.4f);
    EXPECT_FLOAT_EQ(chara.getCsb()->getScaleY(), 0.4f);
}

// Nominal distance 100 in every case; the target is 60 away.
INSTANTIATE_TEST_SUITE_P(
    MoveTypes, WalkStepTest,
    ::testing::Values(
        WalkCase{"Steady", {{kWalkA, "50"}}, 2.0f, 230.0f, 2.0f + 1.0f + kActionSeconds + 0.5f},
        WalkCase{"TwoStages",
                 {{kWalk, "二段階"}, {kWalkA, "50"}, {kWalkB, "25"}, {kWalkK, "50"}},
                 3.0f,
                 237.5f,
                 3.0f + 1.0f + kActionSeconds + 0.5f},
        WalkCase{"ShortStepsWholeSecondPause",
                 {{kWalk, "小刻み"}, {kWalkA, "50"}, {kWalkB, "20"}, {kWalkK, "1999"}},
                 0.4f,
                 206.0f,
                 0.4f + 1.0f + 1.0f + kActionSeconds + 0.5f},
        WalkCase{"ShortStepsNoPause",
                 {{kWalk, "小刻み"}, {kWalkA, "50"}, {kWalkB, "20"}, {kWalkK, "999"}},
                 0.4f,
                 206.0f,
                 0.4f + 1.0f + kActionSeconds + 0.5f}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(CharaTest, TargetStraightAboveFacesRightAndTheScheduleIsRegisteredOnce) {
    Chara& chara = build();
    chara.getCsb()->setScaleX(-0.4f);
    engine::queueLrand48({kDrawCentre, 0});
    chara.setWalkScheduler(true);
    chara.setWalkScheduler(true);
    EXPECT_TRUE(chara.getCsb()->isScheduled("chara1"));
    stepFrames(1);
    EXPECT_TRUE(chara.getIsMoving());
    EXPECT_FLOAT_EQ(chara.getCsb()->getScaleX(), 0.4f);
    chara.setWalkScheduler(false);
    chara.setWalkScheduler(false);
    EXPECT_FALSE(chara.getCsb()->isScheduled("chara1"));
}

TEST_F(CharaTest, StartWalksUntilTheSleepTimeHasCome) {
    Chara& chara = build();
    for (const long sleepTime : {0L, modeltest::kFixedNow + 1}) {
        putResident(1, "sleep = " + std::to_string(sleepTime));
        chara.startAnimation();
        EXPECT_FALSE(chara.getIsSleep()) << sleepTime;
        EXPECT_TRUE(chara.getCsb()->isScheduled("chara1")) << sleepTime;
    }
    putResident(1, "sleep = " + std::to_string(modeltest::kFixedNow));
    chara.startAnimation();
    EXPECT_TRUE(chara.getIsSleep());
}

TEST_F(CharaTest, SleepsAndWakesAfterTheTapsNeededWithTheBonus) {
    Chara& chara = build({{rulestest::kWakeTaps, "3"}});
    writeMaster(sqliteDAO::kTablePlanet,
                {rulestest::planetRow(1, {{rulestest::kWakeupBonus, "1500"},
                                          {PlanetColumn::kAreaMap, residenttest::kAreaMap}})});
    int sleepEvents = 0;
    int wakeEvents = 0;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->addCustomEventListener("tutorial_sleep_done",
                                   [&](engine::EventCustom*) { ++sleepEvents; });
    events->addCustomEventListener("tutorial_wakeup_done",
                                   [&](engine::EventCustom*) { ++wakeEvents; });
    int wakeCallbacks = 0;
    chara.setWakeupCallback([&] { ++wakeCallbacks; });
    chara.getCsb()->setScaleX(-0.4f);

    putResident(1, "sleep = " + std::to_string(modeltest::kFixedNow));
    chara.startAnimation();
    ASSERT_TRUE(chara.getIsSleep());
    finishAnimation();
    engine::ui::Widget* touchArea = Chara::getCharaTouchArea(chara.getCharaBase());
    EXPECT_TRUE(touchArea->isVisible());
    EXPECT_TRUE(touchArea->isTouchEnabled());
    EXPECT_FALSE(chara.getCsb()->isScheduled("chara1"));
    EXPECT_EQ(sleepEvents, 1);
    // Without a zoomed planet the sleep signs get the size they have at zoom 1.5, mirrored with
    // the resident.
    engine::Node* effect = chara.getCharaSleepEf();
    EXPECT_TRUE(effect->isVisible());
    EXPECT_FLOAT_EQ(effect->getScaleX(), -1.5f);
    EXPECT_FLOAT_EQ(effect->getScaleY(), 1.5f);
    EXPECT_NEAR(effect->getPositionY(), 106.0f / 1.5f, 1e-4);
    AlienContents* card = chara.getAlienContents();
    EXPECT_TRUE(card->getCharaLock()->isVisible());
    EXPECT_TRUE(card->getAlienCommentSleep()->isVisible());
    EXPECT_FALSE(card->getAlienContentsBg()->isVisible());
    EXPECT_EQ(textOf(card->getAlienGetStar()), "0%UP");

    const long long starsBefore = model().getStar();
    tap(touchArea);
    tap(touchArea);
    EXPECT_TRUE(chara.getIsSleep());
    EXPECT_EQ(count(audio().playedEffects(), "sound/se/astrim_raise"), 2);
    EXPECT_EQ(count(audio().playedEffects(), "sound/se/astrim_wakeup"), 0);
    EXPECT_EQ(model().getStar(), starsBefore);

    tap(touchArea);
    EXPECT_FALSE(chara.getIsSleep());
    EXPECT_EQ(count(audio().playedEffects(), "sound/se/astrim_raise"), 3);
    EXPECT_EQ(count(audio().playedEffects(), "sound/se/astrim_wakeup"), 1);
    EXPECT_EQ(model().getStar(), starsBefore + 1500);
    EXPECT_FALSE(touchArea->isVisible());
    EXPECT_FALSE(effect->isVisible());
    // The bonus rises above the resident in plain digits.
    engine::Node* bonus = screen().getChildByName("particle_wakeup");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(textOf(bonus->getChildByName("//getstar_degital")), "＋1500");
    EXPECT_EQ(bonus->getPosition(), kAreaCentre + engine::Vec2(0, 100));

    finishAnimation();
    EXPECT_EQ(wakeCallbacks, 1);
    EXPECT_EQ(wakeEvents, 1);
    EXPECT_TRUE(chara.getCsb()->isScheduled("chara1"));
    EXPECT_FALSE(card->getCharaLock()->isVisible());
    stepSeconds(1.1f);
    EXPECT_EQ(screen().getChildByName("particle_wakeup"), nullptr);

    // Awake, the touch area is gone: a tap there does nothing.
    tap(touchArea);
    EXPECT_EQ(count(audio().playedEffects(), "sound/se/astrim_raise"), 3);
}

TEST_F(CharaTest, ForcedWakeAndJoyNeedNoTapsAndPayNoBonus) {
    Chara& chara = build();
    putResident(1, "sleep = " + std::to_string(modeltest::kFixedNow));
    chara.startAnimation();
    finishAnimation();
    const long long stars = model().getStar();
    chara.startJoyAnimation();
    EXPECT_FALSE(chara.getIsSleep());
    EXPECT_FALSE(chara.getIsMoving());
    EXPECT_FALSE(chara.getCsb()->isScheduled("chara1"));
    EXPECT_FALSE(chara.getCharaSleepEf()->isVisible());
    EXPECT_FALSE(Chara::getCharaTouchArea(chara.getCharaBase())->isVisible());
    EXPECT_FALSE(chara.getAlienContents()->getCharaLock()->isVisible());
    EXPECT_EQ(model().getStar(), stars);
    EXPECT_EQ(count(audio().playedEffects(), "sound/se/astrim_wakeup"), 0);
    engine::ActionTimeline* timeline = chara.getCharaActionTimeline(chara.getCsb());
    EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimationInfo("joy").startIndex);
    EXPECT_TRUE(timeline->isLooping());
}

struct CardCase {
    const char* kind;
    bool guestIcon;
    bool starIcon;
    bool levelNumber;
};

void PrintTo(const CardCase& c, std::ostream* out) {
    *out << "kind \"" << c.kind << "\"";
}

class CardTest : public CharaTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardTest, ShowsTheLevelAndIconsOfTheResidentType) {
    const CardCase& c = GetParam();
    Chara& chara = build({{rulestest::kKind, c.kind}, {rulestest::kBonusPercent, "25"}});
    putResident(1, "lv = 7");
    chara.openContents(false);
    AlienContents* card = chara.getAlienContents();
    const std::string levelWord = model().getWord(GameData::kWordContentsLv);
    EXPECT_EQ(textOf(card->getAlienLv()),
              levelWord + (c.levelNumber ? "7" : model().getWord(GameData::kWordNoLevel)));
    EXPECT_EQ(card->getIconGuest()->isVisible(), c.guestIcon);
    EXPECT_EQ(card->getIconStar()->isVisible(), c.starIcon);
    // A resident producing nothing shows its rate.
    EXPECT_EQ(textOf(card->getAlienGetStar()), std::to_string(model().getCharaStarRate(1)) + "%UP");
    if (c.starIcon) {
        EXPECT_FLOAT_EQ(card->getIconStar()->getPositionX(),
                        157.0f - card->getAlienGetStar()->getContentSize().width);
        EXPECT_EQ(card->getIconStar()->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, CardTest,
                         ::testing::Values(CardCase{"", false, false, true},
                                           CardCase{"T", false, true, false},
                                           CardCase{"G", true, true, false},
                                           CardCase{"R", true, true, false}),
                         [](const ::testing::TestParamInfo<CardCase>& info) {
                             return std::string(*info.param.kind ? info.param.kind : "Ordinary");
                         });

TEST_F(CharaTest, CardStarTextGroupsTheProduction) {
    // A production whose grouped digits fit on the card at its readable size.
    Chara& chara = build({{rulestest::kBaseProduction, "12345"}});
    chara.openContents(false);
    const long long production = model().getCharaProductStar(1);
    ASSERT_GT(production, 999);
    EXPECT_EQ(textOf(chara.getAlienContents()->getAlienGetStar()),
              TalUtils::commaFormat(production) + model().getWord(GameData::kWordContentsStar));
    chara.clearContentsStar();
    EXPECT_EQ(textOf(chara.getAlienContents()->getAlienGetStar()),
              "0" + model().getWord(GameData::kWordContentsStar));
}

TEST_F(CharaTest, PositionSnapshotFollowsTheMode) {
    Chara& chara = build();
    engine::Node* fever = engine::Node::create();
    fever->setPosition(5, 6);
    chara.setCsbFever(fever);
    chara.setPosition(Planet::kMainModeNormal);
    EXPECT_EQ(chara.getPosition(), kAreaCentre);
    chara.setPosition(Planet::kMainModeFever);
    EXPECT_EQ(chara.getPosition(), engine::Vec2(5, 6));
    chara.getCsb()->setPosition(1, 2);
    chara.setPosition(static_cast<Planet::kMainMode>(3));
    EXPECT_EQ(chara.getPosition(), engine::Vec2(5, 6));
}

} // namespace

namespace {

// On the main screen, the resident reaches the screen's planet controller and its zoom.
class CharaOnMainScreenTest : public ResidentFixture {
protected:
    MainScene& enter() {
        start({residentRow(1, {{rulestest::kWakeTaps, "1"}})});
        engine::Scene* scene = MainScene::createScene();
        engine::Director::getInstance()->replaceScene(scene);
        stepFrames(2);
        auto* main = dynamic_cast<MainScene*>(scene->getChildByTag(0));
        EXPECT_NE(main, nullptr);
        return *main;
    }
};

TEST_F(CharaOnMainScreenTest, SleepSignsAndBonusKeepTheirSizeAndAWakeHoldsThePlanetStill) {
    MainScene& main = enter();
    Chara* chara = main.getChara(1);
    ASSERT_NE(chara, nullptr);
    ASSERT_NE(chara->getCsb()->getParent(), nullptr);
    ScrollViewPlix* controller = main.getScrollView();
    ASSERT_NE(controller, nullptr);
    // Zoomed in once the entry's framing has run.
    stepSeconds(0.5f);
    main.getStarWrapper()->setScale(1.2f);

    putResident(1, "sleep = " + std::to_string(modeltest::kFixedNow));
    chara->startAnimation();
    stepFrames(kAnimationFrames + 1);
    ASSERT_TRUE(chara->getIsSleep());
    engine::Node* effect = chara->getCharaSleepEf();
    EXPECT_FLOAT_EQ(std::fabs(effect->getScaleX()), 1.25f);
    EXPECT_FLOAT_EQ(effect->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(effect->getPositionY(), 84.8f);

    tap(Chara::getCharaTouchArea(chara->getCharaBase()));
    EXPECT_FALSE(chara->getIsSleep());
    EXPECT_FALSE(controller->getCanDispatchSvEvt());
    EXPECT_FALSE(controller->getIsTouchedChara());
    engine::Node* bonus = chara->getCsb()->getParent()->getChildByName("particle_wakeup");
    ASSERT_NE(bonus, nullptr);
    EXPECT_FLOAT_EQ(bonus->getScale(), 1.0f / 1.2f);
    stepFrames(kAnimationFrames + 1);
    EXPECT_TRUE(controller->getCanDispatchSvEvt());
}

} // namespace
