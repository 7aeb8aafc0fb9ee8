// LogoSceneFixture: the world of a boot test. On top of the model tests' ground (own save
// database, fixed clock, recording host) it starts a master server on 127.0.0.1, points the game
// at it, uses the bundled content for the loading layout and the local words, and registers
// stand-in creators for the main and tutorial screens that count what they made. The boot is
// started the way the application does it, through AppLifecycle::onStart.
#pragma once

#include "Classes/Native/AppLifecycle.h"
#include "Classes/Scene/LogoScene.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/Module/ModelFixture.h"
#include "tests/support/MasterServer.h"

#include <memory>
#include <string>
#include <vector>

namespace boottest {

inline constexpr const char* kMasterPath = "json/master.json";
inline constexpr const char* kSettingPath = "json/setting.json";
inline constexpr const char* kWordPath = "json/word.json";
inline constexpr const char* kInstallAppPath = "json/install_app.json";
// Node names of the scenes the stand-in creators make.
inline constexpr const char* kMainSceneName = "test_main_scene";
inline constexpr const char* kTutorialSceneName = "test_tutorial_main_scene";
// The frame length the boot tests step, the game's own 30 frames a second.
inline constexpr float kFrameSeconds = 1.0f / 30.0f;

// What a master document says: the server's document versions and the base row's flags.
struct MasterContent {
    std::string settingVersion = "1.2.0";
    std::string wordVersion = "1.2.0";
    bool enforceUpdate = false;
    bool debugMasterRead = false;
};

std::string masterDocument(const MasterContent& content);
// A fixture document of tests/Classes/Scene/fixtures/json by file name.
std::string fixturePath(const std::string& fileName);

class LogoSceneFixture : public modeltest::ModelFixture {
protected:
    LogoSceneFixture();
    ~LogoSceneFixture() override;

    testsupport::MasterServer& server() { return server_; }
    // A base URL whose port refuses connections; held for the whole test.
    std::string refusedBaseUrl() const { return refusedPort_.baseUrl(); }
    // Serves a master document and the fixture setting, word and install-app documents.
    void serveAll(const MasterContent& content);
    // Stores documents as an earlier run would have: the master document with these versions
    // and the fixture setting, word and install-app documents.
    void storeEarlierRun(const MasterContent& content);

    // AppLifecycle::onStart, then the boot scene it runs; nullptr if there is none.
    LogoScene* startBoot();
    // Steps frames until no more than `remaining` requests are in flight: every other one has
    // been answered and its handler has run.
    void settle(int remaining = 0);
    void stepSeconds(float seconds);

    // The texts of the message boxes shown, in order.
    std::vector<std::string> messages();
    std::string word(GameData::kWord word);
    // The requests the boot made to the server, in the order they arrived.
    std::vector<std::string> requested() const { return server_.requestedPaths(); }
    // The name of the running scene, or of the scene a running transition brings in.
    std::string arrivingSceneName() const;
    // One cell of a master table, read from the database.
    static std::string masterCell(sqliteDAO::kTable kind, int id, int column);

    int mainScenesMade() const { return mainScenesMade_; }
    int tutorialScenesMade() const { return tutorialScenesMade_; }
    AppLifecycle* app() const { return app_.get(); }

private:
    testsupport::MasterServer server_;
    testsupport::RefusedPort refusedPort_;
    std::unique_ptr<AppLifecycle> app_;
    std::vector<std::string> previousSearchPaths_;
    std::string previousBaseUrl_;
    int mainScenesMade_ = 0;
    int tutorialScenesMade_ = 0;
};

} // namespace boottest
