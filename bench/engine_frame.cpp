// Engine frame benchmark: one director frame over a scene of 1000 nodes (groups of ten, as loaded
// layouts nest them) with 300 running actions, 30 looping keyframed timelines and a keyed timer per
// group, headless. Two floors stand beside it: a plain loop over 1000 plain structs doing the same
// updates with nothing general about it (no tree, no counted references, no lookups), and the
// budget the engine is given, 1% of a 30 fps frame. The budget is the goal that matters; the plain
// loop shows what the general machinery costs (30 to 50 times the loop, the loop being under a
// microsecond and the ratio moving with the machine's load), and its goal of 100 flags that cost
// doubling long before the budget is at risk. Nothing here asserts a speed.
#include "bench/support/FloorReport.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/ActionTimeline.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kGroups = 100;
constexpr int kNodesPerGroup = 9;
constexpr int kActions = 300;
constexpr int kTimelines = 30;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kStepSeconds = 0.5f;
constexpr float kTimerSeconds = 0.1f;
constexpr float kTimelineFrames = 60.0f;
// The engine's share of a 30 fps frame.
constexpr double kEngineBudgetSeconds = 0.01 / 30.0;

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
    director->mainLoop(kFrameSeconds);
    for (auto _ : state) {
        director->mainLoop(kFrameSeconds);
    }
    state.counters["running_actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->reset();
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame's work written out by hand over flat arrays: each moving part steps its own
// move-then-grow cycle, each walking group interpolates its nine parts' positions and opacities
// between the two keyframes, and each group's timer counts down and fires.
class PlainFrame {
public:
    PlainFrame() : parts_(kGroups * (kNodesPerGroup + 1)) {
        for (int group = 0; group < kGroups; ++group) {
            for (int part = 0; part < 3 && static_cast<int>(moving_.size()) < kActions; ++part) {
                moving_.push_back(Moving{.part = partIndex(group, part)});
            }
            if (group < kTimelines) {
                walking_.push_back(Walking{.root = partIndex(group, -1)});
            }
            timers_.push_back(Timer{});
        }
    }

    void step(float delta) {
        for (Moving& moving : moving_) {
            Part& part = parts_[static_cast<std::size_t>(moving.part)];
            moving.elapsed += delta;
            if (moving.elapsed >= 2.0f * kStepSeconds) {
                moving.elapsed -= 2.0f * kStepSeconds;
            }
            if (moving.elapsed < kStepSeconds) {
                if (!moving.moving) {
                    moving.moving = true;
                    moving.startX = part.x;
                }
                part.x = moving.startX + 4.0f * (moving.elapsed / kStepSeconds);
            } else {
                if (moving.moving) {
                    moving.moving = false;
                    moving.startScale = part.scale;
                }
                const float progress = (moving.elapsed - kStepSeconds) / kStepSeconds;
                part.scale = moving.startScale + (1.2f - moving.startScale) * progress;
            }
        }
        for (Walking& walking : walking_) {
            walking.frame += delta * 60.0f;
            if (walking.frame >= kTimelineFrames) {
                walking.frame -= kTimelineFrames;
            }
            const float along = std::floor(walking.frame) / kTimelineFrames;
            for (int index = 1; index <= kNodesPerGroup; ++index) {
                Part& part = parts_[static_cast<std::size_t>(walking.root + index)];
                part.x = 10.0f * along;
                part.y = 5.0f * along;
                if (walking.frame >= 30.0f) {
                    part.opacity = 128.0f;
                }
            }
        }
        for (Timer& timer : timers_) {
            timer.remaining -= delta;
            if (timer.remaining <= 0.0f) {
                timer.remaining += kTimerSeconds;
                ++firedTimers_;
            }
        }
    }
    long long firedTimers() const { return firedTimers_; }

private:
    struct Part {
        float x = 0.0f;
        float y = 0.0f;
        float scale = 1.0f;
        float opacity = 255.0f;
    };
    struct Moving {
        int part = 0;
        float elapsed = 0.0f;
        bool moving = false;
        float startX = 0.0f;
        float startScale = 1.0f;
    };
    struct Walking {
        int root = 0;
        float frame = 0.0f;
    };
    struct Timer {
        float remaining = kTimerSeconds;
    };

    // A group's root is its first entry, part p the one after p.
    static int partIndex(int group, int part) { return group * (kNodesPerGroup + 1) + 1 + part; }

    std::vector<Part> parts_;
    std::vector<Moving> moving_;
    std::vector<Walking> walking_;
    std::vector<Timer> timers_;
    long long firedTimers_ = 0;
};

void BM_PlainLoopFrame(benchmark::State& state) {
    PlainFrame frame;
    for (auto _ : state) {
        frame.step(kFrameSeconds);
        benchmark::ClobberMemory();
    }
    state.counters["timers_fired"] = static_cast<double>(frame.firedTimers());
}
BENCHMARK(BM_PlainLoopFrame)->Unit(benchmark::kMicrosecond);

// Not a program: the budget, reported as the time each iteration is given.
void BM_EngineBudgetOfAFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kEngineBudgetSeconds);
    }
}
BENCHMARK(BM_EngineBudgetOfAFrame)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithFloorReport(
        argc, argv,
        {bench::Comparison{"engine frame: 1000 nodes, 1% of a 30 fps frame", "BM_EngineFrame",
                           "BM_EngineBudgetOfAFrame/iterations:1000/manual_time", 1.0},
         bench::Comparison{"engine frame: 1000 nodes against a plain loop", "BM_EngineFrame",
                           "BM_PlainLoopFrame", 100.0}});
}
