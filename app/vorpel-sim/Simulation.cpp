// Simulation: boots the model as the application start and the boot scene do, then plays a
// scripted player against it. Every rule is the model's: the player only chooses when to call
// which operation, in the order the screens call them. The main screen runs a frame every tenth
// of a second (a tick); a frame that brings no tap, no whole second (the sleep check, the save
// timer, the guest check and the report all fall on whole seconds) and no shopping round only
// adds that tick's production, so those ticks are added in one go and the clock jumps to the
// next frame that does something. --every-tick runs every frame instead, for comparison.
#include "Simulation.h"

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Module/sqliteDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr long kTicksPerSecond = 10;
// The main screen saves every 10 s so a killed game loses little; the run's save is thrown away
// and nothing reads the saved counters back before the next leave (which saves on its own), so
// the run saves once a simulated hour of play, for the same results with far fewer writes.
constexpr long kSaveIntervalTicks = 36000;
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

bool isRefusal(GameData::kResultMasterCheck result) {
    return result == GameData::kResultMustUpdateApp || result == GameData::kResultMasterOld;
}

const char* refusalText(GameData::kResultMasterCheck result) {
    return result == GameData::kResultMustUpdateApp ? "needs a newer app version"
                                                    : "is older than the app";
}

} // namespace

Simulation::Simulation(const SimOptions& options)
    : options_(options), report_(options.startTime),
      shopTicks_(std::max(1L, std::lround(options.shopIntervalSeconds * kTicksPerSecond))) {
}

bool Simulation::boot(std::string& error) {
    engine::Clock::setNow(static_cast<double>(options_.startTime));
    engine::seedRandom(options_.seed);
    startTime_ = options_.startTime;
    engine::FileUtils::getInstance().addSearchPath(options_.contentDir, true);

    // Application start: the player tables first, then the model with the stored versions. The
    // tables' time defaults are set up again on the simulated clock, as a game started on that
    // date would have them; the last-played time never moves back from them.
    PlayerDAO::getInstance()->initParam();
    PlayerDAO::getInstance()->createTable();
    UserSettingDAO::getInstance()->createTable();
    game_ = GameData::getInstance();
    game_->loadMaster();
    if (!game_->isFirstGame() && !continuesAfterLastPlay(error)) {
        return false;
    }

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

    // The tutorial screens bring the first resident and then finish the tutorial, whose last
    // step is the first grade bought in the shop.
    tutorialEnd_ = startTime_;
    if (game_->getTutorialPhase() <= kLastTutorialPhase) {
        inTutorial_ = true;
        if (const int id = game_->createChara(); id != 0) {
            arrived(id);
            game_->updateProductStars();
        }
        game_->setTutuorialPahse(kFinishedTutorialPhase);
    }
    lastGuestCheckMinute_ = static_cast<long>(engine::Clock::now() / 60);
    return true;
}

// A continued save is credited the time from its last play to the run's start, as the game's
// start credits it; a start before that last play would run the clock backwards.
bool Simulation::continuesAfterLastPlay(std::string& error) const {
    const long lastPlayed =
        std::atol(PlayerDAO::getInstance()->getOneData(PlayerDAO::lastPlayedAt).c_str());
    if (lastPlayed <= startTime_) {
        return true;
    }
    error = "the save was last played at " + SimReport::localTimeText(lastPlayed) +
            ", after this run's start at " + SimReport::localTimeText(startTime_) +
            "; continue it with --start or --date at that time or later";
    return false;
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

bool Simulation::run(std::string& error) {
    // A report file that cannot be written is found before the run, not after it.
    for (const std::string* path :
         {&options_.csvPath, &options_.dailyCsvPath, &options_.eventsCsvPath}) {
        if (path->empty()) {
            continue;
        }
        std::FILE* const file = std::fopen(path->c_str(), "w");
        if (file == nullptr) {
            error = "cannot write " + *path;
            return false;
        }
        std::fclose(file);
    }
    for (const int id : game_->getCharaList(false)) {
        met_.insert(id);
        metAtStart_.push_back(id);
    }
    savePath_ = sqliteDAO::getInstance(sqliteDAO::kTableBase)->getDBPath();
    saveBatch_.emplace(savePath_);
    reportDueHours(false);

    const double totalSeconds = options_.days * 24 * kSecondsPerHour;
    double elapsed = 0.0;
    bool away = false;
    while (elapsed < totalSeconds) {
        const double play = std::min(options_.playHours * kSecondsPerHour, totalSeconds - elapsed);
        playFor(play);
        elapsed += play;
        away = false;
        if (options_.awayHours > 0 && elapsed < totalSeconds) {
            const double awayFor =
                std::min(options_.awayHours * kSecondsPerHour, totalSeconds - elapsed);
            stayAwayFor(awayFor);
            elapsed += awayFor;
            away = elapsed >= totalSeconds;
        }
    }
    // A run that ends in the middle of an hour ends with a row of its own, so the last row and
    // the closing line show the final state.
    if (report_.hours().empty() || report_.hours().back().time != engine::Clock::now()) {
        recordHour(static_cast<double>(tick_) / (kTicksPerSecond * kSecondsPerHour), away);
    }
    // A run that ends away was saved when the player left; saving again would store the run's
    // end as the last play, and a continued run would credit nothing for the time away.
    if (!away) {
        game_->save();
    }
    commitSave();
    saveBatch_.reset();
    if (!saveError_.empty()) {
        error = "the save could not be written: " + saveError_;
        return false;
    }
    return true;
}

bool Simulation::writeReports(std::FILE* out, std::string& error) const {
    if (options_.printEvents) {
        report_.writeEvents(out);
    }
    if (options_.hourly) {
        report_.writeHourTable(out);
    } else {
        report_.writeDayTable(out);
    }
    report_.writeClosingLine(out, options_.days);
    pacing().write(out);
    const std::pair<const std::string&, bool (SimReport::*)(const std::string&) const> files[] = {
        {options_.csvPath, &SimReport::writeHourCsv},
        {options_.dailyCsvPath, &SimReport::writeDayCsv},
        {options_.eventsCsvPath, &SimReport::writeEventCsv}};
    for (const auto& [path, write] : files) {
        if (!path.empty() && !(report_.*write)(path)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

// The residents a player meets with no review (kind "R"), no partner application (column 26)
// and no season (the date columns 23 and 24), as the master data describes them.
PacingSummary Simulation::pacing() const {
    constexpr int kKind = 1;
    constexpr int kStartDate = 23;
    constexpr int kEndDate = 24;
    constexpr int kNeededApps = 26;
    const auto isNone = [](const std::string& text) {
        return text.empty() || text == "0";
    };
    PacingSummary::Inputs inputs;
    inputs.startTime = startTime_;
    inputs.tutorialEnd = tutorialEnd_;
    inputs.firstLeave = firstLeave_ > 0 ? firstLeave_ : static_cast<long>(engine::Clock::now());
    inputs.metAtStart = metAtStart_;
    for (const Row& row : CacheDAO::getInstance(sqliteDAO::kTableChara)->getAllData()) {
        if (row.size() <= kNeededApps || row[kKind] == "R" || !isNone(row[kStartDate]) ||
            !isNone(row[kEndDate]) || !isNone(row[kNeededApps])) {
            continue;
        }
        const int id = std::atoi(row[0].c_str());
        inputs.freelyMet.emplace(id, game_->getCharaName(id));
    }
    return PacingSummary(report_, std::move(inputs));
}

// ---- playing

void Simulation::setClock() {
    engine::Clock::setNow(static_cast<double>(startTime_) +
                          static_cast<double>(tick_) / kTicksPerSecond);
}

void Simulation::playFor(double seconds) {
    // The clock is set from a whole count of ticks, so a long run does not drift off the hour.
    const long sessionStart = tick_;
    const long end = tick_ + std::lround(seconds * kTicksPerSecond);
    while (tick_ < end) {
        const long next =
            options_.everyTick ? tick_ + 1 : std::min(end, nextBusyTick(sessionStart));
        produceFor(next - tick_ - 1);
        playTick_ += next - tick_;
        tick_ = next;
        setClock();
        frame(sessionStart);
    }
}

// Taps fall on the ticks where the count of taps due since the session began grows; the small
// allowance keeps a rate such as 0.2 a tick from losing a tap to rounding.
long Simulation::tapsThrough(long sessionTicks) const {
    return static_cast<long>(std::floor(
        static_cast<double>(sessionTicks) * options_.tapsPerSecond / kTicksPerSecond + 1e-9));
}

// The first tick after the current one that brings a tap, a whole second, a shopping round, or
// may still change the sleep plan: the sleep check compares whole seconds, but within one second
// it can plan a sleeper, see that sleeper's onset and plan the next one on successive frames, so
// the frames right after a whole second and after a sleeper's onset are played as well.
long Simulation::nextBusyTick(long sessionStart) const {
    if (tick_ % kTicksPerSecond == 0 || tick_ < sleepFollowUpUntil_) {
        return tick_ + 1;
    }
    long next = (tick_ / kTicksPerSecond + 1) * kTicksPerSecond;
    next = std::min(next, tick_ + shopTicks_ - playTick_ % shopTicks_);
    if (options_.tapsPerSecond > 0) {
        const long played = tick_ - sessionStart;
        const long wanted = tapsThrough(played) + 1;
        long tapTick = std::max(
            played + 1, static_cast<long>(std::ceil(static_cast<double>(wanted) * kTicksPerSecond /
                                                    options_.tapsPerSecond)));
        while (tapsThrough(tapTick) < wanted) {
            ++tapTick;
        }
        while (tapTick - 1 > played && tapsThrough(tapTick - 1) >= wanted) {
            --tapTick;
        }
        next = std::min(next, sessionStart + tapTick);
    }
    return next;
}

// The scene base's production tick: a tenth of the production per second, with the fractions
// carried in a single-precision remainder, for `ticks` ticks in a row at today's production.
void Simulation::produceFor(long ticks) {
    const float tenth = static_cast<float>(game_->getProductStars()) * 0.1f;
    const float whole = std::floor(tenth);
    std::int64_t earned = 0;
    for (long tick = 0; tick < ticks; ++tick) {
        productionRemainder_ += tenth - whole;
        const float carried = std::floor(productionRemainder_);
        earned += static_cast<std::int64_t>(whole + carried);
        productionRemainder_ -= carried;
    }
    game_->addStar(earned);
}

// One frame of the main screen: input first, then the per-frame sleep check, then the timers
// (production every tick, saving, the guest check at every wall-clock minute). The
// player's shopping rounds stand for visits to the shop and pop-ups.
void Simulation::frame(long sessionStart) {
    const long taps = tapsThrough(tick_ - sessionStart) - tapsThrough(tick_ - sessionStart - 1);
    for (long done = 0; done < taps; ++done) {
        tap();
    }
    if (game_->getSleepID() != 0) {
        game_->updateProductStars();
        sleepFollowUpUntil_ = tick_ + 2;
    }
    produceFor(1);
    if (tick_ % kSaveIntervalTicks == 0) {
        game_->save();
    }
    const long minute = static_cast<long>(engine::Clock::now() / 60);
    if (minute != lastGuestCheckMinute_) {
        lastGuestCheckMinute_ = minute;
        checkGuests();
    }
    reviewWhenDue();
    if (playTick_ % shopTicks_ == 0) {
        shop();
    }
    reportDueHours(false);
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
    if (!game_->isStartedFeverAnim()) {
        if (const int id = game_->createChara(); id != 0) {
            arrived(id);
            game_->updateProductStars();
        }
    }
}

void Simulation::arrived(int id) {
    const bool first = met_.insert(id).second;
    const SimReport::EventKind kind = GameData::isGuestType(game_->getCharaType(id))
                                          ? SimReport::EventKind::kGuest
                                      : first ? SimReport::EventKind::kNewcomer
                                              : SimReport::EventKind::kReturn;
    report_.addEvent({static_cast<long>(engine::Clock::now()), kind, id,
                      "#" + std::to_string(id) + " " + game_->getCharaName(id)});
}

// The player reviews the game once, at the chosen time or at the first frame played after it.
void Simulation::reviewWhenDue() {
    if (reviewed_ || options_.reviewedAtHours < 0 ||
        engine::Clock::now() <
            static_cast<double>(startTime_) + options_.reviewedAtHours * kSecondsPerHour) {
        return;
    }
    reviewed_ = true;
    game_->updateReviewVersion();
    report_.addEvent({static_cast<long>(engine::Clock::now()), SimReport::EventKind::kReview, 0,
                      "the player reviews the game"});
}

// ---- shopping

void Simulation::shop() {
    noteAffordableBadges();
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

// Every visit shows the shop's badge list: a badge that is affordable there for the first time is
// something new for the player, bought or not.
void Simulation::noteAffordableBadges() {
    for (const int id : game_->getCharaList(false)) {
        for (const Badge& badge : game_->getCharaBadgeList(id)) {
            if (badge.isAffordable && affordableSeen_.insert(id * 10 + badge.badgeNumber).second) {
                report_.addAffordableBadge(static_cast<long>(engine::Clock::now()));
            }
        }
    }
}

// The shop's grade purchase, then the end of the main screen's grade-up presentation.
bool Simulation::buyGrade() {
    if (game_->isMaxGrade() ||
        game_->getStarTotal() < game_->getPlanetUnlockedStar(GameData::kGradeStatusNext) ||
        !game_->isGradeup()) {
        return false;
    }
    game_->addStar(-game_->getPlanetGradeupStar(GameData::kGradeStatusNext));
    const int grade = game_->getPlanetGrade(GameData::kGradeStatusNow) + 1;
    game_->setPlanetGrade(grade);
    game_->setGradeUpFlg(1);
    game_->setGradeUpConfirmFlg(0);
    game_->updateEarnedStarCount();
    game_->save();
    game_->setGradeUpFlg(0);
    game_->setTimeToGradeUpFlg(false);
    report_.addEvent({static_cast<long>(engine::Clock::now()), SimReport::EventKind::kGrade, 0,
                      "grade " + std::to_string(grade)});
    if (inTutorial_) {
        inTutorial_ = false;
        tutorialEnd_ = static_cast<long>(engine::Clock::now());
    }
    return true;
}

// The shop's badge list: each badge it offers is looked at, and bought when affordable.
void Simulation::buyBadges() {
    for (const int id : game_->getCharaList(false)) {
        for (const Badge& badge : game_->getCharaBadgeList(id)) {
            if (!badge.isLevelReached || badge.isOwned) {
                continue;
            }
            // Looking at the list confirms the resident's badge notice; once is enough.
            if (game_->isCharaBadgeUnConfirmed(id)) {
                game_->updateCharaBadgeConfirmedState(id, true);
            }
            if (badge.isAffordable) {
                game_->purchaseCharaBadge(id, badge.badgeNumber);
                game_->updateProductStars();
                report_.addEvent({static_cast<long>(engine::Clock::now()),
                                  SimReport::EventKind::kBadge, id,
                                  "#" + std::to_string(id) + " " + game_->getCharaName(id) +
                                      ": badge " + std::to_string(badge.badgeNumber)});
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
        report_.addLevelUp(now);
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
        if (!GameData::isGuestType(game_->getCharaType(id))) {
            continue;
        }
        const long leavesAt = game_->getCharaLastDate(id);
        if ((leavesAt > 0 && leavesAt < now) || !game_->canShowChara(id)) {
            game_->removeChara(id);
            game_->updateProductStars();
            report_.addEvent({now, SimReport::EventKind::kDeparture, id,
                              "#" + std::to_string(id) + " " + game_->getCharaName(id)});
        }
    }
}

// ---- away

// The application's background handler, the time away (the clock jumps from one report hour to
// the next), its foreground handler, and the main screen's return: production refreshed. The
// comeback presentation and the newcomer after it belong to a fresh start of the application
// only; a plain return brings newcomers with the next taps. A run that ends while the player is
// away ends before the return.
void Simulation::stayAwayFor(double seconds) {
    if (firstLeave_ == 0) {
        firstLeave_ = static_cast<long>(engine::Clock::now());
    }
    game_->onPause(static_cast<long>(engine::Clock::now()));
    const long endTick = tick_ + std::lround(seconds * kTicksPerSecond);
    const long ticksPerHour = std::lround(kSecondsPerHour * kTicksPerSecond);
    while (tick_ < endTick) {
        tick_ = std::min(endTick, nextReportHour_ * ticksPerHour);
        setClock();
        reportDueHours(true);
    }
    if (static_cast<double>(tick_) >= options_.days * 24 * kSecondsPerHour * kTicksPerSecond) {
        return;
    }
    if (!game_->isFirstGame()) {
        game_->onResume(static_cast<long>(engine::Clock::now()));
    }
    game_->updateProductStars();
}

// ---- report

void Simulation::reportDueHours(bool away) {
    bool reported = false;
    while (engine::Clock::now() >=
           startTime_ + static_cast<long>(nextReportHour_ * kSecondsPerHour)) {
        recordHour(static_cast<double>(nextReportHour_), away);
        ++nextReportHour_;
        reported = true;
    }
    if (reported) {
        commitSave();
    }
}

void Simulation::recordHour(double hour, bool away) {
    std::vector<int> sleepers;
    game_->getSleepCharaIdList(sleepers);
    report_.addHour(SimReport::Hour{
        hour, static_cast<long>(engine::Clock::now()), game_->getStar(), game_->getStarTotal(),
        game_->getPlanetGrade(GameData::kGradeStatusNow), game_->getCharaList(false).size(),
        met_.size(), sleepers.size(), away ? 0 : game_->getProductStars(), away});
}

// Commits what the model wrote since the last commit and opens the next batch. A batch that
// fails is reported at the end of the run; the model then writes as it does in the game.
void Simulation::commitSave() {
    if (!saveBatch_) {
        return;
    }
    if (saveBatch_->commit() != 0) {
        saveError_ = saveBatch_->errorMessage();
        saveBatch_.reset();
        return;
    }
    saveBatch_.emplace(savePath_);
    if (!saveBatch_->isOpen()) {
        saveError_ = saveBatch_->errorMessage();
        saveBatch_.reset();
    }
}
