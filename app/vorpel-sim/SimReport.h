// SimReport: what a vorpel-sim run records (the state at every simulated hour, the events with
// their times, the level-ups) and the reports made of it: the daily or hourly table, the event
// log, their CSV files and the closing line, which all read the same recorded rows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SimReport {
public:
    struct Hour {
        double hour;
        long time;
        std::int64_t star;
        std::int64_t starTotal;
        int grade;
        std::size_t onPlanet;
        std::size_t met;
        std::size_t asleep;
        long long starsPerSecond;
        bool away;
    };
    enum class EventKind { kNewcomer, kReturn, kGuest, kDeparture, kGrade, kBadge, kReview };
    struct Event {
        long time;
        EventKind kind;
        int residentId; // 0 for an event of no resident
        std::string detail;
    };
    struct Day {
        int day; // from 1
        long endTime;
        int grade;
        std::int64_t starsEarned;
        std::size_t met;
        std::size_t onPlanet;
        int newcomers;
        int guests;
        int levelUps;
        int badges;
    };

    explicit SimReport(long startTime);

    void addHour(const Hour& hour);
    void addEvent(Event event);
    void addLevelUp(long time);
    // A badge the shop shows as affordable for the first time.
    void addAffordableBadge(long time);

    const std::vector<Hour>& hours() const { return hours_; }
    const std::vector<Event>& events() const { return events_; }
    const std::vector<long>& affordableBadges() const { return affordableBadges_; }
    // One row per started simulated day, from the hourly rows and the events.
    std::vector<Day> days() const;

    static const char* kindName(EventKind kind);
    // A time as local "YYYY-MM-DD HH:MM", the form of every report.
    static std::string localTimeText(long time);
    void writeEvents(std::FILE* out) const;
    void writeHourTable(std::FILE* out) const;
    void writeDayTable(std::FILE* out) const;
    // False when a file cannot be written.
    bool writeHourCsv(const std::string& path) const;
    bool writeDayCsv(const std::string& path) const;
    bool writeEventCsv(const std::string& path) const;
    // The closing line: the last hourly row's state and the highest grade reached.
    void writeClosingLine(std::FILE* out, double days) const;

private:
    int dayOf(long time) const;

    long startTime_;
    std::vector<Hour> hours_;
    std::vector<Event> events_;
    std::vector<int> levelUpsByDay_;
    std::vector<long> affordableBadges_;
};
