// MasterChara: one "chara" master row with the cells that the move-in rule and the sleep cycle
// read on every tap and frame already converted, and MasterCharaRows, the cached "chara" table in
// that form, converted again only after the cached table has changed. Conversions are the ones
// the text reads make (atoi, atoll, atof), so a typed read gives what the text read would.
#pragma once

#include "Classes/Module/Row.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct MasterChara {
    int id = 0;
    // GameData::kCharaType of the kind letter.
    int type = 0;
    double sleepWeight = 0.0;
    int wakeTaps = 0;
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
};

class MasterCharaRows {
public:
    // The cached "chara" rows in cache order, converted anew when the cache has changed.
    const std::vector<MasterChara>& rows();
    // The first row of an id, or nullptr.
    const MasterChara* findById(int id);
    // The content version of the cached table the rows were converted from.
    std::uint64_t version();

    static MasterChara parse(const Row& row);

private:
    void refresh();

    bool parsed_ = false;
    std::uint64_t parsedVersion_ = 0;
    std::vector<MasterChara> rows_;
    std::unordered_map<int, std::size_t> firstRowOfId_;
};
