// GameDataRulesFixture: master content for the tests of the roster, sleep, away-time, progression
// and fever rules. Builds on the model fixture and adds residents, planets and settings rows with
// plain defaults (a resident that may always move in, a planet without sleep windows), so each
// test names only the cells its case is about.
#pragma once

#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "tests/Classes/Module/ModelFixture.h"

#include <cstddef>
#include <map>
#include <string>

namespace rulestest {

// Columns of the "chara" master rows.
enum CharaColumn : std::size_t {
    kKind = 1,
    kBaseProduction = 3,
    kBonusPercent = 4,
    kSleepWeight = 5,
    kWakeTaps = 6,
    kPriceBase = 8,
    kPriceGrowth = 9,
    kBadgeImage = 13,
    kChance = 18,
    kStarTotalNeeded = 19,
    kGradeNeeded = 20,
    kStartTime = 21,
    kEndTime = 22,
    kStartDate = 23,
    kEndDate = 24,
    kWeekdays = 25,
    kApps = 26,
    kStayHours = 29,
    kLeastVersion = 32,
    kBadge1Level = 33,
    kCharaWidth = 45,
};

// Columns of the "planet" rows.
enum PlanetColumn : std::size_t {
    kTapYield = 1,
    kWakeBonus = 2,
    kFirstSleepDelay = 4,
    kSleepRandom = 5,
    kSleepFixed = 6,
    kBgWindowStart = 7,
    kBgWindowLength = 8,
    kBgLeastGap = 9,
    kUnlockStar = 20,
    kGradeupStar = 21,
    kPlanetWidth = 27,
};

// Columns of the one "settings" row.
enum SettingsColumn : std::size_t {
    kFeverLength = 1,
    kUfoInterval = 2,
    kFeverTapFactor = 3,
    kFeverAutoFactor = 4,
    kAwayEfficiency = 5,
    kReviewGrade = 7,
    kMaxGradeUnlockStar = 8,
    kAdInterval = 9,
    kSettingsWidth = 11,
};

using Cells = std::map<std::size_t, std::string>;

// A resident with no conditions: any time, any grade, no stars needed, chance 100, weight 1, one
// tap to wake, no badges; `cells` override the defaults.
Row charaRow(int id, const Cells& cells = {});
// Badge columns of a resident: needed level, price rate and factor of badges 1 to 4.
Cells withBadges(Cells cells, const int (&neededLevels)[4],
                 const float (&priceRates)[4] = {1, 1, 1, 1},
                 const float (&factors)[4] = {1, 1, 1, 1});
Row planetRow(int grade, const Cells& cells = {});
Row settingsRow(const Cells& cells = {});

class RulesFixture : public modeltest::ModelFixture {
protected:
    // Writes the residents, `planetCount` plain planets and a plain settings row.
    void writeContent(const RowList& charas, int planetCount = 3);
    // The model after its start-up, as the boot runs it.
    GameData& started();
    std::string residentCell(int id, PlayerCharaDAO::Field field);
    std::string playerCell(int field);
    // Finishes the tutorial, so the sleep cycle and every newcomer are allowed.
    void finishTutorial();
};

} // namespace rulestest
