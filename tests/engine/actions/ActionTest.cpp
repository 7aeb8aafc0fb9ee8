// Tests of actions run on nodes: a call at the end of a sequence lands on the frame its time is
// reached, composite actions reach exact end states, tags find and stop actions, and an action
// that stops or removes its own node mid-step leaves nothing dangling, nor does an action that
// holds the last reference to a node when it is released.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Node.h"
#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class ActionTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        node_ = Node::create();
        scene()->addChild(node_);
    }
    Node* node() const { return node_; }
    CallFunc* recordFrame(std::vector<std::uint64_t>& frames) {
        return CallFunc::create([&frames] { frames.push_back(director()->getTotalFrames()); });
    }

private:
    Node* node_ = nullptr;
};

// A node that tells when it is destroyed. Made busy, it has actions of its own on the manager's
// lists, which its destruction removes.
class WatchedNode : public Node {
public:
    explicit WatchedNode(bool& destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { destroyed_ = true; }

    static WatchedNode* create(bool& destroyed) {
        auto* node = new WatchedNode(destroyed);
        node->autorelease();
        return node;
    }
    void keepBusy() {
        runAction(RepeatForever::create(MoveBy::create(0.5f, {10.0f, 0.0f})));
        runAction(Sequence::create(DelayTime::create(5.0f), RemoveSelf::create()));
    }

private:
    bool& destroyed_;
};

// A call that keeps a node until it has run, as a screen removes an effect it made.
Sequence* removeLater(float delaySeconds, Node* node) {
    return Sequence::create(
        DelayTime::create(delaySeconds),
        CallFunc::create([held = RefPtr<Node>(node)] { held->removeFromParent(); }));
}

TEST_F(ActionTest, CallAfterADelayRunsOnTheFrameTheDelayEnds) {
    std::vector<std::uint64_t> frames;
    node()->runAction(Sequence::create(DelayTime::create(0.5f), recordFrame(frames),
                                       DelayTime::create(0.25f), recordFrame(frames)));
    stepFrames(29);
    EXPECT_TRUE(frames.empty());
    stepFrames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30}));
    stepFrames(20);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 45}));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceOfMovesEndsExactlyWhereItShould) {
    node()->setPosition(10.0f, 10.0f);
    node()->runAction(Sequence::create(MoveTo::create(0.5f, {100.0f, 10.0f}),
                                       MoveBy::create(0.5f, {0.0f, 50.0f})));
    stepFrames(15);
    EXPECT_NEAR(node()->getPositionX(), 55.0f, 1e-3f);
    stepFrames(30);
    EXPECT_NEAR(node()->getPositionY(), 35.0f, 1e-3f);
    stepFrames(15);
    EXPECT_EQ(node()->getPosition(), Vec2(100.0f, 60.0f));
}

TEST_F(ActionTest, SpawnRunsSideBySideAndEachPartEndsOnItsOwnTime) {
    std::vector<std::uint64_t> frames;
    node()->setOpacity(0);
    node()->runAction(Spawn::create(FadeIn::create(0.5f), ScaleTo::create(1.0f, 2.0f, 3.0f),
                                    Sequence::create(DelayTime::create(0.25f), recordFrame(frames)),
                                    TintTo::create(1.0f, {0, 0, 0})));
    stepFrames(30);
    EXPECT_EQ(node()->getOpacity(), 255);
    EXPECT_NEAR(node()->getScaleX(), 1.5f, 1e-3f);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{15}));
    stepFrames(30);
    EXPECT_EQ(node()->getScaleX(), 2.0f);
    EXPECT_EQ(node()->getScaleY(), 3.0f);
    EXPECT_EQ(node()->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverCountTheirRounds) {
    int rounds = 0;
    auto* round =
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&rounds] { ++rounds; }));
    node()->runAction(Repeat::create(round, 3));
    stepFrames(60);
    EXPECT_EQ(rounds, 3);

    int forever = 0;
    node()->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&forever] { ++forever; }))));
    stepFrames(61);
    EXPECT_EQ(forever, 4);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpeedScalesTheTimeOfTheActionItHolds) {
    auto* speed = Speed::create(MoveBy::create(1.0f, {60.0f, 0.0f}), 2.0f);
    node()->runAction(speed);
    stepFrames(15);
    EXPECT_NEAR(node()->getPositionX(), 30.0f, 1e-3f);
    speed->setSpeed(0.5f);
    stepFrames(30);
    EXPECT_NEAR(node()->getPositionX(), 45.0f, 1e-3f);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* walk = MoveBy::create(1.0f, {10.0f, 0.0f});
    walk->setTag(1000);
    Action* pause = DelayTime::create(1.0f);
    pause->setTag(1001);
    node()->runAction(walk);
    node()->runAction(pause);
    EXPECT_EQ(node()->getActionByTag(1000), walk);
    EXPECT_EQ(node()->getActionByTag(1001), pause);
    EXPECT_EQ(node()->getActionByTag(7), nullptr);
    node()->stopActionByTag(1000);
    EXPECT_EQ(node()->getActionByTag(1000), nullptr);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    node()->stopAllActions();
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
    stepFrames(5);
    EXPECT_EQ(node()->getPositionX(), 0.0f);
}

TEST_F(ActionTest, ACallThatStopsItsNodesActionsEndsTheSequenceThere) {
    int after = 0;
    node()->runAction(Sequence::create(CallFunc::create([this] { node()->stopAllActions(); }),
                                       CallFunc::create([&after] { ++after; })));
    stepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeAwayAndReleasesIt) {
    node()->runAction(
        Sequence::create(DelayTime::create(0.1f), FadeOut::create(0.1f), RemoveSelf::create()));
    stepFrames(11);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ActionTest, AnActionAddedByACallStartsMovingInTheNextFrame) {
    node()->runAction(CallFunc::create([this] {
        node()->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    }));
    stepFrames(1);
    EXPECT_EQ(node()->getPositionX(), 0.0f);
    stepFrames(1);
    EXPECT_NEAR(node()->getPositionX(), 1.0f, 1e-3f);
}

TEST_F(ActionTest, ACallThatDestroysAnotherMovingNodeLeavesTheFrameSound) {
    Node* other = Node::create();
    scene()->addChild(other);
    node()->runAction(Sequence::create(DelayTime::create(0.1f),
                                       CallFunc::create([other] { other->removeFromParent(); })));
    other->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    stepFrames(10);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

// A delayed call that captured a node keeps it until the call is released; the node's own actions
// are then removed while the manager sweeps the call away. The holder's actions are listed before
// the node's, so the sweep still has entries to walk after the node is gone.
TEST_F(ActionTest, ReleasingAnActionThatHoldsTheLastReferenceToANodeFreesItCleanly) {
    struct Case {
        const char* name;
        bool stoppedBeforeItEnds;
    };
    for (const Case& c : {Case{"finished", false}, Case{"stopped", true}}) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        WatchedNode* effect = WatchedNode::create(destroyed);
        scene()->addChild(effect);
        node()->runAction(removeLater(0.5f, effect));
        // In the same step another node starts moving, so the lists hold an entry the step began
        // without.
        Node* starter = Node::create();
        scene()->addChild(starter);
        node()->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([starter] {
                                               starter->runAction(MoveBy::create(1.0f, {1, 0}));
                                           })));
        effect->keepBusy();
        stepFrames(1);
        if (c.stoppedBeforeItEnds) {
            // Taken out without cleanup, the node's actions stay listed until it is destroyed.
            effect->removeFromParentAndCleanup(false);
            node()->stopAllActions();
        } else {
            stepFrames(30);
        }
        EXPECT_TRUE(destroyed);
        starter->removeFromParent();
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
        stepFrames(2);
        EXPECT_EQ(scene()->getChildrenCount(), 1u);
    }
}

// Each released node holds the next one through a call of its own, so the releases nest.
TEST_F(ActionTest, NodesReleasedInAChainByTheirActionsAllGo) {
    constexpr int kChain = 4;
    bool destroyed[kChain] = {};
    std::vector<WatchedNode*> links;
    for (bool& linkDestroyed : destroyed) {
        links.push_back(WatchedNode::create(linkDestroyed));
        scene()->addChild(links.back());
    }
    node()->runAction(removeLater(0.1f, links.front()));
    for (int index = 0; index < kChain; ++index) {
        links[index]->keepBusy();
        if (index + 1 < kChain) {
            links[index]->runAction(removeLater(10.0f, links[index + 1]));
        }
        links[index]->removeFromParentAndCleanup(false);
    }
    stepFrames(7);
    for (int index = 0; index < kChain; ++index) {
        EXPECT_TRUE(destroyed[index]) << "link " << index;
    }
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CloneRunsTheSameStepsOnAnotherNode) {
    auto* original =
        Sequence::create(MoveBy::create(0.5f, {30.0f, 0.0f}), ScaleTo::create(0.5f, 2.0f));
    Node* other = Node::create();
    scene()->addChild(other);
    node()->runAction(original);
    other->runAction(original->clone());
    stepFrames(60);
    EXPECT_EQ(other->getPosition(), node()->getPosition());
    EXPECT_EQ(other->getScale(), 2.0f);
}

} // namespace
