// SaveData: loading and writing the player's counters and settings, the version records and the
// base row, and the readers of the master data's date, weekday and installed-app conditions.
// Every stored value is text and is read with the C conversions, so an empty text reads as 0.
#include "Classes/Module/SaveData.h"

#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/SaveStorage.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/UI/LayoutUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Pieces between delimiters, empty pieces kept, so that "*" and missing parts can be told apart.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char delimiter) {
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        if (character == delimiter) {
            pieces.emplace_back();
        } else {
            pieces.back() += character;
        }
    }
    return pieces;
}

// A star count: from 0 to the star cap, whatever was added or stored.
long long starCount(long long value) {
    return std::clamp(value, 0LL, SaveData::kStarCap);
}

long long cappedSum(long long value, long long amount) {
    return starCount(CountConversion::saturatingAdd(value, amount));
}

bool isKeptPart(const std::string& part) {
    return part == "*";
}

} // namespace

SaveData::SaveData() : appVersion_(CommonNativeBridge::getAppVersion()) {
    playerDAO_ = PlayerDAO::getInstance();
    playerDAO_->updateData(PlayerDAO::app_ver, appVersion_);
    userSettingDAO_ = UserSettingDAO::getInstance();
}

SaveData::~SaveData() = default;

bool SaveData::init() {
    loadSettings();
    loadCounters();
    forgetReviewOfOlderVersion();
    return true;
}

void SaveData::loadSettings() {
    const RowList rows = userSettingDAO_->getAllData();
    if (rows.empty()) {
        engine::log("SaveData::init - assertion failed: the UserSetting table has no row");
        return;
    }
    const Row& settings = rows.front();
    bgmMode_ = std::atoi(rowCell(settings, 1).c_str()) != 0;
    seMode_ = std::atoi(rowCell(settings, 2).c_str()) != 0;
    pushSleepMode_ =
        static_cast<UserSettingDAO::kPushSleep>(std::atoi(rowCell(settings, 3).c_str()));
    pushStarMode_ = std::atoi(rowCell(settings, 4).c_str()) != 0;
    pushUfoMode_ = std::atoi(rowCell(settings, 5).c_str()) != 0;
    neverShowReview_ = std::atoi(rowCell(settings, 6).c_str()) != 0;
}

void SaveData::loadCounters() {
    // A save written by a build that let a count leave its range is read back within it.
    star_ = starCount(std::atoll(playerDAO_->getOneData(PlayerDAO::star).c_str()));
    starTotal_ = starCount(std::atoll(playerDAO_->getOneData(PlayerDAO::star_total).c_str()));
    starMax_ = starCount(std::atoll(playerDAO_->getOneData(PlayerDAO::star_max).c_str()));
    tapTotal_ = std::atoll(playerDAO_->getOneData(PlayerDAO::tap_total).c_str());
    tutorialPhase_ = std::atoi(playerDAO_->getOneData(PlayerDAO::tutorialPhase).c_str());
}

// A review answered, declined or rewarded for an earlier version does not hold for this one, so a
// new version may ask again and give the review resident again.
void SaveData::forgetReviewOfOlderVersion() {
    reviewedThisVersion_ = playerDAO_->getOneData(PlayerDAO::review_ver) == appVersion_;
    if (neverShowReview_ && !reviewedThisVersion_) {
        userSettingDAO_->updateNeverShowReview(false);
        neverShowReview_ = false;
    }
    const bool reviewCharaDone = playerDAO_->getOneData(PlayerDAO::reviewCharaDone) == "1";
    reviewCharaGiven_ = reviewCharaDone;
    if (!reviewedThisVersion_ && reviewCharaDone) {
        reviewCharaGiven_ = false;
        playerDAO_->updateData(PlayerDAO::reviewCharaDone, "0");
    }
}

void SaveData::save() {
    Row player = playerDAO_->getDataById(1);
    if (player.size() < static_cast<std::size_t>(PlayerDAO::kFieldCount)) {
        engine::log("SaveData::save - the player table has no complete row 1; nothing is written");
        return;
    }
    player[PlayerDAO::star] = std::to_string(star_);
    player[PlayerDAO::star_total] = std::to_string(starTotal_);
    player[PlayerDAO::star_max] = std::to_string(starMax_);
    player[PlayerDAO::tap_total] = std::to_string(tapTotal_);
    playerDAO_->saveData(player);
    setLastPlayedAt(engine::Clock::now());
    // A save kept in memory since its file failed is tried again at every save.
    SaveStorage::writeBack(playerDAO_->getDBPath());
}

void SaveData::addStar(long long amount) {
    star_ = cappedSum(star_, amount);
    if (amount >= 0) {
        starTotal_ = cappedSum(starTotal_, amount);
    }
    if (star_ > starMax_) {
        starMax_ = star_;
    }
}

// The time away is counted from this time, so it never moves back: a clock set back and then
// forward again would otherwise credit the time it was set back by.
void SaveData::setLastPlayedAt(GameTime secondsSinceEpoch) {
    const GameTime stored = GameTimes::timeOfText(playerDAO_->getOneData(PlayerDAO::lastPlayedAt));
    if (secondsSinceEpoch <= stored) {
        return;
    }
    playerDAO_->updateData(PlayerDAO::lastPlayedAt, std::to_string(secondsSinceEpoch));
}

void SaveData::setTutuorialPahse(kTutorialPhase phase) {
    tutorialPhase_ = phase;
    playerDAO_->updateData(PlayerDAO::tutorialPhase, std::to_string(phase));
}

void SaveData::updateReviewVersion() {
    playerDAO_->updateData(PlayerDAO::review_ver, appVersion_);
    reviewedThisVersion_ = true;
}

// Declining reviews for good also gives up the review resident.
void SaveData::setNeverShowReview(bool on) {
    userSettingDAO_->updateNeverShowReview(on);
    neverShowReview_ = on;
    if (on) {
        playerDAO_->updateData(PlayerDAO::review_ver, appVersion_);
        playerDAO_->updateData(PlayerDAO::reviewCharaDone, "1");
        reviewedThisVersion_ = true;
        reviewCharaGiven_ = true;
    }
}

void SaveData::setBgmMode(bool on) {
    userSettingDAO_->updateBgmMode(on);
    bgmMode_ = on;
}

void SaveData::setSeMode(bool on) {
    userSettingDAO_->updateSeMode(on);
    seMode_ = on;
}

void SaveData::setPushStarMode(bool on) {
    userSettingDAO_->updatePushStarMode(on);
    pushStarMode_ = on;
}

void SaveData::setPushUfo(bool on) {
    userSettingDAO_->updatePushUfoMode(on);
    pushUfoMode_ = on;
}

void SaveData::setPushSleepMode(UserSettingDAO::kPushSleep mode) {
    userSettingDAO_->updatePushSleepMode(mode);
    pushSleepMode_ = mode;
}

void SaveData::loadMaster() {
    sqliteDAO* const submaster = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster);
    const int rowCount = submaster->countAlldata();
    for (int id = 1; id <= rowCount; ++id) {
        const Row row = submaster->getDataById(id);
        if (rowCell(row, SubmasterColumn::kName) == "setting") {
            settingVersion_ = rowCell(row, SubmasterColumn::kVersion);
        } else if (rowCell(row, SubmasterColumn::kName) == "word") {
            wordVersion_ = rowCell(row, SubmasterColumn::kVersion);
        }
    }
}

// A row whose version reads as 0 serves every version; without a match the first row serves.
void SaveData::loadBaseDB() {
    const RowList rows = sqliteDAO::getInstance(sqliteDAO::kTableBase)->getAllData();
    baseRow_.clear();
    if (rows.empty()) {
        return;
    }
    baseRow_ = rows.front();
    for (const Row& row : rows) {
        const std::string& version = rowCell(row, BaseColumn::kAppVersion);
        if (version == appVersion_ || std::atoi(version.c_str()) == 0) {
            baseRow_ = row;
            return;
        }
    }
}

// Parts missing from a short text are kept as "*" would keep them. Daylight saving is left for
// mktime to decide, since the new date may lie in the other half of the year.
void SaveData::parseTime(std::tm& time, const std::string& date, const std::string& timeOfDay) {
    if (!date.empty() && date != "0") {
        const std::vector<std::string> parts = splitKeepingEmpty(date, '/');
        if (parts.size() > 0 && !isKeptPart(parts[0])) {
            time.tm_year =
                CountConversion::saturatingAdd(CountConversion::intOfText(parts[0]), -1900);
        }
        if (parts.size() > 1 && !isKeptPart(parts[1])) {
            time.tm_mon = CountConversion::saturatingAdd(CountConversion::intOfText(parts[1]), -1);
        }
        if (parts.size() > 2 && !isKeptPart(parts[2])) {
            time.tm_mday = CountConversion::intOfText(parts[2]);
        }
        time.tm_isdst = -1;
    }
    if (!timeOfDay.empty() && timeOfDay != "0") {
        const std::vector<std::string> parts = splitKeepingEmpty(timeOfDay, ':');
        if (parts.size() > 0 && !isKeptPart(parts[0])) {
            time.tm_hour = CountConversion::intOfText(parts[0]);
        }
        if (parts.size() > 1 && !isKeptPart(parts[1])) {
            time.tm_min = CountConversion::intOfText(parts[1]);
        }
        const bool hasSeconds = parts.size() > 2 && !isKeptPart(parts[2]);
        time.tm_sec = hasSeconds ? CountConversion::intOfText(parts[2]) : 0;
        time.tm_isdst = -1;
    }
}

std::vector<int> SaveData::parseDow(const std::string& text) {
    static const std::map<std::string, int> weekdayNumbers = {
        {"日", 0}, {"月", 1}, {"火", 2}, {"水", 3}, {"木", 4}, {"金", 5}, {"土", 6},
    };
    std::vector<int> weekdays;
    for (const std::string& name : LayoutUtil::split(text, ',')) {
        const auto found = weekdayNumbers.find(name);
        if (found != weekdayNumbers.end()) {
            weekdays.push_back(found->second);
        }
    }
    return weekdays;
}

bool SaveData::checkInstallApp(const std::string& text) const {
    if (text.empty() || std::atoi(text.c_str()) == 0) {
        return true;
    }
    return checkInstallApp(LayoutUtil::split_int(text, ','));
}

bool SaveData::checkInstallApp(const std::vector<int>& applicationIds) const {
    const CacheDAO* applications = CacheDAO::getInstance(sqliteDAO::kTableApplication);
    for (const int applicationId : applicationIds) {
        const Row* application = applications->findRowById(applicationId);
        if (application == nullptr || !CommonNativeBridge::isInstalledApp(
                                          rowCell(*application, ApplicationColumn::kPackage))) {
            return false;
        }
    }
    return true;
}
