// Tests of vorpel-sim's pacing figures on a small hand-made run: the longest wait for something
// new counts from the tutorial's end to the first leave, the first hour's residents include those
// met at the start, and days without newcomers, residents never met and the last day's growth are
// read from the days and events.
#include "app/vorpel-sim/PacingSummary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr long kStart = 1704096000;

TEST(PacingSummaryTest, ReadsEachFigureFromTheRecordedRun) {
    SimReport report(kStart);
    for (const auto& [hour, total] : {std::pair{0, 0}, {24, 100}, {48, 250}}) {
        report.addHour(
            {static_cast<double>(hour), kStart + hour * 3600L, 0, total, 1, 0, 0, 0, 0, false});
    }
    using Kind = SimReport::EventKind;
    report.addEvent({kStart + 60, Kind::kGrade, 0, "grade 2"});
    report.addEvent({kStart + 300, Kind::kNewcomer, 2, "#2"});
    report.addEvent({kStart + 900, Kind::kGuest, 5, "#5"});
    report.addAffordableBadge(kStart + 1500);
    // After the first leave and after the first hour: neither a wait nor a first-hour resident.
    report.addEvent({kStart + 4000, Kind::kNewcomer, 3, "#3"});

    PacingSummary::Inputs inputs;
    inputs.startTime = kStart;
    inputs.tutorialEnd = kStart + 60;
    inputs.firstLeave = kStart + 3000;
    inputs.metAtStart = {1};
    inputs.freelyMet = {{1, "Pip"}, {2, "Momo"}, {3, "Tuft"}, {4, "Nib"}};
    const PacingSummary pacing(report, inputs);

    EXPECT_EQ(pacing.longestWaitSeconds(), 1500) << "from the badge to the first leave";
    EXPECT_EQ(pacing.longestWaitFrom(), kStart + 1500);
    EXPECT_EQ(pacing.firstHourResidents(), 3);
    EXPECT_EQ(pacing.daysLookedAt(), 2);
    EXPECT_EQ(pacing.daysWithNobodyNew(), std::vector<int>{2});
    EXPECT_EQ(pacing.neverMet(), std::vector<int>{4});
    EXPECT_EQ(pacing.lastFreelyMetDay(), 1);
    EXPECT_DOUBLE_EQ(pacing.lastDayGrowth(), 0.5);
}

TEST(PacingSummaryTest, AOneDayRunHasNoGrowthToCompare) {
    SimReport report(kStart);
    report.addHour({0.0, kStart, 0, 0, 1, 0, 0, 0, 0, false});
    report.addHour({24.0, kStart + 86400, 0, 500, 1, 0, 0, 0, 0, false});
    PacingSummary::Inputs inputs;
    inputs.startTime = kStart;
    inputs.tutorialEnd = kStart;
    inputs.firstLeave = kStart + 86400;
    const PacingSummary pacing(report, inputs);
    EXPECT_TRUE(std::isnan(pacing.lastDayGrowth()));
    EXPECT_EQ(pacing.longestWaitSeconds(), 3600) << "nothing new in the whole first hour";
}

} // namespace
