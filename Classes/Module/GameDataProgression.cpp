// GameData's progression: the planet grade and its price, up to four badges per resident, level-ups
// with their geometric price, the collection statistics, when a store review may be asked and how
// often an interstitial advertisement may be shown.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kNoSuchBadge = -1;

bool contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

} // namespace

// ---- planet grade

void GameData::setPlanetGrade(int grade) {
    // The stored grade and both cached rows change together, so that code reading the rows does
    // not see the old grade. Above the highest grade there is no next row.
    playerDAO_->updateData(PlayerDAO::planetGrade, std::to_string(grade));
    CacheDAO* planets = CacheDAO::getInstance(sqliteDAO::kTablePlanet);
    currentPlanetRow_ = planets->getDataById(grade);
    nextPlanetRow_ = planets->getDataById(grade + 1);
}

bool GameData::isMaxGrade() {
    // Counted on first use and then kept. The comparison below relies on grades running from 1 to
    // the number of rows without gaps.
    if (planetCount_ == 0) {
        planetCount_ = CacheDAO::getInstance(sqliteDAO::kTablePlanet)->countAlldata();
    }
    return getPlanetGrade(kGradeStatusNow) >= planetCount_;
}

long long GameData::getPlanetUnlockedStar(kGradeStatus status) {
    const Row& planet = planetRow(status);
    if (planet.empty()) {
        return getMaxGradeUnlockStar();
    }
    return std::atoll(rowCell(planet, PlanetColumn::kUnlockStar).c_str());
}

long long GameData::getMaxGradeUnlockStar() {
    return std::atoll(masterSettingsText(SettingsColumn::kMaxGradeUnlockStar).c_str());
}

long long GameData::getPlanetGradeupStar(kGradeStatus status) {
    return std::atoll(rowCell(planetRow(status), PlanetColumn::kGradeUpPrice).c_str());
}

bool GameData::isGradeup() {
    // At the highest grade there is nothing to buy, although the missing next row reads as free.
    const Row& next = planetRow(kGradeStatusNext);
    return !next.empty() &&
           getStar() >= std::atoll(rowCell(next, PlanetColumn::kGradeUpPrice).c_str());
}

bool GameData::getGradeUpFlg() {
    // Only a stored 1 counts as set, although the setter accepts any number.
    return std::atoi(playerText(PlayerDAO::gradeUp).c_str()) == 1;
}

void GameData::setGradeUpFlg(int value) {
    playerDAO_->updateData(PlayerDAO::gradeUp, std::to_string(value));
}

int GameData::getGradeUpConfirmFlg() {
    return std::atoi(playerText(PlayerDAO::gradeUpConfirm).c_str());
}

void GameData::setGradeUpConfirmFlg(int value) {
    playerDAO_->updateData(PlayerDAO::gradeUpConfirm, std::to_string(value));
}

bool GameData::getTimeToGradeUpFlg() {
    // Kept in memory only, unlike the two stored flags above.
    return timeToGradeUp_;
}
void GameData::setTimeToGradeUpFlg(bool on) {
    timeToGradeUp_ = on;
}

// ---- badges

std::vector<int> GameData::getCharaBadge(int id) {
    const ResidentRow* resident = residentRowOf(id);
    return resident != nullptr
               ? resident->badges
               : LayoutUtil::split_int(residentText(id, PlayerCharaDAO::badge), ',');
}

std::vector<Badge> GameData::getCharaBadgeList(int id) {
    const int level = getCharaLv(id);
    const std::vector<int> owned = getCharaBadge(id);
    // Without a master row the row read logs the miss as always and every cell reads 0.
    MasterChara missing;
    const MasterChara* chara = charaRowOf(id);
    if (chara == nullptr) {
        missing = MasterChara::of(CacheDAO::getInstance(sqliteDAO::kTableChara)->getDataById(id));
        chara = &missing;
    }
    std::vector<Badge> badges;
    bool previousOwned = false;
    for (int number = 1; number <= CharaColumn::kBadgeCount; ++number) {
        const MasterChara::BadgeTerms& terms = chara->badges[number - 1];
        if (terms.neededLevel == kNoSuchBadge) {
            previousOwned = false;
            continue;
        }
        Badge badge;
        badge.charaId = id;
        badge.badgeNumber = number;
        badge.neededLevel = terms.neededLevel;
        badge.price = getBadgePrice(id, number);
        badge.priceRate = static_cast<float>(terms.priceRate);
        badge.factor = static_cast<float>(terms.factor);
        const bool previousAllows = number == 1 || previousOwned;
        if (level >= terms.neededLevel && previousAllows) {
            badge.isLevelReached = true;
            badge.isOwned = contains(owned, number);
            badge.isAffordable = !badge.isOwned && getStar() >= badge.price;
        } else if (!previousAllows) {
            badge.isPreviousMissing = true;
        }
        previousOwned = badge.isOwned;
        badges.push_back(badge);
    }
    return badges;
}

// Whole star amounts to the star: a float price rounds one of a trillion stars by tens of
// thousands, so that a player one star short could buy it, or one with enough could not. Without
// a master row the text reads log the miss as always and read 0.
long long GameData::getBadgePrice(int id, int badgeNumber) {
    const MasterChara* chara = charaRowOf(id);
    const long long basePrice =
        chara != nullptr
            ? chara->priceBase
            : CountConversion::countOfText(masterCharaText(id, CharaColumn::kPriceBase));
    if (!CharaColumn::isBadgeNumber(badgeNumber)) {
        return basePrice;
    }
    const double rate =
        chara != nullptr
            ? chara->badges[badgeNumber - 1].priceRate
            : std::atof(masterCharaText(
                            id, CharaColumn::badgeColumn(badgeNumber, CharaColumn::kBadgePriceRate))
                            .c_str());
    return CountConversion::scaledCount(basePrice, rate);
}

float GameData::getBadgeFactor(int id, int badgeNumber) {
    if (!CharaColumn::isBadgeNumber(badgeNumber)) {
        return 1.0f;
    }
    const MasterChara* chara = charaRowOf(id);
    const double factor =
        chara != nullptr
            ? chara->badges[badgeNumber - 1].factor
            : std::atof(masterCharaText(
                            id, CharaColumn::badgeColumn(badgeNumber, CharaColumn::kBadgeFactor))
                            .c_str());
    return static_cast<float>(factor);
}

std::vector<int> GameData::purchaseCharaBadge(int id, int badgeNumber) {
    std::vector<int> owned = getCharaBadge(id);
    if (contains(owned, badgeNumber)) {
        return owned;
    }
    owned.push_back(badgeNumber);
    std::vector<std::string> parts;
    for (const int number : owned) {
        parts.push_back(std::to_string(number));
    }
    playerDAO_->getPlayerCharaDAO()->setData(id, "'" + LayoutUtil::comp(parts) + "'",
                                             PlayerCharaDAO::badge);
    // A price the master data makes negative is charged as nothing rather than paid out.
    const long long price = std::max(0LL, getBadgePrice(id, badgeNumber));
    if (getStar() >= price) {
        setStar(getStar() - price);
        save();
    }
    return owned;
}

bool GameData::isCharaBadgeUnConfirmed(int id) {
    return std::atoi(residentText(id, PlayerCharaDAO::badge_notice).c_str()) != 0;
}

void GameData::updateCharaBadgeConfirmedState(int id, bool confirmed) {
    // The stored column is the reverse of the argument: 0 when confirmed, 1 while a notice is
    // waiting.
    playerDAO_->getPlayerCharaDAO()->setData(id, confirmed ? 0 : 1, PlayerCharaDAO::badge_notice);
    if (confirmed) {
        // Another resident may still have a notice, so confirming one needs a fresh scan, made
        // after the write above so that this resident's old 1 is not found. Setting a notice needs
        // no scan, since the answer is then certainly true.
        initHasUncomfirmedBadgeState();
    } else {
        hasUnconfirmedBadge = true;
    }
}

void GameData::initHasUncomfirmedBadgeState() {
    const RowList& residents = playerDAO_->getPlayerCharaDAO()->cachedRows();
    hasUnconfirmedBadge = std::any_of(residents.begin(), residents.end(), [](const Row& row) {
        return rowCell(row, PlayerCharaDAO::badge_notice) == "1";
    });
}

std::string GameData::getCharaBadgeBasicPath(int id) {
    return masterCharaText(id, CharaColumn::kBadgeImage);
}

std::string GameData::getCharaBadgePath(const std::string& baseName, int badgeNumber) {
    char number[16] = {};
    // Two digits with a leading zero: base name "abc" and badge 2 give material/badge/abc_02.png.
    std::snprintf(number, sizeof number, "%02d", badgeNumber);
    return "material/badge/" + baseName + "_" + number + ".png";
}

// ---- level-up

int GameData::getCharaLv(int id) {
    const ResidentRow* resident = residentRowOf(id);
    const int level = resident != nullptr ? resident->level
                                          : std::atoi(residentText(id, PlayerCharaDAO::lv).c_str());
    return level == 0 ? 1 : level;
}

long long GameData::setCharaLevelUpPrice(int id) {
    const long long basePrice = std::atoll(masterCharaText(id, CharaColumn::kPriceBase).c_str());
    const double growth = std::atof(masterCharaText(id, CharaColumn::kPriceGrowth).c_str());
    const double price =
        std::floor(static_cast<double>(basePrice) * std::pow(growth, getCharaLv(id)));
    // A price beyond what a 64-bit count holds can never be paid; keep it at the largest count
    // rather than let the conversion wrap to a negative price that every star count affords. A
    // negative price (a negative base or growth in the master data) costs nothing.
    levelUpPrice_ = std::max(0LL, CountConversion::floorToCount(price));
    return levelUpPrice_;
}

long long GameData::getCharaLevelUpPrice() {
    // One price is shared by all residents: that of whichever was last passed to
    // setCharaLevelUpPrice.
    return levelUpPrice_;
}

bool GameData::canLvUp(int /*id*/) {
    // The id is not used, so setCharaLevelUpPrice must run first for this resident, and again
    // after each level-up because the price grows with the level.
    return getStar() >= levelUpPrice_;
}

bool GameData::updateLv(int id, int level, long long price) {
    // A negative price is treated as 0, so a level-up cannot add stars.
    const long long charged = std::max(0LL, price);
    if (getStar() >= charged) {
        setStar(getStar() - charged);
        save();
    }
    playerDAO_->getPlayerCharaDAO()->setData(id, level, PlayerCharaDAO::lv);
    return true;
}

// ---- statistics, review and advertisements

std::string GameData::getCompleteRate() {
    const int charaCount = CacheDAO::getInstance(sqliteDAO::kTableChara)->countAlldata();
    // Residents that moved out still count, since removeChara keeps their rows. With 3 of 40 met
    // the text is 7.5%.
    const int metCount = playerDAO_->getPlayerCharaDAO()->countAlldata();
    // Without master residents nothing can be completed; the rate reads 0 rather than a division
    // by zero.
    const float rate = charaCount > 0
                           ? static_cast<float>(metCount) / static_cast<float>(charaCount) * 100.0f
                           : 0.0f;
    char text[32] = {};
    std::snprintf(text, sizeof text, "%2.1f%%", rate);
    return text;
}

std::string GameData::getTotalWakeUpCount() {
    long long wakeups = 0;
    for (const Row& row : playerDAO_->getPlayerCharaDAO()->cachedRows()) {
        // Residents that moved out keep their wake-ups in this total, which stops at the largest
        // count instead of wrapping.
        wakeups = CountConversion::saturatingAdd(
            wakeups, std::atoll(rowCell(row, PlayerCharaDAO::wakeup_cnt).c_str()));
    }
    return TalUtils::commaFormat(wakeups);
}

bool GameData::isReviewable() {
    if (isReviewedThisVersion() || getNeverShowReview()) {
        return false;
    }
    if (getPlanetGrade(kGradeStatusNow) <
        CountConversion::intOfText(masterSettingsText(SettingsColumn::kReviewGrade))) {
        return false;
    }
    PlayerCharaDAO* residents = playerDAO_->getPlayerCharaDAO();
    for (const int id : getCharaListFromNowGrade()) {
        if (getCharaType(id) != kCharaTypeReview) {
            continue;
        }
        const RowList living = residents->getDataByCondition(
            {{PlayerCharaDAO::id, std::to_string(id)}, {PlayerCharaDAO::stay, "1"}});
        if (!living.empty()) {
            return false;
        }
    }
    return true;
}

// Both are times in 64 bits, so a last showing after January 2038 still paces the next one.
bool GameData::canShowInterstitialAd() {
    const GameTime interval =
        GameTimes::timeOfText(masterSettingsText(SettingsColumn::kAdInterval));
    const GameTime lastShown = GameTimes::timeOfText(playerText(PlayerDAO::last_ad_displayed));
    return CountConversion::saturatingAdd(interval, lastShown) < engine::Clock::now();
}

void GameData::setLastAdDisplayedAt(GameTime time) {
    playerDAO_->updateData(PlayerDAO::last_ad_displayed, std::to_string(time));
}
