// Tests of the engine's base services: log capture, the clock's simulated time and local time,
// and the random source's range and scripted draws.
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, CaptureSeesFormattedLinesAndRestoresThePreviousSink) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::log("path:%s", "/tmp/vorpel.db");
        EXPECT_TRUE(inner.hasLine("path:/tmp/vorpel.db"));
    }
    engine::log("after %d", 2);
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0], "after 2");
}

TEST(ClockTest, SimulatedTimeMovesOnlyWhenAdvanced) {
    engine::Clock::setNow(1700000000.25);
    EXPECT_EQ(engine::Clock::now(), 1700000000);
    engine::Clock::advance(0.75);
    EXPECT_EQ(engine::Clock::now(), 1700000001);
    engine::Clock::useSystemTime();
    EXPECT_FALSE(engine::Clock::isSimulated());
}

TEST(ClockTest, LocalTimeFollowsTheTimeZone) {
    engine::Clock::setTimeZone("Asia/Tokyo");
    const std::tm tokyo = engine::Clock::localTime(0);
    EXPECT_EQ(tokyo.tm_hour, 9);
    EXPECT_EQ(engine::Clock::fromLocalTime(tokyo), 0);
    engine::Clock::setTimeZone("UTC");
    EXPECT_EQ(engine::Clock::localTime(0).tm_hour, 0);
}

TEST(RandomTest, QueuedDrawsComeFirstThenTheSeededGeneratorRepeats) {
    engine::seedRandom(42);
    engine::queueRandom01({1.0, 0.0});
    engine::queueLrand48({7});
    EXPECT_EQ(engine::random01(), 1.0);
    EXPECT_EQ(engine::random01(), 0.0);
    EXPECT_EQ(engine::lrand48(), 7);

    engine::seedRandom(42);
    const double first = engine::random01();
    engine::seedRandom(42);
    EXPECT_EQ(engine::random01(), first);
    for (int draw = 0; draw < 1000; ++draw) {
        const double value = engine::random01();
        ASSERT_GE(value, 0.0);
        ASSERT_LE(value, 1.0);
    }
}

} // namespace
