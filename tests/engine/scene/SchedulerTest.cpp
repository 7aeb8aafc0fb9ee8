// Tests of keyed timers and per-frame updates on nodes: keys scheduled twice, interval, repeat and
// delay, timers held while a node is off the running scene, and callbacks that reschedule.
#include "engine/scene/Node.h"
#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Node;

// Callbacks are scheduled on nodes, fixed 1/60 s frames are stepped, and the frames on which the
// callbacks ran are compared with the expected ones. recorder() stores the director's total frame
// count, which starts afresh with each test, while the table of cases stores counts relative to
// the start of each case. Both write to firedFrames_, so the table clears it before every case.
class SchedulerTest : public enginetest::EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
    // The frame numbers (1-based) on which the recorder fired.
    std::function<void(float)> recorder() {
        return [this](float) {
            firedFrames_.push_back(director()->getTotalFrames());
        };
    }

    std::vector<std::uint64_t> firedFrames_;
};

// Sums the frame times passed to update(), so a missed or doubled call shows in total.
class Ticker : public Node {
public:
    static Ticker* create() {
        auto* ticker = new Ticker();
        ticker->autorelease();
        return ticker;
    }
    void update(float deltaSeconds) override { total += deltaSeconds; }

    float total = 0.0f;
};

TEST_F(SchedulerTest, AKeyAlreadyScheduledIsNotScheduledAgain) {
    Node* node = addNode();
    int first = 0;
    int second = 0;
    node->schedule([&first](float) { ++first; }, "save", 0.1f);
    // The key is taken, so neither this call nor the scheduleOnce below changes the callback or
    // the interval: 12 frames are 0.2 s, two firings at 0.1 s.
    node->schedule([&second](float) { ++second; }, "save", 0.05f);
    node->scheduleOnce([&second](float) { ++second; }, "save", 0.0f);
    stepFrames(12);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(node->isScheduled("save"));

    node->unschedule("save");
    EXPECT_FALSE(node->isScheduled("save"));
    node->schedule([&second](float) { ++second; }, "save", 0.1f);
    stepFrames(6);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, TheSameKeyOnTwoNodesIsTwoTimers) {
    int fired = 0;
    addNode()->scheduleOnce([&fired](float) { ++fired; }, "delay", 0.5f);
    addNode()->scheduleOnce([&fired](float) { ++fired; }, "delay", 0.5f);
    stepFrames(30);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, TimersFireOnTheFramesTheirTimesAreReached) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<std::uint64_t> frames;
    };
    // Without a delay the first firing comes after one interval, 0.1 s or frame 6. With one it
    // comes when the delay is over, 0.05 s or frame 3, and the interval counts from there. The
    // repeat number excludes the first firing, so 2 gives three firings and 0 gives one.
    const std::vector<Case> cases = {
        {"every 0.1 s", 0.1f, Node::kRepeatForever, 0.0f, {6, 12, 18, 24}},
        {"every frame", 0.0f, Node::kRepeatForever, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"twice more after a delay", 0.1f, 2, 0.05f, {3, 9, 15}},
        {"once", 0.0f, 0, 0.25f, {15}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        firedFrames_.clear();
        Node* node = addNode();
        const std::uint64_t start = director()->getTotalFrames();
        node->schedule(
            [this, start](float) { firedFrames_.push_back(director()->getTotalFrames() - start); },
            "timer", testCase.interval, testCase.repeat, testCase.delay);
        stepFrames(static_cast<int>(testCase.frames.back()) + 1);
        std::vector<std::uint64_t> expected = testCase.frames;
        if (testCase.repeat == Node::kRepeatForever) {
            // The extra frame stepped above gives the every-frame timer an eleventh entry, which
            // is cut here. Taking the smaller size means a missing firing still fails.
            firedFrames_.resize(std::min(firedFrames_.size(), expected.size()));
        }
        EXPECT_EQ(firedFrames_, expected);
        // Takes the timer away with its node, so it cannot write into the next case's list.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceFromItsOwnCallbackStartsAgain) {
    Node* node = addNode();
    int fired = 0;
    // The lambda reaches itself by reference, so again must live as long as the timer may fire.
    // Its key has to be free by the time it runs, or the new scheduleOnce would be refused as a
    // duplicate.
    std::function<void(float)> again = [&](float) {
        ++fired;
        node->scheduleOnce(again, "again", 0.1f);
    };
    node->scheduleOnce(again, "again", 0.1f);
    stepFrames(18);
    EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, TimersOfANodeOffTheSceneWaitUntilItEnters) {
    engine::RefPtr<Node> node = Node::create();
    node->scheduleOnce(recorder(), "later", 0.0f);
    stepFrames(3);
    EXPECT_TRUE(firedFrames_.empty());
    scene()->addChild(node.get());
    stepFrames(1);
    // The timer was due at once but waited three frames off the scene, so it fires on the fourth,
    // the first after entering.
    EXPECT_EQ(firedFrames_, (std::vector<std::uint64_t>{4}));
}

TEST_F(SchedulerTest, PerFrameUpdateReceivesTheFrameTimeWhileRunning) {
    Ticker* ticker = Ticker::create();
    scene()->addChild(ticker);
    ticker->scheduleUpdate();
    // Asking twice must not register twice, or 30 frames would add up to 1.0 instead of 0.5.
    ticker->scheduleUpdate();
    stepFrames(30);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
    ticker->pause();
    stepFrames(30);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
    ticker->resume();
    ticker->unscheduleUpdate();
    stepFrames(5);
    EXPECT_NEAR(ticker->total, 0.5f, 1e-4f);
}

} // namespace
