// Tests of vorpel-sim's command line: every option reaches its field, and a value the run could
// not use (a typo, a negative or endless number, a time past the model's last second) is refused
// with the option named, instead of being read as 0 or running for ever.
#include "app/vorpel-sim/SimOptions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<SimOptions> parse(std::vector<std::string> words, std::string& error) {
    words.insert(words.begin(), "vorpel-sim");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return SimOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(SimOptionsTest, EveryOptionReachesItsField) {
    std::string error;
    const std::optional<SimOptions> options =
        parse({"--assets",     "content",    "--data-dir",        "save", "--csv",        "out.csv",
               "--days",       "7",          "--taps-per-second", "3.5",  "--play-hours", "1.5",
               "--away-hours", "0",          "--shop-every",      "30",   "--seed",       "-4",
               "--start",      "1450926000", "--verbose"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->contentDir, "content");
    EXPECT_EQ(options->dataDir, "save");
    EXPECT_EQ(options->csvPath, "out.csv");
    EXPECT_DOUBLE_EQ(options->days, 7.0);
    EXPECT_DOUBLE_EQ(options->tapsPerSecond, 3.5);
    EXPECT_DOUBLE_EQ(options->playHours, 1.5);
    EXPECT_DOUBLE_EQ(options->awayHours, 0.0);
    EXPECT_DOUBLE_EQ(options->shopIntervalSeconds, 30.0);
    EXPECT_EQ(options->seed, -4);
    EXPECT_EQ(options->startTime, 1450926000);
    EXPECT_TRUE(options->verbose);
    EXPECT_FALSE(options->showHelp);
}

TEST(SimOptionsTest, UnusableValuesAreRefusedWithTheOptionNamed) {
    struct RefusedCase {
        std::vector<std::string> words;
        const char* named;
    };
    const RefusedCase cases[] = {
        {{"--days", "inf"}, "--days"},
        {{"--taps-per-second", "nan"}, "--taps-per-second"},
        {{"--away-hours", "-1"}, "--away-hours"},
        {{"--days", "2x"}, "--days"},
        {{"--days", ""}, "--days"},
        {{"--days", "1e999"}, "--days"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--start", "12.5"}, "--start"},
        {{"--csv"}, "--csv"},
        {{"--play-hours", "0"}, "--play-hours"},
        {{"--shop-every", "0"}, "--shop-every"},
        {{"--start", "2147000000", "--days", "7"}, "--start"},
        {{"--start", "-1"}, "--start"},
        {{"--speed", "2"}, "--speed"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + (c.words.size() > 1 ? c.words[1] : ""));
        std::string error;
        EXPECT_FALSE(parse(c.words, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

} // namespace
