// ResidentFixture: fixture search path, master rows and the bare screen of the resident tests.
#include "tests/Classes/Scene/ResidentFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace residenttest {

using rulestest::Cells;

// Prepares a planet with residents: the fixture layouts go ahead of the bundled assets, and master
// rows are built from defaults with a test's own cells laid over them. SetUp runs the base first,
// because the base sets a search path of its own that would replace this one. start() writes the
// tables and moves the residents in before it starts the model, and then runs the bare screen.
void ResidentFixture::SetUp() {
    scenetest::SceneFixture::SetUp();
    engine::FileUtils::getInstance().setSearchPaths(
        {std::string(VORPEL_SOURCE_DIR) + "/tests/Classes/Scene/fixtures",
         std::string(VORPEL_SOURCE_DIR) + "/assets"});
}

// Releases the screen before the base resets the director.
void ResidentFixture::TearDown() {
    screen_.reset();
    scenetest::SceneFixture::TearDown();
}

Row ResidentFixture::residentRow(int id, const Cells& cells) {
    Cells all = {{CharaColumn::kImage, kResidentLayout},
                 {CharaColumn::kSilhouette, "silhouette_test.png"},
                 {CharaColumn::kWalkA, "50"},
                 {CharaColumn::kWalkB, "50"},
                 {CharaColumn::kWalkK, "50"}};
    // A given column replaces its default, and a new one is added.
    for (const auto& [column, text] : cells) {
        all[column] = text;
    }
    return rulestest::charaRow(id, all);
}

GameData& ResidentFixture::start(const RowList& residents, const Cells& planetCells) {
    Cells planet = {{PlanetColumn::kFeverLines, "3"}, {PlanetColumn::kPosY, "0"},
                    {PlanetColumn::kScale, "1.0"},    {PlanetColumn::kMinScale, "0.5"},
                    {PlanetColumn::kMaxScale, "2.0"}, {PlanetColumn::kAreaMap, kAreaMap}};
    for (const auto& [column, text] : planetCells) {
        planet[column] = text;
    }
    writeMaster(sqliteDAO::kTableChara, residents);
    writeMaster(sqliteDAO::kTablePlanet, {rulestest::planetRow(1, planet)});
    writeMaster(sqliteDAO::kTableSettings,
                {rulestest::settingsRow({{SettingsColumn::kMoveDistance, "100"}})});
    for (const Row& resident : residents) {
        // The first cell of a row is the id as text, so "3" moves in resident 3.
        putResident(std::atoi(resident[0].c_str()));
    }
    finishTutorial();
    GameData& game = started();
    screen_ = scenetest::TestScene::create();
    engine::Director::getInstance()->runWithScene(screen_.get());
    return game;
}

} // namespace residenttest
