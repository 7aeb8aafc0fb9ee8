// SimOptions: reading vorpel-sim's command line. Every option takes one value except the flags
// --every-tick, --hourly, --events, --verbose and --help; numbers are checked so a typo is
// reported rather than read as 0, and an endless value ("inf", "nan") is refused because the run
// would never finish.
#include "SimOptions.h"

#include "engine/base/Clock.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>

namespace {

// Reads a finite number of zero or more, and changes `out` only on success, so a refused value
// leaves the option as it was.
bool readNumber(const std::string& text, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, because strtod then stops at the terminator just as it
    // does after a full read. The test of *end refuses trailing text such as "2.5h". NaN has to be
    // caught by isfinite, since NaN < 0 is false.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || value < 0) {
        return false;
    }
    out = value;
    return true;
}

// Base 10 only: "1e5" and "0x10" stop at the letter and are refused. Unlike readNumber it accepts
// negative values, so a seed may be below zero, while a negative start is turned down at the end
// of parse().
bool readWhole(const std::string& text, long& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // For a number too large, strtol returns the nearest limit of long and sets ERANGE; without
    // this test that limit would be taken as the value typed.
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        return false;
    }
    out = value;
    return true;
}

// "R,N,H": R taps a second, N sessions a day of H hours each, spread evenly over the day.
bool readProfile(const std::string& text, SimOptions& options) {
    double taps = 0.0;
    double sessions = 0.0;
    double hours = 0.0;
    char rest = 0;
    // The final %c detects trailing text: "2,3,2" converts three fields, while "2,3,2x" converts
    // four and is refused. %lf also accepts "inf" and "nan", hence the isfinite tests. Sessions
    // must fit in the day: 3 of 8 hours are allowed, 3 of 9 make 27 and are not.
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf%c", &taps, &sessions, &hours, &rest) != 3 ||
        !std::isfinite(taps) || !std::isfinite(sessions) || !std::isfinite(hours) || taps < 0 ||
        sessions <= 0 || hours <= 0 || sessions * hours > 24.0) {
        return false;
    }
    // The options are written only once all three numbers have passed. They are the same fields
    // that --taps-per-second, --play-hours and --away-hours set, so whichever comes later on the
    // command line wins.
    options.tapsPerSecond = taps;
    options.playHours = hours;
    // Each session gets an equal share of the day, and what is not played is spent away: "2,3,2"
    // gives 24 / 3 - 2 = 6 hours, and "1,1,24" gives 0, which means never leaving.
    options.awayHours = 24.0 / sessions - hours;
    return true;
}

// "YYYY-MM-DD" (08:00) or "YYYY-MM-DDTHH:MM", local time; a day that does not exist is refused
// rather than moved to the next month.
bool readDate(const std::string& text, long& out) {
    int year = 0;
    int month = 0;
    int day = 0;
    // These two values stay in force when the text holds only a date, because sscanf then stops
    // before reaching them.
    int hour = 8;
    int minute = 0;
    char rest = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &year, &month, &day, &hour,
                                 &minute, &rest);
    // Three fields mean a date alone, five a date with a time. Four is an hour without minutes,
    // and six means text after the minutes. "2024-05-01x" also reads as three fields, since the
    // scan stops where it expects the T, so the length of 10 is what refuses it.
    if ((read != 3 && read != 5) || (read == 3 && text.size() != 10)) {
        return false;
    }
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value marks daylight saving time as unknown, so the caller of the conversion does
    // not claim either summer or winter time.
    local.tm_isdst = -1;
    const std::int64_t time = engine::Clock::fromLocalTime(local);
    const std::tm back = engine::Clock::localTime(time);
    // The date is converted there and back to see whether it survived: if 30 February comes back
    // as 1 March, it is refused. Hour and minute need limits of their own, as 08:75 could turn
    // into 09:15 on the same day and pass the comparison.
    if (back.tm_year != local.tm_year || back.tm_mon != local.tm_mon ||
        back.tm_mday != local.tm_mday || hour > 23 || minute > 59) {
        return false;
    }
    out = static_cast<long>(time);
    return true;
}

} // namespace

// Goes through the arguments from left to right, so a repeated option replaces its earlier value.
// Checks that involve two options wait until after the loop, because the options may come in any
// order. `error` is written only when nothing is returned.
std::optional<SimOptions> SimOptions::parse(int argc, char** argv, std::string& error) {
    SimOptions options;
    using Reader = std::function<bool(const std::string&)>;
    // Each reader stores its value straight into `options` and returns whether it was acceptable.
    // Some store before they check, which does no harm, as a refusal makes parse() return nothing
    // and drops the whole set. The readers hold references to the local `options`, so the map must
    // not outlive this call.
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
        {"--daily-csv",
         [&](const std::string& v) {
             options.dailyCsvPath = v;
             return !v.empty();
         }},
        {"--events-csv",
         [&](const std::string& v) {
             options.eventsCsvPath = v;
             return !v.empty();
         }},
        {"--plot",
         [&](const std::string& v) {
             options.plotPath = v;
             return !v.empty();
         }},
        {"--plot-script",
         [&](const std::string& v) {
             options.plotScript = v;
             return !v.empty();
         }},
        {"--profile",
         [&](const std::string& v) {
             return readProfile(v, options);
         }},
        {"--reviewed-at",
         [&](const std::string& v) {
             // readNumber refuses negative values, so the default of -1, "never reviews", can be
             // had only by leaving the option out.
             return readNumber(v, options.reviewedAtHours);
         }},
        {"--installed",
         [&](const std::string& v) {
             // Repeats add to the list here, where the other options overwrite. A name that is
             // empty or contains a line break is refused.
             options.installedApps.push_back(v);
             return !v.empty() && v.find_first_of("\r\n") == std::string::npos;
         }},
        {"--date",
         [&](const std::string& v) {
             // Writes the same field as --start; the later of the two on the command line decides.
             return readDate(v, options.startTime);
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
            // Help does not end the reading: the remaining arguments are still checked, so "--help
            // --nonsense" gives an error and not the help flag.
            options.showHelp = true;
            continue;
        }
        // Each flag name points to the field it turns on. Flags take no value, so `i` moves on by
        // one only, and none of them can be turned off again.
        const std::map<std::string, bool*> flags = {{"--verbose", &options.verbose},
                                                    {"--every-tick", &options.everyTick},
                                                    {"--hourly", &options.hourly},
                                                    {"--events", &options.printEvents}};
        if (const auto flag = flags.find(name); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        const auto reader = valued.find(name);
        if (reader == valued.end()) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // The bounds test comes first so that the reader is not handed an argument past the last
        // one. The next argument is taken as the value whatever it looks like: "--csv --hourly"
        // names a file "--hourly".
        if (i + 1 >= argc || !reader->second(argv[i + 1])) {
            error = "option " + name + " needs a valid value";
            return std::nullopt;
        }
        // Steps over the value just read; otherwise the loop would take it for an option name.
        ++i;
    }
    // readNumber has let 0 through, which is allowed only for a run of no days.
    if (options.playHours <= 0 && options.days > 0) {
        error = "--play-hours must be above 0";
        return std::nullopt;
    }
    // Zero passes readNumber as well, but an interval between shopping rounds has to be positive.
    if (options.shopIntervalSeconds <= 0) {
        error = "--shop-every must be above 0";
        return std::nullopt;
    }
    // The model keeps times as 32-bit seconds, with the last one standing for "never".
    const double lastSecond = static_cast<double>(options.startTime) + options.days * 86400.0;
    // The sum is made in double, so a huge --days cannot overflow it. From the default start, 5131
    // days end at 2147414400 and are accepted; 5132 would end at 2147500800, past the limit.
    if (options.startTime < 0 || lastSecond >= static_cast<double>(kLastModelTime)) {
        error = "--start and --days must stay between 1970 and January 2038";
        return std::nullopt;
    }
    return options;
}

// The option names and defaults are typed out by hand, so a change to the readers in parse() or to
// the initial values in SimOptions has to be repeated here. Adjacent literals join into one
// string, which is why every line carries its own \n.
std::string SimOptions::usage() {
    return "usage: vorpel-sim [options]\n"
           "Plays the game model with no screens: loads the master documents of DIR/json/ into a\n"
           "fresh save, then a scripted player taps, wakes sleepers, buys grades, badges and\n"
           "level-ups, and leaves and returns, while a simulated clock runs. Prints one line per\n"
           "simulated day: planet grade, stars earned, residents met so far, newcomers, guests,\n"
           "level-ups and badges bought that day. While the player is away the model earns\n"
           "nothing until the return (stars stay, stars/s reads 0); the return adds the stars\n"
           "earned away at once. Times are local: set TZ to choose the zone.\n"
           "\n"
           "  --assets DIR            master content directory (default: assets)\n"
           "  --data-dir D            keep the save in D/vorpel.db (default: a temporary folder,\n"
           "                          removed at the end); an existing save is continued and\n"
           "                          credited the time since it was last played, as the game\n"
           "                          does (give --start or --date at or after that time)\n"
           "  --days N                simulated days (default: 1)\n"
           "  --profile R,N,H         a player: R taps a second, N sessions a day of H hours\n"
           "                          (2,3,2: 2 h then 6 h away; 1,1,24: never leaves)\n"
           "  --taps-per-second R     taps while playing, planet and sleepers (default: 2)\n"
           "  --play-hours P          hours played before each time away (default: 2)\n"
           "  --away-hours H          hours away each time; 0 never leaves (default: 6)\n"
           "  --shop-every S          seconds between the player's shopping rounds (default: 60)\n"
           "  --seed S                seed of the random source (default: 1)\n"
           "  --start T               simulated start, seconds since the epoch (default: "
           "1704096000)\n"
           "  --date D                simulated start, local: YYYY-MM-DD (08:00) or\n"
           "                          YYYY-MM-DDTHH:MM, for the guests of a season\n"
           "  --reviewed-at H         the player reviews the game H hours into the run\n"
           "  --installed APP         the application package APP is installed (repeatable)\n"
           "  --hourly                print one line per simulated hour instead of per day\n"
           "  --events                print the events with their times before the table:\n"
           "                          arrivals, departures, grade-ups, badges, the review\n"
           "  --csv FILE              also write the hourly report as CSV\n"
           "  --daily-csv FILE        also write the daily report as CSV\n"
           "  --events-csv FILE       also write the events as CSV\n"
           "  --plot FILE.png         also draw the run: stars and income, grade, residents met\n"
           "                          and newcomers per day, with the events marked; runs the\n"
           "                          plot script over the --csv and --events-csv files (written\n"
           "                          to a temporary folder when not asked for); needs Debian's\n"
           "                          python3-matplotlib\n"
           "  --plot-script FILE      the plot script (default: the source tree's\n"
           "                          tools/content/plot_pacing.py)\n"
           "  --every-tick            play every tenth of a second as the main screen does,\n"
           "                          instead of event to event (slow; same results)\n"
           "  --verbose               show the model's log lines\n"
           "  --help                  this text\n"
           "\n"
           "Exit status: 0 when the run finished, 1 when the content could not be loaded, a CSV\n"
           "file not written or the picture not drawn, 2 on a bad command line.\n";
}
