// GameData: the game model, the one object through which every screen reads the master data and
// reads or changes the player's state. Derives from SaveData, which holds the saved counters.
#pragma once

#include "Classes/Module/Badge.h"
#include "Classes/Module/CachedRows.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/MasterChara.h"
#include "Classes/Module/MasterColumns.h"
#include "Classes/Module/ResidentRow.h"
#include "Classes/Module/SaveData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GameData : public SaveData {
public:
    static GameData* getInstance();

    // ---- lookups, words, versions and production (GameData.cpp, GameDataLookup.cpp,
    // ---- GameDataProduction.cpp)

    // Which planet row a planet read selects.
    enum kGradeStatus { kGradeStatusNow = 0, kGradeStatusNext = 1 };
    enum kSex { kSexFemale = 0, kSexMale = 1 };
    // Resident kinds from the master letter: ordinary, "T" (neither ordinary nor guest), the
    // guests "G" and the review resident "R", who also counts as a guest.
    enum kCharaType {
        kCharaTypeNormal = 0,
        kCharaTypeSpecial = 1,
        kCharaTypeGuest = 2,
        kCharaTypeReview = 3,
    };
    // Word numbers: 0 to 21 are rows of "word_message", 22 to 35 keys of the local dictionary.
    enum kWord : int {
        kWordUnused0 = 0,
        kWordShareText = 1,
        kWordStorePage = 2,
        kWordShareTag = 3,
        kWordReviewPage = 4,
        kWordUnused5 = 5,
        kWordUnused6 = 6,
        kWordUnused7 = 7,
        kWordPushStarDay1 = 8,
        kWordPushStarDay5 = 9,
        kWordPushSleep = 10,
        kWordPushSleepAll = 11,
        kWordPushUfo = 12,
        kWordReviewTitle = 13,
        kWordReviewMessage = 14,
        kWordReviewButton1 = 15,
        kWordReviewButton2 = 16,
        kWordReviewButton3 = 17,
        kWordUnused18 = 18,
        kWordNewCharaCaption = 19,
        kWordGuestCaption = 20,
        kWordLicensePage = 21,
        kWordHttpError = 22,
        kWordMasterOld = 23,
        kWordSuggestUpdate = 24,
        kWordMustUpdate = 25,
        kWordEnforceUpdate = 26,
        kWordContentsLv = 27,
        kWordContentsStar = 28,
        kWordGenderMale = 29,
        kWordGenderFemale = 30,
        kWordArrivalTime = 31,
        kWordArrivalTimeHour = 32,
        kWordNoLevel = 33,
        kWordLackOfPrevBadge = 34,
        kWordLackOfLv = 35,
        // Units and messages the screens would otherwise write in code.
        kWordPerSecond = 36,
        kWordPerTap = 37,
        kWordRateUp = 38,
        kWordCaptureFailed = 39,
    };
    // The outcome of comparing a stored master document's version with the server's.
    enum kResultMasterCheck {
        kResultLatest = 0,
        kResultUpdate = 1,
        kResultUpdateSuggestApp = 2,
        kResultSuggestApp = 3,
        kResultMustUpdateApp = 4,
        kResultMasterOld = 5,
    };
    // Planet columns the screens read by number.
    enum kFieldPlanetDAO {
        kFieldPlanetPosY = PlanetColumn::kPosY,
        kFieldPlanetScale = PlanetColumn::kScale,
        kFieldPlanetMinScale = PlanetColumn::kMinScale,
        kFieldPlanetMaxScale = PlanetColumn::kMaxScale,
    };
    // An app or document version, major.minor.patch, as LayoutUtil::parseVer reads it.
    struct Version {
        int major = 0;
        int minor = 0;
        int patch = 0;
    };
    // How a resident walks: type 0 steady, 1 two-step, 2 short steps; a, b, k tune the walk.
    struct CharaMoveInfo {
        int type = 0;
        int a = 0;
        int b = 0;
        int k = 0;
    };

    // Test hook only: drops the singleton so the next getInstance() builds a fresh one.
    static void resetInstanceForTesting();

    ~GameData() override;

    // Start-up: caches, saved state, away-time progress, planet rows; always true.
    bool init() override;
    void createCashe();
    void dumpRecord(const Row& row);
    void dumpAllRecord(const RowList& rows);

    // Planet rows of the current and the next grade.
    int getPlanetGrade(kGradeStatus status);
    Row preprocessForPlanetData(int status);
    void loadPlanet();
    float getFloatValPlanet(int field, kGradeStatus status);
    std::string getStringValPlanet(int field, kGradeStatus status);
    float getPlanetDefPosY();
    float getPlanetFeverCharaY();
    float getPlanetDefScale();
    float getPlanetMinScale();
    float getPlanetMaxScale();
    int getPlanetMaxLineCount();
    float getPlanetGradeupPosY(int grade);
    std::string getPlanetName(int grade);
    std::string getPlanetName(kGradeStatus status);
    std::string getPlanetDescription(int grade);
    std::string getPlanetDescription(kGradeStatus status);

    // Residents' master data and words.
    std::string getCharaName(int id);
    std::string getCharaNote(int id);
    std::string getCharaHint(int id);
    std::string getCharaSTime(int id);
    std::string getCharaETime(int id);
    std::string getCharaSDate(int id);
    std::string getCharaEDate(int id);
    int getCharaType(int id);
    // The kind of a master kind letter; the letters are case-sensitive.
    static kCharaType typeOfKind(const std::string& letter);
    // Guests and the review resident stay for a while and then leave.
    static bool isGuestType(int type);
    kSex getCharaGender(int id);
    std::string getCharaGenderText(int sex);
    engine::Color3B getCharaGenderColor(int sex);
    CharaMoveInfo getCharaMoveInfo(int id);
    float getCharaMoveDistance();
    std::vector<int> getCharaFriendID(int id);
    std::string getCharaPhrase(int id);
    std::string getBadgeName(int id, int badgeNumber);
    std::string getBadgeNote(int id, int badgeNumber);
    std::vector<std::string> getTutorialMessage(int phase);

    // Image paths: a fixed folder followed by the file name from the master row.
    std::string getAreaMapTip(int grade);
    std::string getPlanetGradeImage(int grade);
    std::string getPlanetBtnImage(int grade);
    std::string getCharaImage(int id);
    std::string getCharaThumbnailImage(int id);
    std::string getCharaSilhouette(int id);

    // Words and the advertising services' settings of the local dictionary.
    std::string getWord(kWord word);
    // The keys of the local dictionary's words, in word-number order from kWordHttpError.
    static const std::vector<std::string>& getDictionaryWordKeys();
    engine::ValueMap getSdkList();
    std::string getSdkValue(const std::string& service, const std::string& key);

    // Version checks of the stored master documents and the flags of the base row.
    kResultMasterCheck checkMasterVer(const std::string& name, const std::string& localVersion);
    kResultMasterCheck checkSettingMaster();
    kResultMasterCheck checkWordMaster();
    static bool parceOnOffFlag(const std::string& text);
    static Version parseVersion(const std::string& text);
    // Compares major first, then minor, then patch.
    static bool isVersionLower(const Version& version, const Version& than);
    bool isRequestMode();
    bool isEnforceUpdate();
    bool getDbgMasterRead();

    // Star production, the tap yield and the wake-up bonus.
    double getCharaProductStarBase(int id);
    long long getCharaProductStar(int id);
    long long getCharaStar(int id);
    int getCharaStarRate(int id);
    long long calcProductStars();
    long long updateProductStars();
    virtual long long getProductStars();
    float getFeverTapFactor();
    float getFeverAutoFactor();
    long long updateEarnedStarCount();
    long long getEarnedStarCount();
    long long getEarnedStarCount(int grade);
    long long getNextEarnedStar();
    long long getWakeupBonus();
    int getTapParticleAmount();
    float getAutoParticleRadius();
    int getAutoParticleAmount();

    // ---- roster and sleep, away time, progression, fever (GameDataRoster.cpp,
    // ---- GameDataAway.cpp, GameDataProgression.cpp, GameDataFever.cpp)

    // Roster: who lives on the planet, who may move in, guests and their departure.
    std::vector<int> getCharaList(bool normalOnly);
    std::vector<int> getCharaListAll();
    std::vector<int> getCharaListFromGuest();
    std::vector<int> getCharaListFromNowGrade();
    bool canShowChara(int id);
    bool canShowChara(const Row& charaRow, GameTime now, int grade, long long starTotal, int chance,
                      bool checkTime);
    int getMovableChara();
    int createChara();
    void removeChara(int id);
    bool isCharaStay(int id);
    int getCharaStayInterval(int id);
    GameTime getCharaLastDate(int id);
    int getCharaArea(int id);

    // Sleep while the game runs: one planned sleeper at a time, woken by taps.
    GameTime getSleepTime(int id);
    int getSleepID();
    void onSleep(GameTime now);
    float calcSleepFactorTotal();
    void onSleepCharaAll();
    bool onTouchWakeupChara(int id);
    void onWakeupCharaAll();
    bool isCharaSleepAll();
    void getSleepCharaIdList(std::vector<int>& list);
    bool isCharaSleep();

    // Away time: the background sleep plan, the replay on return and its prediction.
    void onPause(GameTime now);
    void onSleepInBg(GameTime now);
    void clearSleepListInBg();
    void onResume(GameTime now);
    long long calcEarnedStarInBg(GameTime resumeTime, GameTime lastPlayedTime,
                                 std::vector<Row> rows);
    double calcEarnedStar(GameTime start, GameTime end, const std::vector<Row>& rows);
    long long getEarnedStarInBgForLP(GameTime time);
    virtual long long getEarnedStarInBg();
    bool isFirstGame();
    std::string getFirstPlayDate();
    virtual bool getReady();
    virtual void setReady(bool ready);
    virtual bool getIsAppAlive();
    virtual void setIsAppAlive(bool alive);
    virtual bool getFirstMainSceneReady();
    virtual void setFirstMainSceneReady(bool ready);
    virtual int getFirstTimeToEnterFgFlg();
    virtual void setFirstTimeToEnterFgFlg(int state);

    // Progression: planet grade, badges, level-ups, statistics, review and ad pacing.
    void setPlanetGrade(int grade);
    bool isMaxGrade();
    long long getPlanetUnlockedStar(kGradeStatus status);
    long long getMaxGradeUnlockStar();
    long long getPlanetGradeupStar(kGradeStatus status);
    bool isGradeup();
    bool getGradeUpFlg();
    void setGradeUpFlg(int value);
    int getGradeUpConfirmFlg();
    void setGradeUpConfirmFlg(int value);
    virtual bool getTimeToGradeUpFlg();
    virtual void setTimeToGradeUpFlg(bool on);
    std::vector<int> getCharaBadge(int id);
    std::vector<Badge> getCharaBadgeList(int id);
    long long getBadgePrice(int id, int badgeNumber);
    float getBadgeFactor(int id, int badgeNumber);
    std::vector<int> purchaseCharaBadge(int id, int badgeNumber);
    bool isCharaBadgeUnConfirmed(int id);
    void updateCharaBadgeConfirmedState(int id, bool confirmed);
    void initHasUncomfirmedBadgeState();
    std::string getCharaBadgeBasicPath(int id);
    std::string getCharaBadgePath(const std::string& baseName, int badgeNumber);
    int getCharaLv(int id);
    long long setCharaLevelUpPrice(int id);
    long long getCharaLevelUpPrice();
    bool canLvUp(int id);
    bool updateLv(int id, int level, long long price);
    std::string getCompleteRate();
    std::string getTotalWakeUpCount();
    bool isReviewable();
    bool canShowInterstitialAd();
    void setLastAdDisplayedAt(GameTime time);

    // Fever and the UFO channel clock.
    int getFeverTime();
    int getFeverInterval();
    virtual GameTime getNextUfoChFeverTime();
    virtual void setNextUfoChFeverTime(GameTime time);
    void resetNextUfoChFeverTime();
    void startFeverAnim();
    bool isStartedFeverAnim();
    bool isFever() const { return feverOn_; }
    void startFever();
    void exitFever();
    bool getStartFeverFlg();
    void setStartFeverFlg(bool on);
    virtual bool getDoneWatchingFirstUfoAdFlg();
    virtual void setDoneWatchingFirstUfoAdFlg(bool on);

    // The background plan, (resident id, sleep-onset time) in planning order; the notification
    // schedule reads it directly.
    std::vector<std::pair<int, GameTime>> sleepListInBg;
    // Some resident has a badge that became available and has not been looked at (shop notice).
    bool hasUnconfirmedBadge = false;

private:
    GameData();

    // ---- state of lookups and production
    int planetCount_ = 0;
    Row currentPlanetRow_;
    Row nextPlanetRow_;
    // Stars per tap with fever applied; 0 means not computed yet.
    long long earnedStarCount_ = 0;
    // Stars per second of all awake residents, fever included.
    long long productStars_ = 0;

    int storedPlanetGrade() const;

    // ---- state of roster, sleep, away time, progression and fever
    // The foreground sleep plan: the chosen sleeper and when it falls asleep, when the next plan
    // is made, and the extra delay the first plan after start gets.
    GameTime sleepOnsetTime_ = 0;
    GameTime nextSleepCheckTime_ = 0;
    float firstSleepDelay_ = 0.0f;
    int sleepCharaId_ = 0;

    bool feverAnimStarted_ = false;
    bool feverOn_ = false;
    GameTime nextUfoChFeverTime_ = 0;

    long long levelUpPrice_ = 0;
    bool timeToGradeUp_ = false;

    bool ready_ = false;
    long long earnedStarInBg_ = 0;
    bool appAlive_ = false;
    bool firstMainSceneReady_ = false;

    // Reads shared by the roster, sleep, away-time, progression and fever rules; a missing row or
    // column reads as an empty text.
    static std::string masterCharaText(int id, int column);
    static std::string masterSettingsText(int column);
    std::string residentText(int id, int field);
    std::string playerText(int field);
    Row planetRowOfStoredGrade();
    const Row& planetRow(int status);
    void clearSleepPlan();

    // The "chara" and resident rows converted once per change of their cached tables, for the
    // reads made on every tap and frame.
    CachedRows<MasterChara> charaRowCache_{&MasterChara::of};
    CachedRows<ResidentRow> residentRowCache_{&ResidentRow::of};
    const std::vector<MasterChara>& charaRows();
    const MasterChara* charaRowOf(int id);
    const std::vector<ResidentRow>& residentRows();
    const ResidentRow* residentRowOf(int id);

    // ---- the move-in candidates (GameDataRoster.cpp)
    // Who may move in, but for the chance roll, the star total and the installed apps, which are
    // tested on every call. Kept until what decides it changes: who lives here or left, the
    // master rows, the grade, the review flags, the app version, or the clock leaving the span in
    // which every time-of-day, date and weekday test keeps its answer.
    struct RosterEntry {
        int id = 0;
        bool isLiving = false;
        bool hasLeft = false;
    };
    struct MoveInCandidates {
        bool built = false;
        std::uint64_t charaVersion = 0;
        // The resident table's version last seen, and who lived here or left then: a write of
        // sleep times or tap counts changes the first and not the second.
        std::uint64_t residentVersion = 0;
        std::vector<RosterEntry> roster;
        int grade = 0;
        bool reviewCharaDue = false;
        std::string appVersion;
        GameTime validFrom = 0;
        GameTime validUntil = 0;
        // Into charaRowCache_, in table order; the review resident only while it is due.
        std::vector<const MasterChara*> residents;
    };
    MoveInCandidates moveInCandidates_;
    bool isAnyoneOnPlanet();
    bool isRosterAsCandidatesSaw();
    const std::vector<const MasterChara*>& moveInCandidates(GameTime now, int grade);
    void buildMoveInCandidates(GameTime now, int grade);
    bool canShowChara(const MasterChara& chara, GameTime now, int grade, long long starTotal,
                      int chance, bool checkTime);

    // One resident as the away-time replay sees it: when it stops producing (asleep or gone) and
    // what it produces until then; the production is read once per replay, not once per interval.
    struct AwayResident {
        GameTime stopTime = 0;
        double production = 0.0;
        int bonusRate = 0;
    };
    static GameTime stopTimeOf(const Row& residentRow);
    AwayResident awayResidentOf(const Row& residentRow, GameTime stopTime);
    static double earnedBetween(GameTime start, GameTime end,
                                const std::vector<AwayResident>& residents);
    // The same for an interval in which every resident counted produces from start to end.
    static double earnedByAll(GameTime start, GameTime end, double production, double bonusPercent);
};
