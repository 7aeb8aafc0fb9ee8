// Tests of the director's overlay: it is handed to the renderer with every frame's scene, keeps
// running its timers across scene changes, and is taken off (exit and cleanup) when replaced or
// when the director is reset.
#include "engine/render/Renderer.h"
#include "tests/engine/scene/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace engine;

// Adds one entry to both lists per frame, so equal indexes belong to the same frame. The pointers
// are not counted and serve only for comparing.
class OverlayRecordingRenderer : public Renderer {
public:
    void render(Scene& runningScene, Node* overlay) override {
        scenes.push_back(&runningScene);
        overlays.push_back(overlay);
    }

    std::vector<Scene*> scenes;
    std::vector<Node*> overlays;
};

class DirectorOverlayTest : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // The renderer is a member of this fixture, so the director has to drop its pointer before
        // the fixture is destroyed.
        director()->setRenderer(nullptr);
        EngineFixture::TearDown();
    }

    OverlayRecordingRenderer renderer_;
};

TEST_F(DirectorOverlayTest, TheOverlayIsDrawnWithTheRunningSceneOfEveryFrame) {
    director()->setRenderer(&renderer_);
    stepFrames(1);
    Node* const overlay = Node::create();
    director()->setOverlay(overlay);
    stepFrames(1);
    Scene* const next = Scene::create();
    director()->replaceScene(next);
    stepFrames(1);

    // The first frame ran before setOverlay, hence the null. The scene change requested before the
    // third frame already shows in what that frame draws.
    EXPECT_EQ(renderer_.overlays, (std::vector<Node*>{nullptr, overlay, overlay}));
    EXPECT_EQ(renderer_.scenes, (std::vector<Scene*>{scene(), scene(), next}));
}

TEST_F(DirectorOverlayTest, TheOverlayRunsItsTimersWhileSetAndAcrossSceneChanges) {
    Node* const overlay = Node::create();
    int ticks = 0;
    overlay->schedule([&ticks](float) { ++ticks; }, "tick");
    director()->setOverlay(overlay);
    EXPECT_TRUE(overlay->isRunning());

    stepFrames(2);
    director()->replaceScene(Scene::create());
    stepFrames(2);
    // Two frames on each side of the request give 2 + 2, so the frame that changes the scene loses
    // no tick.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(overlay->isRunning());
}

TEST_F(DirectorOverlayTest, ReplacingOrResettingTakesTheOverlayOffAndStopsItsTimers) {
    // Counted references, because the test still inspects both nodes after the director has let
    // them go.
    const RefPtr<Node> first = Node::create();
    const RefPtr<Node> second = Node::create();
    int firstTicks = 0;
    first->schedule([&firstTicks](float) { ++firstTicks; }, "tick");
    director()->setOverlay(first.get());
    stepFrames(1);

    director()->setOverlay(second.get());
    stepFrames(2);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(firstTicks, 1) << "the replaced overlay's timer stopped";
    // The timer is removed, not just held, so the node would have to schedule it again to tick.
    EXPECT_FALSE(first->isScheduled("tick"));

    director()->reset();
    EXPECT_EQ(director()->getOverlay(), nullptr);
    EXPECT_FALSE(second->isRunning());
}

} // namespace
