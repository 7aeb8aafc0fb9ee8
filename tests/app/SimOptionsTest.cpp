// Tests of vorpel-sim's command line: every option reaches its field, and a value the run could
// not use (a typo, a negative or endless number, a time past the model's last second) is refused
// with the option named, instead of being read as 0 or running for ever.
#include "app/vorpel-sim/SimOptions.h"

#include "engine/base/Clock.h"

#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds SimOptions::parse the way a command line would and checks what comes back. The helper puts
// a program name before the words and passes pointers into its own copies of them. Those pointers
// are taken only after the insertion, which may move the strings. Accepted lines are compared
// field by field; refused ones must give an empty result and an error that names the option.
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
    // Zero is a valid time away, whereas zero play hours are refused in the table of unusable
    // values.
    EXPECT_DOUBLE_EQ(options->awayHours, 0.0);
    EXPECT_DOUBLE_EQ(options->shopIntervalSeconds, 30.0);
    // The value after --seed may begin with a dash without being read as another option.
    EXPECT_EQ(options->seed, -4);
    EXPECT_EQ(options->startTime, 1450926000);
    EXPECT_TRUE(options->verbose);
    EXPECT_FALSE(options->showHelp);
}

TEST(SimOptionsTest, APlayerProfileADateAndTheOutsideWorldReachTheirFields) {
    std::string error;
    const std::optional<SimOptions> options =
        parse({"--profile", "1,3,0.5", "--date", "2024-12-24T20:30", "--reviewed-at", "26",
               "--installed", "com.example.one", "--installed", "com.example.two", "--every-tick",
               "--hourly", "--events", "--daily-csv", "days.csv", "--events-csv", "events.csv"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_DOUBLE_EQ(options->tapsPerSecond, 1.0);
    EXPECT_DOUBLE_EQ(options->playHours, 0.5);
    // The profile holds taps per second, sessions a day and hours per session. Three sessions
    // split the day into 24 / 3 = 8 hours each, and 0.5 of play leaves 7.5 away.
    EXPECT_DOUBLE_EQ(options->awayHours, 7.5);
    const std::tm start = engine::Clock::localTime(options->startTime);
    // std::tm counts years from 1900 and months from 0, so 124 is 2024 and 11 is December.
    EXPECT_EQ(start.tm_year, 124);
    EXPECT_EQ(start.tm_mon, 11);
    EXPECT_EQ(start.tm_mday, 24);
    EXPECT_EQ(start.tm_hour, 20);
    EXPECT_EQ(start.tm_min, 30);
    EXPECT_DOUBLE_EQ(options->reviewedAtHours, 26.0);
    // A repeated --installed adds to the list in the order given instead of replacing the earlier
    // name.
    EXPECT_EQ(options->installedApps,
              (std::vector<std::string>{"com.example.one", "com.example.two"}));
    EXPECT_TRUE(options->everyTick && options->hourly && options->printEvents);
    EXPECT_EQ(options->dailyCsvPath, "days.csv");
    EXPECT_EQ(options->eventsCsvPath, "events.csv");

    // One session of 24 hours fills the day exactly, the limit that is still accepted. The profile
    // "2,4,7" is past it, since 24 / 4 = 6 hours cannot hold 7 of play.
    const std::optional<SimOptions> stays = parse({"--profile", "1,1,24"}, error);
    ASSERT_TRUE(stays) << error;
    EXPECT_DOUBLE_EQ(stays->awayHours, 0.0);
    // 2024 is a leap year, so this day exists, while the same day of 2023 is refused. A date
    // without a time starts at 8 in the morning.
    const std::optional<SimOptions> dayOnly = parse({"--date", "2024-02-29"}, error);
    ASSERT_TRUE(dayOnly) << error;
    EXPECT_EQ(engine::Clock::localTime(dayOnly->startTime).tm_hour, 8);
}

TEST(SimOptionsTest, ThePlotIsDrawnByTheSourceTreesScriptUnlessAnotherIsNamed) {
    std::string error;
    const std::optional<SimOptions> plain = parse({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->plotPath.empty());
    // The two literals are joined at compile time, so VORPEL_SOURCE_DIR must be a string literal.
    // The script has its default even when no plot is asked for; only the empty plotPath tells
    // that.
    EXPECT_EQ(plain->plotScript, VORPEL_SOURCE_DIR "/tools/content/plot_pacing.py");

    const std::optional<SimOptions> plotted =
        parse({"--plot", "pacing.png", "--plot-script", "mine.py"}, error);
    ASSERT_TRUE(plotted) << error;
    EXPECT_EQ(plotted->plotPath, "pacing.png");
    EXPECT_EQ(plotted->plotScript, "mine.py");
}

TEST(SimOptionsTest, UnusableValuesAreRefusedWithTheOptionNamed) {
    struct RefusedCase {
        std::vector<std::string> words;
        const char* named;
    };
    // Some values fail for their size: 1e999 overflows a double, and the seed of twenty nines does
    // not fit 64 bits. The start 2147000000 fails only together with its days: 7 * 86400 = 604800
    // seconds more give 2147604800, past 2147483647, and the error must name --start. "--csv" and
    // "--plot" standing alone lack their value, and "2,0,1" would split the day into no sessions.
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
        {{"--profile", "2,3"}, "--profile"},
        {{"--profile", "2,0,1"}, "--profile"},
        {{"--profile", "2,4,7"}, "--profile"},
        {{"--profile", "2,3,2,1"}, "--profile"},
        {{"--date", "2023-02-29"}, "--date"},
        {{"--date", "2024-13-01"}, "--date"},
        {{"--date", "2024-01-01T25:00"}, "--date"},
        {{"--date", "24-1-1"}, "--date"},
        {{"--reviewed-at", "-2"}, "--reviewed-at"},
        {{"--installed", ""}, "--installed"},
        {{"--plot"}, "--plot"},
        {{"--plot", ""}, "--plot"},
        {{"--plot-script", ""}, "--plot-script"},
    };
    for (const RefusedCase& c : cases) {
        // A case may be a lone option, so the second word is read only where there is one.
        SCOPED_TRACE(c.words.front() + " " + (c.words.size() > 1 ? c.words[1] : ""));
        std::string error;
        EXPECT_FALSE(parse(c.words, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

} // namespace
