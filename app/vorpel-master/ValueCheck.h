// ValueCheck: the content tool's check of master numbers against what the game can hold. Star
// amounts must fit the star counters' cap, whole numbers the int the game reads them into,
// durations the game's 32-bit clock, and what the game multiplies out of them (a day of a
// resident's production, a badge price, a fever yield) the star cap again. Lower limits and
// malformed texts are ContentCheck's own checks; this one reports only numbers too large to use.
#pragma once

#include "ContentCheck.h"

#include <map>
#include <string>
#include <vector>

class ValueCheck {
public:
    // Checks the master tables of the setting document that are among `storedTables` (table
    // name to row count, as ContentCheck::tableRowCounts gives them), reading them through their
    // writers, and appends one problem per value out of range.
    static void appendProblems(const std::map<std::string, int>& storedTables,
                               std::vector<ContentProblem>& problems);

private:
    struct Table {
        std::string name;
        std::vector<std::string> columns;
        RowList rows;
    };

    // The largest number a kind of master value may hold.
    enum class Limit { kStars, kWhole, kSeconds };

    explicit ValueCheck(std::vector<ContentProblem>& problems);

    void load(const std::map<std::string, int>& storedTables);
    const Table* table(const std::string& name) const;
    void report(const Table& table, const Row& row, int column, const std::string& message);
    // Reports a cell whose number exceeds `limit`; returns the number (0 when it is none).
    double checkAtMost(const Table& table, const Row& row, int column, Limit limit,
                       const char* what);

    void checkPlanets();
    void checkCharas();
    void checkCharaCounts();
    void checkSettings();
    // A resident's production for a day at level 1 with its best badge factor, checked on the
    // way; the largest of all residents is kept for the fever factor.
    double checkDailyProduction(const Table& charas, const Row& row);
    void checkBadgePrices(const Table& charas, const Row& row);

    std::vector<ContentProblem>& problems_;
    std::map<std::string, Table> tables_;
    double largestTapYield_ = 0.0;
    double largestDailyProduction_ = 0.0;
};
