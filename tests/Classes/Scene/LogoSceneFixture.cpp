// LogoSceneFixture: arranges and tears down a boot test. Waiting is for events, never for a span
// of time: frames are stepped only while a response waits for the main thread, and the boot's own
// delays run on stepped frames of a fixed length.
#include "tests/Classes/Scene/LogoSceneFixture.h"

#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Scene/SceneFactory.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace boottest {
namespace {

// The base row keeps its flags as text, so a bool has to be written as one of these two words.
std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}

// Reads in binary mode so that the bytes are served and stored as they are on disk. A file that
// cannot be opened gives an empty string, not an error here.
std::string readFixture(const std::string& fileName) {
    std::ifstream file(fixturePath(fileName), std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

engine::Director* director() {
    return engine::Director::getInstance();
}

// Runs the main thread's share of the HTTP work until at most `remaining` requests are in flight,
// waiting for each response to be posted rather than spinning. The deadline only stops a hang.
void deliverResponses(bool stepFrames, int remaining) {
    // The count is read again on each pass because a handler may start further requests: the
    // answer to the master document can lead to the setting and word downloads. One call therefore
    // follows the whole chain.
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ApiCenter::getInstance()->getRequestsInFlight() > remaining) {
        // The time left is worked out anew on each pass, so the 20 seconds cover the whole wait
        // and not each response. Running out records a failure and returns, which also lets the
        // destructor finish its clean-up.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !queue.waitForTask(left)) {
            ADD_FAILURE() << ApiCenter::getInstance()->getRequestsInFlight()
                          << " requests still in flight after 20 seconds; expected at most "
                          << remaining;
            return;
        }
        // A full frame also moves the boot's own delays along. The destructor passes false because
        // it has already reset the director and only needs the queued handlers to run.
        if (stepFrames) {
            director()->mainLoop(kFrameSeconds);
        } else {
            queue.drain();
        }
    }
}

// The counter is a reference to a member of the fixture, so it rises each time the boot asks for
// the screen.
engine::Scene* namedScene(const char* name, int& madeCount) {
    ++madeCount;
    engine::Scene* const scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

} // namespace

// Each table is an array whose first object names the columns, whose second gives their SQL types
// and whose remaining objects are rows; num is the column count. Only the two flags and the two
// versions vary. For example, {"1.2.1", "1.2.0"} offers a newer setting document beside an
// unchanged word document. The versions are inserted without escaping, so they must not contain
// quotes or backslashes.
std::string masterDocument(const MasterContent& content) {
    const std::string flags = "\"key_2\":\"OFF\",\"key_3\":\"" + onOff(content.enforceUpdate) +
                              "\",\"key_4\":\"" + onOff(content.debugMasterRead) + "\"";
    return R"({"gameMaster":{"base":[)"
           R"({"num":5,"key_0":"id","key_1":"app_ver","key_2":"request_mode",)"
           R"("key_3":"enforce_update","key_4":"dbg_master_read"},)"
           R"({"num":5,"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"TEXT NOT NULL",)"
           R"("key_2":"TEXT NOT NULL","key_3":"TEXT NOT NULL","key_4":"TEXT NOT NULL"},)"
           R"({"key_0":1,"key_1":"0",)" +
           flags +
           R"(}],"submaster":[)"
           R"({"num":3,"key_0":"id","key_1":"name","key_2":"version"},)"
           R"({"num":3,"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"TEXT NOT NULL",)"
           R"("key_2":"TEXT NOT NULL"},)"
           R"({"key_0":1,"key_1":"setting","key_2":")" +
           content.settingVersion + R"("},{"key_0":2,"key_1":"word","key_2":")" +
           content.wordVersion + R"("}]}})";
}

std::string fixturePath(const std::string& fileName) {
    return std::string(VORPEL_SOURCE_DIR) + "/tests/Classes/Scene/fixtures/json/" + fileName;
}

// The search paths and base URL are saved in the initialisers, before the body replaces them, and
// the destructor puts them back for the next test.
LogoSceneFixture::LogoSceneFixture()
    : previousSearchPaths_(engine::FileUtils::getInstance().getSearchPaths()),
      previousBaseUrl_(ApiCenter::getBaseUrl()) {
    director()->reset();
    director()->setWinSize({960.0f, 1704.0f});
    engine::FileUtils::getInstance().setSearchPaths({std::string(VORPEL_SOURCE_DIR) + "/assets"});
    ApiCenter::setBaseUrl(server_.baseUrl());
    // Both creators capture this fixture, so they must be unregistered before it is gone; the
    // destructor does so by registering nullptr.
    SceneFactory::registerMainScene([this] { return namedScene(kMainSceneName, mainScenesMade_); });
    SceneFactory::registerTutorialMainScene(
        [this] { return namedScene(kTutorialSceneName, tutorialScenesMade_); });
}

// The director goes first, so responses still on their way find no boot screen running and are
// dropped; then they are let through and drained before the next test starts.
LogoSceneFixture::~LogoSceneFixture() {
    director()->reset();
    // A request still held by the server would never be answered, and the drain below would wait
    // until its deadline. Every path is released, whether or not the test held it.
    for (const char* path : {kMasterPath, kSettingPath, kWordPath, kInstallAppPath}) {
        server_.release(path);
    }
    deliverResponses(false, 0);
    // The application object goes only after the last handlers have run.
    app_.reset();
    SceneFactory::registerMainScene(nullptr);
    SceneFactory::registerTutorialMainScene(nullptr);
    ApiCenter::setBaseUrl(previousBaseUrl_);
    engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
}

// The versions given here change the master document alone; the setting and word bodies stay the
// same fixtures. A test that needs new content replaces those bodies after this call.
void LogoSceneFixture::serveAll(const MasterContent& content) {
    server_.serve(kMasterPath, masterDocument(content));
    server_.serve(kSettingPath, readFixture("setting.json"));
    server_.serve(kWordPath, readFixture("word.json"));
    server_.serve(kInstallAppPath, readFixture("install_app.json"));
}

// Call this before startBoot(), so that the boot finds the tables. A failed ASSERT leaves only
// this function, not the test that called it.
void LogoSceneFixture::storeEarlierRun(const MasterContent& content) {
    ASSERT_TRUE(
        ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster, masterDocument(content)));
    ASSERT_TRUE(
        ParseCenter::storeDocument(ParseCenter::kMasterTypeSetting, readFixture("setting.json")));
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeWord, readFixture("word.json")));
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeInstallApp,
                                           readFixture("install_app.json")));
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; callers check the
// pointer themselves. The boot screen stays owned by the scene tree. A second call replaces the
// previous AppLifecycle.
LogoScene* LogoSceneFixture::startBoot() {
    app_ = std::make_unique<AppLifecycle>();
    EXPECT_TRUE(app_->onStart());
    engine::Scene* const running = director()->getRunningScene();
    if (running == nullptr) {
        return nullptr;
    }
    for (const engine::RefPtr<engine::Node>& child : running->getChildren()) {
        if (auto* boot = dynamic_cast<LogoScene*>(child.get())) {
            return boot;
        }
    }
    return nullptr;
}

// If no more than `remaining` requests are in flight already, no frame is stepped at all.
void LogoSceneFixture::settle(int remaining) {
    deliverResponses(true, remaining);
}

void LogoSceneFixture::stepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 1.1 seconds is 33 frames, and a float result
    // just under 33 would otherwise be cut to 32.
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
        director()->mainLoop(kFrameSeconds);
    }
}

std::vector<std::string> LogoSceneFixture::messages() {
    std::vector<std::string> texts;
    for (const RecordingHost::Call& call : host().callsNamed("showMsg")) {
        // Takes the first recorded argument as the text; at() throws if a call was recorded
        // without one.
        texts.push_back(call.args.at(0));
    }
    return texts;
}

std::string LogoSceneFixture::word(GameData::kWord word) {
    return model().getWord(word);
}

std::string LogoSceneFixture::arrivingSceneName() const {
    const engine::Scene* running = director()->getRunningScene();
    // During a transition the running scene is the transition itself, so its name would say
    // nothing about the target. The incoming scene is asked instead. With no scene running the
    // result is an empty string.
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(running)) {
        running = transition->getInScene();
    }
    return running == nullptr ? std::string() : running->getName();
}

std::string LogoSceneFixture::masterCell(sqliteDAO::kTable kind, int id, int column) {
    return sqliteDAO::getInstance(kind)->getOneDataById(id, column);
}

} // namespace boottest
