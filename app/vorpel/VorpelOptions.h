// VorpelOptions: what the game executable is asked to do, from its command line and environment:
// window or headless, the writable data directory, the master server's base URL and how long a
// run lasts. Parsing is separate from running so that a bad command line is refused before
// anything is opened or written.
#pragma once

#include "engine/platform/View.h"
#include "host/DesktopVideoAds.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct VorpelOptions {
    // A picture taken once a node of the running screen has been shown for a while.
    struct NodeShot {
        // The node's name in its layout; any node of that name counts.
        std::string nodeName;
        // How long the node must have been visible, in seconds of game time, so the picture
        // shows it after its opening animation.
        double shownSeconds = 0.0;
        std::string file;
    };

    // Asked for with --headless; a run without a display is headless too (wantsWindow).
    bool headless = false;
    // The writable directory, ending in "/".
    std::string dataDir;
    // Empty: the build setting's base URL.
    std::string masterUrl;
    // Simulated seconds after which the run stops; none runs until the window closes or the
    // process is interrupted.
    std::optional<double> seconds;
    // Headless: after the run, the player stays away this many hours while the game is closed,
    // then opens it again and plays on for a short while (the return's comeback shows).
    double awayHours = 0.0;
    // Dialogs are answered with their first button a second after they open (for scripted runs).
    bool answerDialogs = false;
    DesktopVideoAds::Mode videoAds = DesktopVideoAds::Mode::Plays;
    // Every log line on the console, not only the player's account.
    bool verbose = false;
    bool helpRequested = false;
    // The tutorial is marked finished at start and the boot goes to the main screen.
    bool skipTutorial = false;
    // The game is played by injected touches, as a patient player would.
    bool autoplay = false;
    // The frame drawn at the end of the run is written here (empty: none).
    std::string shotFile;
    // Every shotEverySeconds of game time a frame is written into shotDir (0: none).
    double shotEverySeconds = 0.0;
    std::string shotDir;
    // Each written once, the first time its node has been shown long enough (--shot-when).
    std::vector<NodeShot> nodeShots;
    // The phone screen played on, in pixels (--screen WIDTHxHEIGHT): the game's window size,
    // which the window's shape follows.
    engine::Size screen = engine::View::defaultFrameSize();
    // --screen was given (the layout check then checks that shape alone).
    bool screenChosen = false;
    // The layout check runs instead of the game (--check-screens), and writes its contact
    // sheets into picturesDir when one is given (--pictures DIR).
    bool checkScreens = false;
    std::string picturesDir;
};

class VorpelOptionsParser {
public:
    // Reads one environment variable; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The options, or nothing with the reason in error. The data directory defaults to
    // $XDG_DATA_HOME/vorpel/, else ~/.local/share/vorpel/; the master URL to $VORPEL_MASTER_URL,
    // which --master-url overrides.
    static std::optional<VorpelOptions> parse(const std::vector<std::string>& arguments,
                                              const Environment& environment, std::string& error);
    static const char* usage();
    // Empty when `url` can be a master base URL: file:// with a path, or http:// or https:// with
    // a host. Otherwise why not.
    static std::string checkMasterUrl(const std::string& url);

    // A window is opened unless headless was asked for or no display is named (DISPLAY,
    // WAYLAND_DISPLAY, or an SDL video driver chosen explicitly).
    static bool wantsWindow(const VorpelOptions& options, const Environment& environment);
};
