// Tests of the director: the order of enter, entry-finished and exit across replacements and
// transitions, the order of one frame's steps, the frame's main-thread tasks, touches queued
// until the next frame, pausing, and a reset.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TransitionCrossFade.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionMoveInB.h"
#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;

// Writes to a journal owned by the test, which must outlive the scene. Each override calls the
// base first, so a line appears only after the base class has done its part.
class RecordingScene : public Scene {
public:
    // The new scene belongs to the autorelease pool, so whoever wants to keep it has to retain it
    // before the pool drains.
    static RecordingScene* create(std::string name, std::vector<std::string>* journal) {
        auto* scene = new RecordingScene(std::move(name), journal);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(name_ + " entry finished");
    }
    void onExit() override {
        Scene::onExit();
        journal_->push_back(name_ + " exit");
    }

private:
    RecordingScene(std::string name, std::vector<std::string>* journal)
        : name_(std::move(name)), journal_(journal) {}

    std::string name_;
    std::vector<std::string>* journal_;
};

class CountingRenderer : public Renderer {
public:
    void render(Scene& runningScene, Node* /*overlay*/) override {
        ++frames;
        lastScene = &runningScene;
    }

    int frames = 0;
    Scene* lastScene = nullptr;
};

class DirectorTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the base SetUp so that first_ becomes the running scene of a fresh director.
        // runWithScene enters it at once, so the journal already holds its enter and
        // entry-finished lines when a test begins.
        director()->reset();
        first_ = RecordingScene::create("first", &journal_);
        director()->runWithScene(first_);
    }

    std::vector<std::string> journal_;
    // Not a counted reference: the director keeps the scene alive, so after a replacement or reset
    // this pointer is fit only for comparing.
    RecordingScene* first_ = nullptr;
};

TEST_F(DirectorTest, ReplacingWithoutTransitionExitsTheOldSceneThenEntersTheNew) {
    director()->replaceScene(RecordingScene::create("second", &journal_));
    // replaceScene only notes the request; the switch happens in the next frame, so the old scene
    // is still the running one here.
    EXPECT_EQ(director()->getRunningScene(), first_);
    stepFrames(1);
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"first enter", "first entry finished", "first exit",
                                        "second enter", "second entry finished"}));
}

TEST_F(DirectorTest, TransitionEntersAtItsStartAndFinishesEntryAfterTheOldSceneExits) {
    struct Case {
        const char* name;
        // A plain function pointer. The lambdas below capture nothing and so convert to it, each
        // returning its own transition type as the common base.
        TransitionScene* (*make)(float, Scene*);
    };
    const Case cases[] = {
        {"fade",
         [](float d, Scene* s) -> TransitionScene* {
             return TransitionFade::create(d, s);
         }},
        {"cross-fade",
         [](float d, Scene* s) -> TransitionScene* {
             return TransitionCrossFade::create(d, s);
         }},
        {"slide from the bottom",
         [](float d, Scene* s) -> TransitionScene* {
             return TransitionMoveInB::create(d, s);
         }},
    };
    // The cases form a chain in which each starts from the scene the one before left running, so
    // the exit line expected is "first", then "fade", then "cross-fade".
    std::string outgoingName = "first";
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        journal_.clear();
        // Kept, since the director lets the old scene go once the transition ends.
        const RefPtr<Scene> outgoing = director()->getRunningScene();
        auto* next = RecordingScene::create(testCase.name, &journal_);
        director()->replaceScene(testCase.make(0.5f, next));
        stepFrames(1);
        EXPECT_TRUE(director()->isInTransition());
        EXPECT_EQ(journal_, (std::vector<std::string>{std::string(testCase.name) + " enter"}));
        EXPECT_TRUE(outgoing->isRunning());
        // A frame lasts 1/60 s and the one that starts the transition adds no time to it, so 1 +
        // 29 frames reach 29/60 s, just short of 0.5 s. The next frame reaches 30/60 s and ends
        // it.
        stepFrames(29);
        EXPECT_TRUE(director()->isInTransition());
        stepFrames(1);
        EXPECT_FALSE(director()->isInTransition());
        EXPECT_EQ(director()->getRunningScene(), next);
        EXPECT_FALSE(outgoing->isRunning());
        // Whatever the transition did to the incoming scene on its way must be undone by the end:
        // fully opaque, at the origin and visible.
        EXPECT_EQ(next->getOpacity(), 255);
        EXPECT_EQ(next->getPosition(), Vec2());
        EXPECT_TRUE(next->isVisible());
        const std::string name = testCase.name;
        EXPECT_EQ(journal_, (std::vector<std::string>{name + " enter", outgoingName + " exit",
                                                      name + " entry finished"}));
        outgoingName = name;
    }
}

TEST_F(DirectorTest, TheOldSceneOfATransitionExitsBeforeTheNewOneFinishesEntry) {
    director()->replaceScene(
        TransitionFade::create(0.1f, RecordingScene::create("second", &journal_)));
    // One frame starts the transition and six of 1/60 s fill its 0.1 s.
    stepFrames(7);
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"first enter", "first entry finished", "second enter",
                                        "first exit", "second entry finished"}));
}

TEST_F(DirectorTest, CrossFadeFadesTheOutgoingSceneAndTouchesWaitForTheEnd) {
    director()->replaceScene(TransitionCrossFade::create(1.0f, Scene::create()));
    // One starting frame and 30 more make half of the 1 s fade, so the opacity is near 255 * 0.5 =
    // 127.5; the margin of 2 allows for rounding. The 30 frames after that complete the fade.
    stepFrames(31);
    EXPECT_NEAR(first_->getOpacity(), 128, 2);
    EXPECT_FALSE(director()->getEventDispatcher()->areTouchesEnabled());
    stepFrames(30);
    EXPECT_TRUE(director()->getEventDispatcher()->areTouchesEnabled());
}

TEST_F(DirectorTest, WorkerResultsRunOnTheMainThreadAtTheStartOfTheNextFrame) {
    std::vector<int> delivered;
    std::thread worker([&delivered] {
        for (int index = 0; index < 3; ++index) {
            MainThreadQueue::getInstance().post(
                [&delivered, index] { delivered.push_back(index); });
        }
    });
    // Joining first makes sure all three posts are done. The vector needs no lock, since the tasks
    // that write to it run on this thread, during the frame.
    worker.join();
    EXPECT_TRUE(delivered.empty());
    stepFrames(1);
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
}

TEST_F(DirectorTest, RendererDrawsEveryFrameUnlessTheLoopIsStopped) {
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    stepFrames(2);
    director()->stopAnimation();
    stepFrames(2);
    director()->startAnimation();
    stepFrames(1);
    // Drawn frames are 2 + 0 + 1: those stepped while the loop was stopped draw nothing and are
    // not made up for afterwards.
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_EQ(renderer.lastScene, first_);
    // The renderer is a local variable, so the director has to forget it before the test returns.
    director()->setRenderer(nullptr);
}

// A node that notes when the pool's drain destroys it.
class JournalledNode : public Node {
public:
    static JournalledNode* create(std::vector<std::string>* journal) {
        auto* node = new JournalledNode(journal);
        node->autorelease();
        return node;
    }

private:
    explicit JournalledNode(std::vector<std::string>* journal) : journal_(journal) {}
    ~JournalledNode() override { journal_->push_back("drained"); }

    std::vector<std::string>* journal_;
};

class JournallingRenderer : public Renderer {
public:
    explicit JournallingRenderer(std::vector<std::string>* journal) : journal_(journal) {}
    void render(Scene&, Node*) override { journal_->push_back("draw"); }

private:
    std::vector<std::string>* journal_;
};

TEST_F(DirectorTest, OneFrameRunsInputTasksTimersActionsDrawingAndThenTheDrain) {
    std::vector<std::string> frame;
    auto* listener = EventListenerTouchOneByOne::create();
    // The touch sets up the later steps: its handler adds the timer and the action, and because
    // input is handled first, both still run in the same frame.
    listener->onTouchBegan = [this, &frame](Touch*, Event*) {
        frame.push_back("touch");
        first_->scheduleOnce(
            [&frame](float) {
                frame.push_back("timer");
                // Nothing retains this node, so the pool's drain destroys it. Being created in the
                // middle of the frame, it shows that the drain waits until after the drawing.
                JournalledNode::create(&frame);
            },
            "once", 0.0f);
        first_->runAction(CallFunc::create([&frame] { frame.push_back("action"); }));
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    JournallingRenderer renderer(&frame);
    director()->setRenderer(&renderer);
    // Posted before the touch is queued and yet expected after it, so the order comes from the
    // frame's steps and not from the order of these calls.
    MainThreadQueue::getInstance().post([&frame] { frame.push_back("task"); });
    director()->touchBegan(0, {10.0f, 10.0f});

    stepFrames(1);
    EXPECT_EQ(frame,
              (std::vector<std::string>{"touch", "task", "timer", "action", "draw", "drained"}));
    director()->setRenderer(nullptr);
}

TEST_F(DirectorTest, PauseHoldsTimersAndActionsWhileTouchesAndDrawingGoOn) {
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    int ticks = 0;
    int touches = 0;
    first_->schedule([&ticks](float) { ++ticks; }, "tick");
    Node* mover = Node::create();
    first_->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&touches](Touch*, Event*) {
        ++touches;
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    director()->pause();
    director()->touchBegan(0, {10.0f, 10.0f});
    stepFrames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(mover->getPositionX(), 0.0f);
    // The queued touch is delivered once, in one of the three paused frames, and is not repeated
    // in the others.
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(renderer.frames, 3);

    director()->resume();
    stepFrames(1);
    EXPECT_EQ(ticks, 1);
    // 60 units in 1 s make 1 unit per frame of 1/60 s. Catching up on the three paused frames
    // would give 4, so paused time is lost to the action.
    EXPECT_NEAR(mover->getPositionX(), 1.0f, 1e-3f);
    director()->setRenderer(nullptr);
}

TEST_F(DirectorTest, ResetEndsTheRunningSceneAndForgetsEverything) {
    int fired = 0;
    first_->schedule([&fired](float) { ++fired; }, "tick");
    // Timer and task share one counter, and both are still waiting when the reset comes, so a
    // single zero at the end covers the two.
    MainThreadQueue::getInstance().post([&fired] { ++fired; });
    director()->touchBegan(0, {1.0f, 1.0f});
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Read from the journal rather than from first_, which the reset may already have destroyed.
    EXPECT_EQ(journal_.back(), "first exit");
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 0u);
    // Runs a frame with no scene at all, which the loop has to cope with, and gives anything left
    // over from before the reset its chance to fire.
    director()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
}

} // namespace
