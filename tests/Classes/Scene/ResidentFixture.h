// ResidentFixture: the ground of the planet, resident and card tests. On top of the screen
// fixture it puts the small fixture layouts and area maps on the search path and writes master
// rows for residents that use the fixture resident layout (six ten-frame animations), planets
// with zoom limits and fever rows, and a nominal walk distance, then runs a bare screen the tests
// add their nodes to.
#pragma once

#include "tests/Classes/Scene/SceneFixture.h"

namespace residenttest {

// The fixture resident layout and area maps.
inline constexpr const char* kResidentLayout = "chara/chara_test.csb";
inline constexpr const char* kAreaMap = "areas_test.tmx";
inline constexpr const char* kEmptyAreaMap = "areas_empty.tmx";
// Frames of each animation of the fixture resident.
inline constexpr int kAnimationFrames = 10;

class ResidentFixture : public scenetest::SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A resident row using the fixture layout; `cells` override the defaults.
    static Row residentRow(int id, const rulestest::Cells& cells = {});
    // Writes the residents, one planet with `planetCells` over the fixture's defaults (scales
    // 0.5 / 1.0 / 2.0, three fever rows, the fixture area map) and the settings with a walk
    // distance of 100; moves every resident in, starts the model and runs a bare screen.
    GameData& start(const RowList& residents, const rulestest::Cells& planetCells = {});

    scenetest::TestScene& screen() const { return *screen_; }

private:
    engine::RefPtr<scenetest::TestScene> screen_;
};

} // namespace residenttest
