// GameData production: stars per second of each resident and of all awake residents, the tap
// yield and wake-up bonus of the planet grade, the fever factors that multiply them, and the star
// particle counts the planet draws. Nothing here adds stars; the screens do, through addStar.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The "chara" column of a badge's production factor; 0 for a number that is no badge.
int badgeFactorColumn(int badgeNumber) {
    if (badgeNumber < 1 || badgeNumber > 4) {
        return 0;
    }
    return CharaColumn::badgeColumn(badgeNumber, CharaColumn::kBadgeFactor);
}

std::string charaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableChara)->getOneDataById(id, column);
}

std::string settingsText(int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableSettings)
        ->getOneDataById(SettingsColumn::kRowId, column);
}

} // namespace

// Only the highest owned badge counts; factors of several badges do not multiply together.
double GameData::getCharaProductStarBase(int id) {
    const double base = std::atof(charaText(id, CharaColumn::kBaseProduction).c_str());
    if (base == 0.0) {
        return 0.0;
    }
    double production = base * getCharaLv(id);
    std::vector<int> badges = getCharaBadge(id);
    if (!badges.empty()) {
        const int highest = *std::max_element(badges.begin(), badges.end());
        const int column = badgeFactorColumn(highest);
        if (column != 0) {
            const double factor = std::atof(charaText(id, column).c_str());
            if (factor > 0.0) {
                production *= factor;
            }
        }
    }
    return production;
}

long long GameData::getCharaProductStar(int id) {
    return CountConversion::floorToCount(getCharaProductStarBase(id));
}

long long GameData::getCharaStar(int id) {
    return CountConversion::saturatingMultiply(
        std::atoll(charaText(id, CharaColumn::kBaseProduction).c_str()), getCharaLv(id));
}

int GameData::getCharaStarRate(int id) {
    return CountConversion::intOfText(charaText(id, CharaColumn::kBonusPercent));
}

// A resident without a base production raises the sum of the others by its bonus percent.
long long GameData::calcProductStars() {
    const std::vector<int> residents = getCharaList(false);
    if (residents.empty()) {
        return 0;
    }
    PlayerCharaDAO* const residentTable = playerDAO_->getPlayerCharaDAO();
    const long now = static_cast<long>(engine::Clock::now());
    double sum = 0.0;
    double bonusPercent = 0.0;
    for (const int id : residents) {
        const long sleepAt =
            std::atol(residentTable->getOneDataById(id, PlayerCharaDAO::sleep).c_str());
        const bool awake = sleepAt <= 0 || sleepAt > now;
        if (!awake) {
            continue;
        }
        const double production = getCharaProductStarBase(id);
        if (production == 0.0) {
            bonusPercent += getCharaStarRate(id);
        } else {
            sum += production;
        }
    }
    if (bonusPercent > 0.0) {
        sum = sum * (bonusPercent + 100.0) / 100.0;
    }
    return CountConversion::floorToCount(sum);
}

long long GameData::updateProductStars() {
    productStars_ = calcProductStars();
    if (isFever()) {
        productStars_ = CountConversion::floorToCount(
            std::floor(static_cast<float>(productStars_) * getFeverAutoFactor()));
    }
    return productStars_;
}

long long GameData::getProductStars() {
    return productStars_;
}

float GameData::getFeverTapFactor() {
    return static_cast<float>(std::atof(settingsText(SettingsColumn::kFeverTapFactor).c_str()));
}

float GameData::getFeverAutoFactor() {
    return static_cast<float>(std::atof(settingsText(SettingsColumn::kFeverAutoFactor).c_str()));
}

long long GameData::updateEarnedStarCount() {
    long long yield = getEarnedStarCount(storedPlanetGrade());
    if (isFever()) {
        yield = CountConversion::floorToCount(
            std::floor(static_cast<float>(yield) * getFeverTapFactor()));
    }
    earnedStarCount_ = yield;
    return earnedStarCount_;
}

long long GameData::getEarnedStarCount() {
    if (earnedStarCount_ == 0) {
        updateEarnedStarCount();
    }
    return earnedStarCount_;
}

long long GameData::getEarnedStarCount(int grade) {
    const std::string text = CacheDAO::getInstance(sqliteDAO::kTablePlanet)
                                 ->getOneDataById(grade, PlanetColumn::kTapStars);
    return std::atoll(text.c_str());
}

long long GameData::getNextEarnedStar() {
    return std::atoll(rowCell(planetRow(kGradeStatusNext), PlanetColumn::kTapStars).c_str());
}

long long GameData::getWakeupBonus() {
    return std::atoll(rowCell(planetRow(kGradeStatusNow), PlanetColumn::kWakeupBonus).c_str());
}

int GameData::getTapParticleAmount() {
    return CountConversion::intOfText(
        rowCell(planetRow(kGradeStatusNow), PlanetColumn::kTapParticles));
}

float GameData::getAutoParticleRadius() {
    const Row& current = planetRow(kGradeStatusNow);
    return static_cast<float>(
        std::atof(rowCell(current, PlanetColumn::kAutoParticleRadius).c_str()));
}

int GameData::getAutoParticleAmount() {
    const int residentCount = static_cast<int>(getCharaList(false).size());
    const std::string text = CacheDAO::getInstance(sqliteDAO::kTableCharaCount)
                                 ->getOneDataById(residentCount, CharaCountColumn::kAutoParticles);
    return CountConversion::intOfText(text);
}
