// ResidentRow: converting one "PlayerChara" row.
#include "Classes/Module/ResidentRow.h"

#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/UI/LayoutUtil.h"

#include <cstdlib>

// A row too short for a column still converts: id and level become 0, and a missing stay cell
// gives isLiving true.
ResidentRow ResidentRow::of(const Row& row) {
    ResidentRow resident;
    resident.id = std::atoi(rowCell(row, PlayerCharaDAO::id).c_str());
    resident.level = std::atoi(rowCell(row, PlayerCharaDAO::lv).c_str());
    resident.sleep = GameTimes::timeOfText(rowCell(row, PlayerCharaDAO::sleep));
    resident.lastDate = GameTimes::timeOfText(rowCell(row, PlayerCharaDAO::last_date));
    resident.badges = LayoutUtil::split_int(rowCell(row, PlayerCharaDAO::badge), ',');
    const std::string& stay = rowCell(row, PlayerCharaDAO::stay);
    // The text is compared exactly, not as a number: "0" sets only hasLeft, and a text such as "2"
    // or "01" leaves all three flags false.
    resident.isLiving = stay.empty() || stay == "1";
    resident.isMarkedStaying = stay == "1";
    resident.hasLeft = stay == "0";
    resident.isNormal = rowCell(row, PlayerCharaDAO::normal) == "1";
    resident.isGuest = rowCell(row, PlayerCharaDAO::guest) == "1";
    return resident;
}
