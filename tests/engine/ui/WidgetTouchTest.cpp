// Tests of touch handling by widgets, driven through the director: buttons claim touches inside
// their bounds and swallow them unless told not to, disabled or hidden widgets let touches pass,
// a release outside a button cancels instead of clicking, and sliders follow the finger.
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Slider;
using engine::ui::TouchEventType;

// Gives each phase a word, so that a whole touch sequence can be compared, and printed on a
// mismatch, as a list of strings. The switch has no default; a value outside the four cases falls
// through to the last return.
std::string phaseName(TouchEventType type) {
    switch (type) {
    case TouchEventType::BEGAN:
        return "began";
    case TouchEventType::MOVED:
        return "moved";
    case TouchEventType::ENDED:
        return "ended";
    case TouchEventType::CANCELED:
        return "cancelled";
    }
    return "?";
}

// Each test gets a director that was just reset, a new running scene and a counting listener
// behind the widgets. A touch that a widget swallows leaves touchesBehind_ unchanged, so that
// counter tells swallowed touches from passed ones.
class WidgetTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        // A listener behind every widget records the touches that reach it.
        auto* behind = engine::EventListenerTouchOneByOne::create();
        // The lambda writes to this fixture, so no touch may go through the director once the
        // fixture is gone. Returning true claims the touch.
        behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind_;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind,
                                                                                         10);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // A 100 x 40 button whose bottom-left corner sits at (100, 100).
    Button* addButton(std::vector<std::string>& phases) {
        // The three files are the normal, pressed and disabled images, in that order; tests tell
        // the button's look by these names.
        Button* button = Button::create("btn_normal.png", "btn_pressed.png", "btn_off.png");
        button->setContentSize(engine::Size(100, 40));
        button->setPosition(100, 100);
        // The listener keeps a reference to the caller's vector, which must therefore outlive the
        // last touch sent to this button.
        button->addTouchEventListener(
            [&phases](engine::Ref*, TouchEventType type) { phases.push_back(phaseName(type)); });
        scene_->addChild(button);
        return button;
    }

    // Presses and releases touch 0 at one point, then runs the frame that delivers both, so a test
    // can check the result as soon as this returns.
    static void tap(const Vec2& point) {
        Director::getInstance()->touchBegan(0, point);
        Director::getInstance()->touchEnded(0, point);
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    engine::Scene* scene_ = nullptr;
    int touchesBehind_ = 0;
};

TEST_F(WidgetTouchTest, ButtonClaimsAndSwallowsATouchInsideItsBounds) {
    std::vector<std::string> phases;
    int clicks = 0;
    Button* button = addButton(phases);
    button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });

    // The button covers x 100..200 and y 100..140, so this point is well inside it.
    tap(Vec2(150, 120));
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(touchesBehind_, 0);

    // One unit left of the button's edge at x 100: the phases stay at two and the listener behind
    // gets its first touch.
    tap(Vec2(99, 120));
    EXPECT_EQ(phases.size(), 2u);
    EXPECT_EQ(touchesBehind_, 1);
}

TEST_F(WidgetTouchTest, ButtonThatDoesNotSwallowLetsTheTouchReachListenersBehind) {
    std::vector<std::string> phases;
    // Swallowing and claiming are separate: the button still reports both phases, and the listener
    // behind sees the same touch.
    addButton(phases)->setSwallowTouches(false);
    tap(Vec2(150, 120));
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(touchesBehind_, 1);
}

TEST_F(WidgetTouchTest, DisabledHiddenOrUntouchableButtonsIgnoreTouches) {
    const struct {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*change)(Button*);
    } cases[] = {
        {"disabled",
         [](Button* button) {
             button->setEnabled(false);
         }},
        {"hidden",
         [](Button* button) {
             button->setVisible(false);
         }},
        {"untouchable",
         [](Button* button) {
             button->setTouchEnabled(false);
         }},
    };
    for (const auto& testCase : cases) {
        std::vector<std::string> phases;
        Button* button = addButton(phases);
        testCase.change(button);
        // The counter is not cleared between cases, so each case checks for a rise of one from
        // here: 0 to 1, 1 to 2, then 2 to 3.
        const int behindBefore = touchesBehind_;
        tap(Vec2(150, 120));
        EXPECT_TRUE(phases.empty()) << testCase.name;
        EXPECT_EQ(touchesBehind_, behindBefore + 1) << testCase.name;
        // All cases share one scene; without this the next case's button would lie over the one
        // left here.
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, ReleasingOutsideTheButtonCancelsWithoutAClick) {
    std::vector<std::string> phases;
    int clicks = 0;
    Button* button = addButton(phases);
    button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });

    Director::getInstance()->touchBegan(0, Vec2(150, 120));
    // This frame delivers the press alone, so the pressed look can be checked while the finger is
    // still down.
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getDisplayedTextureFile(), "btn_pressed.png");
    // (400, 400) is far outside the button, which ends at (200, 140). The button still hears the
    // move and the release, because it claimed the touch when it began.
    Director::getInstance()->touchMoved(0, Vec2(400, 400));
    Director::getInstance()->touchEnded(0, Vec2(400, 400));
    Director::getInstance()->mainLoop(1.0f / 60.0f);

    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(clicks, 0);
    // The cancelled touch must also restore the look; a button left on its pressed image would
    // fail here.
    EXPECT_EQ(button->getDisplayedTextureFile(), "btn_normal.png");
}

TEST_F(WidgetTouchTest, ADarkButtonShowsItsDisabledImage) {
    std::vector<std::string> phases;
    Button* button = addButton(phases);
    // Selects the third image given to Button::create.
    button->setBright(false);
    EXPECT_EQ(button->getDisplayedTextureFile(), "btn_off.png");
    // Dark but enabled still takes touches: only the look changes.
    tap(Vec2(150, 120));
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(WidgetTouchTest, ButtonInsideAMovedAndScaledParentHitTestsInWorldSpace) {
    std::vector<std::string> phases;
    Button* button = addButton(phases);
    // The button keeps its own position of (100, 100), which counts from the holder once it is
    // added there.
    button->removeFromParent();
    engine::Node* holder = engine::Node::create();
    holder->setPosition(200, 0);
    holder->setScale(2.0f);
    holder->addChild(button);
    scene_->addChild(holder);
    // The button now covers x 400..600 and y 200..280 in the window.
    tap(Vec2(150, 120));
    // This point lay inside the button while it was a direct child of the scene, so a hit test
    // that ignored the parent would report phases here.
    EXPECT_TRUE(phases.empty());
    // Undoing the holder's move and scale gives ((590 - 200) / 2, 270 / 2) = (195, 135), just
    // inside the button's own 100..200 by 100..140.
    tap(Vec2(590, 270));
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(WidgetTouchTest, SliderFollowsTheFingerAndReportsChanges) {
    Slider* slider = Slider::create();
    slider->setContentSize(engine::Size(200, 20));
    slider->setPosition(100, 100);
    slider->setPercent(50);
    std::vector<std::string> events;
    slider->addEventListener([&events](engine::Ref* sender, Slider::EventType type) {
        // Read inside the callback, so each entry holds the percentage at the moment of its event.
        // The cast holds because this listener is added to a Slider only.
        const int percent = static_cast<Slider*>(sender)->getPercent();
        switch (type) {
        case Slider::EventType::ON_PERCENTAGE_CHANGED:
            events.push_back("changed " + std::to_string(percent));
            break;
        case Slider::EventType::ON_SLIDEBALL_DOWN:
            events.push_back("down");
            break;
        case Slider::EventType::ON_SLIDEBALL_UP:
            events.push_back("up");
            break;
        case Slider::EventType::ON_SLIDEBALL_CANCEL:
            events.push_back("cancel");
            break;
        }
    });
    scene_->addChild(slider);

    // The slider spans x 100..300, so x 150 is 50 of its 200 units, or 25 percent. The press and
    // the first move share this point and together give one "down" and one "changed 25".
    Director::getInstance()->touchBegan(0, Vec2(150, 110));
    Director::getInstance()->touchMoved(0, Vec2(150, 110));
    // x 500 is beyond the right end at 300, so the value stops at 100 instead of growing to 200.
    Director::getInstance()->touchMoved(0, Vec2(500, 110));
    Director::getInstance()->touchEnded(0, Vec2(500, 110));
    Director::getInstance()->mainLoop(1.0f / 60.0f);

    EXPECT_EQ(events, (std::vector<std::string>{"down", "changed 25", "changed 100", "up"}));
    EXPECT_EQ(slider->getPercent(), 100);

    // Values set from code are held to 0..100 as well. They also reach no listener: the event
    // count checked at the end is still the four from the drag.
    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_EQ(events.size(), 4u);
}

} // namespace
