// MainSceneTest: the main screen run headless on the scene fixture's fixed clock and frames: the
// zoom bar's mapping and the reset button, the first entry's comeback step against the later
// entries' interstitial, production and saving on the screen, and what one planet tap pays and
// shows.
#include "Classes/Scene/MainScene.h"

#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <picojson.h>

namespace {

using engine::Node;
using rulestest::charaRow;
using rulestest::kBaseProduction;
using rulestest::kTapStars;

// The three scales stand at 0, 50 and 100 on the zoom bar, so the default sits in the middle of
// the bar although 1.0 isn't midway between 0.6 and 1.8.
constexpr float kMinScale = 0.6f;
constexpr float kDefScale = 1.0f;
constexpr float kMaxScale = 1.8f;

class MainSceneTest : public scenetest::SceneFixture {
protected:
    // One producing resident (on the planet in a bundled resident layout when asked), planets
    // whose scales and tap yield the cases name, the tutorial finished and the model started.
    void startModel(int starsPerSecond = 0, int tapYield = 7, bool onPlanet = false,
                    int firstSleepSeconds = 600) {
        rulestest::Cells resident = {{kBaseProduction, std::to_string(starsPerSecond)}};
        if (onPlanet) {
            resident.insert({{10, "chara/chara_001.csb"}, {14, "定速"}, {15, "45"}});
        }
        writeContent({charaRow(1, resident)});
        // The first sleeper comes after firstSleepSeconds, the next ten minutes later.
        writeBundledPlanets({{kTapStars, std::to_string(tapYield)},
                             {rulestest::kFirstSleepDelay, std::to_string(firstSleepSeconds)},
                             {rulestest::kSleepFixed, "600"}});
        putResident(1, onPlanet ? "normal = 1, stay = 1" : "");
        finishTutorial();
        started();
    }

    // A new main screen, run by the director (replacing the one before, if any).
    MainScene& enter() {
        engine::Scene* const scene = MainScene::createScene();
        engine::Director* const director = engine::Director::getInstance();
        // The first scene has to be run and later ones replace it, which lets a case call enter()
        // again to play a return to the main screen in the same run.
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        stepFrames(1);
        // The screen is the scene's child with tag 0. A child of another type would make the cast
        // null, and the dereference in the return relies on that not happening.
        screen_ = dynamic_cast<MainScene*>(scene->getChildByTag(0));
        return *screen_;
    }

    Node* node(const std::string& name) const { return screen_->getChildByName("//" + name); }
    // A missing node and a node of another type both come out as null here, so a single null check
    // covers both.
    engine::ui::Slider* zoomBar() const {
        return dynamic_cast<engine::ui::Slider*>(node("zoom_bar"));
    }
    Node* wrapper() const { return screen_->getStarWrapper(); }

    // Presses the zoom bar at `percent` of its length and lets go there.
    void slideTo(int percent) {
        engine::ui::Slider* const slider = zoomBar();
        const engine::Size& size = slider->getContentSize();
        // Touches are given in world coordinates, so the point is worked out inside the bar and
        // then converted. For 75 it lies at three quarters of the bar's width and half its height,
        // wherever the layout has put the bar.
        const engine::Vec2 point =
            slider->convertToWorldSpace({size.width * percent / 100.0f, size.height / 2});
        engine::Director* const director = engine::Director::getInstance();
        director->touchBegan(0, point);
        // A frame runs between press and release, and another after it, so the screen handles the
        // two as separate steps before the case reads the result.
        stepFrames(1);
        director->touchEnded(0, point);
        stepFrames(1);
    }

    // A finger on the planet view, away from the zoom bar, the cards and the header.
    engine::Vec2 planetPoint() const { return {480.0f, 1000.0f}; }

    // The planet rows of the bundled content: zoom, raises, image and area map of each grade.
    static RowList bundledPlanets() {
        std::ifstream file(std::string(VORPEL_SOURCE_DIR) + "/assets/json/setting.json");
        picojson::value document;
        file >> document;
        const picojson::array& table =
            document.get("gameMaster").get("planet").get<picojson::array>();
        RowList rows;
        // The first two entries name and type the columns.
        for (std::size_t index = 2; index < table.size(); ++index) {
            const picojson::object& entry = table[index].get<picojson::object>();
            Row row(27);
            for (std::size_t column = 0; column < row.size(); ++column) {
                const auto cell = entry.find("key_" + std::to_string(column));
                if (cell != entry.end()) {
                    row[column] = cell->second.is<std::string>() ? cell->second.get<std::string>()
                                                                 : cell->second.to_str();
                }
            }
            rows.push_back(row);
        }
        return rows;
    }
    // A PNG's pixel size, read from its header.
    static std::optional<engine::LoadedImage> pngSize(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        unsigned char header[24] = {};
        if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
            return engine::LoadedImage{{1.0f, 1.0f}, nullptr};
        }
        const auto word = [&header](int at) {
            return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) |
                                      (header[at + 2] << 8) | header[at + 3]);
        };
        return engine::LoadedImage{{word(16), word(20)}, nullptr};
    }
    // The planet's disc (86 % of its image) and every resident on it lie below the header's
    // bottom and above the card row's top, and within the screen's width.
    void expectPlanetBetweenHeaderAndCards(MainScene& screen) const {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const float headerBottom = screen.getHeader()->convertToWorldSpace({0, 0}).y;
        Node* const cards = node("alien_listView");
        const float cardsTop = cards->convertToWorldSpace({0, cards->getContentSize().height}).y;
        Node* const star = wrapper()->getChildByName("//star");
        const engine::Size& image = star->getContentSize();
        const engine::Vec2 low =
            star->convertToWorldSpace({image.width * 0.07f, image.height * 0.07f});
        const engine::Vec2 high =
            star->convertToWorldSpace({image.width * 0.93f, image.height * 0.93f});
        EXPECT_LE(high.y, headerBottom) << "the planet reaches under the header";
        EXPECT_GE(low.y, cardsTop) << "the planet reaches under the cards";
        EXPECT_GE(low.x, 0.0f);
        EXPECT_LE(high.x, window.width);
        for (Chara* const chara : screen.getCharalist()) {
            if (chara->getCsb()->getParent() != wrapper()) {
                continue;
            }
            const engine::Vec2 feet = chara->getCsb()->convertToWorldSpaceAR({0, 0});
            EXPECT_LT(feet.y, headerBottom) << "resident " << chara->getCharaID();
            EXPECT_GT(feet.y, cardsTop) << "resident " << chara->getCharaID();
            EXPECT_GT(feet.x, 0.0f) << "resident " << chara->getCharaID();
            EXPECT_LT(feet.x, window.width) << "resident " << chara->getCharaID();
        }
    }

    MainScene* screen_ = nullptr;
};

TEST(MainSceneZoomMapping, SliderValuesMapLinearlyOnEachSideOfTheDefault) {
    const struct {
        float value;
        float scale;
    } cases[] = {{0, kMinScale}, {50, kDefScale}, {100, kMaxScale}, {75, 1.4f}, {25, 0.8f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MainScene::sliderValueToScale(c.value, kMinScale, kDefScale, kMaxScale),
                        c.scale)
            << "value " << c.value;
    }
}

TEST_F(MainSceneTest, SlidingZoomsThePlanetAndTheResetButtonReturnsToTheDefaultFraming) {
    startModel();
    MainScene& screen = enter();
    // Entering runs a framing of its own, which would otherwise still be moving the scale while
    // the case slides the bar.
    stepSeconds(0.5f); // the entry framing has run
    ASSERT_NE(zoomBar(), nullptr);
    EXPECT_FLOAT_EQ(wrapper()->getScale(), kDefScale);

    // The bar, the scroll view's stored ratio and the planet's scale are three separate values
    // that must agree after a slide, so each is checked.
    slideTo(75);
    EXPECT_EQ(zoomBar()->getPercent(), 75);
    EXPECT_EQ(screen.getScrollView()->getSliderRatio(), 75);
    EXPECT_FLOAT_EQ(wrapper()->getScale(), 1.4f);
    EXPECT_TRUE(screen.getScrollView()->getCanDispatchSvEvt()) << "released: planet taps are on";

    slideTo(0);
    EXPECT_FLOAT_EQ(wrapper()->getScale(), kMinScale);

    // Starting from 0 makes the reset visible in both values: the scale has to climb from 0.6 to
    // 1.0 and the bar from 0 to 50. The bar is read once during the framing and once after 0.3
    // seconds in total.
    tap(node("zoom_100"));
    stepSeconds(0.1f);
    EXPECT_EQ(zoomBar()->getPercent(), 0) << "the bar moves back only when the framing is done";
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(wrapper()->getScale(), kDefScale);
    EXPECT_EQ(zoomBar()->getPercent(), 50);
    EXPECT_EQ(screen.getScrollView()->getSliderRatio(), 50);
}

// Phone screens of every shape: the planet views cover the whole window, and the planet sits
// where the 960 x 1704 screen has it between the header and the card row (in design units).
TEST_F(MainSceneTest, TheMainScreenFillsEveryScreenShapeWithThePlanetBetweenHeaderAndCards) {
    startModel();
    // The 960 x 1704 entry must stay first, because its round sets the offset that the later
    // rounds are compared with.
    const engine::Size screens[] = {
        {960, 1704}, {640, 960}, {750, 1334}, {1080, 1920}, {1125, 2436}};
    engine::Director* const director = engine::Director::getInstance();
    float designOffset = 0.0f;
    for (const engine::Size& window : screens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.width)) + "x" +
                     std::to_string(static_cast<int>(window.height)));
        // The window size is set before the screen is created, so that each new screen is laid out
        // for it.
        director->setWinSize(window);
        enter();
        // Layout is 960 units wide on every window, so this is window units per design unit: 640
        // gives about 0.67 and 1080 gives 1.125.
        const float scale = window.width / 960.0f;

        for (Node* const view : {screen_->getMainView(), screen_->getFeverView()}) {
            ASSERT_NE(view, nullptr);
            const engine::Size& drawn = view->getContentSize();
            // The view may reach past the window at either end but must not stop short of it,
            // hence inequalities instead of exact edges.
            EXPECT_LE(view->convertToWorldSpace({0, 0}).y, 0.0f);
            EXPECT_GE(view->convertToWorldSpace({drawn.width, drawn.height}).y, window.height);
            // The sky image is drawn for the 960 x 1704 screen.
            Node* const sky = view->getChildByName("sky");
            ASSERT_NE(sky, nullptr);
            const engine::Vec2 skyLow = sky->convertToWorldSpace({0, 0});
            const engine::Vec2 skyHigh = sky->convertToWorldSpace({960, 1704});
            EXPECT_LE(skyLow.x, 0.0f);
            EXPECT_LE(skyLow.y, 0.0f);
            // The far edges go through scaling, so half a unit is allowed for rounding.
            EXPECT_GE(skyHigh.x, window.width - 0.5f);
            EXPECT_GE(skyHigh.y, window.height - 0.5f);
        }

        // World y grows upwards: the header's local origin is its lower edge, and the card row's
        // upper edge is at its own height.
        const float headerBottom = screen_->getHeader()->convertToWorldSpace({0, 0}).y;
        Node* const cards = node("alien_listView");
        const float cardsTop = cards->convertToWorldSpace({0, cards->getContentSize().height}).y;
        // The AR conversion measures from the node's anchor point, not its lower left corner, so
        // this is the height at which the planet is pinned.
        const float planetY = wrapper()->getChildByName("//star")->convertToWorldSpaceAR({0, 0}).y;
        EXPECT_GT(planetY, cardsTop);
        EXPECT_LT(planetY, headerBottom);
        // The distance from the middle of the gap between header and cards is divided by the
        // scale, which makes windows of different widths comparable in design units.
        const float offset = (planetY - (headerBottom + cardsTop) / 2.0f) / scale;
        if (window.width == 960.0f) {
            designOffset = offset;
        }
        EXPECT_NEAR(offset, designOffset, 0.5f);
    }
}

// The bundled planets of every grade, each with its own zoom, raise, image and area map, on the
// phone shapes: after the entry framing, and again after a zoom and the zoom-100 button, the
// planet's disc and the residents on it lie between the header and the card row.
TEST_F(MainSceneTest, ThePlanetOfEveryGradeStaysInViewOnEveryShape) {
    startModel(5, 7, true);
    writeMaster(sqliteDAO::kTablePlanet, bundledPlanets());
    // Images take their pixel sizes, as the renderer gives them.
    engine::TextureCache::getInstance().setImageLoader(pngSize);
    const engine::Size screens[] = {
        {640, 960}, {750, 1334}, {960, 1704}, {1080, 1920}, {1125, 2436}};
    engine::Director* const director = engine::Director::getInstance();
    for (const engine::Size& window : screens) {
        for (int grade = 1; grade <= 10; ++grade) {
            SCOPED_TRACE(std::to_string(static_cast<int>(window.width)) + "x" +
                         std::to_string(static_cast<int>(window.height)) + " grade " +
                         std::to_string(grade));
            setPlayer("planetGrade = " + std::to_string(grade));
            model().loadPlanet();
            director->setWinSize(window);
            MainScene& screen = enter();
            stepSeconds(0.5f); // the entry framing has run
            expectPlanetBetweenHeaderAndCards(screen);

            slideTo(100);
            tap(node("zoom_100"));
            stepSeconds(0.5f);
            expectPlanetBetweenHeaderAndCards(screen);
        }
    }
    engine::TextureCache::getInstance().setImageLoader({});
}

TEST_F(MainSceneTest, FramingsUseTheirScaleAndAnImmediateOneLeavesTheBarAlone) {
    startModel();
    MainScene& screen = enter();
    stepSeconds(0.5f);
    // With the planet at 1.8 and the bar at 100, the framing below has to change the scale, and a
    // bar moved by mistake would show.
    slideTo(100);
    ASSERT_FLOAT_EQ(wrapper()->getScale(), kMaxScale);

    // With false the framing is applied at once, so scale and position are read without stepping a
    // frame. The bar stays at 100 while the planet is already at 1.0, so the two disagree until an
    // animated framing runs.
    screen.rollbackScale(screen.getMainView(), MainScene::kRollbackScaleNewChara, false);
    EXPECT_FLOAT_EQ(wrapper()->getScale(), 1.0f);
    // The new resident's framing puts the wrapper 160 units below the scroll view's default
    // position.
    const engine::Vec2 arrival = screen.getScrollView()->getSwDefPos() - engine::Vec2(0, 160);
    EXPECT_FLOAT_EQ(wrapper()->getPositionY(), arrival.y);
    EXPECT_EQ(zoomBar()->getPercent(), 100);

    // With true the framing takes time and brings the bar to 50 at its end, which also clears up
    // the mismatch left by the immediate one.
    screen.rollbackScale(screen.getMainView(), MainScene::kRollbackScaleNormal, true);
    stepSeconds(0.3f);
    EXPECT_EQ(zoomBar()->getPercent(), 50);
}

TEST_F(MainSceneTest, OnlyTheFirstEntryOfARunRunsTheComebackStepLaterOnesAskForAnInterstitial) {
    startModel();
    // The flag lives in the model, not in the screen. It therefore outlasts the first screen and
    // tells the second entry that the run has already begun.
    ASSERT_FALSE(model().getIsAppAlive());
    MainScene& first = enter();
    EXPECT_TRUE(model().getIsAppAlive());
    // This is read one frame after entering, while the comeback step is still waiting to run.
    EXPECT_TRUE(first.isScheduled("comebackIn"));
    EXPECT_TRUE(host().callsNamed("showNADInterstitialView").empty());

    MainScene& second = enter();
    stepSeconds(1.5f); // the replacement is done
    EXPECT_FALSE(second.isScheduled("comebackIn"));
    // Exactly one call also shows that the first entry, whose list was empty above, didn't ask for
    // one later.
    EXPECT_EQ(host().callsNamed("showNADInterstitialView").size(), 1u);
}

TEST_F(MainSceneTest, TheScreenProducesTenTimesASecondAndSavesEveryTenSeconds) {
    startModel(20);
    enter();
    const long long before = model().getStar();
    stepSeconds(1.0f);
    // At 20 stars a second and ten ticks a second, a tick pays 2 stars, so the tolerance of 2
    // allows for one tick more or less.
    EXPECT_NEAR(static_cast<double>(model().getStar() - before), 20.0, 2.0);
    // This brings the time since the first reading to 9.8 seconds, just short of the save. The
    // stored cell still holds 0 although the model has been counting, and the next 0.3 seconds
    // cross the ten second mark.
    stepSeconds(8.8f);
    EXPECT_EQ(playerCell(PlayerDAO::star), "0");
    stepSeconds(0.3f);
    // Saved at 10 s; a tick or two has produced since.
    EXPECT_NEAR(std::stod(playerCell(PlayerDAO::star)), static_cast<double>(model().getStar()),
                4.0);
    // Ten seconds at 20 a second come to about 200, so the stored total must be the one from the
    // save at ten seconds and not from an early tick.
    EXPECT_GT(std::stod(playerCell(PlayerDAO::star)), 190.0);
}

TEST_F(MainSceneTest, APlanetTapPaysTheYieldCountsTheTapAndShowsTheAmountForThreeSeconds) {
    // Production is 0, so the star count can change only through the tap. The yield of 1200 is
    // large enough to show whether a thousands separator is used.
    startModel(0, 1200);
    enter();
    stepSeconds(0.5f);
    Node* const tapLayer = screen_->getMainView()->getChildByName("tap");
    const std::size_t effectsBefore = tapLayer->getChildrenCount();
    const long long stars = model().getStar();
    const long long taps = model().getTapTotal();
    // Sounds played while entering are dropped here, since the list below is compared as a whole.
    audio().clearCalls();

    engine::Director* const director = engine::Director::getInstance();
    director->touchBegan(0, planetPoint());
    stepFrames(1);
    // The amount is checked before the finger is lifted. Paying on release would fail here, and
    // paying on both would fail the unchanged total at the end.
    EXPECT_EQ(model().getStar(), stars + 1200) << "paid on touch-down";
    EXPECT_EQ(model().getTapTotal(), taps + 1);
    director->touchEnded(0, planetPoint());
    stepFrames(1);

    ASSERT_EQ(tapLayer->getChildrenCount(), effectsBefore + 1);
    // The effect added last is at the back of the layer's children, and the amount is looked up
    // inside it by name.
    const auto* const amount = dynamic_cast<const engine::ui::TextBMFont*>(
        tapLayer->getChildren().back()->getChildByName("//getstar_degital"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "＋1200") << "plain digits after a full-width plus";
    EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/se/planet_tap.mp3"});
    EXPECT_EQ(node("header_text_totalstar")->getName(), "header_text_totalstar");
    // The header groups the digits while the tap effect shows them plain, so the two texts are
    // formatted differently for the same 1200.
    EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(node("header_text_totalstar"))->getString(),
              "1,200");

    // Slightly more than three seconds pass, and the layer must be back to the count taken before
    // the tap.
    stepSeconds(3.1f);
    EXPECT_EQ(tapLayer->getChildrenCount(), effectsBefore)
        << "the delayed call took the effect away";

    // A touch that starts on a resident (the resident tells the controller) pays nothing.
    screen_->getScrollView()->setIsTouchedChara(true);
    // The flag is already set when the touch begins, which is when a tap would pay. The totals
    // below are still those after the first tap.
    director->touchBegan(0, planetPoint());
    stepFrames(1);
    director->touchEnded(0, planetPoint());
    stepFrames(1);
    EXPECT_EQ(model().getStar(), stars + 1200);
    EXPECT_EQ(model().getTapTotal(), taps + 1);
}

// The main screen replaces the network buttons' flow with its confirmation, and records the
// network chosen as the base does: 1 Facebook, 2 Twitter.
TEST_F(MainSceneTest, TheShareButtonsRecordTheNetworkChosen) {
    startModel();
    for (const auto& [button, type] : {std::pair{"btn_facebook", 1}, std::pair{"btn_twitter", 2}}) {
        MainScene& screen = enter();
        stepSeconds(1.5f);
        screen.pushCamera(nullptr, engine::ui::TouchEventType::ENDED);
        capture().answer(true);
        stepSeconds(0.5f);
        tap(screen.getSharePopup()->getCsb()->getChildByName(std::string("//") + button));
        EXPECT_EQ(screen.getShareType(), type) << button;
    }
}

// During a fever the screen-wide listener turns every touch into a fever tap; a tap on the
// planet counts once there, not a second time through the planet's own handler.
TEST_F(MainSceneTest, AFeverTapOnThePlanetCountsOncePaysOnceAndBurstsOnce) {
    startModel(0, 7);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    screen.startFever();
    stepSeconds(3.6f); // the factors are on
    ASSERT_TRUE(model().isFever());
    Node* const tapLayer = screen.getFeverView()->getChildByName("tap");
    const std::size_t effectsBefore = tapLayer->getChildrenCount();
    const long long stars = model().getStar();
    const long long taps = model().getTapTotal();
    const long long feverYield = model().getEarnedStarCount();
    ASSERT_EQ(feverYield, 14) << "7 a tap, doubled";

    engine::Director* const director = engine::Director::getInstance();
    for (int tapIndex = 0; tapIndex < 3; ++tapIndex) {
        director->touchBegan(0, planetPoint());
        stepFrames(1);
        director->touchEnded(0, planetPoint());
        stepFrames(1);
    }
    EXPECT_EQ(model().getTapTotal(), taps + 3);
    EXPECT_EQ(model().getStar(), stars + 3 * feverYield);
    EXPECT_EQ(tapLayer->getChildrenCount(), effectsBefore + 3);
}

// The fever's end stops every action of the screen; a burst of the fever's last seconds still
// goes 3 s after its tap, and none is left for the next fever.
TEST_F(MainSceneTest, BurstsOfAFeversLastSecondsGoThreeSecondsAfterTheirTap) {
    startModel(0, 7);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    screen.startFever();
    const MainScene::FeverTimes times = MainScene::feverTimes(model().getFeverTime());
    stepSeconds(times.end - 1.0f);
    Node* const tapLayer = screen.getFeverView()->getChildByName("tap");
    const std::size_t effectsBefore = tapLayer->getChildrenCount();
    engine::Director* const director = engine::Director::getInstance();
    director->touchBegan(0, planetPoint());
    stepFrames(1);
    director->touchEnded(0, planetPoint());
    stepFrames(1);
    ASSERT_EQ(tapLayer->getChildrenCount(), effectsBefore + 1);

    stepSeconds(1.5f);
    ASSERT_FALSE(model().isStartedFeverAnim()) << "the fever is over";
    EXPECT_EQ(tapLayer->getChildrenCount(), effectsBefore + 1) << "still within its 3 s";
    stepSeconds(1.6f);
    EXPECT_EQ(tapLayer->getChildrenCount(), effectsBefore);
}

TEST_F(MainSceneTest, AFingerMovedMoreThanTwentyUnitsIsADrag) {
    startModel();
    MainScene& screen = enter();
    stepSeconds(0.5f);
    engine::Director* const director = engine::Director::getInstance();
    // The limit itself still counts as a tap: 20 units is no drag and 21 is one. The tap comes
    // first because both rounds share one screen, so a flag left over from a drag can't affect it.
    for (const auto& [moved, drag] : {std::pair{20.0f, false}, std::pair{21.0f, true}}) {
        director->touchBegan(0, planetPoint());
        stepFrames(1);
        director->touchMoved(0, planetPoint() + engine::Vec2(moved, 0));
        stepFrames(1);
        // The drag flag is read while the finger is still down, before the release can alter it.
        EXPECT_EQ(screen.getScrollView()->getIsScroll(), drag) << "moved " << moved;
        director->touchEnded(0, planetPoint() + engine::Vec2(moved, 0));
        stepFrames(1);
    }
}

TEST_F(MainSceneTest, SleepForAnUnknownResidentAndTheReviewDialogsMiddleButtonChangeNothing) {
    startModel();
    MainScene& screen = enter();
    Node* const review = node("btn_review");
    const bool reviewShown = review->isVisible();
    const long long production = model().getProductStars();

    // Only resident 1 exists in this case, so neither 0 nor 99 finds anyone, and the header's
    // sleep icon must stay hidden.
    screen.onSleep(0);
    screen.onSleep(99);
    EXPECT_EQ(model().getProductStars(), production);
    EXPECT_FALSE(node("icon_sleep")->isVisible());

    // The button index decides: 1 leaves the review button as it was, while 2 hides it and sets
    // the flag that stops it from being shown again.
    screen.reviewAlertCB(1);
    EXPECT_EQ(review->isVisible(), reviewShown);
    EXPECT_FALSE(model().getNeverShowReview());
    screen.reviewAlertCB(2);
    EXPECT_FALSE(review->isVisible());
    EXPECT_TRUE(model().getNeverShowReview());
}

TEST_F(MainSceneTest, AResidentFallsAsleepOnScreenAndItsTapWakesItWithTheBonus) {
    // The resident makes 5 stars a second, a planet tap would pay 7, and the first sleep is due
    // after 5 seconds.
    startModel(5, 7, true, 5);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    Chara* const chara = screen.getChara(1);
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(chara->getCsb()->getParent(), wrapper()) << "walking on the planet";
    EXPECT_FALSE(chara->getIsSleep());

    // Its sleep time comes: the frame's sleep check puts it to sleep on screen.
    for (int second = 0; second < 10 && !chara->getIsSleep(); ++second) {
        engine::Clock::advance(1.0);
        stepSeconds(1.0f);
    }
    EXPECT_TRUE(chara->getIsSleep());
    EXPECT_TRUE(node("icon_sleep")->isVisible());
    EXPECT_EQ(model().getProductStars(), 0) << "a sleeper produces nothing";
    stepSeconds(3.0f); // the falling-asleep animation has run

    // Nothing is produced while the only resident sleeps, so the total stands still and the
    // difference after the tap is the bonus alone. Paying the planet's 7 as well would make it 17
    // instead of 10.
    const long long stars = model().getStar();
    const long long taps = model().getTapTotal();
    tap(Chara::getCharaTouchArea(chara->getCharaBase()));
    EXPECT_EQ(model().getStar(), stars + 10) << "the wake bonus, and no planet yield";
    EXPECT_EQ(model().getTapTotal(), taps);
    // The wake-up animation needs time too. Only after it are the sleep state, the icon and the
    // production of 5 checked.
    stepSeconds(3.0f);
    EXPECT_FALSE(chara->getIsSleep());
    EXPECT_FALSE(node("icon_sleep")->isVisible());
    EXPECT_EQ(model().getProductStars(), 5);

    // During a pending grade-up the resident stays awake on screen; the header still says so.
    model().setGradeUpFlg(1);
    screen.onSleep(1);
    EXPECT_FALSE(chara->getIsSleep());
    EXPECT_TRUE(node("icon_sleep")->isVisible());
}

TEST_F(MainSceneTest, BackInTheForegroundResidentsThatFellAsleepMeanwhileSleepOnScreen) {
    // With the default delay of 600 seconds the resident can't fall asleep by itself in this case,
    // so the sleep seen below comes from the stored time.
    startModel(5, 7, true);
    MainScene& screen = enter();
    stepSeconds(0.5f);
    Chara* const chara = screen.getChara(1);
    ASSERT_NE(chara, nullptr);
    ASSERT_FALSE(chara->getIsSleep());

    // Planned to fall asleep while the game was away.
    PlayerDAO::getInstance()->getPlayerCharaDAO()->setData(
        1, static_cast<long long>(engine::Clock::now()) - 60, PlayerCharaDAO::sleep);
    // The stored sleep time is already 60 seconds past when the event is sent. No frame is stepped
    // afterwards, so the event's own handling must put the resident to sleep and not the check in
    // a frame.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "event_come_to_foreground");
    EXPECT_TRUE(chara->getIsSleep());
    EXPECT_TRUE(node("icon_sleep")->isVisible());
}

} // namespace
