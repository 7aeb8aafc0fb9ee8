// PacingSummary: the figures of a vorpel-sim run that say whether the content is well paced: how
// long the player waits for something new in the first hour after the tutorial, how many
// residents the first hour brings, which of the first fourteen days bring someone new, whether
// every resident that needs nothing from outside the game has been met, and whether the income
// still rises at the end. It reads a SimReport and prints the figures beside their goals.
#pragma once

#include "SimReport.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class PacingSummary {
public:
    struct Inputs {
        long startTime = 0;
        // When the tutorial ended (its grade bought); the run's start when it had none.
        long tutorialEnd = 0;
        // When the player first left; the first hour's figures stop there.
        long firstLeave = 0;
        // The residents met at the run's start, before any event.
        std::vector<int> metAtStart;
        // The residents a player can meet with no review, no partner app and no season: id and
        // name.
        std::map<int, std::string> freelyMet;
    };

    static constexpr double kLongestWaitGoalMinutes = 5.0;
    static constexpr int kFirstHourLeast = 4;
    static constexpr int kFirstHourMost = 6;
    static constexpr int kDaysWithSomeoneNew = 14;
    static constexpr int kEveryoneMetByDay = 30;

    PacingSummary(const SimReport& report, Inputs inputs);

    void write(std::FILE* out) const;

    // The first hour after the tutorial: the longest wait for a resident moving in, a grade or a
    // badge that becomes affordable, in seconds, and when it began.
    long longestWaitSeconds() const { return longestWait_; }
    long longestWaitFrom() const { return longestWaitFrom_; }
    int firstHourResidents() const { return firstHourResidents_; }
    // Of days 1 to 14 (as far as the run goes), those that bring no newcomer or guest.
    const std::vector<int>& daysWithNobodyNew() const { return daysWithNobodyNew_; }
    int daysLookedAt() const { return daysLookedAt_; }
    // The freely met residents not met in the run, and the day the last of the others came.
    const std::vector<int>& neverMet() const { return neverMet_; }
    int lastFreelyMetDay() const { return lastFreelyMetDay_; }
    // The last day's stars earned over the day before's, minus 1; NaN with fewer than two days.
    double lastDayGrowth() const { return lastDayGrowth_; }

private:
    void measureFirstHour(const SimReport& report);
    void measureDays(const SimReport& report);
    void measureResidents(const SimReport& report);

    Inputs inputs_;
    long longestWait_ = 0;
    long longestWaitFrom_ = 0;
    long firstHourEnd_ = 0;
    int firstHourResidents_ = 0;
    std::vector<int> daysWithNobodyNew_;
    int daysLookedAt_ = 0;
    std::vector<int> neverMet_;
    int lastFreelyMetDay_ = 0;
    int lastDay_ = 0;
    std::int64_t lastDayStars_ = 0;
    double lastDayGrowth_ = 0.0;
};
