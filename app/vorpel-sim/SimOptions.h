// SimOptions: what vorpel-sim is asked to do, read from its command line: the content to load,
// where the save goes, how long to play, how the scripted player behaves, what the player does
// outside the game (a review, installed applications, the date) and which reports and picture
// are written.
#pragma once

#include "BuildSettings.h"

#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    // The model's times are 32-bit seconds since the epoch; this last one stands for "never".
    static constexpr long kLastModelTime = 2147483647;

    std::string contentDir = "assets";
    std::string dataDir;       // empty: a temporary directory removed at the end
    std::string csvPath;       // empty: no hourly CSV file
    std::string dailyCsvPath;  // empty: no daily CSV file
    std::string eventsCsvPath; // empty: no event CSV file
    std::string plotPath;      // empty: no picture
    std::string plotScript = build_settings::kPlotScript;
    double days = 1.0;
    double tapsPerSecond = 2.0;
    double playHours = 2.0;
    double awayHours = 6.0;
    double shopIntervalSeconds = 60.0;
    double reviewedAtHours = -1.0; // below 0: the player never reviews the game
    std::vector<std::string> installedApps;
    long seed = 1;
    long startTime = 1704096000; // 2024-01-01 08:00 UTC
    bool everyTick = false;      // play every tenth of a second instead of event to event
    bool hourly = false;
    bool printEvents = false;
    bool verbose = false;
    bool showHelp = false;

    // The options of a command line; nothing and a message in `error` when it cannot be read.
    static std::optional<SimOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage();
};
