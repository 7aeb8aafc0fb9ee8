// MasterColumns: the number of every master-table column the game reads, one map per table. The
// documents name their columns, but the game finds each meaning by position, so these numbers are
// the contract between the content and the code; the model, the content checker, the benchmarks
// and the tests all read them from here. kColumns is the width a row needs for every read to
// find its cell; columns that no read uses are free for the content.
#pragma once

// "planet": one row per planet grade, the id being the grade.
namespace PlanetColumn {
enum : int {
    kGrade = 0,
    kTapStars = 1,
    kWakeupBonus = 2,
    kFeverLines = 3,
    kFirstSleepDelay = 4,
    kSleepRandom = 5,
    kSleepFixed = 6,
    kAwayWindowStart = 7,
    kAwayWindowLength = 8,
    kAwayLeastGap = 9,
    kPosY = 12,
    kGradeUpPosY = 14,
    kScale = 15,
    kMinScale = 16,
    kMaxScale = 17,
    kImage = 18,
    kShopButtonImage = 19,
    kUnlockStar = 20,
    kGradeUpPrice = 21,
    kTapParticles = 24,
    kAutoParticleRadius = 25,
    kAreaMap = 26,
    kColumns = 27,
};
} // namespace PlanetColumn

// "chara": one row per resident, the id being the resident id.
namespace CharaColumn {
enum : int {
    kId = 0,
    kKind = 1,
    kSex = 2,
    kBaseProduction = 3,
    kBonusPercent = 4,
    kSleepWeight = 5,
    kWakeTaps = 6,
    kFriends = 7,
    kPriceBase = 8,
    kPriceGrowth = 9,
    kImage = 10,
    kThumbnail = 11,
    kSilhouette = 12,
    kBadgeImage = 13,
    kWalk = 14,
    kWalkA = 15,
    kWalkB = 16,
    kWalkK = 17,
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
    // Badges 1 to 4 take three columns each from here: needed level, price rate, factor.
    kFirstBadge = 33,
    kColumns = 45,
};
// What each of a badge's three columns holds.
enum BadgeField : int { kBadgeLevel = 0, kBadgePriceRate = 1, kBadgeFactor = 2 };
inline constexpr int kBadgeCount = 4;
constexpr bool isBadgeNumber(int badgeNumber) {
    return badgeNumber >= 1 && badgeNumber <= kBadgeCount;
}
constexpr int badgeColumn(int badgeNumber, BadgeField field) {
    return kFirstBadge + (badgeNumber - 1) * 3 + field;
}
} // namespace CharaColumn

// "charaCount": one row per number of residents living on the planet.
namespace CharaCountColumn {
enum : int { kResidents = 0, kAutoParticles = 1, kColumns = 2 };
} // namespace CharaCountColumn

// "settings": the one row, id 1, of numbers that tune the game.
namespace SettingsColumn {
enum : int {
    kId = 0,
    kFeverLength = 1,
    kUfoInterval = 2,
    kFeverTapFactor = 3,
    kFeverAutoFactor = 4,
    kAwayEfficiency = 5,
    kReviewGrade = 7,
    kMaxGradeUnlockStar = 8,
    kAdInterval = 9,
    kMoveDistance = 10,
    kColumns = 11,
};
inline constexpr int kRowId = 1;
} // namespace SettingsColumn

// "application": the applications a resident may ask to be installed.
namespace ApplicationColumn {
enum : int { kId = 0, kPackage = 3, kColumns = 4 };
} // namespace ApplicationColumn

// "base": one row per app version with the running version's flags.
namespace BaseColumn {
enum : int {
    kId = 0,
    kAppVersion = 1,
    kRequestMode = 2,
    kEnforceUpdate = 3,
    kDbgMasterRead = 4,
    kColumns = 5,
};
} // namespace BaseColumn

// "submaster": the current version of each downloadable document.
namespace SubmasterColumn {
enum : int { kId = 0, kName = 1, kVersion = 2, kColumns = 3 };
} // namespace SubmasterColumn

// "word_message": row id = word number + 1.
namespace WordMessageColumn {
enum : int { kId = 0, kText = 1, kColumns = 2 };
} // namespace WordMessageColumn

// "word_planet": row id = planet grade.
namespace WordPlanetColumn {
enum : int { kGrade = 0, kName = 1, kDescription = 2, kColumns = 3 };
} // namespace WordPlanetColumn

// "word_chara": row id = resident id.
namespace WordCharaColumn {
enum : int { kId = 0, kName = 1, kNote = 2, kHint = 3, kColumns = 4 };
} // namespace WordCharaColumn

// "word_badge": one row per resident and badge number.
namespace WordBadgeColumn {
enum : int { kId = 0, kCharaId = 1, kBadgeNumber = 2, kName = 3, kNote = 4, kColumns = 5 };
} // namespace WordBadgeColumn

// "word_phrase": several rows per resident, one phrase each.
namespace WordPhraseColumn {
enum : int { kId = 0, kCharaId = 1, kPhrase = 2, kColumns = 3 };
} // namespace WordPhraseColumn

// "word_tutorial": queried in the database by the column names below; the text by number.
namespace WordTutorialColumn {
enum : int { kId = 0, kMessage = 4, kColumns = 5 };
inline constexpr const char* kPhaseName = "phase";
inline constexpr const char* kInReviewName = "in_review";
} // namespace WordTutorialColumn
