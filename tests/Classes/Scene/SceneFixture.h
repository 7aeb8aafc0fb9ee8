// SceneFixture: the ground of the screen tests. On top of the rule fixture's save database and
// master rows it gives each test a fresh director with a 960×1704 window stepped at 1/60 s, the
// bundled assets on the search path, a recording audio engine, fresh user defaults, a
// screen-capture backend the test answers and every screen in the scene factory, as the game
// registers them. TestScene is a bare ScenePlix that records what the
// base hands to its subclasses.
#pragma once

#include "Classes/Scene/ScenePlix.h"
#include "engine/audio/RecordingAudioScope.h"
#include "engine/render/ScreenCapture.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

#include <string>
#include <vector>

namespace scenetest {

class TestScene : public ScenePlix {
public:
    static TestScene* create();

    void onMoveScene(int sceneType) override { moves.push_back(sceneType); }
    void onSleep(int charaId) override { sleeps.push_back(charaId); }
    void cbShare(int result) override { shareResults.push_back(result); }

    std::vector<int> moves;
    std::vector<int> sleeps;
    std::vector<int> shareResults;

private:
    TestScene() = default;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

// Holds each capture request until the test answers it, as a renderer would a frame later.
class AnsweredCapture : public engine::ScreenCapture {
public:
    void captureScreen(engine::CaptureCallback callback, const std::string& filename) override;
    // Writes a small file under the requested name when succeeding, then reports.
    void answer(bool succeeded);
    bool isPending() const { return static_cast<bool>(pending_); }
    const std::string& requestedFile() const { return file_; }

private:
    engine::CaptureCallback pending_;
    std::string file_;
};

class SceneFixture : public rulestest::RulesFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Writes one resident producing `starsPerSecond`, three planets and the settings, finishes the
    // tutorial unless told otherwise, starts the model and runs a TestScene.
    TestScene& runScene(int starsPerSecond = 0, bool finishedTutorial = true);
    // Loads a layout of the bundled assets.
    static engine::Node* load(const std::string& path);
    // Writes planets of grades 1 to 3 drawn with the bundled planet art and area map (zoom
    // 0.6 / 1.0 / 1.8); `cells` add to or override those columns of every grade.
    void writeBundledPlanets(const rulestest::Cells& cells);
    // Words of the downloaded word table, by word number.
    void writeWords(const std::vector<std::pair<int, std::string>>& words);

    void stepFrames(int count);
    void stepSeconds(float seconds);
    // A tap at the centre of a node, delivered over one frame per phase.
    void tap(const engine::Node* node, int touchId = 1);

    engine::RecordingAudioEngine& audio() const { return audio_.engine(); }
    AnsweredCapture& capture() { return capture_; }
    TestScene& scene() const { return *scene_; }

private:
    engine::RecordingAudioScope audio_;
    AnsweredCapture capture_;
    engine::RefPtr<TestScene> scene_;
};

} // namespace scenetest
