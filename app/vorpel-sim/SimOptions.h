// SimOptions: what vorpel-sim is asked to do, read from its command line: the content to load,
// where the save goes, how long to play, how the scripted player behaves and where the hourly
// report is written.
#pragma once

#include <optional>
#include <string>

struct SimOptions {
    // The model's times are 32-bit seconds since the epoch; this last one stands for "never".
    static constexpr long kLastModelTime = 2147483647;

    std::string contentDir = "assets";
    std::string dataDir; // empty: a temporary directory removed at the end
    std::string csvPath; // empty: no CSV file
    double days = 1.0;
    double tapsPerSecond = 2.0;
    double playHours = 2.0;
    double awayHours = 6.0;
    double shopIntervalSeconds = 60.0;
    long seed = 1;
    long startTime = 1704096000; // 2024-01-01 08:00 UTC
    bool verbose = false;
    bool showHelp = false;

    // The options of a command line; nothing and a message in `error` when it cannot be read.
    static std::optional<SimOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage();
};
