// SimOptions: reading vorpel-sim's command line. Every option takes one value except the flags
// --verbose and --help; numbers are checked so a typo is reported rather than read as 0, and an
// endless value ("inf", "nan") is refused because the run would never finish.
#include "SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

bool readNumber(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || value < 0) {
        return false;
    }
    out = value;
    return true;
}

bool readWhole(const std::string& text, long& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::optional<SimOptions> SimOptions::parse(int argc, char** argv, std::string& error) {
    SimOptions options;
    using Reader = std::function<bool(const std::string&)>;
    const std::map<std::string, Reader> valued = {
        {"--assets",
         [&](const std::string& v) {
             options.contentDir = v;
             return !v.empty();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             options.dataDir = v;
             return !v.empty();
         }},
        {"--csv",
         [&](const std::string& v) {
             options.csvPath = v;
             return !v.empty();
         }},
        {"--days",
         [&](const std::string& v) {
             return readNumber(v, options.days);
         }},
        {"--taps-per-second",
         [&](const std::string& v) {
             return readNumber(v, options.tapsPerSecond);
         }},
        {"--play-hours",
         [&](const std::string& v) {
             return readNumber(v, options.playHours);
         }},
        {"--away-hours",
         [&](const std::string& v) {
             return readNumber(v, options.awayHours);
         }},
        {"--shop-every",
         [&](const std::string& v) {
             return readNumber(v, options.shopIntervalSeconds);
         }},
        {"--seed",
         [&](const std::string& v) {
             return readWhole(v, options.seed);
         }},
        {"--start",
         [&](const std::string& v) {
             return readWhole(v, options.startTime);
         }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            options.showHelp = true;
            continue;
        }
        if (name == "--verbose") {
            options.verbose = true;
            continue;
        }
        const auto reader = valued.find(name);
        if (reader == valued.end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= argc || !reader->second(argv[i + 1])) {
            error = "option " + name + " needs a valid value";
            return std::nullopt;
        }
        ++i;
    }
    if (options.playHours <= 0 && options.days > 0) {
        error = "--play-hours must be above 0";
        return std::nullopt;
    }
    if (options.shopIntervalSeconds <= 0) {
        error = "--shop-every must be above 0";
        return std::nullopt;
    }
    // The model keeps times as 32-bit seconds, with the last one standing for "never".
    const double lastSecond = static_cast<double>(options.startTime) + options.days * 86400.0;
    if (options.startTime < 0 || lastSecond >= static_cast<double>(kLastModelTime)) {
        error = "--start and --days must stay between 1970 and January 2038";
        return std::nullopt;
    }
    return options;
}

std::string SimOptions::usage() {
    return "usage: vorpel-sim [options]\n"
           "Plays the game model with no screens: loads the master documents of DIR/json/ into a\n"
           "fresh save, then a scripted player taps, wakes sleepers, buys grades, badges and\n"
           "level-ups, and leaves and returns, while a simulated clock runs. Prints one line per\n"
           "simulated hour: stars held, star total, planet grade, residents on the planet,\n"
           "residents asleep and stars per second. While the player is away the model earns\n"
           "nothing until the return (stars stay, stars/s reads 0); the return adds the stars\n"
           "earned away at once. Times are local: set TZ to choose the zone.\n"
           "\n"
           "  --assets DIR            master content directory (default: assets)\n"
           "  --data-dir D            keep the save in D/vorpel.db (default: a temporary folder,\n"
           "                          removed at the end); an existing save is continued\n"
           "  --days N                simulated days (default: 1)\n"
           "  --taps-per-second R     taps while playing, planet and sleepers (default: 2)\n"
           "  --play-hours P          hours played before each time away (default: 2)\n"
           "  --away-hours H          hours away each time; 0 never leaves (default: 6)\n"
           "  --shop-every S          seconds between the player's shopping rounds (default: 60)\n"
           "  --seed S                seed of the random source (default: 1)\n"
           "  --start T               simulated start, seconds since the epoch (default: "
           "1704096000)\n"
           "  --csv FILE              also write the hourly report as CSV\n"
           "  --verbose               show the model's log lines\n"
           "  --help                  this text\n"
           "\n"
           "Exit status: 0 when the run finished, 1 when the content could not be loaded or the\n"
           "CSV file not written, 2 on a bad command line.\n";
}
