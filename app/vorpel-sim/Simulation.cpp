// Simulation: boots the model as the application start and the boot scene do, then plays a
// scripted player against it. Every rule is the model's: the player only chooses when to call
// which operation, in the order the screens call them, and the engine's clock is advanced in
// steps of a tenth of a second, the main screen's production tick.
#include "Simulation.h"

#include "Classes/Module/GameData.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr double kTickSeconds = 0.1;
constexpr double kSaveIntervalSeconds = 10.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr int kLastTutorialPhase = 8;
constexpr int kFinishedTutorialPhase = 9;
constexpr int kMaxLevelUpsPerRound = 200;

bool readFile(const std::string& path, std::string& contents) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    contents = buffer.str();
    return true;
}

std::string localTimeText(long time) {
    const std::tm local = engine::Clock::localTime(time);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

bool isGuestKind(int kind) {
    return kind == 2 || kind == 3;
}

bool isRefusal(GameData::kResultMasterCheck result) {
    return result == GameData::kResultMustUpdateApp || result == GameData::kResultMasterOld;
}

const char* refusalText(GameData::kResultMasterCheck result) {
    return result == GameData::kResultMustUpdateApp ? "needs a newer app version"
                                                    : "is older than the app";
}

} // namespace

Simulation::Simulation(const SimOptions& options) : options_(options) {
}

bool Simulation::boot(std::string& error) {
    engine::Clock::setNow(static_cast<double>(options_.startTime));
    engine::seedRandom(options_.seed);
    startTime_ = options_.startTime;
    engine::FileUtils::getInstance().addSearchPath(options_.contentDir, true);

    // Application start: the player tables first, then the model with the stored versions.
    PlayerDAO::getInstance()->createTable();
    UserSettingDAO::getInstance()->createTable();
    game_ = GameData::getInstance();
    game_->loadMaster();

    // Boot scene: the master and install-app documents always; the setting and word documents
    // when the model's version checks ask for them, and not at all when the checks refuse.
    if (!storeDocument(ParseCenter::kMasterTypeMaster, error) ||
        !storeDocument(ParseCenter::kMasterTypeInstallApp, error)) {
        return false;
    }
    game_->loadBaseDB();
    if (game_->isEnforceUpdate()) {
        error = "the master data enforces an app update, so the boot stops";
        return false;
    }
    const std::pair<ParseCenter::kMasterType, GameData::kResultMasterCheck> checks[] = {
        {ParseCenter::kMasterTypeSetting, game_->checkSettingMaster()},
        {ParseCenter::kMasterTypeWord, game_->checkWordMaster()}};
    for (const auto& [kind, result] : checks) {
        const bool download = game_->getDbgMasterRead() || result == GameData::kResultUpdate ||
                              result == GameData::kResultUpdateSuggestApp;
        if (!download && isRefusal(result)) {
            error =
                ParseCenter::documentPath(kind) + " " + refusalText(result) + ", so the boot stops";
            return false;
        }
        if (download && !storeDocument(kind, error)) {
            return false;
        }
    }
    game_->setReady(true);
    game_->init();

    // The tutorial screens bring the first resident and then finish the tutorial.
    if (game_->getTutorialPhase() <= kLastTutorialPhase) {
        if (game_->createChara() != 0) {
            game_->updateProductStars();
        }
        game_->setTutuorialPahse(kFinishedTutorialPhase);
    }
    highestGrade_ = game_->getPlanetGrade(GameData::kGradeStatusNow);
    lastGuestCheckMinute_ = static_cast<long>(engine::Clock::now() / 60);
    return true;
}

// One document read from the content directory and stored as a downloaded one would be.
bool Simulation::storeDocument(ParseCenter::kMasterType kind, std::string& error) {
    const std::string path = options_.contentDir + "/" + ParseCenter::documentPath(kind);
    std::string body;
    if (!readFile(path, body)) {
        error = "cannot read " + path;
        return false;
    }
    std::string problem;
    if (!ParseCenter::storeDocument(kind, body, &problem)) {
        error = path + " was not stored: " + problem;
        return false;
    }
    return true;
}

bool Simulation::run(std::FILE* out, std::string& error) {
    out_ = out;
    if (!options_.csvPath.empty()) {
        csv_ = std::fopen(options_.csvPath.c_str(), "w");
        if (csv_ == nullptr) {
            error = "cannot write " + options_.csvPath;
            return false;
        }
        std::fprintf(csv_,
                     "hour,time,stars,star_total,grade,residents,asleep,stars_per_second,away\n");
    }
    std::fprintf(out_, "%5s  %-16s  %25s  %25s  %5s  %9s  %6s  %14s  %s\n", "hour", "local time",
                 "stars", "star total", "grade", "residents", "asleep", "stars/s", "state");
    reportDueHours(false);

    const double totalSeconds = options_.days * 24 * kSecondsPerHour;
    double elapsed = 0.0;
    while (elapsed < totalSeconds) {
        const double play = std::min(options_.playHours * kSecondsPerHour, totalSeconds - elapsed);
        playFor(play);
        elapsed += play;
        if (options_.awayHours > 0 && elapsed < totalSeconds) {
            const double away =
                std::min(options_.awayHours * kSecondsPerHour, totalSeconds - elapsed);
            stayAwayFor(away);
            elapsed += away;
        }
    }
    game_->save();
    std::fprintf(
        out_, "finished: %g days, highest grade %d, stars %s, star total %s, residents %zu\n",
        options_.days, highestGrade_, TalUtils::commaFormat(game_->getStar()).c_str(),
        TalUtils::commaFormat(game_->getStarTotal()).c_str(), game_->getCharaList(false).size());
    if (csv_ != nullptr) {
        std::fclose(csv_);
        csv_ = nullptr;
    }
    return true;
}

// ---- playing

void Simulation::playFor(double seconds) {
    // The clock is set from a whole count of ticks, so a long run does not drift off the hour.
    const long ticks = std::lround(seconds / kTickSeconds);
    for (long tick = 0; tick < ticks; ++tick) {
        ++elapsedTicks_;
        engine::Clock::setNow(static_cast<double>(startTime_) + elapsedTicks_ * kTickSeconds);
        frame();
    }
}

// One frame of the main screen, with a frame every 0.1 s: input first, then the per-frame sleep
// check, then the timers (production every 0.1 s, saving every 10 s, the guest check at every
// wall-clock minute). The player's shopping rounds stand for visits to the shop and pop-ups.
void Simulation::frame() {
    tapsDue_ += options_.tapsPerSecond * kTickSeconds;
    while (tapsDue_ >= 1.0) {
        tap();
        tapsDue_ -= 1.0;
    }
    if (game_->getSleepID() != 0) {
        game_->updateProductStars();
    }
    productionTick();
    sinceSave_ += kTickSeconds;
    if (sinceSave_ >= kSaveIntervalSeconds) {
        game_->save();
        sinceSave_ = 0.0;
    }
    const long minute = static_cast<long>(engine::Clock::now() / 60);
    if (minute != lastGuestCheckMinute_) {
        lastGuestCheckMinute_ = minute;
        checkGuests();
    }
    sinceShop_ += kTickSeconds;
    if (sinceShop_ >= options_.shopIntervalSeconds) {
        shop();
        sinceShop_ = 0.0;
    }
    reportDueHours(false);
}

// The scene base's production tick: a tenth of the production per second, with the fractions
// carried in a single-precision remainder.
void Simulation::productionTick() {
    const float tenth = static_cast<float>(game_->getProductStars()) * 0.1f;
    const float whole = std::floor(tenth);
    productionRemainder_ += tenth - whole;
    const float carried = std::floor(productionRemainder_);
    game_->addStar(static_cast<std::int64_t>(whole + carried));
    productionRemainder_ -= carried;
}

// The player taps a sleeping resident while there is one (the resident counts the taps), and
// otherwise the planet: one tap's yield, then a plain tap may bring a newcomer.
void Simulation::tap() {
    std::vector<int> sleepers;
    game_->getSleepCharaIdList(sleepers);
    if (!sleepers.empty()) {
        if (game_->onTouchWakeupChara(sleepers.front())) {
            game_->updateProductStars();
        }
        return;
    }
    game_->setTapTotal(game_->getTapTotal() + 1);
    game_->addStar(game_->getEarnedStarCount());
    if (!game_->isStartedFeverAnim() && game_->createChara() != 0) {
        game_->updateProductStars();
    }
}

// ---- shopping

void Simulation::shop() {
    if (buyGrade()) {
        return;
    }
    // Once the next grade is unlocked the player saves for it.
    const bool savingForGrade =
        !game_->isMaxGrade() &&
        game_->getStarTotal() >= game_->getPlanetUnlockedStar(GameData::kGradeStatusNext);
    if (savingForGrade) {
        return;
    }
    buyBadges();
    buyLevelUps();
}

// The shop's grade purchase, then the end of the main screen's grade-up presentation.
bool Simulation::buyGrade() {
    if (game_->isMaxGrade() ||
        game_->getStarTotal() < game_->getPlanetUnlockedStar(GameData::kGradeStatusNext) ||
        !game_->isGradeup()) {
        return false;
    }
    game_->addStar(-game_->getPlanetGradeupStar(GameData::kGradeStatusNext));
    game_->setPlanetGrade(game_->getPlanetGrade(GameData::kGradeStatusNow) + 1);
    game_->setGradeUpFlg(1);
    game_->setGradeUpConfirmFlg(0);
    game_->updateEarnedStarCount();
    game_->save();
    game_->setGradeUpFlg(0);
    game_->setTimeToGradeUpFlg(false);
    highestGrade_ = std::max(highestGrade_, game_->getPlanetGrade(GameData::kGradeStatusNow));
    return true;
}

// The shop's badge list: each badge it offers is looked at, and bought when affordable.
void Simulation::buyBadges() {
    for (const int id : game_->getCharaList(false)) {
        for (const Badge& badge : game_->getCharaBadgeList(id)) {
            if (!badge.isLevelReached || badge.isOwned) {
                continue;
            }
            game_->updateCharaBadgeConfirmedState(id, true);
            if (badge.isAffordable) {
                game_->purchaseCharaBadge(id, badge.badgeNumber);
                game_->updateProductStars();
            }
        }
    }
}

// The resident pop-up's level-up, always for the awake ordinary resident whose next level is
// cheapest, followed by the badge notice a new level may bring.
void Simulation::buyLevelUps() {
    const long now = static_cast<long>(engine::Clock::now());
    for (int round = 0; round < kMaxLevelUpsPerRound; ++round) {
        int cheapest = 0;
        long long cheapestPrice = 0;
        for (const int id : game_->getCharaList(true)) {
            const long sleep = game_->getSleepTime(id);
            if (sleep > 0 && sleep <= now) {
                continue;
            }
            const long long price = game_->setCharaLevelUpPrice(id);
            if (cheapest == 0 || price < cheapestPrice) {
                cheapest = id;
                cheapestPrice = price;
            }
        }
        if (cheapest == 0) {
            return;
        }
        game_->setCharaLevelUpPrice(cheapest);
        if (!game_->canLvUp(cheapest)) {
            return;
        }
        const int level = game_->getCharaLv(cheapest) + 1;
        game_->updateLv(cheapest, level, game_->getCharaLevelUpPrice());
        for (const Badge& badge : game_->getCharaBadgeList(cheapest)) {
            if (badge.neededLevel == level && badge.isLevelReached) {
                game_->updateCharaBadgeConfirmedState(cheapest, false);
                break;
            }
        }
        game_->updateProductStars();
    }
}

// The main screen's guest check: a guest leaves when its time is up or its conditions no
// longer hold.
void Simulation::checkGuests() {
    const long now = static_cast<long>(engine::Clock::now());
    for (const int id : game_->getCharaList(false)) {
        if (!isGuestKind(game_->getCharaType(id))) {
            continue;
        }
        const long leavesAt = game_->getCharaLastDate(id);
        if ((leavesAt > 0 && leavesAt < now) || !game_->canShowChara(id)) {
            game_->removeChara(id);
            game_->updateProductStars();
        }
    }
}

// ---- away

// The application's background handler, the time away (the clock jumps from one report hour to
// the next), its foreground handler, and the main screen's return: production refreshed. The
// comeback presentation and the newcomer after it belong to a fresh start of the application
// only; a plain return brings newcomers with the next taps.
void Simulation::stayAwayFor(double seconds) {
    game_->onPause(static_cast<long>(engine::Clock::now()));
    const long endTick = elapsedTicks_ + std::lround(seconds / kTickSeconds);
    const long ticksPerHour = std::lround(kSecondsPerHour / kTickSeconds);
    while (elapsedTicks_ < endTick) {
        elapsedTicks_ = std::min(endTick, nextReportHour_ * ticksPerHour);
        engine::Clock::setNow(static_cast<double>(startTime_) + elapsedTicks_ * kTickSeconds);
        reportDueHours(true);
    }
    if (!game_->isFirstGame()) {
        game_->onResume(static_cast<long>(engine::Clock::now()));
    }
    game_->updateProductStars();
}

// ---- report

void Simulation::reportDueHours(bool away) {
    while (engine::Clock::now() >=
           startTime_ + static_cast<long>(nextReportHour_ * kSecondsPerHour)) {
        writeRow(currentRow(nextReportHour_, away));
        ++nextReportHour_;
    }
}

Simulation::HourRow Simulation::currentRow(long hour, bool away) {
    std::vector<int> sleepers;
    game_->getSleepCharaIdList(sleepers);
    return HourRow{hour,
                   static_cast<long>(engine::Clock::now()),
                   game_->getStar(),
                   game_->getStarTotal(),
                   game_->getPlanetGrade(GameData::kGradeStatusNow),
                   game_->getCharaList(false).size(),
                   sleepers.size(),
                   away ? 0 : game_->getProductStars(),
                   away};
}

void Simulation::writeRow(const HourRow& row) {
    const std::string time = localTimeText(row.time);
    std::fprintf(out_, "%5ld  %-16s  %25s  %25s  %5d  %9zu  %6zu  %14s  %s\n", row.hour,
                 time.c_str(), TalUtils::commaFormat(row.star).c_str(),
                 TalUtils::commaFormat(row.starTotal).c_str(), row.grade, row.onPlanet, row.asleep,
                 TalUtils::commaFormat(row.starsPerSecond).c_str(), row.away ? "away" : "playing");
    if (csv_ != nullptr) {
        std::fprintf(csv_, "%ld,%s,%lld,%lld,%d,%zu,%zu,%lld,%d\n", row.hour, time.c_str(),
                     static_cast<long long>(row.star), static_cast<long long>(row.starTotal),
                     row.grade, row.onPlanet, row.asleep, row.starsPerSecond, row.away ? 1 : 0);
    }
}
