// GameDataRulesFixture: master content for the tests of the roster, sleep, away-time, progression
// and fever rules. Builds on the model fixture and adds residents, planets and settings rows with
// plain defaults (a resident that may always move in, a planet without sleep windows), so each
// test names only the cells its case is about.
#pragma once

#include "Classes/Module/GameData.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "tests/Classes/Module/ModelFixture.h"

#include <cstddef>
#include <map>
#include <string>

namespace rulestest {

// The master columns the rule tests write, named as the shared column map names them.
using CharaColumn::kApps;
using CharaColumn::kBadgeImage;
using CharaColumn::kBaseProduction;
using CharaColumn::kBonusPercent;
using CharaColumn::kChance;
using CharaColumn::kEndDate;
using CharaColumn::kEndTime;
using CharaColumn::kGradeNeeded;
using CharaColumn::kKind;
using CharaColumn::kLeastVersion;
using CharaColumn::kPriceBase;
using CharaColumn::kPriceGrowth;
using CharaColumn::kSleepWeight;
using CharaColumn::kStartDate;
using CharaColumn::kStarTotalNeeded;
using CharaColumn::kStartTime;
using CharaColumn::kStayHours;
using CharaColumn::kWakeTaps;
using CharaColumn::kWeekdays;
using PlanetColumn::kAwayLeastGap;
using PlanetColumn::kAwayWindowLength;
using PlanetColumn::kAwayWindowStart;
using PlanetColumn::kFirstSleepDelay;
using PlanetColumn::kGradeUpPrice;
using PlanetColumn::kSleepFixed;
using PlanetColumn::kSleepRandom;
using PlanetColumn::kTapStars;
using PlanetColumn::kUnlockStar;
using PlanetColumn::kWakeupBonus;
using SettingsColumn::kAdInterval;
using SettingsColumn::kAwayEfficiency;
using SettingsColumn::kFeverAutoFactor;
using SettingsColumn::kFeverLength;
using SettingsColumn::kFeverTapFactor;
using SettingsColumn::kMaxGradeUnlockStar;
using SettingsColumn::kReviewGrade;
using SettingsColumn::kUfoInterval;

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
