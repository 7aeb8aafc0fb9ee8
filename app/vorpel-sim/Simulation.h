// Simulation: one scripted play session of the game model without screens. It boots the model
// on a master content directory as the application does, then drives only GameData's own
// operations in the order the screens call them, while the engine's clock is advanced.
#pragma once

#include "Classes/Module/ParseCenter.h"
#include "SimOptions.h"

#include <cstdint>
#include <cstdio>
#include <string>

class GameData;

class Simulation {
public:
    explicit Simulation(const SimOptions& options);

    // Stores the master documents and starts the model; false (with a message) when a document
    // is missing or rejected.
    bool boot(std::string& error);
    // Plays the whole schedule and writes the hourly report to `out` (and the CSV file).
    bool run(std::FILE* out, std::string& error);

private:
    struct HourRow {
        long hour;
        long time;
        std::int64_t star;
        std::int64_t starTotal;
        int grade;
        std::size_t onPlanet;
        std::size_t asleep;
        long long starsPerSecond;
        bool away;
    };

    bool storeDocument(ParseCenter::kMasterType kind, std::string& error);
    void playFor(double seconds);
    void stayAwayFor(double seconds);
    void frame();
    void productionTick();
    void tap();
    void shop();
    bool buyGrade();
    void buyBadges();
    void buyLevelUps();
    void checkGuests();
    void reportDueHours(bool away);
    HourRow currentRow(long hour, bool away);
    void writeRow(const HourRow& row);

    SimOptions options_;
    GameData* game_ = nullptr;
    std::FILE* out_ = nullptr;
    std::FILE* csv_ = nullptr;
    long startTime_ = 0;
    long elapsedTicks_ = 0;
    long nextReportHour_ = 0;
    int highestGrade_ = 1;
    float productionRemainder_ = 0.0f;
    double tapsDue_ = 0.0;
    double sinceShop_ = 0.0;
    double sinceSave_ = 0.0;
    long lastGuestCheckMinute_ = 0;
};
