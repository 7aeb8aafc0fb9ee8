// Simulation: one scripted play session of the game model without screens. It boots the model
// on a master content directory as the application does, then drives only GameData's own
// operations in the order the screens call them, while the engine's clock is advanced, and
// records what happens in a SimReport.
#pragma once

#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/SqliteTransaction.h"
#include "PacingSummary.h"
#include "SimOptions.h"
#include "SimReport.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class GameData;

class Simulation {
public:
    explicit Simulation(const SimOptions& options);

    // Stores the master documents and starts the model; false (with a message) when a document
    // is missing or rejected.
    bool boot(std::string& error);
    // Plays the whole schedule and records it; false (with a message) when the save could not
    // be written.
    bool run(std::string& error);
    // Prints the table (daily or hourly), the event log when asked, the closing line, and writes
    // the CSV files; false (with a message) when a file cannot be written.
    bool writeReports(std::FILE* out, std::string& error) const;

    const SimReport& report() const { return report_; }
    // The pacing figures of the run as it has been played.
    PacingSummary pacing() const;

private:
    bool continuesAfterLastPlay(std::string& error) const;
    bool storeDocument(ParseCenter::kMasterType kind, std::string& error);
    void playFor(double seconds);
    long nextBusyTick(long sessionStart) const;
    void produceFor(long ticks);
    void frame(long sessionStart);
    long tapsThrough(long sessionTicks) const;
    void setClock();
    void tap();
    void arrived(int id);
    void shop();
    void noteAffordableBadges();
    bool buyGrade();
    void buyBadges();
    void buyLevelUps();
    void checkGuests();
    void reviewWhenDue();
    void stayAwayFor(double seconds);
    void reportDueHours(bool away);
    void recordHour(double hour, bool away);
    void commitSave();

    SimOptions options_;
    SimReport report_;
    GameData* game_ = nullptr;
    // The whole run writes its throwaway save through one connection, committed once a
    // simulated hour, instead of a connection and a disk sync for every write of the model.
    std::optional<SqliteTransaction> saveBatch_;
    std::string savePath_;
    std::string saveError_;
    long startTime_ = 0;
    long tick_ = 0;
    long playTick_ = 0;
    long shopTicks_ = 1;
    long nextReportHour_ = 0;
    long lastGuestCheckMinute_ = 0;
    long sleepFollowUpUntil_ = 0;
    float productionRemainder_ = 0.0f;
    bool reviewed_ = false;
    std::unordered_set<int> met_;
    std::vector<int> metAtStart_;
    // Resident id * 10 + badge number of every badge seen affordable.
    std::unordered_set<int> affordableSeen_;
    bool inTutorial_ = false;
    long tutorialEnd_ = 0;
    long firstLeave_ = 0;
};
