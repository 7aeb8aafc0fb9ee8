// Tests of vorpel-sim's run on the bundled content: stepping from event to event gives what
// playing every tenth of a second gives (the same arrivals, departures, grades and badges at the
// same seconds, the same level-ups, star totals within 0.1 %), the report's days and closing
// line read the recorded rows, and a run continued on a save is credited the time away.
#include "app/vorpel-sim/Simulation.h"

#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/sqliteDAO.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "host/DesktopHost.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// One run in the writable directory as it stands, as a start of vorpel-sim on it would make it:
// false, with the reason in `error`, when it does not finish.
bool runInWritableDir(SimOptions options, SimReport& report, std::string& error) {
    const engine::LogCapture quiet;
    sqliteDAO::resetForTesting();
    GameData::resetInstanceForTesting();
    DesktopHost host;
    Host::setCurrent(&host);
    options.contentDir = std::string(VORPEL_SOURCE_DIR) + "/assets";
    Simulation simulation(options);
    const bool finished = simulation.boot(error) && simulation.run(error);
    Host::setCurrent(nullptr);
    // With no frame loop nothing drains the release pool that holds the host's new widgets.
    engine::AutoreleasePool::getInstance().clear();
    engine::Clock::useSystemTime();
    report = simulation.report();
    return finished;
}

// One run on a fresh save, as a fresh start of vorpel-sim would make it.
SimReport runOnce(const SimOptions& options) {
    const testsupport::WritableDirScope dataDir;
    SimReport report(options.startTime);
    std::string error;
    EXPECT_TRUE(runInWritableDir(options, report, error)) << error;
    return report;
}

class SimulationTest : public ::testing::Test {
protected:
    void TearDown() override {
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
    }
};

// Three hours of the default player: the first grade-ups, a dozen arrivals, the first sleepers,
// badges and level-ups, and a time away with its return.
TEST_F(SimulationTest, SteppingFromEventToEventMatchesPlayingEveryTick) {
    SimOptions options;
    options.days = 0.125;
    options.playHours = 1.5;
    options.awayHours = 1.0;
    const SimReport fast = runOnce(options);
    options.everyTick = true;
    const SimReport reference = runOnce(options);

    ASSERT_EQ(fast.events().size(), reference.events().size());
    ASSERT_GT(reference.events().size(), 5u);
    for (std::size_t i = 0; i < reference.events().size(); ++i) {
        const SimReport::Event& want = reference.events()[i];
        const SimReport::Event& got = fast.events()[i];
        SCOPED_TRACE(want.detail);
        EXPECT_EQ(got.time, want.time);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.residentId, want.residentId);
    }
    ASSERT_EQ(fast.hours().size(), reference.hours().size());
    for (std::size_t i = 0; i < reference.hours().size(); ++i) {
        const SimReport::Hour& want = reference.hours()[i];
        const SimReport::Hour& got = fast.hours()[i];
        SCOPED_TRACE(want.hour);
        EXPECT_EQ(got.grade, want.grade);
        EXPECT_EQ(got.onPlanet, want.onPlanet);
        EXPECT_EQ(got.met, want.met);
        EXPECT_EQ(got.away, want.away);
        EXPECT_LE(std::abs(static_cast<double>(got.starTotal - want.starTotal)),
                  0.001 * static_cast<double>(want.starTotal));
    }
    const auto fastDays = fast.days();
    const auto referenceDays = reference.days();
    ASSERT_EQ(fastDays.size(), 1u);
    ASSERT_EQ(referenceDays.size(), 1u);
    EXPECT_EQ(fastDays.front().levelUps, referenceDays.front().levelUps);
    EXPECT_GT(referenceDays.front().levelUps, 0);
    EXPECT_GE(reference.hours().back().grade, 2);
}

// The bundled review guest needs nothing but the review, so it arrives with the taps after it.
TEST_F(SimulationTest, AReviewAtTheChosenHourBringsTheReviewGuest) {
    SimOptions options;
    options.days = 0.5 / 24.0;
    options.reviewedAtHours = 0.25;
    const SimReport report = runOnce(options);
    const auto& events = report.events();
    const auto review = std::find_if(events.begin(), events.end(), [](const SimReport::Event& e) {
        return e.kind == SimReport::EventKind::kReview;
    });
    ASSERT_NE(review, events.end());
    EXPECT_EQ(review->time, options.startTime + 900);
    const auto guest = std::find_if(review, events.end(), [](const SimReport::Event& e) {
        return e.kind == SimReport::EventKind::kGuest && e.residentId == 36;
    });
    ASSERT_NE(guest, events.end());
    EXPECT_LE(guest->time, review->time + 60);
    EXPECT_TRUE(std::none_of(events.begin(), review,
                             [](const SimReport::Event& e) { return e.residentId == 36; }));
}

TEST_F(SimulationTest, TheLastRowIsTheFinalStateOfARunEndingWithinAnHour) {
    SimOptions options;
    options.days = 1.5 / 24.0;
    options.awayHours = 0.0;
    const SimReport report = runOnce(options);
    ASSERT_EQ(report.hours().size(), 3u);
    EXPECT_DOUBLE_EQ(report.hours().back().hour, 1.5);
    EXPECT_EQ(report.hours().back().time, options.startTime + 5400);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(out);
    report.writeClosingLine(out.get(), options.days);
    std::rewind(out.get());
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out.get()), nullptr);
    const std::string closing = line;
    const SimReport::Hour& last = report.hours().back();
    EXPECT_NE(closing.find("residents " + std::to_string(last.onPlanet) + ","), std::string::npos)
        << closing;
    EXPECT_NE(closing.find("grade " + std::to_string(last.grade) + ","), std::string::npos)
        << closing;
    EXPECT_NE(closing.find("playing"), std::string::npos) << closing;
}

// A run that ends while the player is away keeps the moment of leaving as the last play, so a
// run continued on its save starts with the stars of the time away; a continued run that would
// start before that last play is refused.
TEST_F(SimulationTest, ARunContinuedOnASaveIsCreditedTheTimeAway) {
    const testsupport::WritableDirScope dataDir;
    SimOptions first;
    first.days = 0.25;
    SimReport played(first.startTime);
    std::string error;
    ASSERT_TRUE(runInWritableDir(first, played, error)) << error;
    ASSERT_TRUE(played.hours().back().away);
    const long leftAt = first.startTime + static_cast<long>(first.playHours * 3600);
    EXPECT_EQ(PlayerDAO::getInstance()->getOneData(PlayerDAO::lastPlayedAt),
              std::to_string(leftAt));

    SimOptions continued = first;
    continued.startTime = first.startTime + 6 * 3600;
    SimReport resumed(continued.startTime);
    ASSERT_TRUE(runInWritableDir(continued, resumed, error)) << error;
    const std::int64_t totalBefore = played.hours().back().starTotal;
    const std::int64_t totalOnReturn = resumed.hours().front().starTotal;
    EXPECT_EQ(totalOnReturn - totalBefore, GameData::getInstance()->getEarnedStarInBg());
    EXPECT_GT(totalOnReturn, totalBefore) << "four hours away earn stars";

    SimOptions backwards = first;
    SimReport refused(backwards.startTime);
    EXPECT_FALSE(runInWritableDir(backwards, refused, error));
    EXPECT_NE(error.find("continue it with --start or --date"), std::string::npos) << error;
}

} // namespace
