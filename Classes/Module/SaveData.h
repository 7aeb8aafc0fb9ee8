// SaveData: the player's saved counters and settings held in memory, loaded from the player,
// resident and settings tables at start and written back at once or on save(). Also holds the
// version texts the boot compares, the "base" row of the running version, and the parsers of the
// date, weekday and installed-app conditions of the master data. Base class of GameData.
#pragma once

#include "Classes/Module/GameTime.h"
#include "Classes/Module/Row.h"
#include "Classes/Module/UserSettingDAO.h"
#include "engine/base/Ref.h"

#include <ctime>
#include <string>
#include <vector>

class PlayerDAO;

class SaveData : public engine::Ref {
public:
    // The tutorial phase: 1 at first start; every value above 8 means the tutorial is finished.
    using kTutorialPhase = int;

    // Stars held and stars ever earned never go above this.
    static constexpr long long kStarCap = 999999999999999999LL;

    SaveData();
    ~SaveData() override;

    virtual std::string getAppVersion() const { return appVersion_; }
    virtual void setAppVersion(const std::string& version) { appVersion_ = version; }
    virtual std::string getSettingVersion() const { return settingVersion_; }
    virtual void setSettingVersion(const std::string& version) { settingVersion_ = version; }
    virtual std::string getWordVersion() const { return wordVersion_; }
    virtual void setWordVersion(const std::string& version) { wordVersion_ = version; }
    virtual long long getStar() const { return star_; }
    virtual void setStar(long long value) { star_ = value; }
    virtual long long getStarTotal() const { return starTotal_; }
    virtual void setStarTotal(long long value) { starTotal_ = value; }
    virtual long long getStarMax() const { return starMax_; }
    virtual void setStarMax(long long value) { starMax_ = value; }
    virtual long long getTapTotal() const { return tapTotal_; }
    virtual void setTapTotal(long long value) { tapTotal_ = value; }
    virtual bool getBgmMode() const { return bgmMode_; }
    virtual bool getSeMode() const { return seMode_; }
    virtual bool getPushStarMode() const { return pushStarMode_; }
    virtual bool getPushUfoMode() const { return pushUfoMode_; }
    virtual bool getNeverShowReview() const { return neverShowReview_; }
    virtual UserSettingDAO::kPushSleep getPushSleepMode() const { return pushSleepMode_; }
    // Loads the settings and counters from the tables; always true.
    virtual bool init();
    virtual kTutorialPhase getTutorialPhase() const { return tutorialPhase_; }

    // Writes the four star counters and then the last-played time; a save kept in memory since
    // its file could not be written is put into the file again when it can be.
    void save();
    // Adds stars in memory, keeping star and star total from 0 to the cap; a negative amount
    // lowers star only, and never below 0.
    void addStar(long long amount);
    // Moves the last-played time on to `secondsSinceEpoch`; an earlier time leaves it as it is.
    void setLastPlayedAt(GameTime secondsSinceEpoch);
    void setTutuorialPahse(kTutorialPhase phase);
    void updateReviewVersion();
    void setNeverShowReview(bool on);
    void setBgmMode(bool on);
    void setSeMode(bool on);
    void setPushStarMode(bool on);
    void setPushUfo(bool on);
    void setPushSleepMode(UserSettingDAO::kPushSleep mode);

    // Whether the review request was answered for the running version, and whether the resident
    // given as thanks for a review has moved in.
    bool isReviewedThisVersion() const { return reviewedThisVersion_; }
    bool isReviewCharaGiven() const { return reviewCharaGiven_; }

    // Reads the stored setting and word document versions from the "submaster" table.
    void loadMaster();
    // Chooses the "base" row of the running app version.
    void loadBaseDB();
    const Row& getBaseRow() const { return baseRow_; }

    // Overwrites the parts of a broken-down local time that a master date ("y/m/d") and time of
    // day ("h:m[:s]") name; "*" keeps a part, an empty text or "0" keeps the whole.
    static void parseTime(std::tm& time, const std::string& date, const std::string& timeOfDay);
    // Weekday numbers (0 Sunday) of a list of kanji weekday names joined by ",".
    static std::vector<int> parseDow(const std::string& text);
    // True when every "application" id of the list is an installed app.
    bool checkInstallApp(const std::string& text) const;
    // The same for a list already read into ids; an empty list asks for nothing.
    bool checkInstallApp(const std::vector<int>& applicationIds) const;

protected:
    PlayerDAO* playerDAO_ = nullptr;
    UserSettingDAO* userSettingDAO_ = nullptr;
    Row baseRow_;
    std::string appVersion_;
    std::string settingVersion_ = "0.0.0";
    std::string wordVersion_ = "0.0.0";
    long long star_ = 0;
    long long starTotal_ = 0;
    long long starMax_ = 0;
    long long tapTotal_ = 0;
    bool reviewedThisVersion_ = false;
    bool reviewCharaGiven_ = false;
    bool bgmMode_ = false;
    bool seMode_ = false;
    bool pushStarMode_ = false;
    bool pushUfoMode_ = false;
    bool neverShowReview_ = false;
    UserSettingDAO::kPushSleep pushSleepMode_ = UserSettingDAO::kPushSleepOff;
    kTutorialPhase tutorialPhase_ = 0;

private:
    void loadSettings();
    void loadCounters();
    void forgetReviewOfOlderVersion();
};
