// GameData production: stars per second of each resident and of all awake residents, the tap
// yield and wake-up bonus of the planet grade, the fever factors that multiply them, and the star
// particle counts the planet draws. Nothing here adds stars; the screens do, through addStar.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

std::string charaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableChara)->getOneDataById(id, column);
}

std::string settingsText(int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableSettings)
        ->getOneDataById(SettingsColumn::kRowId, column);
}

// A yield times the fever factor of a "settings" column, rounded down: in double, exact for every
// yield below 2^53, and held within the star amounts however large the factor.
long long feverYield(long long yield, int factorColumn) {
    const double factor = std::atof(settingsText(factorColumn).c_str());
    return CountConversion::floorToStars(static_cast<double>(yield) * factor);
}

} // namespace

// Only the highest owned badge counts; factors of several badges do not multiply together.
// Without a master row the text reads log the miss as always and read 0.
double GameData::getCharaProductStarBase(int id) {
    const MasterChara* chara = charaRowOf(id);
    const double base = chara != nullptr
                            ? chara->baseProduction
                            : std::atof(charaText(id, CharaColumn::kBaseProduction).c_str());
    if (base == 0.0) {
        return 0.0;
    }
    double production = base * getCharaLv(id);
    const std::vector<int> badges = getCharaBadge(id);
    if (!badges.empty()) {
        const int highest = *std::max_element(badges.begin(), badges.end());
        if (chara != nullptr && CharaColumn::isBadgeNumber(highest)) {
            const double factor = chara->badges[highest - 1].factor;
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
    const MasterChara* chara = charaRowOf(id);
    const long long base = chara != nullptr
                               ? chara->baseProductionWhole
                               : std::atoll(charaText(id, CharaColumn::kBaseProduction).c_str());
    return CountConversion::saturatingMultiply(base, getCharaLv(id));
}

int GameData::getCharaStarRate(int id) {
    const MasterChara* chara = charaRowOf(id);
    return chara != nullptr ? chara->bonusPercent
                            : CountConversion::intOfText(charaText(id, CharaColumn::kBonusPercent));
}

// A resident without a base production raises the sum of the others by its bonus percent.
long long GameData::calcProductStars() {
    const std::vector<int> residents = getCharaList(false);
    if (residents.empty()) {
        return 0;
    }
    const GameTime now = engine::Clock::now();
    double sum = 0.0;
    double bonusPercent = 0.0;
    for (const int id : residents) {
        const GameTime sleepAt = residentRowOf(id)->sleep;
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
        productStars_ = feverYield(productStars_, SettingsColumn::kFeverAutoFactor);
    }
    return productStars_;
}

long long GameData::getProductStars() {
    // Holds the value of the last updateProductStars; a change of sleep, level, badge or fever
    // shows only after that is called again.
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
        yield = feverYield(yield, SettingsColumn::kFeverTapFactor);
    }
    earnedStarCount_ = yield;
    return earnedStarCount_;
}

long long GameData::getEarnedStarCount() {
    // 0 stands for "not calculated yet". Any other value is kept, so updateEarnedStarCount has to
    // be called when the grade changes or a fever starts or ends.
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
