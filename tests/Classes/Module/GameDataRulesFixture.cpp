// GameDataRulesFixture: default master rows and shortcuts for the rule tests.
#include "tests/Classes/Module/GameDataRulesFixture.h"

#include "Classes/Module/PlayerDAO.h"

namespace rulestest {

// Collects the cells in a map keyed by column index, defaults first and the caller's `cells` on
// top, then lets makeRow lay them out at the full table width. A column named in neither, such as
// kWeekdays, stays an empty text.
Row charaRow(int id, const Cells& cells) {
    Cells all = {{CharaColumn::kId, std::to_string(id)},
                 {kBaseProduction, "0"},
                 {kBonusPercent, "0"},
                 {kSleepWeight, "1"},
                 {kWakeTaps, "1"},
                 {kPriceBase, "100"},
                 {kPriceGrowth, "1.15"},
                 {kChance, "100"},
                 {kStarTotalNeeded, "0"},
                 {kGradeNeeded, "1"},
                 {kStartTime, "0"},
                 {kEndTime, "0"},
                 {kStartDate, "0"},
                 {kEndDate, "0"},
                 {kApps, "0"},
                 {kStayHours, "0"},
                 {kLeastVersion, "0"}};
    for (int badge = 1; badge <= 4; ++badge) {
        // Level -1 stands for "no badge" here; the badge's price rate and factor stay empty until
        // withBadges or the test fills them.
        all[CharaColumn::badgeColumn(badge, CharaColumn::kBadgeLevel)] = "-1";
    }
    // Runs after all defaults, the badge levels included, so the test's value wins; assigning by
    // index also adds columns that have no default.
    for (const auto& [column, text] : cells) {
        all[column] = text;
    }
    return modeltest::makeRow(CharaColumn::kColumns, all);
}

// Takes `cells` by value, so the caller's map is unchanged and the result can be handed to
// charaRow, where its levels replace the -1 defaults.
Cells withBadges(Cells cells, const int (&neededLevels)[4], const float (&priceRates)[4],
                 const float (&factors)[4]) {
    for (int badge = 0; badge < 4; ++badge) {
        // The arrays count from 0 and the badge columns from 1: neededLevels[0] goes to badge 1.
        cells[CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgeLevel)] =
            std::to_string(neededLevels[badge]);
        // std::to_string writes a float with six decimals, so 1.5 is stored as "1.500000".
        cells[CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgePriceRate)] =
            std::to_string(priceRates[badge]);
        cells[CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgeFactor)] =
            std::to_string(factors[badge]);
    }
    return cells;
}

Row planetRow(int grade, const Cells& cells) {
    // Both prices grow with the grade: grade 2 gets kUnlockStar 2000 and kGradeUpPrice 1000.
    Cells all = {{PlanetColumn::kGrade, std::to_string(grade)},
                 {kTapStars, "1"},
                 {kWakeupBonus, "10"},
                 {kFirstSleepDelay, "0"},
                 {kSleepRandom, "0"},
                 {kSleepFixed, "60"},
                 {kAwayWindowStart, "0"},
                 {kAwayWindowLength, "0"},
                 {kAwayLeastGap, "0"},
                 {kUnlockStar, std::to_string(grade * 1000)},
                 {kGradeUpPrice, std::to_string(grade * 500)}};
    for (const auto& [column, text] : cells) {
        all[column] = text;
    }
    return modeltest::makeRow(PlanetColumn::kColumns, all);
}

Row settingsRow(const Cells& cells) {
    Cells all = {{SettingsColumn::kId, "1"}, {kFeverLength, "30"},
                 {kUfoInterval, "7200"},     {kFeverTapFactor, "2"},
                 {kFeverAutoFactor, "2"},    {kAwayEfficiency, "100"},
                 {kReviewGrade, "3"},        {kMaxGradeUnlockStar, "1000000"},
                 {kAdInterval, "600"}};
    for (const auto& [column, text] : cells) {
        all[column] = text;
    }
    return modeltest::makeRow(SettingsColumn::kColumns, all);
}

void RulesFixture::writeContent(const RowList& charas, int planetCount) {
    writeMaster(sqliteDAO::kTableChara, charas);
    RowList planets;
    // Grades start at 1 without gaps; a planetCount of 0 gives no planet rows.
    for (int grade = 1; grade <= planetCount; ++grade) {
        planets.push_back(planetRow(grade));
    }
    writeMaster(sqliteDAO::kTablePlanet, planets);
    writeMaster(sqliteDAO::kTableSettings, {settingsRow()});
}

GameData& RulesFixture::started() {
    GameData& game = model();
    // Each call runs init() again on the test's one model. An app version other than the default
    // must be set on the host before the first call, since model() asks for it then.
    game.init();
    return game;
}

std::string RulesFixture::residentCell(int id, PlayerCharaDAO::Field field) {
    // Reads through the access object, not through GameData.
    return PlayerDAO::getInstance()->getPlayerCharaDAO()->getOneDataById(id, field);
}

std::string RulesFixture::playerCell(int field) {
    return PlayerDAO::getInstance()->getOneData(field);
}

void RulesFixture::finishTutorial() {
    // setPlayer also reloads the player caches, so later reads see the new phase.
    setPlayer("tutorialPhase = 9");
}

} // namespace rulestest
