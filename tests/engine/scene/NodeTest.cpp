// Tests of the node tree: lookups by name and path, drawing order, spaces, inherited appearance,
// the release pool, and what removal does to a node's actions and timers.
#include "engine/scene/Node.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

// Small trees are built under the fixture's running scene, and lookups, ordering, transforms and
// removal are checked on them. makeChild attaches each node as soon as it exists, so its parent
// keeps it alive from then on. Once frames have been stepped, the release pool no longer holds a
// new node, so tests that take one off the scene and go on using it keep a RefPtr. Time moves only
// through stepFrames, which makes positions and counts follow from frame numbers.
class NodeTest : public enginetest::EngineFixture {
protected:
    Node* makeChild(Node* parent, const std::string& name, int z = 0) {
        Node* child = Node::create();
        child->setName(name);
        parent->addChild(child, z);
        return child;
    }
};

// Counts its own destruction in an int owned by the test, which must outlive the probe because the
// destructor writes through the pointer.
class Probe : public Node {
public:
    static Probe* create(int* destroyed) {
        auto* probe = new Probe(destroyed);
        // Hands the reference from new to the release pool, so a probe that nothing else keeps
        // dies when the pool is emptied.
        probe->autorelease();
        return probe;
    }

private:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

    int* destroyed_;
};

TEST_F(NodeTest, DoubleSlashSearchesAllDescendantsDepthFirst) {
    Node* root = makeChild(scene(), "root");
    Node* panel = makeChild(root, "panel");
    // This button is added before root's own direct one, so a depth-first search meets it first,
    // while a plain name looks only at direct children.
    Node* deepButton = makeChild(makeChild(panel, "inner"), "button");
    Node* laterButton = makeChild(root, "button");

    EXPECT_EQ(root->getChildByName("button"), laterButton);
    EXPECT_EQ(root->getChildByName("//button"), deepButton);
    EXPECT_EQ(root->getChildByName("//inner"), deepButton->getParent());
    EXPECT_EQ(root->getChildByName("panel/inner/button"), deepButton);
    EXPECT_EQ(root->getChildByName("panel//button"), deepButton);
    EXPECT_EQ(root->getChildByName("//missing"), nullptr);
    EXPECT_EQ(root->getChildByName("//"), nullptr);
    EXPECT_EQ(root->getChildByName("inner"), nullptr);
}

TEST_F(NodeTest, ChildrenKeepZOrderThenInsertionOrder) {
    Node* a = makeChild(scene(), "a", 1);
    Node* b = makeChild(scene(), "b", -1);
    Node* c = makeChild(scene(), "c", 1);
    Node* d = makeChild(scene(), "d", 0);
    std::vector<std::string> names;
    for (const auto& child : scene()->getChildren()) {
        names.push_back(child->getName());
    }
    // b has z -1 and d has 0; a and c tie at 1 and keep the order in which they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));

    b->setLocalZOrder(5);
    EXPECT_EQ(scene()->getChildren().back().get(), b);
    EXPECT_EQ(scene()->getChildren().front().get(), d);
    (void)a;
    (void)c;
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpace) {
    Node* parent = makeChild(scene(), "parent");
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    Node* child = makeChild(parent, "child");
    child->setContentSize({40.0f, 20.0f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.0f, 10.0f);
    child->setRotation(90.0f);

    const Vec2 world = child->convertToWorldSpace({0.0f, 0.0f});
    // The child's lower-left corner: anchor offset (-20, -10) turned clockwise by 90 degrees
    // gives (-10, 20), moved to (10, 10) and doubled by the parent: (0, 60) + (100, 50).
    EXPECT_NEAR(world.x, 100.0f, 1e-3f);
    EXPECT_NEAR(world.y, 110.0f, 1e-3f);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    // Measured from the anchor, the origin is the child's position itself: (10, 10) doubled plus
    // (100, 50).
    const Vec2 anchorWorld = child->convertToWorldSpaceAR({0.0f, 0.0f});
    EXPECT_NEAR(anchorWorld.x, 120.0f, 1e-3f);
    EXPECT_NEAR(anchorWorld.y, 70.0f, 1e-3f);

    // The box is in the parent's space, so the parent's scale plays no part: the quarter turn
    // makes 40 x 20 into 20 x 40 around (10, 10).
    const engine::Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0.0f, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 20.0f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -10.0f, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 30.0f, 1e-3f);
}

TEST_F(NodeTest, DisplayedOpacityColourAndVisibilityComeDownFromParents) {
    Node* parent = makeChild(scene(), "parent");
    Node* child = makeChild(parent, "child");
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    // 128 * 128 / 255 is about 64.25, so the two half opacities multiply to 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTest, PoolReleasesAnUnkeptNodeAfterTheFrameAndSparesAnAddedOne) {
    int destroyed = 0;
    Probe::create(&destroyed);
    scene()->addChild(Probe::create(&destroyed));
    EXPECT_EQ(destroyed, 0);
    // The first probe has only the pool's reference and goes with this frame; the second is also
    // held by the scene.
    stepFrames(1);
    EXPECT_EQ(destroyed, 1);
    scene()->removeAllChildren();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Node* detached = Node::create();
    Node* grandchild = makeChild(detached, "grandchild");
    EXPECT_FALSE(grandchild->isRunning());
    scene()->addChild(detached);
    EXPECT_TRUE(grandchild->isRunning());
    EXPECT_TRUE(grandchild->isTransitionFinished());
    // No frame has been stepped since create(), so the pool still keeps detached alive, and with
    // it grandchild, after the scene lets go.
    detached->removeFromParent();
    EXPECT_FALSE(grandchild->isRunning());
}

TEST_F(NodeTest, RemovalStopsActionsAndTimersOfTheWholeSubtree) {
    // The RefPtr keeps the subtree alive after removal, since the stepped frames have already
    // emptied the pool.
    engine::RefPtr<Node> parent = makeChild(scene(), "parent");
    Node* child = makeChild(parent.get(), "child");
    int fired = 0;
    child->schedule([&fired](float) { ++fired; }, "tick", 0.0f);
    child->runAction(engine::MoveBy::create(1.0f, {60.0f, 0.0f}));
    stepFrames(2);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(child->getPositionX(), 2.0f, 1e-3f);

    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    scene()->addChild(parent.get());
    stepFrames(3);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(child->getPositionX(), 2.0f, 1e-3f);
}

TEST_F(NodeTest, RemovalWithoutCleanupOnlyHoldsActionsUntilTheNodeIsBack) {
    engine::RefPtr<Node> node = makeChild(scene(), "moving");
    node->runAction(engine::MoveBy::create(1.0f, {60.0f, 0.0f}));
    stepFrames(1);
    node->removeFromParentAndCleanup(false);
    // Off the scene the action is kept but gets no time: x stays at 1, and the first frame after
    // the return brings it to 2.
    stepFrames(5);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3f);
    scene()->addChild(node.get());
    stepFrames(1);
    EXPECT_NEAR(node->getPositionX(), 2.0f, 1e-3f);
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
    Node* first = makeChild(scene(), "first");
    Node* child = makeChild(first, "child");
    Node* second = makeChild(scene(), "second");
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

} // namespace
