// Tests of the engine's base services: log capture and verbosity, the clock's simulated time and
// local time, and the random source's range and scripted draws.
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What the process writes to standard error while it lives, read back by text().
class StandardErrorCapture {
public:
    // Redirects the file descriptor itself, so output is caught whichever stream or call wrote it.
    StandardErrorCapture() : file_(std::tmpfile()) {
        // Text buffered before the capture has to reach the old destination first, or it would
        // land in the file.
        std::fflush(stderr);
        // This duplicate is the one way back to the original standard error once dup2 replaces it.
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    // Restores before closing; after text() has run, the restore does nothing.
    ~StandardErrorCapture() {
        restore();
        std::fclose(file_);
    }
    // A copy would close the same file and the same saved descriptor twice.
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture before reading, so later output goes to the real standard error. A second
    // call rewinds and returns the same contents.
    std::string text() {
        restore();
        std::rewind(file_);
        std::string contents;
        char buffer[256];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file_)) {
            contents.append(buffer, read);
        }
        return contents;
    }

private:
    void restore() {
        if (saved_ >= 0) {
            // Flushed while the descriptor still leads to the file; otherwise the last lines would
            // escape the capture.
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            // Marks the restore as done, which makes repeated calls harmless.
            saved_ = -1;
        }
    }

    std::FILE* file_;
    int saved_ = -1;
};

void logOneOfEach() {
    engine::log("detail %d", 1);
    engine::logNotice("notice %d", 2);
    engine::logProblem("problem %d", 3);
}

TEST(LogTest, StandardErrorShowsEveryLineOnlyWhenVerbose) {
    const struct {
        engine::LogVerbosity verbosity;
        const char* expected;
    } cases[] = {
        {engine::LogVerbosity::kBrief, "notice 2\nproblem 3\n"},
        {engine::LogVerbosity::kVerbose, "detail 1\nnotice 2\nproblem 3\n"},
    };
    for (const auto& testCase : cases) {
        engine::setLogVerbosity(testCase.verbosity);
        StandardErrorCapture standardError;
        logOneOfEach();
        EXPECT_EQ(standardError.text(), testCase.expected);
    }
    // The verbosity outlives the test, so the verbose case must not leak into later ones.
    engine::setLogVerbosity(engine::LogVerbosity::kBrief);
    EXPECT_FALSE(engine::isLogged(engine::LogLevel::kDetail))
        << "a brief console formats no detail line";
}

TEST(LogTest, ACaptureSeesEveryLineWhateverTheVerbosity) {
    engine::setLogVerbosity(engine::LogVerbosity::kBrief);
    StandardErrorCapture standardError;
    {
        engine::LogCapture capture;
        // An installed capture wants detail lines too, so they count as logged even though the
        // console is brief.
        EXPECT_TRUE(engine::isLogged(engine::LogLevel::kDetail));
        logOneOfEach();
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"detail 1", "notice 2", "problem 3"}));
    }
    // A detail line, dropped once the capture is gone. The empty text also proves that the three
    // captured lines never reached standard error.
    engine::log("after the capture");
    EXPECT_EQ(standardError.text(), "") << "the restored console is brief again";
}

TEST(LogTest, CaptureSeesFormattedLinesAndRestoresThePreviousSink) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::log("path:%s", "/tmp/vorpel.db");
        EXPECT_TRUE(inner.hasLine("path:/tmp/vorpel.db"));
    }
    // Goes to the outer capture, which did not see the inner one's line: nested captures replace
    // each other and do not share.
    engine::log("after %d", 2);
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0], "after 2");
}

TEST(ClockTest, SimulatedTimeMovesOnlyWhenAdvanced) {
    engine::Clock::setNow(1700000000.25);
    EXPECT_EQ(engine::Clock::now(), 1700000000);
    // The quarter second hidden by now() is kept: 0.25 + 0.75 completes the next whole second.
    engine::Clock::advance(0.75);
    EXPECT_EQ(engine::Clock::now(), 1700000001);
    engine::Clock::useSystemTime();
    EXPECT_FALSE(engine::Clock::isSimulated());
}

TEST(ClockTest, LocalTimeFollowsTheTimeZone) {
    engine::Clock::setTimeZone("Asia/Tokyo");
    const std::tm tokyo = engine::Clock::localTime(0);
    // The epoch is midnight UTC, and Tokyo is nine hours ahead.
    EXPECT_EQ(tokyo.tm_hour, 9);
    EXPECT_EQ(engine::Clock::fromLocalTime(tokyo), 0);
    engine::Clock::setTimeZone("UTC");
    EXPECT_EQ(engine::Clock::localTime(0).tm_hour, 0);
}

TEST(RandomTest, QueuedDrawsComeFirstThenTheSeededGeneratorRepeats) {
    engine::seedRandom(42);
    // The two scripted queues are separate: the 7 queued for lrand48() waits while random01()
    // takes 1.0 and 0.0.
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
