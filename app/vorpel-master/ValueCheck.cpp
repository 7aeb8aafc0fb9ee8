// ValueCheck: every limit derives from the counts the game keeps: the star cap of the star
// counters, the int of whole numbers read with atoi, and the largest 32-bit time, which the game
// reads as "never". A product is checked where the game forms it, so the line names the column
// whose value pushes it out of range.
#include "ValueCheck.h"

#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/SaveData.h"
#include "Classes/Module/sqliteDAO.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The limits are doubles, so a product that passes the cap is still formed and compared without
// integer overflow.
constexpr double kStarCap = static_cast<double>(SaveData::kStarCap);
constexpr double kLargestWhole = std::numeric_limits<int>::max();
// The game's times are seconds in a signed 32-bit integer; the largest one means "never".
constexpr double kLargestSeconds = 2147483647.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr int kBadgeCount = 4;
// A badge slot whose level cell reads as this number holds no badge, so its factor and price rate
// are ignored.
constexpr int kNoSuchBadge = -1;

// Only the kinds listed here are loaded. A check whose table is missing finds a null pointer and
// returns quietly, so a new check needs its kind added here as well.
const std::vector<sqliteDAO::kTable> kCheckedKinds = {
    sqliteDAO::kTablePlanet, sqliteDAO::kTableChara, sqliteDAO::kTableCharaCount,
    sqliteDAO::kTableSettings};

// The limits as a designer reads them in a problem line.
const std::string kStarCapText = "the star cap " + std::to_string(SaveData::kStarCap);
// The number is written out by hand here, so it has to be kept in step with kLargestWhole.
const std::string kLargestWholeText = "the largest whole number 2147483647";
const std::string kLargestSecondsText = "the largest time 2147483647, which means never";

// Turns a quoted SQL identifier back into its plain name. The loop leaves out the outer quotes,
// and on an inner quote it keeps one and skips its double, so "a""b" becomes a"b. A name that does
// not start with a quote is returned as it is.
std::string unquoted(const std::string& identifier) {
    if (identifier.size() < 2 || identifier.front() != '"') {
        return identifier;
    }
    std::string name;
    for (std::size_t i = 1; i + 1 < identifier.size(); ++i) {
        name += identifier[i];
        if (identifier[i] == '"') {
            ++i;
        }
    }
    return name;
}

// Reads the number at the start of the cell; text without one counts as 0 and so never passes a
// limit. A number too large for a double becomes infinity, which is past each limit and is still
// reported.
double numberOf(const Row& row, int column) {
    return std::strtod(rowCell(row, column).c_str(), nullptr);
}

// An empty or unreadable level reads as 0 here and so counts as a badge; only -1 marks an unused
// slot.
bool isBadge(const Row& row, int levelColumn) {
    return std::atoi(rowCell(row, levelColumn).c_str()) != kNoSuchBadge;
}

// Badges are counted from 0 in the loops but from 1 in problem lines and in badgeColumn, so index
// 0 is "badge 1".
std::string badgeName(int badge) {
    return "badge " + std::to_string(badge + 1);
}

} // namespace

void ValueCheck::appendProblems(const std::map<std::string, int>& storedTables,
                                std::vector<ContentProblem>& problems) {
    // The order matters: the planet and chara checks leave their largest tap yield and daily
    // production in the object, and checkSettings multiplies them by the fever factors. Run
    // earlier, it would see 0 and report nothing.
    ValueCheck check(problems);
    check.load(storedTables);
    check.checkPlanets();
    check.checkCharas();
    check.checkCharaCounts();
    check.checkSettings();
}

ValueCheck::ValueCheck(std::vector<ContentProblem>& problems) : problems_(problems) {
}

void ValueCheck::load(const std::map<std::string, int>& storedTables) {
    for (const sqliteDAO::kTable kind : kCheckedKinds) {
        sqliteDAO* writer = sqliteDAO::getInstance(kind);
        // This asks whether the table's name is in the map, not how many rows it has, so a stored
        // table with 0 rows is still loaded and simply gives the checks nothing to loop over.
        if (storedTables.count(writer->getTableName()) == 0) {
            continue;
        }
        Table& stored = tables_[writer->getTableName()];
        stored.name = writer->getTableName();
        for (const std::string& column : writer->getColumnNames()) {
            stored.columns.push_back(unquoted(column));
        }
        stored.rows = writer->getAllData();
    }
}

const ValueCheck::Table* ValueCheck::table(const std::string& name) const {
    const auto found = tables_.find(name);
    return found == tables_.end() ? nullptr : &found->second;
}

// The column is shown as its index followed by its name in brackets; an index past the known names
// is shown alone. Cell 0 of the row serves as the row id.
void ValueCheck::report(const Table& stored, const Row& row, int column,
                        const std::string& message) {
    std::string columnText = std::to_string(column);
    if (column < static_cast<int>(stored.columns.size())) {
        columnText += " (" + stored.columns[column] + ")";
    }
    problems_.push_back({ParseCenter::documentPath(ParseCenter::kMasterTypeSetting), stored.name,
                         rowCell(row, 0), columnText, message});
}

double ValueCheck::checkAtMost(const Table& stored, const Row& row, int column, Limit limit,
                               const char* what) {
    double largest = kStarCap;
    const std::string* largestText = &kStarCapText;
    if (limit == Limit::kWhole) {
        largest = kLargestWhole;
        largestText = &kLargestWholeText;
    } else if (limit == Limit::kSeconds) {
        largest = kLargestSeconds;
        largestText = &kLargestSecondsText;
    }
    const double value = numberOf(row, column);
    // The limit itself is allowed: with kWhole, 2147483647 passes and 2147483648 is reported. The
    // value is returned either way, so callers can go on calculating with it.
    if (value > largest) {
        report(stored, row, column,
               std::string(what) + " " + rowCell(row, column) + " is more than " + *largestText);
    }
    return value;
}

void ValueCheck::checkPlanets() {
    const Table* planets = table("planet");
    if (planets == nullptr) {
        return;
    }
    for (const Row& row : planets->rows) {
        const double tapYield =
            checkAtMost(*planets, row, PlanetColumn::kTapStars, Limit::kStars, "stars per tap");
        // A yield over the cap is kept too, and checkSettings relies on that to recognise it and
        // leave out the fever tap check.
        largestTapYield_ = std::max(largestTapYield_, tapYield);
        checkAtMost(*planets, row, PlanetColumn::kWakeupBonus, Limit::kStars, "wake-up bonus");
        checkAtMost(*planets, row, PlanetColumn::kUnlockStar, Limit::kStars, "progress start");
        checkAtMost(*planets, row, PlanetColumn::kGradeUpPrice, Limit::kStars, "grade-up price");
        checkAtMost(*planets, row, PlanetColumn::kFeverLines, Limit::kWhole, "fever point lines");
        checkAtMost(*planets, row, PlanetColumn::kTapParticles, Limit::kWhole, "star particles");
        // These columns share one wording, so the column name added by report tells them apart.
        for (const int column : {PlanetColumn::kFirstSleepDelay, PlanetColumn::kSleepRandom,
                                 PlanetColumn::kSleepFixed, PlanetColumn::kAwayWindowStart,
                                 PlanetColumn::kAwayWindowLength, PlanetColumn::kAwayLeastGap}) {
            checkAtMost(*planets, row, column, Limit::kSeconds, "seconds");
        }
    }
}

void ValueCheck::checkCharas() {
    const Table* charas = table("chara");
    if (charas == nullptr) {
        return;
    }
    for (const Row& row : charas->rows) {
        checkAtMost(*charas, row, CharaColumn::kBonusPercent, Limit::kWhole, "bonus percent");
        checkAtMost(*charas, row, CharaColumn::kWakeTaps, Limit::kWhole, "taps to wake");
        checkAtMost(*charas, row, CharaColumn::kPriceBase, Limit::kStars, "level-up price");
        checkAtMost(*charas, row, CharaColumn::kStarTotalNeeded, Limit::kStars, "star total");
        checkAtMost(*charas, row, CharaColumn::kStayHours, Limit::kWhole, "hours of stay");
        // No isBadge test is needed, because the -1 of an unused slot is below the limit anyway.
        for (int badge = 0; badge < kBadgeCount; ++badge) {
            checkAtMost(*charas, row, CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgeLevel),
                        Limit::kWhole, "badge level");
        }
        largestDailyProduction_ =
            std::max(largestDailyProduction_, checkDailyProduction(*charas, row));
        checkBadgePrices(*charas, row);
    }
}

double ValueCheck::checkDailyProduction(const Table& charas, const Row& row) {
    // For example, a production of 2 a second gives 172800 a day, and a badge factor of 3 raises
    // that to 518400.
    const double daily = numberOf(row, CharaColumn::kBaseProduction) * kSecondsPerDay;
    if (daily > kStarCap) {
        report(charas, row, CharaColumn::kBaseProduction,
               "production " + rowCell(row, CharaColumn::kBaseProduction) + " a second passes " +
                   kStarCapText + " within a day at level 1");
        // Returning here keeps one bad base production from also being reported once for each
        // badge factor.
        return daily;
    }
    double best = daily;
    for (int badge = 0; badge < kBadgeCount; ++badge) {
        if (!isBadge(row, CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgeLevel))) {
            continue;
        }
        const int factorColumn = CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgeFactor);
        // A factor below 1, or one that cannot be read, counts as 1. Each factor is applied to the
        // plain daily amount by itself; factors are not multiplied together.
        const double withFactor = daily * std::max(numberOf(row, factorColumn), 1.0);
        if (withFactor > kStarCap) {
            report(charas, row, factorColumn,
                   badgeName(badge) + "'s factor " + rowCell(row, factorColumn) +
                       " takes a day of production at level 1 past " + kStarCapText);
        }
        // A result past the cap is kept as the best as well, which makes checkSettings skip the
        // fever production check.
        best = std::max(best, withFactor);
    }
    return best;
}

// The game truncates the base price to a whole number before it applies a badge's rate.
void ValueCheck::checkBadgePrices(const Table& charas, const Row& row) {
    // A base price of 10.9 with a rate of 3 is therefore checked as 30, not 32.7.
    const double basePrice = std::trunc(numberOf(row, CharaColumn::kPriceBase));
    // checkCharas has already reported such a base price through checkAtMost, so the rates add no
    // further lines.
    if (basePrice > kStarCap) {
        return;
    }
    for (int badge = 0; badge < kBadgeCount; ++badge) {
        const int levelColumn = CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgeLevel);
        const int rateColumn = CharaColumn::badgeColumn(badge + 1, CharaColumn::kBadgePriceRate);
        if (isBadge(row, levelColumn) && basePrice * numberOf(row, rateColumn) > kStarCap) {
            report(charas, row, rateColumn,
                   badgeName(badge) + "'s price rate " + rowCell(row, rateColumn) +
                       " takes its price past " + kStarCapText);
        }
    }
}

void ValueCheck::checkCharaCounts() {
    const Table* counts = table("charaCount");
    if (counts == nullptr) {
        return;
    }
    for (const Row& row : counts->rows) {
        checkAtMost(*counts, row, CharaCountColumn::kAutoParticles, Limit::kWhole,
                    "particle count");
    }
}

// A yield already past the cap has its own line; a fever factor is reported only for taking a
// yield the game can hold past it.
void ValueCheck::checkSettings() {
    const Table* settings = table("settings");
    if (settings == nullptr) {
        return;
    }
    for (const Row& row : settings->rows) {
        for (const int column : {SettingsColumn::kFeverLength, SettingsColumn::kUfoInterval,
                                 SettingsColumn::kAdInterval}) {
            checkAtMost(*settings, row, column, Limit::kSeconds, "seconds");
        }
        checkAtMost(*settings, row, SettingsColumn::kReviewGrade, Limit::kWhole, "review grade");
        checkAtMost(*settings, row, SettingsColumn::kMaxGradeUnlockStar, Limit::kStars,
                    "progress end");
        // The factor applies to all planets, so testing the largest yield is enough: if that one
        // fits, the smaller ones do too. Without a loaded planet table the yield stays 0 and
        // nothing is reported.
        if (largestTapYield_ <= kStarCap &&
            largestTapYield_ * numberOf(row, SettingsColumn::kFeverTapFactor) > kStarCap) {
            report(*settings, row, SettingsColumn::kFeverTapFactor,
                   "fever tap factor " + rowCell(row, SettingsColumn::kFeverTapFactor) +
                       " takes a tap's yield past " + kStarCapText);
        }
        // The daily amount already includes the best badge factor, so this tests badge and fever
        // together. With 172800 a day, a badge factor of 3 and a fever factor of 2, the number
        // compared with the cap is 1036800.
        if (largestDailyProduction_ <= kStarCap &&
            largestDailyProduction_ * numberOf(row, SettingsColumn::kFeverAutoFactor) > kStarCap) {
            report(*settings, row, SettingsColumn::kFeverAutoFactor,
                   "fever production factor " + rowCell(row, SettingsColumn::kFeverAutoFactor) +
                       " takes a day of production at level 1 past " + kStarCapText);
        }
    }
}
