// MasterChara: converting one "chara" row.
#include "Classes/Module/MasterChara.h"

#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/UI/LayoutUtil.h"

#include <cstdlib>

namespace {

// A time-of-day or date condition: "0" means none, and so does an empty text (a missing column).
std::string conditionText(const Row& row, int column) {
    const std::string& text = rowCell(row, column);
    // The match is exact, so "0:00" or "00" stays a condition and only a bare "0" is dropped.
    return text == "0" ? std::string() : text;
}

// Whether a time-of-day condition leaves the minute to the clock: it has no second part ("10"), or
// that part is "*". The parts are split as the condition reader splits them, empty ones kept.
bool keepsMinute(const std::string& timeOfDay) {
    // Without this test an empty text, having no colon, would count as hour-only below, and a
    // resident with no time condition would make the candidate list expire every minute.
    if (timeOfDay.empty()) {
        return false;
    }
    const std::size_t firstColon = timeOfDay.find(':');
    if (firstColon == std::string::npos) {
        return true;
    }
    const std::size_t secondColon = timeOfDay.find(':', firstColon + 1);
    // For "10:*:30" the colons sit at 2 and 4, so one character is cut out, "*", and the answer is
    // true; "10:30" has no second colon, gives "30" and answers false.
    return timeOfDay.substr(firstColon + 1, secondColon == std::string::npos
                                                ? std::string::npos
                                                : secondColon - firstColon - 1) == "*";
}

} // namespace

MasterChara MasterChara::of(const Row& row) {
    MasterChara chara;
    chara.id = std::atoi(rowCell(row, CharaColumn::kId).c_str());
    chara.type = GameData::typeOfKind(rowCell(row, CharaColumn::kKind));
    chara.sleepWeight = std::atof(rowCell(row, CharaColumn::kSleepWeight).c_str());
    chara.wakeTaps = CountConversion::intOfText(rowCell(row, CharaColumn::kWakeTaps));
    chara.baseProduction = std::atof(rowCell(row, CharaColumn::kBaseProduction).c_str());
    // The same cell is read twice because atoll stops at the point: "2.5" gives 2.5 above and 2
    // here.
    chara.baseProductionWhole = std::atoll(rowCell(row, CharaColumn::kBaseProduction).c_str());
    chara.bonusPercent = CountConversion::intOfText(rowCell(row, CharaColumn::kBonusPercent));
    chara.priceBase = CountConversion::countOfText(rowCell(row, CharaColumn::kPriceBase));
    for (int number = 1; number <= CharaColumn::kBadgeCount; ++number) {
        // Badge numbers start at 1 and the array at 0. Badge 2 fills badges[1] from columns 36, 37
        // and 38; badge 4 ends at column 44, the last one of the row.
        MasterChara::BadgeTerms& badge = chara.badges[number - 1];
        badge.neededLevel = CountConversion::intOfText(
            rowCell(row, CharaColumn::badgeColumn(number, CharaColumn::kBadgeLevel)));
        badge.priceRate = std::atof(
            rowCell(row, CharaColumn::badgeColumn(number, CharaColumn::kBadgePriceRate)).c_str());
        badge.factor = std::atof(
            rowCell(row, CharaColumn::badgeColumn(number, CharaColumn::kBadgeFactor)).c_str());
    }
    chara.stayHours = CountConversion::intOfText(rowCell(row, CharaColumn::kStayHours));
    chara.chance = CountConversion::intOfText(rowCell(row, CharaColumn::kChance));
    chara.starTotalNeeded = std::atoll(rowCell(row, CharaColumn::kStarTotalNeeded).c_str());
    chara.gradeNeeded = CountConversion::intOfText(rowCell(row, CharaColumn::kGradeNeeded));
    const std::string& leastVersion = rowCell(row, CharaColumn::kLeastVersion);
    // atoi sees only the leading number: "1.2.0" reads as 1 and is kept whole, while "0.9" reads
    // as 0 and leaves no version condition.
    if (!leastVersion.empty() && std::atoi(leastVersion.c_str()) >= 1) {
        chara.leastVersion = leastVersion;
    }
    chara.startTime = conditionText(row, CharaColumn::kStartTime);
    chara.endTime = conditionText(row, CharaColumn::kEndTime);
    chara.startDate = conditionText(row, CharaColumn::kStartDate);
    chara.endDate = conditionText(row, CharaColumn::kEndDate);
    // This has to follow the conversions above: a raw "0" has no colon and would be taken for an
    // hour that follows the minute.
    chara.timeFollowsMinute = keepsMinute(chara.startTime) || keepsMinute(chara.endTime);
    for (const int weekday : SaveData::parseDow(rowCell(row, CharaColumn::kWeekdays))) {
        // Weekdays 1 and 3 give 2 | 8 = 10; a repeated weekday changes nothing.
        chara.weekdayMask |= 1u << weekday;
    }
    // The installed-app check asks for nothing when the list reads as 0.
    const std::string& apps = rowCell(row, CharaColumn::kApps);
    if (!apps.empty() && std::atoi(apps.c_str()) != 0) {
        chara.appIds = LayoutUtil::split_int(apps, ',');
    }
    return chara;
}
