// Tests of the window's input: fingers are touches of their own (two of them pinch), the mouse
// works as touch 0 on widgets, Ctrl adds a mirrored second touch for pinching around the view's
// centre, and a wheel notch plays a two-finger pinch.
#include "engine/sdl/SdlTouchInput.h"

#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/sdl/SdlEvents.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;

using sdltest::finger;
using sdltest::key;
using sdltest::mouseButton;
using sdltest::mouseCopyOfFinger;
using sdltest::mouseMotion;
using sdltest::wheel;

// Every touch phase the scene hears, as "phase id x,y" lines, one event per entry.
class SdlTouchInputTest : public ::testing::Test {
protected:
    // Order matters: the leftovers of an earlier test go first, the 200x400 size is set before the
    // scene is created, and the listener is attached before the first frame. That frame passes
    // before any input, so the next mainLoop in a test is the one that delivers what the test fed
    // in.
    void SetUp() override {
        director_.reset();
        director_.setWinSize(Size(200, 400));
        scene_ = engine::Scene::create();
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        director_.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                               scene_.get());
        director_.runWithScene(scene_.get());
        director_.mainLoop(1.0f / 60.0f);
    }
    void TearDown() override { director_.reset(); }

    // Builds the callback for one phase. The phase is captured by value because the callback
    // outlives this call. Each event appends one entry with its touches in the order the event
    // holds them, so touches sharing an entry arrived together. Coordinates are cut to whole
    // numbers, so a fraction such as 60.9 reads as 60.
    engine::EventListenerTouchAllAtOnce::Callback record(const std::string& phase) {
        return [this, phase](const std::vector<engine::Touch*>& touches, engine::Event*) {
            std::string line = phase;
            for (const engine::Touch* touch : touches) {
                line += " " + std::to_string(touch->getId()) + "@" +
                        std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(touch->getLocation().y));
            }
            heard_.push_back(line);
        };
    }

    // Declared above input_, which is built from it. Both exist before SetUp runs, so input_ keeps
    // using the same Director across reset().
    engine::Director& director_ = *engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene_;
    // The window has the same size as the design set in SetUp, so window and scene coordinates
    // differ only in the direction of y.
    engine::SdlTouchInput input_{director_, Size(200, 400)};
    std::vector<std::string> heard_;
};

// Window y counts down from the top and scene y up from the bottom, so y becomes 400 minus the
// window value: 30 gives 370, 40 gives 360 and 50 gives 350.
TEST_F(SdlTouchInputTest, TheMouseIsTouchZeroWithTheYAxisTurnedUp) {
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 30));
    input_.handleEvent(mouseMotion(20, 40));
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 25, 50));
    EXPECT_TRUE(heard_.empty()) << "touches arrive with the next frame";
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"began 0@10,370", "moved 0@20,360", "ended 0@25,350"}));
}

TEST_F(SdlTouchInputTest, MotionWithoutAPressedButtonIsNoTouch) {
    EXPECT_FALSE(input_.handleEvent(mouseMotion(20, 40)));
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(heard_.empty());
}

// The mirrored point is the mouse reflected through (100, 200): a mouse at scene (50, 300) puts
// touch 1 at (150, 100), and at (40, 320) puts it at (160, 80). One mouse motion moves both
// touches in a single event. Ctrl is let go before the button here, so touch 1 ends before touch
// 0.
TEST_F(SdlTouchInputTest, CtrlAddsATouchMirroredAroundTheCentre) {
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100));
    input_.handleEvent(key(SDL_KEYDOWN, SDLK_LCTRL));
    // The state changes as the event is handled, before any frame has passed the touch on to the
    // scene.
    EXPECT_TRUE(input_.isMirrorTouchDown());
    input_.handleEvent(mouseMotion(40, 80));
    input_.handleEvent(key(SDL_KEYUP, SDLK_LCTRL));
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 40, 80));
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(heard_, (std::vector<std::string>{"began 0@50,300", "began 1@150,100",
                                                "moved 0@40,320 1@160,80", "ended 1@160,80",
                                                "ended 0@40,320"}));
}

// Each notch is a whole gesture of began, moved and ended. The fingers start 100 apart around the
// centre; a notch up moves them to 45 and 155, which is 110 apart, and a notch down to 55 and 145,
// which is 90 apart. The second notch starts again from 50 and 150, not from where the first one
// ended.
TEST_F(SdlTouchInputTest, AWheelNotchUpSpreadsTwoFingersAndDownClosesThem) {
    input_.handleEvent(wheel(1.0f));
    input_.handleEvent(wheel(-1.0f));
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"began 0@50,200 1@150,200", "moved 0@45,200 1@155,200",
                                        "ended 0@45,200 1@155,200", "began 0@50,200 1@150,200",
                                        "moved 0@55,200 1@145,200", "ended 0@55,200 1@145,200"}));
}

TEST_F(SdlTouchInputTest, TwoFingersAreTouchesZeroAndOneAndEachMoveCarriesBoth) {
    // The second finger has the smaller SDL id, so the test would notice touch ids being given by
    // the value of the SDL id instead of by order of arrival.
    const SDL_FingerID first = 9001;
    const SDL_FingerID second = 77;
    input_.handleEvent(finger(SDL_FINGERDOWN, first, 0.25f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERDOWN, second, 0.75f, 0.5f));
    // SDL gives finger positions as fractions of the window, so x 0.9 of 200 is 180. The first
    // finger did not move, yet the moved event must list it at its old place, because a pinch
    // needs both positions at once.
    input_.handleEvent(finger(SDL_FINGERMOTION, second, 0.9f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERUP, first, 0.25f, 0.5f));
    input_.handleEvent(finger(SDL_FINGERUP, second, 0.9f, 0.25f));
    EXPECT_EQ(input_.getFingersDown(), 0);
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(heard_, (std::vector<std::string>{"began 0@50,200", "began 1@150,200",
                                                "moved 0@50,200 1@180,200", "ended 0@50,200",
                                                "ended 1@180,300"}));
}

// Finger 1 takes touch 0 and finger 2 takes touch 1. Lifting finger 1 frees 0, so finger 3 gets 0
// and not 2, at x 0.3 * 200 = 60 and y 400 - 0.3 * 400 = 280.
TEST_F(SdlTouchInputTest, AFingerTakesTheLowestTouchIdThatIsFree) {
    input_.handleEvent(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    input_.handleEvent(finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f));
    input_.handleEvent(finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
    input_.handleEvent(finger(SDL_FINGERDOWN, 3, 0.3f, 0.3f));
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(heard_.back(), "began 0@60,280");
}

// SDL can report a finger a second time as mouse events; if those were taken too, one finger would
// count twice. A motion or lift of a finger that never went down has no touch to act on, so it
// returns false and queues nothing.
TEST_F(SdlTouchInputTest, TheMouseCopyOfAFingerAndUnknownFingersAreIgnored) {
    EXPECT_FALSE(input_.handleEvent(mouseCopyOfFinger(SDL_MOUSEBUTTONDOWN, 10, 10)));
    EXPECT_FALSE(input_.handleEvent(mouseCopyOfFinger(SDL_MOUSEMOTION, 20, 20)));
    EXPECT_FALSE(input_.handleEvent(mouseCopyOfFinger(SDL_MOUSEBUTTONUP, 20, 20)));
    EXPECT_FALSE(input_.handleEvent(finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)));
    EXPECT_FALSE(input_.handleEvent(finger(SDL_FINGERUP, 5, 0.5f, 0.5f)));
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(heard_.empty());
    EXPECT_FALSE(input_.isPointerDown());
}

TEST_F(SdlTouchInputTest, AClickOnAButtonReachesItsClickListener) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setContentSize(Size(40, 40));
    button->setPosition(100, 200);
    scene_->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });

    // Window (110, 190) is scene (110, 210), 10 right of and 10 above the button's position, well
    // within its 40x40 size. Press and release share one frame, and the pair must count as exactly
    // one click.
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 110, 190));
    input_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 190));
    director_.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

} // namespace
