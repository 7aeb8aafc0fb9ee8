// SceneFixture: director, assets, audio, user defaults and capture set up per screen test.
#include "tests/Classes/Scene/SceneFixture.h"

#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "Classes/Scene/MainScreenBoot.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/UI/ButtonPlix.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace scenetest {

using rulestest::charaRow;
using rulestest::kBaseProduction;

// Sets up the shared engine objects for each screen test, runs a small game on a bare scene, and
// drives it by frames and taps. The engine objects are singletons that outlive a test, so SetUp
// puts them in a known state and TearDown clears them again. runScene() has to come before scene()
// is used, and the stepping helpers advance the director by hand.
TestScene* TestScene::create() {
    return engine::makeAutoreleased<TestScene>();
}

// Holds one request at a time: a second one before the answer takes the place of the first.
void AnsweredCapture::captureScreen(engine::CaptureCallback callback, const std::string& filename) {
    pending_ = std::move(callback);
    file_ = filename;
}

// Needs a waiting request. The file is written before the callback runs, so the callback can load
// it. The request is cleared before the call, so a new one made inside the callback is kept.
void AnsweredCapture::answer(bool succeeded) {
    const std::string fullPath = engine::ScreenCapture::fullPathFor(file_);
    if (succeeded) {
        engine::FileUtils::getInstance().writeStringToFile("jpeg", fullPath);
    }
    const engine::CaptureCallback callback = std::exchange(pending_, nullptr);
    callback(succeeded, fullPath);
}

void SceneFixture::SetUp() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setWinSize({960.0f, 1704.0f});
    engine::FileUtils::getInstance().setSearchPaths({std::string(VORPEL_SOURCE_DIR) + "/assets"});
    engine::UserDefault::getInstance().reload();
    engine::ScreenCapture::setInstance(&capture_);
    ButtonPlix::initBtn();
    MainScreenBoot::registerScreens(false);
}

void SceneFixture::TearDown() {
    // A pending dialog or share callback may hold the screen; dropped before the screen goes.
    CommonNativeBridge::resetForTesting();
    ShareNativeBridge::resetForTesting();
    scene_.reset();
    engine::Director::getInstance()->reset();
    // The backend is a member of the fixture, so the pointer set in SetUp must not outlast it.
    engine::ScreenCapture::setInstance(nullptr);
    engine::FileUtils::getInstance().setSearchPaths({});
    engine::TextureCache::getInstance().removeAll();
    engine::UserDefault::getInstance().reload();
    ButtonPlix::initBtn();
    SceneFactory::clear();
}

// The rows, the resident and the tutorial state are written before started(), so the model starts
// with them in place.
TestScene& SceneFixture::runScene(int starsPerSecond, bool finishedTutorial) {
    writeContent({charaRow(1, {{kBaseProduction, std::to_string(starsPerSecond)}})});
    putResident(1);
    if (finishedTutorial) {
        finishTutorial();
    }
    started();
    scene_ = TestScene::create();
    engine::Director::getInstance()->runWithScene(scene_.get());
    return *scene_;
}

engine::Node* SceneFixture::load(const std::string& path) {
    return engine::LayoutLoader::createNode(path);
}

void SceneFixture::writeWords(const std::vector<std::pair<int, std::string>>& words) {
    RowList rows;
    for (const auto& [word, text] : words) {
        // Row ids count from one while word numbers count from zero: word 0 is stored under id
        // "1".
        rows.push_back(modeltest::makeRow(2, {{0, std::to_string(word + 1)}, {1, text}}));
    }
    writeMaster(sqliteDAO::kTableWordMessage, rows);
}

void SceneFixture::writeBundledPlanets(const rulestest::Cells& cells) {
    rulestest::Cells columns = {
        {15, "1.0"}, {16, "0.6"}, {17, "1.8"}, {18, "planet_01.png"}, {26, "area_01.tmx"}};
    // Lays the test's cells over the defaults, so {16, "0.5"} replaces "0.6" in all three grades.
    for (const auto& [column, value] : cells) {
        columns[column] = value;
    }
    RowList planets;
    for (int grade = 1; grade <= 3; ++grade) {
        planets.push_back(rulestest::planetRow(grade, columns));
    }
    writeMaster(sqliteDAO::kTablePlanet, planets);
}

void SceneFixture::stepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

void SceneFixture::stepSeconds(float seconds) {
    // Adding one half rounds to the nearest frame, so a quotient slightly under 30 still gives 30
    // frames. Less than half a frame steps nothing.
    stepFrames(static_cast<int>(seconds / kFrame + 0.5f));
}

// The centre is worked out once, so the touch ends where it began even if the node moves during
// the frame between. Each phase gets its own frame, which lets the screen react to the press
// before the release.
void SceneFixture::tap(const engine::Node* node, int touchId) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::Director* director = engine::Director::getInstance();
    director->touchBegan(touchId, centre);
    stepFrames(1);
    director->touchEnded(touchId, centre);
    stepFrames(1);
}

} // namespace scenetest
