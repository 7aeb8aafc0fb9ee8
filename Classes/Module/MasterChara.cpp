// MasterChara: converting the "chara" rows once per change of the cached table. The index keeps
// the first row of each id, as the cached table's own lookups do.
#include "Classes/Module/MasterChara.h"

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/UI/LayoutUtil.h"

#include <cstdlib>

namespace {

// A time-of-day or date condition: "0" means none, and so does an empty text (a missing column).
std::string conditionText(const Row& row, int column) {
    const std::string& text = rowCell(row, column);
    return text == "0" ? std::string() : text;
}

// Whether a time-of-day condition leaves the minute to the clock: it has no second part ("10"), or
// that part is "*". The parts are split as the condition reader splits them, empty ones kept.
bool keepsMinute(const std::string& timeOfDay) {
    if (timeOfDay.empty()) {
        return false;
    }
    const std::size_t firstColon = timeOfDay.find(':');
    if (firstColon == std::string::npos) {
        return true;
    }
    const std::size_t secondColon = timeOfDay.find(':', firstColon + 1);
    return timeOfDay.substr(firstColon + 1, secondColon == std::string::npos
                                                ? std::string::npos
                                                : secondColon - firstColon - 1) == "*";
}

} // namespace

const std::vector<MasterChara>& MasterCharaRows::rows() {
    refresh();
    return rows_;
}

const MasterChara* MasterCharaRows::findById(int id) {
    refresh();
    const auto found = firstRowOfId_.find(id);
    return found == firstRowOfId_.end() ? nullptr : &rows_[found->second];
}

std::uint64_t MasterCharaRows::version() {
    refresh();
    return parsedVersion_;
}

MasterChara MasterCharaRows::parse(const Row& row) {
    MasterChara chara;
    chara.id = std::atoi(rowCell(row, CharaColumn::kId).c_str());
    chara.type = GameData::typeOfKind(rowCell(row, CharaColumn::kKind));
    chara.sleepWeight = std::atof(rowCell(row, CharaColumn::kSleepWeight).c_str());
    chara.wakeTaps = CountConversion::intOfText(rowCell(row, CharaColumn::kWakeTaps));
    chara.stayHours = CountConversion::intOfText(rowCell(row, CharaColumn::kStayHours));
    chara.chance = CountConversion::intOfText(rowCell(row, CharaColumn::kChance));
    chara.starTotalNeeded = std::atoll(rowCell(row, CharaColumn::kStarTotalNeeded).c_str());
    chara.gradeNeeded = CountConversion::intOfText(rowCell(row, CharaColumn::kGradeNeeded));
    const std::string& leastVersion = rowCell(row, CharaColumn::kLeastVersion);
    if (!leastVersion.empty() && std::atoi(leastVersion.c_str()) >= 1) {
        chara.leastVersion = leastVersion;
    }
    chara.startTime = conditionText(row, CharaColumn::kStartTime);
    chara.endTime = conditionText(row, CharaColumn::kEndTime);
    chara.startDate = conditionText(row, CharaColumn::kStartDate);
    chara.endDate = conditionText(row, CharaColumn::kEndDate);
    chara.timeFollowsMinute = keepsMinute(chara.startTime) || keepsMinute(chara.endTime);
    for (const int weekday : SaveData::parseDow(rowCell(row, CharaColumn::kWeekdays))) {
        chara.weekdayMask |= 1u << weekday;
    }
    // The installed-app check asks for nothing when the list reads as 0.
    const std::string& apps = rowCell(row, CharaColumn::kApps);
    if (!apps.empty() && std::atoi(apps.c_str()) != 0) {
        chara.appIds = LayoutUtil::split_int(apps, ',');
    }
    return chara;
}

void MasterCharaRows::refresh() {
    const CacheDAO* table = CacheDAO::getInstance(sqliteDAO::kTableChara);
    if (parsed_ && parsedVersion_ == table->contentVersion()) {
        return;
    }
    rows_.clear();
    firstRowOfId_.clear();
    for (const Row& row : table->cachedRows()) {
        rows_.push_back(parse(row));
        if (!row.empty()) {
            firstRowOfId_.emplace(rows_.back().id, rows_.size() - 1);
        }
    }
    parsed_ = true;
    parsedVersion_ = table->contentVersion();
}
