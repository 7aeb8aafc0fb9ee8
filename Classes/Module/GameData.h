// GameData: the game model, the one object through which every screen reads the master data and
// reads or changes the player's state. Derives from SaveData, which holds the saved counters.
#pragma once

#include "Classes/Module/Badge.h"
#include "Classes/Module/SaveData.h"

class GameData : public SaveData {
public:
    static GameData* getInstance();

    // ---- lookups, words, versions and production (GameData.cpp, GameDataLookup.cpp,
    // ---- GameDataProduction.cpp)

    // ---- roster and sleep, away time, progression, fever (GameDataRoster.cpp,
    // ---- GameDataAway.cpp, GameDataProgression.cpp, GameDataFever.cpp)

    // Roster: who lives on the planet, who may move in, guests and their departure.
    std::vector<int> getCharaList(bool normalOnly);
    std::vector<int> getCharaListAll();
    std::vector<int> getCharaListFromGuest();
    std::vector<int> getCharaListFromNowGrade();
    bool canShowChara(int id);
    bool canShowChara(const Row& charaRow, long now, int grade, long long starTotal, int chance,
                      bool checkTime);
    int getMovableChara();
    int createChara();
    void removeChara(int id);
    bool isCharaStay(int id);
    int getCharaStayInterval(int id);
    long getCharaLastDate(int id);
    int getCharaArea(int id);

    // Sleep while the game runs: one planned sleeper at a time, woken by taps.
    long getSleepTime(int id);
    int getSleepID();
    void onSleep(long now);
    float calcSleepFactorTotal();
    void onSleepCharaAll();
    bool onTouchWakeupChara(int id);
    void onWakeupCharaAll();
    bool isCharaSleepAll();
    void getSleepCharaIdList(std::vector<int>& list);
    bool isCharaSleep();

    // Away time: the background sleep plan, the replay on return and its prediction.
    void onPause(long now);
    void onSleepInBg(long now);
    void clearSleepListInBg();
    void onResume(long now);
    long long calcEarnedStarInBg(long resumeTime, long lastPlayedTime, std::vector<Row> rows);
    double calcEarnedStar(long start, long end, const std::vector<Row>& rows);
    long long getEarnedStarInBgForLP(long time);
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
    float getBadgePrice(int id, int badgeNumber);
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
    void setLastAdDisplayedAt(long time);

    // Fever and the UFO channel clock.
    int getFeverTime();
    int getFeverInterval();
    virtual long getNextUfoChFeverTime();
    virtual void setNextUfoChFeverTime(long time);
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
    std::vector<std::pair<int, long>> sleepListInBg;
    // Some resident has a badge that became available and has not been looked at (shop notice).
    bool hasUnconfirmedBadge = false;

private:
    GameData();

    // ---- state of lookups and production

    // ---- state of roster, sleep, away time, progression and fever
    // The foreground sleep plan: the chosen sleeper and when it falls asleep, when the next plan
    // is made, and the extra delay the first plan after start gets.
    long sleepOnsetTime_ = 0;
    long nextSleepCheckTime_ = 0;
    float firstSleepDelay_ = 0.0f;
    int sleepCharaId_ = 0;

    bool feverAnimStarted_ = false;
    bool feverOn_ = false;
    long nextUfoChFeverTime_ = 0;

    long long levelUpPrice_ = 0;
    bool timeToGradeUp_ = false;

    bool ready_ = false;
    long long earnedStarInBg_ = 0;
    bool appAlive_ = false;
    bool firstMainSceneReady_ = false;
};
