// CheckedSave: each set-up rewrites the whole of what the screens read, so the screens of the
// check do not depend on the order they are built in. Residents are written one statement each,
// through the resident table's cache, as the game's own writes go.
#include "app/vorpel/screencheck/CheckedSave.h"

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/sqliteDAO.h"
#include "engine/base/Clock.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

constexpr int kTutorialOver = 9;
// No level beyond three digits: the price of a slow-growing resident may never reach the cap.
constexpr int kHighestLevel = 999;
// Wake-ups per resident with large numbers: the record's total runs into the trillions.
constexpr long long kLargeWakeUps = 100000000000LL;

GameData& model() {
    return *GameData::getInstance();
}

PlayerCharaDAO& residents() {
    return *PlayerDAO::getInstance()->getPlayerCharaDAO();
}

std::string masterCell(int charaId, int column) {
    const Row row = CacheDAO::getInstance(sqliteDAO::kTableChara)->getDataById(charaId);
    return column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : "";
}

// The highest level whose price a star count at the cap still pays.
int levelAtTheCap(int charaId) {
    static std::map<int, int> levels;
    if (const auto known = levels.find(charaId); known != levels.end()) {
        return known->second;
    }
    const double base = std::atof(masterCell(charaId, CharaColumn::kPriceBase).c_str());
    const double growth = std::atof(masterCell(charaId, CharaColumn::kPriceGrowth).c_str());
    int level = 1;
    while (level < kHighestLevel && std::floor(base * std::pow(growth, level + 1)) <=
                                        static_cast<double>(SaveData::kStarCap)) {
        ++level;
    }
    levels.emplace(charaId, level);
    return level;
}

// Every badge but the last: production as high as badges take it, and one badge still on offer
// in the shop, whose pop-up shows its price.
std::string ownedBadges(int charaId) {
    const std::vector<Badge> badges = model().getCharaBadgeList(charaId);
    std::string list;
    for (std::size_t index = 0; index + 1 < badges.size(); ++index) {
        list += (list.empty() ? "" : ",") + std::to_string(badges[index].badgeNumber);
    }
    return list;
}

void moveIn(int charaId, CheckedSave::Numbers numbers) {
    const bool large = numbers == CheckedSave::Numbers::kLarge;
    const int type = model().getCharaType(charaId);
    residents().add(charaId);
    residents().updateBySentence(
        "lv = " + std::to_string(large ? levelAtTheCap(charaId) : 1) + ", badge = '" +
            (large ? ownedBadges(charaId) : "") +
            "', normal = " + std::to_string(type == GameData::kCharaTypeNormal ? 1 : 0) +
            ", guest = 0, sleep = 0, tap = 0, last_date = 0, badge_notice = 0, wakeup_cnt = " +
            std::to_string(large ? kLargeWakeUps : 0),
        "id = " + std::to_string(charaId));
}

} // namespace

const char* CheckedSave::nameOf(Numbers numbers) {
    return numbers == Numbers::kLarge ? "large" : "short";
}

void CheckedSave::setTutorialPhase(int phase) {
    model().setTutuorialPahse(phase);
}

void CheckedSave::startOver() {
    setUp(1, Numbers::kShort);
    residents().updateBySentence("stay = 0", "");
    model().setStarTotal(0);
    model().setStarMax(0);
    model().save();
    model().updateProductStars();
    setTutorialPhase(1);
}

void CheckedSave::setUp(int grade, Numbers numbers) {
    GameData& game = model();
    const long now = static_cast<long>(engine::Clock::now());
    setTutorialPhase(kTutorialOver);
    game.setPlanetGrade(grade);
    game.setGradeUpFlg(0);
    game.setGradeUpConfirmFlg(0);
    game.setTimeToGradeUpFlg(false);
    game.setStartFeverFlg(false);
    // A fever shown before ends with its screen: none runs on into the next screen.
    game.exitFever();
    residents().updateBySentence("stay = 0, guest = 0, sleep = 0, tap = 0", "");
    for (const int id : game.getCharaListFromNowGrade()) {
        const int type = game.getCharaType(id);
        if (type == GameData::kCharaTypeNormal || type == GameData::kCharaTypeSpecial) {
            moveIn(id, numbers);
        }
    }
    const bool large = numbers == Numbers::kLarge;
    game.setStar(large ? SaveData::kStarCap : 0);
    game.setStarTotal(large ? SaveData::kStarCap
                            : game.getPlanetUnlockedStar(GameData::kGradeStatusNow));
    game.setStarMax(game.getStarTotal());
    game.setTapTotal(large ? SaveData::kStarCap : 0);
    game.save();
    game.updateProductStars();
    game.updateEarnedStarCount();
    game.setIsAppAlive(true);
    game.setLastAdDisplayedAt(now);
    game.setNextUfoChFeverTime(now + game.getFeverInterval());
}

int CheckedSave::addGuest(long leavesAt) {
    GameData& game = model();
    for (const int id : game.getCharaListFromNowGrade()) {
        if (game.getCharaType(id) != GameData::kCharaTypeGuest || !game.canShowChara(id)) {
            continue;
        }
        residents().add(id);
        residents().updateBySentence("guest = 1, sleep = 0, tap = 0, last_date = " +
                                         std::to_string(leavesAt),
                                     "id = " + std::to_string(id));
        game.updateProductStars();
        return id;
    }
    return 0;
}

void CheckedSave::forget(int charaId) {
    residents().deleteBySentence("id = " + std::to_string(charaId));
    model().updateProductStars();
}

int CheckedSave::lastMeetableResident() {
    int last = 0;
    for (const int id : model().getCharaList(true)) {
        if (std::atoll(masterCell(id, CharaColumn::kStarTotalNeeded).c_str()) <=
            model().getStarTotal()) {
            last = id;
        }
    }
    return last;
}

void CheckedSave::returnAfter(double hours) {
    GameData& game = model();
    const long now = static_cast<long>(engine::Clock::now());
    game.onPause(now - static_cast<long>(hours * 3600.0));
    game.onResume(now);
    game.setIsAppAlive(false);
}

int CheckedSave::highestGrade() {
    return CacheDAO::getInstance(sqliteDAO::kTablePlanet)->countAlldata();
}
