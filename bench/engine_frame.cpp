// Engine frame benchmark: one director frame over a scene of 1000 nodes (groups of ten, as loaded
// layouts nest them) with 300 running actions, 30 looping keyframed timelines and a keyed timer per
// group, headless. Reports the time per frame; nothing here asserts a speed.
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/ActionTimeline.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace engine;

constexpr int kGroups = 100;
constexpr int kNodesPerGroup = 9;
constexpr int kActions = 300;
constexpr int kTimelines = 30;

ActionTimeline* makeWalkTimeline() {
    ActionTimeline* timeline = ActionTimeline::create();
    timeline->addAnimationInfo({"walk", 0, 60});
    for (int part = 0; part < kNodesPerGroup; ++part) {
        const std::string name = "part" + std::to_string(part);
        timeline->addKeyframe(name, TimelineProperty::Position, {0, Vec2(0.0f, 0.0f)});
        timeline->addKeyframe(name, TimelineProperty::Position, {60, Vec2(10.0f, 5.0f)});
        timeline->addKeyframe(name, TimelineProperty::Opacity, {30, 128.0f});
    }
    return timeline;
}

// 100 groups of a root and nine parts: 1000 nodes below the scene.
void buildScene(Scene& scene) {
    int actionsLeft = kActions;
    for (int group = 0; group < kGroups; ++group) {
        Node* root = Node::create();
        root->setTag(group);
        scene.addChild(root, group % 5);
        for (int part = 0; part < kNodesPerGroup; ++part) {
            Node* node = Node::create();
            node->setName("part" + std::to_string(part));
            root->addChild(node);
            if (actionsLeft > 0 && part < 3) {
                --actionsLeft;
                node->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5f, {4.0f, 0.0f}), ScaleTo::create(0.5f, 1.2f))));
            }
        }
        if (group < kTimelines) {
            ActionTimeline* timeline = makeWalkTimeline();
            root->runAction(timeline);
            timeline->play("walk", true);
        }
        root->schedule([](float) {}, "tick", 0.1f);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    buildScene(*scene);
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["running_actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->reset();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
