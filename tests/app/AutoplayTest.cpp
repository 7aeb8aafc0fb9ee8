// Tests of the autoplay's gestures as the director delivers them: a tap is a press and a release
// a frame apart, a drag moves in steps, a pinch moves two fingers in one event, and the next plan
// waits until the planned touches and waits are over.
#include "app/vorpel/autoplay/Autoplay.h"

#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// At this step the half-second wait in the tap test lasts about 15 frames.
constexpr float kFrame = 1.0f / 30.0f;

// Plans the gestures a test gives it, one list per plan, and counts how often it was asked.
class ScriptedPlayer : public Autoplay::ScreenPlayer {
public:
    using Plan = std::function<void(Autoplay::Gestures&)>;
    // The plans are used in order, one each time the autoplay asks.
    explicit ScriptedPlayer(std::vector<Plan> plans) : plans_(std::move(plans)) {}

    engine::Node* findScreen(engine::Node& runningScene) const override { return &runningScene; }
    void plan(engine::Node&, Autoplay::Gestures& gestures) override {
        if (asked_ < plans_.size()) {
            plans_[asked_](gestures);
        } else {
            // Once the script is used up, a wait far longer than any run here keeps the autoplay
            // from asking again on each frame, which would spoil the count in asked_.
            gestures.wait(60.0f);
        }
        ++asked_;
    }
    std::string summary() const override { return "scripted"; }

    // Both the index of the next plan and the number of times asked, so it can pass the number of
    // plans.
    std::size_t asked_ = 0;

private:
    std::vector<Plan> plans_;
};

// One touch event as the listener got it. The frame is the fixture's own count; the touches are
// copied as id and position, so the record does not depend on the Touch objects.
struct Delivered {
    int frame;
    char phase;
    std::vector<std::pair<int, engine::Vec2>> touches;
};

class AutoplayTest : public ::testing::Test {
protected:
    // The director is shared by all tests, so it is reset before it gets a size, a scene and the
    // recording listener.
    void SetUp() override {
        engine::Director* const director = engine::Director::getInstance();
        director->reset();
        director->setWinSize({960.0f, 1704.0f});
        engine::Scene* const scene = engine::Scene::create();
        director->runWithScene(scene);
        auto* const listener = engine::EventListenerTouchAllAtOnce::create();
        // Makes a callback for one phase. The letter is copied into it, while the records go to
        // the fixture through this, so no touch may be delivered after the fixture is gone.
        const auto record = [this](char phase) {
            return [this, phase](const std::vector<engine::Touch*>& touches, engine::Event*) {
                Delivered delivered{frame_, phase, {}};
                for (const engine::Touch* touch : touches) {
                    delivered.touches.emplace_back(touch->getId(), touch->getLocation());
                }
                delivered_.push_back(delivered);
            };
        };
        listener->onTouchesBegan = record('b');
        listener->onTouchesMoved = record('m');
        listener->onTouchesEnded = record('e');
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    // The autoplay acts before the director's loop in each frame, and frame_ counts on over
    // several calls.
    void run(Autoplay& autoplay, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            ++frame_;
            autoplay.beforeFrame(kFrame);
            engine::Director::getInstance()->mainLoop(kFrame);
        }
    }

    int frame_ = 0;
    std::vector<Delivered> delivered_;
};

TEST_F(AutoplayTest, ATapIsAPressAndAReleaseOnTheNextFrameAndTheNextPlanWaits) {
    auto player = std::make_unique<ScriptedPlayer>(
        std::vector<ScriptedPlayer::Plan>{[](Autoplay::Gestures& gestures) {
                                              gestures.tap({100, 200});
                                              gestures.wait(0.5f);
                                          },
                                          [](Autoplay::Gestures& gestures) {
                                              gestures.tap({300, 400});
                                          }});
    // Taken before the player is moved into the autoplay, which owns it from then on; it is valid
    // only while the autoplay keeps the player.
    ScriptedPlayer& scripted = *player;
    Autoplay autoplay;
    autoplay.addPlayer(std::move(player));

    run(autoplay, 3);
    ASSERT_EQ(delivered_.size(), 2u);
    EXPECT_EQ(delivered_[0].phase, 'b');
    EXPECT_EQ(delivered_[1].phase, 'e');
    EXPECT_EQ(delivered_[1].frame, delivered_[0].frame + 1);
    EXPECT_EQ(delivered_[0].touches.front().first, 0);
    EXPECT_EQ(delivered_[0].touches.front().second, engine::Vec2(100, 200));
    EXPECT_EQ(scripted.asked_, 1u) << "the half-second wait is not over";

    // With the first 3 frames this makes 23, about 0.77 seconds, enough for the wait to end and
    // the second tap to finish. The third request gets the long wait.
    run(autoplay, 20);
    EXPECT_EQ(scripted.asked_, 3u) << "the second plan, and the next once its tap was made";
    ASSERT_EQ(delivered_.size(), 4u);
    EXPECT_EQ(delivered_[2].touches.front().second, engine::Vec2(300, 400));
}

TEST_F(AutoplayTest, DragsMoveInStepsAndPinchesMoveTwoFingersTogether) {
    Autoplay autoplay;
    autoplay.addPlayer(std::make_unique<ScriptedPlayer>(
        std::vector<ScriptedPlayer::Plan>{[](Autoplay::Gestures& gestures) {
            gestures.drag({0, 0}, {40, 0}, 4);
            gestures.pinch({480, 900}, 100, 300, 2);
        }}));
    run(autoplay, 20);

    std::string phases;
    for (const Delivered& delivered : delivered_) {
        phases += delivered.phase;
    }
    // The drag of 4 steps gives events 0 to 5, and the pinch of 2 steps gives events 6 to 9, so no
    // touches of the two overlap.
    EXPECT_EQ(phases, "bmmmmebmme");
    // Event 2 is the second of four moves: 40 x 2 / 4 is 20.
    EXPECT_EQ(delivered_[2].touches.front().second, engine::Vec2(20, 0));
    EXPECT_EQ(delivered_[5].touches.front().second, engine::Vec2(40, 0));

    const Delivered& spread = delivered_.back();
    ASSERT_EQ(spread.touches.size(), 2u) << "both fingers in one event";
    EXPECT_EQ(spread.touches[0].first, 0);
    EXPECT_EQ(spread.touches[1].first, 1);
    EXPECT_FLOAT_EQ(spread.touches[1].second.x - spread.touches[0].second.x, 300.0f);
    // Event 6 is the pinch's press, with the fingers at the starting distance of 100; the release
    // above has them 300 apart.
    EXPECT_FLOAT_EQ(delivered_[6].touches[1].second.x - delivered_[6].touches[0].second.x, 100.0f);
}

} // namespace
