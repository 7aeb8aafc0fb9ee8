// Main screen benchmark: the real main screen on a save with 30 to 1000 residents walking on the
// planet in the bundled resident layouts. One director frame of 1/30 s (walk steps, timelines, the
// production tick, the sleep check) is measured headless (no renderer), and in play: with SDL's
// software renderer drawing every frame off screen at the 540x960 window size, once as the whole
// frame (logic and drawing) and once as its logic alone (the frame less the renderer's share, so
// the logic pays what a renderer makes it pay: real font metrics, real images). Each is set
// against the frame's budget of 33.3 ms, and the logic's growth from 100 to 1000 residents is
// reported (linear growth is 10). And 30 taps a second for 10 s show how many tap effects are
// alive at once.
//
// The budget is a reference benchmark whose iteration time is declared, not measured: it reports
// exactly 1/30 s per iteration through manual timing, so "ours / budget" is the share of the frame
// taken. A sleeping or spinning reference would only add its own noise.
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Module/sqliteDAO.h"
#include "Classes/Native/Host.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/MainScene.h"
#include "bench/support/BenchSave.h"
#include "bench/support/FloorReport.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "host/RecordingHost.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench::require;
using bench::rowOf;
using bench::writeMaster;
using bench::writeResidents;

constexpr long kStartTime = 1704096000;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kBundledLayouts = 35; // chara_001 to chara_035: the ordinary residents' looks
constexpr int kTapsPerSecond = 30;
constexpr int kTapSeconds = 10;

// An ordinary resident walking at a steady pace, in one of the bundled resident layouts.
Row charaRow(int id) {
    char layout[32];
    std::snprintf(layout, sizeof layout, "chara/chara_%03d.csb", 1 + (id - 1) % kBundledLayouts);
    return rowOf(CharaColumn::kColumns,
                 {{CharaColumn::kId, std::to_string(id)},
                  {CharaColumn::kKind, "N"},
                  {CharaColumn::kBaseProduction, std::to_string(1 + id % 5)},
                  {CharaColumn::kSleepWeight, "1"},
                  {CharaColumn::kWakeTaps, "3"},
                  {CharaColumn::kPriceBase, "100"},
                  {CharaColumn::kPriceGrowth, "1.15"},
                  {CharaColumn::kImage, layout},
                  {CharaColumn::kWalk, "定速"},
                  {CharaColumn::kWalkA, "45"},
                  {CharaColumn::kChance, "100"},
                  {CharaColumn::kGradeNeeded, "1"},
                  {CharaColumn::badgeColumn(1, CharaColumn::kBadgeLevel), "-1"},
                  {CharaColumn::badgeColumn(2, CharaColumn::kBadgeLevel), "-1"},
                  {CharaColumn::badgeColumn(3, CharaColumn::kBadgeLevel), "-1"},
                  {CharaColumn::badgeColumn(4, CharaColumn::kBadgeLevel), "-1"}});
}

// Grade 1 as bundled, with every sleep far away so everybody keeps walking.
Row planetRow() {
    return rowOf(PlanetColumn::kColumns, {{PlanetColumn::kGrade, "1"},
                                          {PlanetColumn::kTapStars, "1"},
                                          {PlanetColumn::kWakeupBonus, "20"},
                                          {PlanetColumn::kFeverLines, "2"},
                                          {PlanetColumn::kFirstSleepDelay, "100000"},
                                          {PlanetColumn::kSleepRandom, "0"},
                                          {PlanetColumn::kSleepFixed, "100000"},
                                          {PlanetColumn::kScale, "1.0"},
                                          {PlanetColumn::kMinScale, "0.6"},
                                          {PlanetColumn::kMaxScale, "1.8"},
                                          {PlanetColumn::kImage, "planet_01.png"},
                                          {PlanetColumn::kTapParticles, "6"},
                                          {PlanetColumn::kAutoParticleRadius, "120"},
                                          {PlanetColumn::kAreaMap, "area_01.tmx"}});
}

// A scratch save with `residents` residents on the planet, the tutorial finished, and the main
// screen running on a fresh director.
class World {
public:
    // The director is made first so that it outlives the world at exit.
    World() : directory_(makeDirectory()) {
        engine::Director::getInstance();
        Host::setCurrent(&host_);
    }
    ~World() {
        engine::Director::getInstance()->reset();
        Host::setCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    // A renderer given draws every frame from the screen's first one.
    MainScene& enter(int residents, engine::Renderer* renderer = nullptr) {
        engine::setLogSink([](const std::string&) {});
        engine::Director* const director = engine::Director::getInstance();
        director->reset();
        director->setRenderer(renderer);
        director->setWinSize({960.0f, 1704.0f});
        engine::FileUtils::getInstance().setSearchPaths(
            {std::string(VORPEL_SOURCE_DIR) + "/assets"});
        // Each run builds its save afresh: Google Benchmark calls a benchmark more than once.
        const std::string save = directory_ + "/" + std::to_string(++runs_) + "/";
        std::filesystem::create_directories(save);
        engine::FileUtils::getInstance().setWritablePath(save);
        engine::UserDefault::getInstance().reload();
        engine::Clock::setNow(static_cast<double>(kStartTime));
        engine::seedRandom(1);
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
        PlayerDAO::getInstance()->createTable();
        UserSettingDAO::getInstance()->createTable();
        PlayerDAO::getInstance()->updateBySentence("tutorialPhase = 9", "id = 1");
        RowList charas;
        for (int id = 1; id <= residents; ++id) {
            charas.push_back(charaRow(id));
        }
        writeMaster(sqliteDAO::kTableChara, charas);
        writeMaster(sqliteDAO::kTablePlanet, {planetRow()});
        writeMaster(sqliteDAO::kTableSettings,
                    {rowOf(SettingsColumn::kColumns,
                           {{SettingsColumn::kId, "1"}, {SettingsColumn::kFeverLength, "30"}})});
        writeMaster(sqliteDAO::kTableCharaCount,
                    {rowOf(CharaCountColumn::kColumns, {{CharaCountColumn::kResidents, "0"}})});
        writeResidents(residents, [](int) { return 1; });
        GameData& game = *GameData::getInstance();
        game.setReady(true);
        game.init();
        // Everybody starts awake, whatever the start-up's away-time replay planned.
        game.onWakeupCharaAll();
        game.updateProductStars();

        engine::Scene* const scene = MainScene::createScene();
        director->runWithScene(scene);
        auto* const screen = dynamic_cast<MainScene*>(scene->getChildByTag(0));
        require(screen != nullptr, "building the main screen");
        // Past the entry framing and the first walk steps; a resident the start-up put to sleep
        // is woken as a fever start wakes everybody.
        for (int frame = 0; frame < 60; ++frame) {
            step();
        }
        for (Chara* const chara : screen->getCharalist()) {
            if (chara->getIsSleep()) {
                chara->onWakeupEnforce();
                chara->startWalkAnimation();
            }
        }
        game.onWakeupCharaAll();
        game.updateProductStars();
        return *screen;
    }

    static void step() {
        engine::Clock::advance(kFrameSeconds);
        engine::Director::getInstance()->mainLoop(kFrameSeconds);
    }

private:
    static std::string makeDirectory() {
        std::string directory =
            (std::filesystem::temp_directory_path() / "vorpel-bench-main-XXXXXX").string();
        require(mkdtemp(directory.data()) != nullptr, "creating a scratch directory");
        return directory;
    }

    RecordingHost host_;
    std::string directory_;
    int runs_ = 0;
};

World& world() {
    static World instance;
    return instance;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The renderer of a window run, drawing off screen with SDL's software renderer at the default
// window size (540x960 for the design screen), and counting the CPU time its frames take.
class OffScreenPlay : public engine::Renderer {
public:
    OffScreenPlay() {
        const engine::Size design(960.0f, 1704.0f);
        int pixelWidth = 0;
        int pixelHeight = 0;
        engine::SdlContext::defaultWindowPixels(design, pixelWidth, pixelHeight);
        context_ = engine::SdlContext::createOffScreen(design, pixelWidth, pixelHeight);
        require(context_ != nullptr, "making the off-screen surface");
        renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
    }
    ~OffScreenPlay() override {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        engine::TextureCache::getInstance().removeAll();
    }
    OffScreenPlay(const OffScreenPlay&) = delete;
    OffScreenPlay& operator=(const OffScreenPlay&) = delete;

    void render(engine::Scene& runningScene, engine::Node* overlay) override {
        const double start = threadCpuSeconds();
        renderer_->render(runningScene, overlay);
        drawingSeconds_ += threadCpuSeconds() - start;
    }
    double takeDrawingSeconds() { return std::exchange(drawingSeconds_, 0.0); }
    const engine::SdlRenderer& renderer() const { return *renderer_; }

private:
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    double drawingSeconds_ = 0.0;
};

int walkingResidents(const MainScene& screen) {
    const std::vector<Chara*> residents = screen.getCharalist();
    return static_cast<int>(std::count_if(residents.begin(), residents.end(), [](Chara* chara) {
        return chara->getCsb() && chara->getCsb()->getParent() && !chara->getIsSleep();
    }));
}

// One frame of the main screen's logic with the given number of residents walking.
void BM_MainScreenFrame(benchmark::State& state) {
    MainScene& screen = world().enter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        World::step();
    }
    state.counters["walking"] = walkingResidents(screen);
}
BENCHMARK(BM_MainScreenFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// One whole frame in play: the logic and the drawing of the frame.
void BM_MainScreenWholeFrame(benchmark::State& state) {
    OffScreenPlay play;
    MainScene& screen = world().enter(static_cast<int>(state.range(0)), &play);
    for (auto _ : state) {
        World::step();
    }
    state.counters["walking"] = walkingResidents(screen);
    const engine::SdlRenderer& renderer = play.renderer();
    state.counters["nodes_drawn"] = static_cast<double>(renderer.getDrawnNodeCount());
    state.counters["draws"] = static_cast<double>(renderer.getIssuedDrawCount());
    state.counters["blended"] = static_cast<double>(renderer.getBlendedDrawCount());
}
BENCHMARK(BM_MainScreenWholeFrame)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The logic of a frame in play: the same frame, less the CPU time its drawing took.
void BM_MainScreenLogicInPlay(benchmark::State& state) {
    OffScreenPlay play;
    MainScene& screen = world().enter(static_cast<int>(state.range(0)), &play);
    for (auto _ : state) {
        play.takeDrawingSeconds();
        const double start = threadCpuSeconds();
        World::step();
        const double frame = threadCpuSeconds() - start;
        state.SetIterationTime(std::max(frame - play.takeDrawingSeconds(), 0.0));
    }
    state.counters["walking"] = walkingResidents(screen);
}
BENCHMARK(BM_MainScreenLogicInPlay)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The frame's budget at 30 frames a second, declared rather than measured (see the top).
void BM_FrameBudget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kFrameSeconds);
    }
}
BENCHMARK(BM_FrameBudget)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ten seconds of 30 taps a second on the planet (a press and a release every frame), counting
// the tap effects alive under the planet view's "tap" layer; each removes itself after 3 s.
void BM_FastTaps(benchmark::State& state) {
    MainScene& screen = world().enter(30);
    engine::Node* const tapLayer = screen.getMainView()->getChildByName("tap");
    const engine::Vec2 planet(480.0f, 1000.0f);
    std::size_t peak = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kTapsPerSecond * kTapSeconds; ++frame) {
            engine::Director::getInstance()->touchBegan(0, planet);
            engine::Director::getInstance()->touchEnded(0, planet);
            World::step();
            peak = std::max(peak, tapLayer->getChildrenCount());
        }
    }
    for (int frame = 0; frame < 4 * 30; ++frame) {
        World::step();
    }
    state.counters["peak_live_effects"] = static_cast<double>(peak);
    state.counters["live_effects_after_4s"] = static_cast<double>(tapLayer->getChildrenCount());
    std::printf("fast taps: %d taps a second for %d s: at most %zu tap effects alive at once, %zu "
                "left 4 s after the last tap\n",
                kTapsPerSecond, kTapSeconds, peak, tapLayer->getChildrenCount());
}
BENCHMARK(BM_FastTaps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const std::string budget = "BM_FrameBudget/manual_time";
    return bench::runWithFloorReport(
        argc, argv,
        {{"main screen frame, 30 residents walking (share of the 33.3 ms frame)",
          "BM_MainScreenFrame/30", budget, 0.01},
         {"main screen frame, 300 residents walking (share of the 33.3 ms frame)",
          "BM_MainScreenFrame/300", budget, 0.03},
         {"whole main screen frame drawn at 540x960, 30 residents", "BM_MainScreenWholeFrame/30",
          budget, 0.20},
         {"whole main screen frame drawn at 540x960, 300 residents", "BM_MainScreenWholeFrame/300",
          budget, 0.20},
         {"whole main screen frame drawn at 540x960, 1000 residents",
          "BM_MainScreenWholeFrame/1000", budget, 0.40},
         {"main screen logic in play, 300 residents", "BM_MainScreenLogicInPlay/300/manual_time",
          budget, 0.015},
         {"main screen logic in play, growth 1000/100", "BM_MainScreenLogicInPlay/1000/manual_time",
          "BM_MainScreenLogicInPlay/100/manual_time", 12.0}});
}
