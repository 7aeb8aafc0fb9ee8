// VorpelOptions: every flag that takes a value checks it here, so the run never starts with a
// half-understood command line; nothing but the data directory's default depends on the
// environment, apart from the master URL, and the flag wins over it.
#include "app/vorpel/VorpelOptions.h"

#include "engine/base/Clock.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The clock's last second counted in whole hours. Being an integer, it prints without decimals in
// the error message of --away-hours.
constexpr std::int64_t kMostAwayHours = engine::Clock::kLatestSeconds / 3600;

// A variable that is set but empty counts as unset, so callers fall through to their next source.
// With HOME set to nothing there is then no default at all, rather than a path starting at the
// root.
std::optional<std::string> nonEmpty(const VorpelOptionsParser::Environment& environment,
                                    const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

// Gives "/tmp/v/" for both "/tmp/v" and "/tmp/v/", so file names can be appended directly. An
// empty path would turn into "/", the root; callers rule that out first, through nonEmpty() or the
// check for missing values in parse().
std::string withTrailingSlash(std::string path) {
    if (!path.ends_with('/')) {
        path += '/';
    }
    return path;
}

// XDG asks to ignore a relative $XDG_DATA_HOME.
std::optional<std::string> defaultDataDir(const VorpelOptionsParser::Environment& environment) {
    // A relative or empty value is no error here: the search simply goes on to HOME. With /data
    // the result is /data/vorpel/.
    if (const auto dataHome = nonEmpty(environment, "XDG_DATA_HOME");
        dataHome && dataHome->starts_with('/')) {
        return withTrailingSlash(*dataHome) + "vorpel/";
    }
    if (const auto home = nonEmpty(environment, "HOME")) {
        return withTrailingSlash(*home) + ".local/share/vorpel/";
    }
    // parse() turns this into an error that points to --data-dir.
    return std::nullopt;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for bytes outside ASCII; hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[index])) != prefix[index]) {
            return false;
        }
    }
    return true;
}

// Reads the whole text as a finite number of zero or more. std::from_chars ignores the locale and
// skips neither leading spaces nor a plus sign, so "1.5" passes while "1.5s", " 5", "+5" and an
// empty text fail. On false, seconds may already hold the refused number, as with "-3", and must
// not be used.
bool parseSeconds(const std::string& text, double& seconds) {
    const char* const end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, seconds);
    // std::from_chars also accepts "inf" and "nan", so success and full consumption are not enough
    // without the finite check.
    return failure == std::errc() && stop == end && std::isfinite(seconds) && seconds >= 0.0;
}

} // namespace

// Walks the arguments once from left to right; the program name must not be among them, as it
// would be an unexpected argument. A repeated flag overrides its earlier value, except
// --shot-when, which adds up. Checks that involve several flags or the environment wait until
// after the loop. Whenever nullopt is returned, error holds the reason.
std::optional<VorpelOptions> VorpelOptionsParser::parse(const std::vector<std::string>& arguments,
                                                        const Environment& environment,
                                                        std::string& error) {
    VorpelOptions options;
    // These two stay optional until the loop is over, so that "not given" can be told apart and
    // the environment is asked only then.
    std::optional<std::string> dataDir;
    std::optional<std::string> masterUrl;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // The flags with exactly one value. The test below guarantees that value, which is what
        // lets their branches read arguments[++index] unchecked; a new flag of this kind has to be
        // listed here as well as get its branch. --screen, --shot-every and --shot-when check
        // their own values.
        const bool takesValue = argument == "--data-dir" || argument == "--master-url" ||
                                argument == "--seconds" || argument == "--video-ads" ||
                                argument == "--away-hours" || argument == "--shot" ||
                                argument == "--pictures";
        if (takesValue && (index + 1 >= arguments.size() || arguments[index + 1].empty())) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--screen") {
            // The index moves only if a value exists, so a missing size and a malformed one end in
            // the same message.
            const auto screen = index + 1 < arguments.size()
                                    ? engine::View::parseFrameSize(arguments[++index])
                                    : std::nullopt;
            if (!screen) {
                error = "--screen needs WIDTHxHEIGHT in pixels, for example 640x960";
                return std::nullopt;
            }
            options.screen = *screen;
            // Keeps an explicit --screen distinguishable from the default, even when both name the
            // same size.
            options.screenChosen = true;
        } else if (argument == "--check-screens") {
            options.checkScreens = true;
        } else if (argument == "--pictures") {
            options.picturesDir = arguments[++index];
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--answer-dialogs") {
            options.answerDialogs = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on, so a bad argument after --help is still reported as an error.
            options.helpRequested = true;
        } else if (argument == "--data-dir") {
            dataDir = arguments[++index];
        } else if (argument == "--master-url") {
            masterUrl = arguments[++index];
        } else if (argument == "--seconds") {
            double seconds = 0.0;
            // Zero is accepted here, unlike for --shot-every and --away-hours. After the
            // increment, arguments[index] in the message is the value, not the flag.
            if (!parseSeconds(arguments[++index], seconds)) {
                error = "--seconds needs a number of seconds, not " + arguments[index];
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (argument == "--skip-tutorial") {
            options.skipTutorial = true;
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--shot") {
            options.shotFile = arguments[++index];
        } else if (argument == "--shot-every") {
            // Only the directory is tested for being empty; an empty number is refused by
            // parseSeconds() below.
            if (index + 2 >= arguments.size() || arguments[index + 2].empty()) {
                error = "--shot-every needs a number of seconds and a directory";
                return std::nullopt;
            }
            double every = 0.0;
            if (!parseSeconds(arguments[index + 1], every) || every <= 0.0) {
                error =
                    "--shot-every needs a positive number of seconds, not " + arguments[index + 1];
                return std::nullopt;
            }
            options.shotEverySeconds = every;
            options.shotDir = arguments[index + 2];
            // Steps over both values. For "--shot-every 5 out" with the flag at 0, index becomes 2
            // and the loop goes on at 3.
            index += 2;
        } else if (argument == "--shot-when") {
            if (index + 3 >= arguments.size() || arguments[index + 1].empty() ||
                arguments[index + 3].empty()) {
                error = "--shot-when needs a node name, a number of seconds and a picture file";
                return std::nullopt;
            }
            // The time is a placeholder until parseSeconds() fills it in; the shot is stored only
            // if that succeeds.
            VorpelOptions::NodeShot shot{arguments[index + 1], 0.0, arguments[index + 3]};
            if (!parseSeconds(arguments[index + 2], shot.shownSeconds)) {
                error = "--shot-when needs a number of seconds, not " + arguments[index + 2];
                return std::nullopt;
            }
            options.nodeShots.push_back(std::move(shot));
            index += 3;
        } else if (argument == "--away-hours") {
            double hours = 0.0;
            // parseSeconds() serves for hours too, since it checks the number and not the unit.
            if (!parseSeconds(arguments[++index], hours) || hours <= 0.0) {
                error = "--away-hours needs a positive number of hours, not " + arguments[index];
                return std::nullopt;
            }
            // Beyond this the clock, which ends with the year 9999, could not move on by it.
            if (hours > kMostAwayHours) {
                error = "--away-hours takes at most " + std::to_string(kMostAwayHours) +
                        " hours (the clock ends with the year 9999), not " + arguments[index];
                return std::nullopt;
            }
            options.awayHours = hours;
        } else if (argument == "--video-ads") {
            const auto mode = DesktopVideoAds::modeNamed(arguments[++index]);
            if (!mode) {
                error = "--video-ads needs plays, none or fails, not " + arguments[index];
                return std::nullopt;
            }
            options.videoAds = *mode;
        } else {
            error = "unexpected argument " + argument;
            return std::nullopt;
        }
    }
    // Returns before the data directory and master URL are settled, so help works even without
    // HOME; those two options are not filled in then.
    if (options.helpRequested) {
        return options;
    }
    // Tested after the loop so that the two flags may come in either order.
    if (!options.picturesDir.empty() && !options.checkScreens) {
        error = "--pictures goes with --check-screens";
        return std::nullopt;
    }

    if (!dataDir) {
        dataDir = defaultDataDir(environment);
        if (!dataDir) {
            error = "no data directory: neither XDG_DATA_HOME nor HOME is set; use --data-dir";
            return std::nullopt;
        }
    }
    options.dataDir = withTrailingSlash(*dataDir);
    // An empty result means neither the flag nor the variable gave a URL, and it skips the check
    // below.
    options.masterUrl =
        masterUrl ? *masterUrl : nonEmpty(environment, "VORPEL_MASTER_URL").value_or(std::string());
    if (!options.masterUrl.empty()) {
        if (const std::string problem = checkMasterUrl(options.masterUrl); !problem.empty()) {
            // Names the source the URL came from, so the user knows whether to correct the flag or
            // the variable.
            error = (masterUrl ? "--master-url " : "VORPEL_MASTER_URL ") + options.masterUrl + " " +
                    problem;
            return std::nullopt;
        }
    }
    return options;
}

// The scheme is matched without regard to case, as URLs allow; the host is what stands between
// "//" and the next "/", ":", "?" or "#".
std::string VorpelOptionsParser::checkMasterUrl(const std::string& url) {
    // An empty result means the URL is acceptable; otherwise the text is the end of a sentence
    // that parse() starts with the source and the URL. Only the form is checked, not whether
    // anything exists there.
    if (startsWithIgnoringCase(url, "file://")) {
        return url.size() > 7 ? "" : "names no folder (file:///path/to/content/)";
    }
    for (const std::string scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(url, scheme)) {
            const std::size_t hostEnd = url.find_first_of("/:?#", scheme.size());
            const std::size_t hostLength =
                (hostEnd == std::string::npos ? url.size() : hostEnd) - scheme.size();
            return hostLength > 0 ? "" : "names no host (http://HOST/...)";
        }
    }
    return "is not an http://, https:// or file:// URL";
}

// The text is written by hand: defaults, flags and exit statuses have to be kept in step with the
// parser and with GameSession's kExit constants.
const char* VorpelOptionsParser::usage() {
    return "usage: vorpel [--headless] [--data-dir DIR] [--master-url URL] [--seconds N]\n"
           "              [--answer-dialogs] [--video-ads plays|none|fails] [--screen WxH]\n"
           "              [--skip-tutorial] [--autoplay] [--shot FILE.png]\n"
           "              [--shot-every SECONDS DIR] [--shot-when NODE SECONDS FILE.png]\n"
           "              [--away-hours H] [--verbose]\n"
           "       vorpel --check-screens [--pictures DIR] [--master-url URL] [--screen WxH]\n"
           "  --headless        no window: frames as fast as possible on a simulated clock\n"
           "  --data-dir DIR    the save and the host's files (default "
           "$XDG_DATA_HOME/vorpel or ~/.local/share/vorpel)\n"
           "  --master-url URL  base URL of the master documents (default $VORPEL_MASTER_URL, "
           "else the bundled ones)\n"
           "  --seconds N       stop after N seconds of game time\n"
           "  --answer-dialogs  press the first button of every dialog after a second\n"
           "  --video-ads MODE  video ads play to the end (plays), are never on offer (none) or "
           "fail (fails)\n"
           "  --screen WxH      the phone's screen in pixels (default 960x1704), for example "
           "640x960 or 1125x2436\n"
           "  --skip-tutorial   mark the tutorial finished and start on the main screen\n"
           "  --autoplay        play by touches as a player would: the tutorial, then the planet,\n"
           "                    the residents, the shop, the history and the settings\n"
           "  --shot FILE.png   write the frame drawn at the end of the run (off screen when "
           "headless)\n"
           "  --shot-every SECONDS DIR  write a frame every SECONDS of game time into DIR\n"
           "  --shot-when NODE SECONDS FILE.png  write the frame once a node named NODE has "
           "been\n"
           "                    shown for SECONDS of game time (once; may be given again)\n"
           "  --away-hours H    headless: at the end, close the game for H hours, then open it "
           "again and play on a little\n"
           "  --verbose         every log line on the console, not only what was downloaded,\n"
           "                    how the boot ended and what failed\n"
           "  --check-screens   instead of playing: lay out every screen and pop-up on five phone\n"
           "                    shapes (or the --screen one) with short and very large numbers\n"
           "                    and print one line per layout fault; nothing when all is well\n"
           "  --pictures DIR    with --check-screens: one contact sheet of the screens per shape\n"
           "                    and one of the main screen at every grade\n"
           "  --help            this text\n"
           "exit status: 0 the game started (or the screens passed), 1 it could not be set up,\n"
           "             2 a bad command line, 3 the boot ended without a game, 4 the save\n"
           "             cannot be used, 5 the save or the data directory is in use by another\n"
           "             program, 6 the screens have layout faults\n";
}

// --headless wins over the environment. Without it, one non-empty variable of the three is enough;
// SDL_VIDEODRIVER counts because SDL can be told to use a driver that needs neither display
// server. With none set the answer is false although options.headless stays false, so callers
// should go by this result and not by the option.
bool VorpelOptionsParser::wantsWindow(const VorpelOptions& options,
                                      const Environment& environment) {
    if (options.headless) {
        return false;
    }
    return nonEmpty(environment, "DISPLAY") || nonEmpty(environment, "WAYLAND_DISPLAY") ||
           nonEmpty(environment, "SDL_VIDEODRIVER");
}
