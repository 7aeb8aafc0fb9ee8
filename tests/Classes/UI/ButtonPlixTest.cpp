// Tests of the in-house buttons on real widgets and touches: one press at a time across exclusive
// buttons with the release lock, the pressed look, the click sound, the per-phase callbacks, the
// ignored repeats of an ended press, and the lock looks.
#include "Classes/UI/ButtonPlix.h"

#include "engine/audio/RecordingAudioScope.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Director;
using engine::RefPtr;
using engine::ui::Button;
using Phase = ButtonPlix::TouchPhase;

// The press being held is static state shared by the button objects, so it outlives a single
// button and has to be reset around each test. Tests drive a button in two ways: through director
// touches, which go by position and need frames, or by calling pushBtn() directly, which needs
// neither.
class ButtonPlixTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director()->reset();
        scene_ = engine::Scene::create();
        root_ = engine::Node::create();
        scene_->addChild(root_.get());
        director()->runWithScene(scene_.get());
        // Clears a press left over from earlier code. A held press makes exclusive buttons ignore
        // new ones, so without this the result would depend on the order of the tests.
        ButtonPlix::initBtn();
    }
    void TearDown() override {
        ButtonPlix::initBtn();
        director()->reset();
    }
    static Director* director() { return Director::getInstance(); }

    // A 100×60 button at (x, 100) below the root, driven by a ButtonPlix that logs its phases.
    ButtonPlix* addButton(const std::string& name, float x, std::vector<std::string>& log,
                          float releaseInterval = 0.01f, bool exclusive = true) {
        auto* button = Button::create();
        button->setName(name);
        button->setContentSize({100.0f, 60.0f});
        button->setPosition(x, 100.0f);
        // A value other than full opacity shows that the pressed look is relative: 200 becomes 100
        // and must come back as 200, not 255.
        button->setOpacity(200);
        // The button has to be below the root before setBaseProc() runs, because it is searched
        // for there by name.
        root_->addChild(button);
        ButtonPlix* plix = ButtonPlix::create();
        keep_.push_back(plix);
        EXPECT_TRUE(plix->setBaseProc(root_.get(), name, "", "", "", true, exclusive));
        // The log is captured by reference and must outlive the presses, while the name is copied.
        // The phase value indexes the table, so the order of the names has to match the order of
        // the enum.
        auto record = [&log, name](engine::Ref*, Phase phase) {
            static const char* const names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + " " + names[static_cast<int>(phase)]);
        };
        // One recorder serves all four slots, and it writes the phase it is given. A handler
        // called with the wrong phase would therefore show up in the log.
        plix->setCallFunc(record, record, record, record);
        plix->setReleaseInterval(releaseInterval);
        return plix;
    }
    void step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            director()->mainLoop(kFrame);
        }
    }
    // A button at (x, 100) measures 100 by 60 and is placed by its lower left corner, so half its
    // size is added: x = 200 gives the point (250, 130).
    static engine::Vec2 centreOf(float x) { return {x + 50.0f, 130.0f}; }

    engine::RecordingAudioScope audio_;
    RefPtr<engine::Scene> scene_;
    // The counted reference keeps the root alive after removeFromParent(), which the test of a
    // root leaving the screen relies on.
    RefPtr<engine::Node> root_;
    // The buttons' driving objects live as long as this list holds them. Clearing it lets a test
    // see what happens when they go while the widget stays.
    std::vector<RefPtr<ButtonPlix>> keep_;
};

TEST_F(ButtonPlixTest, TwoExclusiveButtonsPressedTogetherOnlyTheFirstReacts) {
    std::vector<std::string> log;
    addButton("a", 0.0f, log, 0.5f);
    addButton("b", 200.0f, log, 0.5f);

    director()->touchBegan(1, centreOf(0.0f));
    director()->touchBegan(2, centreOf(200.0f));
    step();
    // The second finger lifts first. Since its button never took the press, that release must
    // neither be logged nor free the press held by the first.
    director()->touchEnded(2, centreOf(200.0f));
    director()->touchEnded(1, centreOf(0.0f));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended"}));

    director()->touchBegan(3, centreOf(200.0f));
    step();
    director()->touchEnded(3, centreOf(200.0f));
    step();
    EXPECT_EQ(log.size(), 2u) << "b is ignored until the release interval has passed";

    // Three frames have run since the release of "a", so 30 more make 33 frames, or 0.55 seconds,
    // just past the interval of 0.5.
    step(30);
    director()->touchBegan(4, centreOf(200.0f));
    step();
    director()->touchEnded(4, centreOf(200.0f));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended", "b began", "b ended"}));
}

TEST_F(ButtonPlixTest, ANonExclusiveButtonIgnoresTheHeldPress) {
    std::vector<std::string> log;
    ButtonPlix* exclusive = addButton("a", 0.0f, log);
    addButton("free", 200.0f, log, 0.0f, false);
    // The press is begun and never ended, so it is still held when the other button is pushed.
    exclusive->pushBtn(root_->getChildByName("a"), Phase::BEGAN);
    ButtonPlix* free = keep_.back().get();
    free->pushBtn(root_->getChildByName("free"), Phase::BEGAN);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "free began"}));
}

TEST_F(ButtonPlixTest, PressedLookHalvesTheOpacityAndLowersTheButtonUntilRelease) {
    std::vector<std::string> log;
    ButtonPlix* plix = addButton("a", 0.0f, log);
    auto* button = root_->getChildByName("a");
    plix->action(ButtonPlix::kPushTypePush);
    EXPECT_EQ(button->getOpacity(), 100);
    EXPECT_FLOAT_EQ(button->getPositionY(), 90.0f);
    plix->action(ButtonPlix::kPushTypeRelease);
    EXPECT_EQ(button->getOpacity(), 200);
    EXPECT_FLOAT_EQ(button->getPositionY(), 100.0f);
}

TEST_F(ButtonPlixTest, ClickSoundPlaysOnEndedOnlyWhenSet) {
    std::vector<std::string> log;
    // With a release interval of zero the press is free again at once, so the second press below
    // needs no frames in between.
    ButtonPlix* plix = addButton("a", 0.0f, log, 0.0f);
    Button* button = root_->getChildByName<Button>("a");
    plix->setPushSE("");
    plix->pushBtn(button, Phase::BEGAN);
    plix->pushBtn(button, Phase::ENDED);
    EXPECT_TRUE(audio_.engine().playedEffects().empty());

    plix->setPushSE("sound/se/common_btn");
    // Setting the sound already preloads it, and the extension is added by the button: the name is
    // passed without one and logged as .mp3.
    EXPECT_TRUE(audio_.engine().isEffectPreloaded("sound/se/common_btn.mp3"));
    plix->pushBtn(button, Phase::BEGAN);
    plix->pushBtn(button, Phase::ENDED);
    // A single entry for a whole press shows that the beginning of the press is silent.
    EXPECT_EQ(audio_.engine().playedEffects(),
              (std::vector<std::string>{"sound/se/common_btn.mp3"}));
}

TEST_F(ButtonPlixTest, AnEndedPressIgnoresFurtherEndsAndCancelsUntilReleased) {
    std::vector<std::string> log;
    ButtonPlix* plix = addButton("a", 0.0f, log, 0.5f);
    Button* button = root_->getChildByName<Button>("a");
    plix->pushBtn(button, Phase::BEGAN);
    plix->pushBtn(button, Phase::MOVED);
    plix->pushBtn(button, Phase::ENDED);
    // The release interval is still running, so this second end and the cancel after it are
    // dropped without reaching a handler.
    plix->pushBtn(button, Phase::ENDED);
    plix->pushBtn(button, Phase::CANCELED);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a moved", "a ended"}));
    EXPECT_TRUE(ButtonPlix::isPushEnded());
    // 40 frames are about 0.67 seconds, which is more than the interval of 0.5. Only then does the
    // press id return to 0.
    step(40);
    EXPECT_EQ(ButtonPlix::getPushID(), 0u);
    EXPECT_FALSE(ButtonPlix::isPushEnded());
}

// The lock after a release waits on the root; a root taken off the screen, by the ended handler
// or while the lock waits, must not keep every exclusive button locked.
TEST_F(ButtonPlixTest, ARootLeavingTheScreenDoesNotKeepThePressLocked) {
    // The first pass removes the root inside the ended handler, before the lock starts waiting;
    // the second removes it while the lock waits. SetUp() is called again so that each pass begins
    // with a new scene and a cleared press.
    for (const bool removedByHandler : {true, false}) {
        SetUp();
        std::vector<std::string> log;
        ButtonPlix* plix = addButton("a", 0.0f, log, 0.5f);
        if (removedByHandler) {
            plix->attachCallafunc(Phase::ENDED,
                                  [this](engine::Ref*, Phase) { root_->removeFromParent(); });
        }
        Button* button = root_->getChildByName<Button>("a");
        plix->pushBtn(button, Phase::BEGAN);
        plix->pushBtn(button, Phase::ENDED);
        // In the first pass the handler has already detached the root, and removing a node without
        // a parent changes nothing.
        root_->removeFromParent();
        step(40);
        EXPECT_EQ(ButtonPlix::getPushID(), 0u) << removedByHandler;
        EXPECT_FALSE(ButtonPlix::isPushEnded()) << removedByHandler;
    }
}

TEST_F(ButtonPlixTest, CancelledPressCallsItsHandlerAndFreesThePress) {
    std::vector<std::string> log;
    ButtonPlix* plix = addButton("a", 0.0f, log, 0.0f);
    Button* button = root_->getChildByName<Button>("a");
    plix->pushBtn(button, Phase::BEGAN);
    plix->pushBtn(button, Phase::CANCELED);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a cancelled"}));
    // No frame has run since the cancel, so with an interval of zero the press is freed within the
    // call itself.
    EXPECT_EQ(ButtonPlix::getPushID(), 0u);
    EXPECT_EQ(button->getOpacity(), 200) << "released look";
}

TEST_F(ButtonPlixTest, AttachingAHandlerReplacesOnlyThatPhase) {
    std::vector<std::string> log;
    ButtonPlix* plix = addButton("a", 0.0f, log, 0.0f);
    // The recorder stays in the other three slots, which is why the beginning is still logged
    // below.
    plix->attachCallafunc(Phase::ENDED, [&log](engine::Ref*, Phase) { log.push_back("mine"); });
    Button* button = root_->getChildByName<Button>("a");
    plix->pushBtn(button, Phase::BEGAN);
    plix->pushBtn(button, Phase::ENDED);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "mine"}));
}

// A screen wires its buttons again from inside a press (a pop-up flipped to its neighbour takes
// over the same button ids), so a handler replaces itself while it runs.
TEST_F(ButtonPlixTest, AHandlerThatRewiresItsOwnButtonFinishesWithWhatItCaptured) {
    std::vector<std::string> log;
    ButtonPlix* plix = addButton("a", 0.0f, log, 0.0f);
    // The text is longer than the usual small-string buffer, so the captured copy owns heap
    // memory. Reading it after the handler had been destroyed would then be far more likely to
    // show.
    const std::string note = "rewired after the press of button a";
    plix->attachCallafunc(Phase::ENDED, [&log, plix, note](engine::Ref*, Phase) {
        // This replaces the function that is running at that moment. The captures used on the next
        // line survive only if the button keeps the running handler alive until it returns.
        plix->setCallFunc(nullptr, nullptr, nullptr, nullptr);
        log.push_back(note);
    });
    Button* button = root_->getChildByName<Button>("a");
    plix->pushBtn(button, Phase::BEGAN);
    plix->pushBtn(button, Phase::ENDED);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", note}));
}

TEST_F(ButtonPlixTest, LockHalvesTheColourAndDisablesAndUnlockRestores) {
    std::vector<std::string> log;
    ButtonPlix* plix = addButton("a", 0.0f, log);
    Button* button = root_->getChildByName<Button>("a");
    // Odd components show the rounding: 201 halves to 100 and 51 to 25. They also show that
    // unlocking restores a remembered colour, since doubling 100 would give 200.
    button->setColor({201, 100, 51});
    // The helper wired the button before its colour was changed, so it is wired again to have the
    // new colour as the one to return to.
    plix->setBaseProc(root_.get(), "a", "", "", "", true, true);

    plix->lock(false);
    EXPECT_EQ(button->getColor(), engine::Color3B(100, 50, 25));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(button->isTouchEnabled());

    // Locking a button that is already locked must not take the halved colour as its own, or the
    // unlock below would stop at 100, 50, 25.
    plix->lock(true);
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->isTouchEnabled());

    plix->unlock();
    EXPECT_EQ(button->getColor(), engine::Color3B(201, 100, 51));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(ButtonPlixTest, AMissingButtonLeavesItUnsetAndInert) {
    ButtonPlix* plix = ButtonPlix::create();
    EXPECT_FALSE(plix->setBaseProc(root_.get(), "//nowhere", "", "", "", true, true));
    EXPECT_EQ(plix->getButton(), nullptr);
    // With no button found these calls have nothing to act on, and the test passes if they simply
    // return.
    plix->action(ButtonPlix::kPushTypePush);
    plix->lock(true);
    plix->unlock();
}

TEST_F(ButtonPlixTest, AGoneButtonObjectNoLongerReceivesItsButtonsTouches) {
    std::vector<std::string> log;
    addButton("a", 0.0f, log);
    // Drops the fixture's references while the widget stays in the scene and can still be touched.
    // The frame after it lets the release settle before the touch begins.
    keep_.clear();
    step();
    director()->touchBegan(1, centreOf(0.0f));
    step();
    director()->touchEnded(1, centreOf(0.0f));
    step();
    EXPECT_TRUE(log.empty());
}

} // namespace
