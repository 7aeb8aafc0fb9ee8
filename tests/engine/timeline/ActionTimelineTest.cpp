// Tests of animation timelines: frames at 60 per second scaled by the time speed, single plays
// stopping on their last frame, loops wrapping, the last-frame callback at every arrival until it
// is replaced or cleared, keyframes applied to named nodes (images swapped by texture tracks), the
// tag taken from the node, and what is left when a timeline ends: a held last frame, nothing
// running after short-lived effects, and nodes that remove themselves or their parent from the
// last-frame callback.
#include "engine/timeline/ActionTimeline.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/LogCapture.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/scene/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Timelines are run on nodes, moved by stepped frames, and judged by what they leave on the nodes
// they animate. The fixture builds root_, an unnamed holder and star_ below it, and runs timeline_
// on root_; its tracks find their node by name in that tree. A play or goto call picks the frame
// and the range, and each stepped frame then moves on by one at normal speed. The raw pointers
// stay usable because the scene holds root_, the tree holds star_ and the running action holds
// timeline_.
class ActionTimelineTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first: it resets the director and makes the scene that root_
        // is added to.
        EngineFixture::SetUp();
        root_ = Node::create();
        // Set before runAction, because the timeline takes its tag from the node it is run on.
        root_->setTag(8);
        star_ = Node::create();
        star_->setName("star");
        // Puts star_ two levels below root_, so a track that looked only at direct children would
        // not find it.
        Node* holder = Node::create();
        holder->addChild(star_);
        root_->addChild(holder);
        scene()->addChild(root_);

        timeline_ = ActionTimeline::create();
        timeline_->addAnimationInfo({"walk", 0, 10});
        timeline_->addAnimationInfo({"sleep", 20, 25});
        timeline_->addKeyframe("star", TimelineProperty::Position, {0, Vec2(0.0f, 0.0f)});
        timeline_->addKeyframe("star", TimelineProperty::Position, {10, Vec2(100.0f, 50.0f)});
        timeline_->addKeyframe("star", TimelineProperty::Opacity, {0, 255.0f});
        // The false turns off blending from this keyframe on: opacity stays at 55 until frame 20
        // instead of sliding towards 0.
        timeline_->addKeyframe("star", TimelineProperty::Opacity, {10, 55.0f, false});
        timeline_->addKeyframe("star", TimelineProperty::Opacity, {20, 0.0f});
        timeline_->addKeyframe("star", TimelineProperty::Visible, {0, true});
        // Visibility switches and is not blended: true on frames 0 to 4, false from frame 5.
        timeline_->addKeyframe("star", TimelineProperty::Visible, {5, false});
        root_->runAction(timeline_);
    }

    Node* root_ = nullptr;
    Node* star_ = nullptr;
    ActionTimeline* timeline_ = nullptr;
};

TEST_F(ActionTimelineTest, TakesTheTagOfItsNodeAndStaysAfterASinglePlay) {
    EXPECT_EQ(timeline_->getTag(), 8);
    EXPECT_EQ(root_->getActionByTag(root_->getTag()), timeline_);
    timeline_->play("sleep", false);
    // sleep needs only 5 steps from 20 to 25; the rest show that the frame is held and the
    // timeline stays findable by its tag until it is stopped.
    stepFrames(10);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 25);
    EXPECT_EQ(root_->getActionByTag(8), timeline_);
    root_->stopAllActions();
    EXPECT_EQ(root_->getActionByTag(8), nullptr);
}

TEST_F(ActionTimelineTest, KeyframesInterpolateLinearlyAndHoldWhereTheySay) {
    timeline_->gotoFrameAndPause(5);
    EXPECT_EQ(star_->getPosition(), Vec2(50.0f, 25.0f));
    // Halfway from 255 to 55: 255 - 200 * 0.5 = 155.
    EXPECT_EQ(star_->getOpacity(), 155);
    EXPECT_FALSE(star_->isVisible());
    timeline_->gotoFrameAndPause(4);
    EXPECT_TRUE(star_->isVisible());
    // Frame 15 belongs to neither animation. Opacity is held by its unblended keyframe at 10, and
    // position has no later keyframe, so it keeps its last value.
    timeline_->gotoFrameAndPause(15);
    EXPECT_EQ(star_->getOpacity(), 55);
    EXPECT_EQ(star_->getPosition(), Vec2(100.0f, 50.0f));
    EXPECT_FALSE(timeline_->isPlaying());
}

TEST_F(ActionTimelineTest, ColourRotationAndScaleKeyframesMoveLinearlyToo) {
    timeline_->addKeyframe("star", TimelineProperty::Color, {0, Color3B{255, 0, 100}});
    timeline_->addKeyframe("star", TimelineProperty::Color, {10, Color3B{55, 200, 0}});
    timeline_->addKeyframe("star", TimelineProperty::Rotation, {0, 0.0f});
    timeline_->addKeyframe("star", TimelineProperty::Rotation, {10, 90.0f});
    timeline_->addKeyframe("star", TimelineProperty::ScaleX, {0, 1.0f});
    timeline_->addKeyframe("star", TimelineProperty::ScaleX, {10, -1.0f});
    timeline_->addKeyframe("star", TimelineProperty::ScaleY, {0, 2.0f});
    timeline_->addKeyframe("star", TimelineProperty::ScaleY, {10, 1.0f});
    // Each colour channel is blended on its own: (255 + 55) / 2 = 155, 200 / 2 = 100, 100 / 2 =
    // 50. ScaleX passes through 0 on its way to the mirrored -1.
    timeline_->gotoFrameAndPause(5);
    EXPECT_EQ(star_->getColor(), (Color3B{155, 100, 50}));
    EXPECT_FLOAT_EQ(star_->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(star_->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(star_->getScaleY(), 1.5f);
}

TEST_F(ActionTimelineTest, PlayingFromAFrameRunsOnToTheTimelinesLastFrame) {
    EXPECT_EQ(timeline_->getDuration(), 25) << "grown to cover the last animation";
    // With no end frame given, the play runs on to the duration, past the end of walk and through
    // the gap before sleep: 8 + 17 steps = 25.
    timeline_->gotoFrameAndPlay(8, false);
    EXPECT_EQ(timeline_->getCurrentFrame(), 8);
    stepFrames(17);
    EXPECT_EQ(timeline_->getCurrentFrame(), 25);
    stepFrames(1);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 25);
}

TEST_F(ActionTimelineTest, FramesAdvanceAtSixtyPerSecondTimesTheTimeSpeed) {
    timeline_->play("walk", false);
    stepFrames(4);
    EXPECT_EQ(timeline_->getCurrentFrame(), 4);
    EXPECT_EQ(star_->getPosition(), Vec2(40.0f, 20.0f));
    timeline_->setTimeSpeed(0.5f);
    // At half speed four steps add two frames: 4 + 4 * 0.5 = 6.
    stepFrames(4);
    EXPECT_EQ(timeline_->getCurrentFrame(), 6);
}

TEST_F(ActionTimelineTest, LoopWrapsAndCallsBackAtEveryLastFrame) {
    std::vector<std::uint64_t> callFrames;
    timeline_->play("sleep", true);
    timeline_->setLastFrameCallFunc([&] { callFrames.push_back(director()->getTotalFrames()); });
    // One pass of sleep takes 6 steps: it starts on 20, arrives at 25 on step 5 and wraps to 20 on
    // step 6. The arrivals therefore fall on steps 5, 11 and 17.
    stepFrames(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 25);
    stepFrames(1);
    EXPECT_EQ(timeline_->getCurrentFrame(), 20);
    stepFrames(12);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_EQ(callFrames, (std::vector<std::uint64_t>{5, 11, 17}));
}

TEST_F(ActionTimelineTest, AReplacedCallbackFiresInsteadAndAClearedOneNever) {
    int first = 0;
    int second = 0;
    timeline_->play("sleep", true);
    timeline_->setLastFrameCallFunc([&first] { ++first; });
    stepFrames(6);
    timeline_->setLastFrameCallFunc([&second] { ++second; });
    // Arrivals come on steps 5 and 11, so each callback is in place for exactly one of them. The
    // 12 steps after clearing hold two more, which must go unheard.
    stepFrames(6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    timeline_->setLastFrameCallFunc(nullptr);
    stepFrames(12);
    EXPECT_EQ(second, 1);
}

TEST_F(ActionTimelineTest, ACallbackThatClearsItselfAndChainsTheNextAnimationTakesOver) {
    int ends = 0;
    timeline_->play("walk", false);
    timeline_->setLastFrameCallFunc([&] {
        ++ends;
        // Cleared before the looping sleep starts; otherwise every later arrival at frame 25 would
        // run this lambda again and raise ends.
        timeline_->clearLastFrameCallFunc();
        timeline_->play("sleep", true);
    });
    stepFrames(10);
    EXPECT_EQ(ends, 1);
    // Read right after the step that ended walk: the play started inside the callback must win
    // over the ending of the old one, so the frame is already sleep's first.
    EXPECT_EQ(timeline_->getCurrentFrame(), 20);
    EXPECT_TRUE(timeline_->isLooping());
    stepFrames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timeline_->isPlaying());
}

TEST_F(ActionTimelineTest, AnimationInfoGivesTheFrameRangeAndUnknownNamesChangeNothing) {
    const AnimationInfo sleep = timeline_->getAnimationInfo("sleep");
    EXPECT_EQ(sleep.startIndex, 20);
    EXPECT_EQ(sleep.endIndex, 25);
    EXPECT_TRUE(sleep.containsFrame(22));
    // An unknown name gives an invalid range that contains no frame, not even 0, so the result can
    // be used without a null check.
    EXPECT_FALSE(timeline_->getAnimationInfo("joy").isValid());
    EXPECT_FALSE(timeline_->getAnimationInfo("joy").containsFrame(0));
    timeline_->play("walk", true);
    // The unknown name must not stop or replace the current play: the loop flag and end frame of
    // walk stay as they were.
    timeline_->play("joy", false);
    EXPECT_TRUE(timeline_->isLooping());
    EXPECT_EQ(timeline_->getEndFrame(), 10);
}

TEST_F(ActionTimelineTest, CloneIsIndependentAndSeveralTimelinesRunOnOneNode) {
    ActionTimeline* copy = timeline_->clone();
    root_->runAction(copy);
    EXPECT_EQ(root_->getNumberOfRunningActions(), 2u);
    copy->play("sleep", false);
    timeline_->play("walk", false);
    stepFrames(2);
    // Each copy keeps its own position although both run on root_: 20 + 2 = 22 here, 0 + 2 = 2 for
    // the original.
    EXPECT_EQ(copy->getCurrentFrame(), 22);
    EXPECT_EQ(timeline_->getCurrentFrame(), 2);
    EXPECT_EQ(copy->getAnimationInfo("walk").endIndex, 10);
    EXPECT_EQ(copy->getTag(), 8);
}

TEST_F(ActionTimelineTest, ASingleFrameRangeReportsItsEndOnTheNextStep) {
    int ends = 0;
    timeline_->gotoFrameAndPlay(3, 3, false);
    // The timeline already stands on its last frame, but the end is reported only by the next
    // step, so a callback set after the play call still hears of it.
    timeline_->setLastFrameCallFunc([&ends] { ++ends; });
    stepFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline_->isPlaying());
}

TEST_F(ActionTimelineTest, ATrackNamedAfterTheTimelinesOwnNodeAnimatesThatNode) {
    root_->setName("layout_root");
    // Runs beside the fixture's timeline on the same node; frame 2 of 4 gives half of the scale
    // from 0 to 1.
    ActionTimeline* own = ActionTimeline::create();
    own->addAnimationInfo({"in", 0, 4});
    own->addKeyframe("layout_root", TimelineProperty::ScaleX, {0, 0.0f});
    own->addKeyframe("layout_root", TimelineProperty::ScaleX, {4, 1.0f});
    root_->runAction(own);
    own->play("in", false);
    stepFrames(2);
    EXPECT_FLOAT_EQ(root_->getScaleX(), 0.5f);
}

TEST_F(ActionTimelineTest, KeyframesOfTheWrongKindAreRefused) {
    // Position wants a Vec2 and visibility a bool, so a float is turned down for both, and the
    // return value says so.
    EXPECT_FALSE(timeline_->addKeyframe("star", TimelineProperty::Position, {3, 1.0f}));
    EXPECT_FALSE(timeline_->addKeyframe("star", TimelineProperty::Visible, {3, 1.0f}));
    EXPECT_TRUE(timeline_->addKeyframe("star", TimelineProperty::Color, {3, Color3B{1, 2, 3}}));
}

TEST_F(ActionTimelineTest, TextureKeyframesSwapTheImageOfSpritesAndImageViewsAndHoldIt) {
    testsupport::WritableDirScope files;
    FileUtils::getInstance().setSearchPaths({files.path()});
    for (const char* frame : {"walk_0.png", "walk_1.png", "walk_2.png"}) {
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("png", files.path() + frame));
    }
    auto* body = Sprite::create("stand.png");
    body->setName("body");
    auto* shadow = ui::ImageView::create();
    shadow->setName("shadow");
    root_->addChild(body);
    root_->addChild(shadow);

    ActionTimeline* walk = ActionTimeline::create();
    walk->addAnimationInfo({"walk", 0, 11});
    for (const auto& [frame, file] :
         {std::pair{0, "walk_0.png"}, {4, "walk_1.png"}, {8, "walk_2.png"}}) {
        walk->addKeyframe("body", TimelineProperty::Texture, {frame, std::string(file)});
    }
    walk->addKeyframe("shadow", TimelineProperty::Texture, {6, std::string("walk_2.png")});
    root_->runAction(walk);
    // Running the timeline applies frame 0 at once, before any play call, so the body has its
    // first image already.
    EXPECT_EQ(body->getTextureFile(), "walk_0.png");
    EXPECT_EQ(shadow->getTextureFile(), "") << "before its first keyframe a track leaves the node";

    walk->play("walk", true);
    // The steps add up to frames 3, 4, 6, 8 and 11, then wrap to 0. After the wrap the shadow
    // still shows walk_2.png: frame 0 lies before its first keyframe, and nothing sets the image
    // back.
    const struct {
        int frames;
        const char* body;
        const char* shadow;
    } steps[] = {{3, "walk_0.png", ""},           {1, "walk_1.png", ""},
                 {2, "walk_1.png", "walk_2.png"}, {2, "walk_2.png", "walk_2.png"},
                 {3, "walk_2.png", "walk_2.png"}, {1, "walk_0.png", "walk_2.png"}};
    for (const auto& step : steps) {
        stepFrames(step.frames);
        SCOPED_TRACE(walk->getCurrentFrame());
        EXPECT_EQ(body->getTextureFile(), step.body);
        ASSERT_NE(body->getTexture(), nullptr) << "the renderer draws the cached texture";
        EXPECT_EQ(body->getTexture()->fullPath, files.path() + step.body);
        EXPECT_EQ(shadow->getTextureFile(), step.shadow);
    }
    // The search paths belong to a shared instance and point into this test's own directory, so
    // they are cleared before it goes out of scope.
    FileUtils::getInstance().setSearchPaths({});
}

TEST_F(ActionTimelineTest, AMissingFrameImageIsLoggedWhenShownNotOnEveryHeldFrame) {
    auto* body = Sprite::create();
    body->setName("body");
    root_->addChild(body);
    ActionTimeline* walk = ActionTimeline::create();
    walk->addAnimationInfo({"walk", 0, 20});
    walk->addKeyframe("body", TimelineProperty::Texture, {0, std::string("gone.png")});
    // Starts before runAction, because that already applies frame 0 and so tries the missing
    // image.
    LogCapture capture;
    root_->runAction(walk);
    walk->play("walk", false);
    stepFrames(20);
    // One keyframe is held through all 20 steps, so a track that set the image again on each frame
    // would log far more than one line.
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("gone.png"));
}

TEST_F(ActionTimelineTest, ATextureTrackOnANodeWithoutAnImageIsLoggedAndChangesNothing) {
    ActionTimeline* walk = ActionTimeline::create();
    walk->addKeyframe("star", TimelineProperty::Texture, {0, std::string("walk_0.png")});
    EXPECT_FALSE(walk->addKeyframe("star", TimelineProperty::Texture, {1, 1.0f}));
    LogCapture capture;
    root_->runAction(walk);
    // The line is there as soon as the timeline runs, before any play: star is a plain Node with
    // no image to swap.
    EXPECT_TRUE(capture.contains("\"star\" shows no image"));
    walk->gotoFrameAndPlay(0, false);
    stepFrames(2);
    EXPECT_FALSE(walk->isPlaying());
}

// A node that records its destruction, to see that nothing keeps a removed node alive.
class WatchedNode : public Node {
public:
    static WatchedNode* create(bool& destroyed) {
        auto* node = new WatchedNode(destroyed);
        node->autorelease();
        return node;
    }
    ~WatchedNode() override { destroyed_ = true; }

private:
    explicit WatchedNode(bool& destroyed) : destroyed_(destroyed) {}
    // Refers to the caller's flag, which therefore has to outlive the node.
    bool& destroyed_;
};

TEST_F(ActionTimelineTest, ASinglePlayHoldsItsLastFrameAndLeavesLaterChangesAlone) {
    timeline_->play("walk", false);
    stepFrames(12);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 10);
    EXPECT_EQ(star_->getPosition(), Vec2(100.0f, 50.0f));
    EXPECT_EQ(star_->getOpacity(), 55);
    // While the animation played, its position track would have written over this on the next
    // frame.
    star_->setPosition(7.0f, 7.0f);
    stepFrames(30);
    EXPECT_EQ(star_->getPosition(), Vec2(7.0f, 7.0f)) << "an ended timeline applies no frame";
}

TEST_F(ActionTimelineTest, ANodeRemovingItselfOrItsParentFromItsLastFrameCallbackIsGone) {
    const struct {
        const char* what;
        bool removeParent;
        bool loop;
    } cases[] = {{"itself, played once", false, false},
                 {"itself, looping", false, true},
                 {"its parent, played once", true, false},
                 {"its parent, looping", true, true}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        bool parentDestroyed = false;
        bool nodeDestroyed = false;
        Node* parent = WatchedNode::create(parentDestroyed);
        Node* node = WatchedNode::create(nodeDestroyed);
        node->setName("effect");
        parent->addChild(node);
        scene()->addChild(parent);
        // A node the timeline animates, so the timeline holds a descendant too.
        Node* star = Node::create();
        star->setName("star");
        node->addChild(star);
        // The clone brings the tracks for "star" along and applies them to the star below this
        // node, not to the fixture's.
        ActionTimeline* timeline = timeline_->clone();
        node->runAction(timeline);
        int calls = 0;
        // The node is captured as a plain pointer, since a RefPtr here would be one more holder of
        // the very node whose destruction is checked.
        timeline->setLastFrameCallFunc([node, &calls, &testCase] {
            ++calls;
            (testCase.removeParent ? node->getParent() : node)->removeFromParent();
        });
        timeline->play("sleep", testCase.loop);
        // Five steps take sleep from 20 to 25, so the removal happens inside a frame while the
        // timeline is being stepped, and the node must be gone once that frame is over.
        stepFrames(5);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(nodeDestroyed);
        EXPECT_EQ(parentDestroyed, testCase.removeParent);
        // Only in these cases does parent still exist. When the callback removed it, the pointer
        // is dangling and must not be used.
        if (!testCase.removeParent) {
            EXPECT_TRUE(parent->getChildren().empty());
            parent->removeFromParent();
        }
        // Were a looping timeline still running, these steps would bring three more arrivals at
        // the last frame.
        stepFrames(20);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u)
            << "only the fixture's own timeline is left";
    }
}

TEST_F(ActionTimelineTest,
       TapEffectsLoadedThirtyTimesASecondAndRemovedAfterThreeSecondsLeaveNothing) {
    testsupport::WritableDirScope files;
    FileUtils::getInstance().setSearchPaths({files.path()});
    FileUtils::getInstance().createDirectories(files.path() + "csb");
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(
        R"({"root": {"type": "Node", "children": [
              {"type": "Text", "name": "getstar_degital", "text": "+12"},
              {"type": "ParticleSystem", "name": "particle_star_tap_new", "duration": 0.5,
               "emissionRate": 40, "totalParticles": 20, "life": 1},
              {"type": "NestedLayout", "name": "glow", "file": "csb/glow.csb",
               "animation": "shine", "loop": true}]},
            "timeline": {"animations": [{"name": "tap_particle", "start": 0, "end": 40}],
              "tracks": [{"node": "getstar_degital", "property": "position", "keyframes": [
                {"frame": 0, "value": [0, 0]}, {"frame": 40, "value": [0, 80]}]}]}})",
        files.path() + "csb/tap_effect.csb"));
    // The layout nested in the effect above. Its animation is looped there, so it never ends by
    // itself and has to be stopped by the removal of the effect.
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(
        R"({"root": {"type": "Node", "children": [{"type": "Node", "name": "ring"}]},
            "timeline": {"animations": [{"name": "shine", "start": 0, "end": 20}],
              "tracks": [{"node": "ring", "property": "rotation", "keyframes": [
                {"frame": 0, "value": 0}, {"frame": 20, "value": 90}]}]}})",
        files.path() + "csb/glow.csb"));
    Node* tap = Node::create();
    scene()->addChild(tap);
    // Taken after the fixture's own timeline has started, so the count at the end can be compared
    // without knowing what else runs.
    const std::size_t actionsBefore = director()->getActionManager()->getNumberOfRunningActions();

    // These references keep the removed nodes in existence so that they can be examined
    // afterwards.
    std::vector<RefPtr<Node>> effects;
    std::vector<RefPtr<ParticleSystem>> particles;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        // Every second frame of 300 makes 30 effects a second, 150 in all.
        if (frame % 2 == 0) {
            const LayoutLoader::Loaded loaded = LayoutLoader::load("csb/tap_effect.csb");
            ASSERT_NE(loaded.node, nullptr);
            Node* effect = loaded.node;
            tap->addChild(effect, 7);
            effect->runAction(loaded.timeline);
            loaded.timeline->play("tap_particle", false);
            // The wait runs on the scene and not on the effect, so removing the effect does not
            // stop the sequence that is doing it. The RefPtr in the callback keeps the effect
            // alive until then.
            scene()->runAction(Sequence::create(
                DelayTime::create(3.0f),
                CallFunc::create([effect = RefPtr<Node>(effect)] { effect->removeFromParent(); })));
            effects.emplace_back(effect);
            particles.emplace_back(effect->getChildByName<ParticleSystem>("particle_star_tap_new"));
        }
        stepFrames(1);
    }
    // Three seconds at 30 a second are about 90 effects; the lower bound leaves some room.
    EXPECT_GT(tap->getChildren().size(), 80u) << "about three seconds' worth alive at once";
    // The last effect starts two frames before the loop ends and lives three seconds, so four more
    // seconds outlast it.
    stepFrames(4 * 60);

    EXPECT_TRUE(tap->getChildren().empty());
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), actionsBefore);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    for (std::size_t index = 0; index < effects.size(); ++index) {
        SCOPED_TRACE(index);
        // The tree, the release pool, the timelines and the removal callback must all have let go,
        // which leaves the reference in effects.
        EXPECT_EQ(effects[index]->getReferenceCount(), 1u) << "nothing but this test holds it";
        // The particle systems are kept alive by this test, so a per-frame update not withdrawn on
        // removal would still be registered and show here.
        EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(particles[index].get()));
    }
    FileUtils::getInstance().setSearchPaths({});
}

} // namespace
