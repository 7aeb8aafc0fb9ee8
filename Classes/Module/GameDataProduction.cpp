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

constexpr int kCharaBaseProduction = 3;
constexpr int kCharaBonusPercent = 4;
constexpr int kPlanetStarsPerTap = 1;
constexpr int kPlanetWakeupBonus = 2;
constexpr int kPlanetTapParticles = 24;
constexpr int kPlanetAutoParticleRadius = 25;
constexpr int kSettingsFeverTapFactor = 3;
constexpr int kSettingsFeverAutoFactor = 4;

// The "chara" column of a badge's production factor; 0 for a number that is no badge.
int badgeFactorColumn(int badgeNumber) {
    switch (badgeNumber) {
    case 1:
        return 35;
    case 2:
        return 38;
    case 3:
        return 41;
    case 4:
        return 44;
    default:
        return 0;
    }
}

std::string charaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableChara)->getOneDataById(id, column);
}

std::string settingsText(int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableSettings)->getOneDataById(1, column);
}

// A yield times the fever factor of a "settings" column, rounded down: in double, exact for every
// yield below 2^53, and held within the star amounts however large the factor.
long long feverYield(long long yield, int factorColumn) {
    const double factor = std::atof(settingsText(factorColumn).c_str());
    return CountConversion::floorToStars(static_cast<double>(yield) * factor);
}

const std::string& cell(const Row& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

} // namespace

// Only the highest owned badge counts; factors of several badges do not multiply together.
double GameData::getCharaProductStarBase(int id) {
    const double base = std::atof(charaText(id, kCharaBaseProduction).c_str());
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
        std::atoll(charaText(id, kCharaBaseProduction).c_str()), getCharaLv(id));
}

int GameData::getCharaStarRate(int id) {
    return CountConversion::intOfText(charaText(id, kCharaBonusPercent));
}

// A resident without a base production raises the sum of the others by its bonus percent.
long long GameData::calcProductStars() {
    const std::vector<int> residents = getCharaList(false);
    if (residents.empty()) {
        return 0;
    }
    PlayerCharaDAO* const residentTable = playerDAO_->getPlayerCharaDAO();
    const GameTime now = engine::Clock::now();
    double sum = 0.0;
    double bonusPercent = 0.0;
    for (const int id : residents) {
        const GameTime sleepAt =
            GameTimes::timeOfText(residentTable->getOneDataById(id, PlayerCharaDAO::sleep));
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
        productStars_ = feverYield(productStars_, kSettingsFeverAutoFactor);
    }
    return productStars_;
}

long long GameData::getProductStars() {
    return productStars_;
}

float GameData::getFeverTapFactor() {
    return static_cast<float>(std::atof(settingsText(kSettingsFeverTapFactor).c_str()));
}

float GameData::getFeverAutoFactor() {
    return static_cast<float>(std::atof(settingsText(kSettingsFeverAutoFactor).c_str()));
}

long long GameData::updateEarnedStarCount() {
    long long yield = getEarnedStarCount(storedPlanetGrade());
    if (isFever()) {
        yield = feverYield(yield, kSettingsFeverTapFactor);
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
    const std::string text =
        CacheDAO::getInstance(sqliteDAO::kTablePlanet)->getOneDataById(grade, kPlanetStarsPerTap);
    return std::atoll(text.c_str());
}

long long GameData::getNextEarnedStar() {
    return std::atoll(cell(preprocessForPlanetData(kGradeStatusNext), kPlanetStarsPerTap).c_str());
}

long long GameData::getWakeupBonus() {
    return std::atoll(cell(preprocessForPlanetData(kGradeStatusNow), kPlanetWakeupBonus).c_str());
}

int GameData::getTapParticleAmount() {
    return CountConversion::intOfText(
        cell(preprocessForPlanetData(kGradeStatusNow), kPlanetTapParticles));
}

float GameData::getAutoParticleRadius() {
    const Row current = preprocessForPlanetData(kGradeStatusNow);
    return static_cast<float>(std::atof(cell(current, kPlanetAutoParticleRadius).c_str()));
}

int GameData::getAutoParticleAmount() {
    const int residentCount = static_cast<int>(getCharaList(false).size());
    const std::string text =
        CacheDAO::getInstance(sqliteDAO::kTableCharaCount)->getOneDataById(residentCount, 1);
    return CountConversion::intOfText(text);
}
