// MasterChara: one "chara" master row with the cells that the move-in rule and the sleep cycle
// read on every tap and frame already converted (kept for the whole table by CachedRows).
// Conversions are the ones the text reads make (atoi, atoll, atof), so a typed read gives what
// the text read would.
#pragma once

#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/Row.h"

#include <string>
#include <vector>

struct MasterChara {
    int id = 0;
    // GameData::kCharaType of the kind letter.
    int type = 0;
    double sleepWeight = 0.0;
    int wakeTaps = 0;
    // Production per level: as a fraction and, for the whole-star reads, as atoll reads it.
    double baseProduction = 0.0;
    long long baseProductionWhole = 0;
    int bonusPercent = 0;
    // The level-up base price as a whole count (CountConversion::countOfText).
    long long priceBase = 0;
    // Badges 1 to 4: the level needed (-1 for no such badge), the price rate and the factor.
    struct BadgeTerms {
        int neededLevel = 0;
        double priceRate = 0.0;
        double factor = 0.0;
    };
    BadgeTerms badges[CharaColumn::kBadgeCount];
    int stayHours = 0;
    // Move-in conditions: chance in percent, star total and grade needed.
    int chance = 0;
    long long starTotalNeeded = 0;
    int gradeNeeded = 0;
    // The least app version, empty when the row names none (a text reading as 0).
    std::string leastVersion;
    // Time-of-day and date conditions as the content writes them, empty when there is none.
    std::string startTime;
    std::string endTime;
    std::string startDate;
    std::string endDate;
    // A time of day that takes its minute from the clock ("10", "*:*") names another moment every
    // minute, so its answer may change on any minute.
    bool timeFollowsMinute = false;
    // The weekdays the resident may come on, bit n for weekday n (0 Sunday); 0 for every day.
    unsigned weekdayMask = 0;
    // "application" ids that must all be installed; empty when none is asked for.
    std::vector<int> appIds;

    // The row of a "chara" table row; an empty row reads as a resident with no conditions.
    static MasterChara of(const Row& row);
};
