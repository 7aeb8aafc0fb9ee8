// vorpel: the game. It opens a window when a display exists (or runs headless with --headless,
// frames stepped as fast as possible on a simulated clock, for scripted runs), plays until the
// window closes, --seconds have passed or it is interrupted, and saves on the way out. With
// --check-screens it checks the layout of every screen instead of playing.
#include "app/vorpel/GameSession.h"
#include "app/vorpel/VorpelOptions.h"
#include "app/vorpel/screencheck/ScreenCheck.h"
#include "engine/base/Log.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::optional<std::string> environmentVariable(const std::string& name) {
    const char* const value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

extern "C" void stopOnSignal(int) {
    GameSession::requestStop();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = VorpelOptionsParser::parse(std::vector<std::string>(argv + 1, argv + argc),
                                                    environmentVariable, error);
    if (!options) {
        std::fprintf(stderr, "vorpel: %s\n%s", error.c_str(), VorpelOptionsParser::usage());
        return 2;
    }
    if (options->helpRequested) {
        std::fputs(VorpelOptionsParser::usage(), stdout);
        return 0;
    }
    engine::setLogVerbosity(options->verbose ? engine::LogVerbosity::kVerbose
                                             : engine::LogVerbosity::kBrief);
    if (options->checkScreens) {
        return ScreenCheck(*options).run();
    }
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);

    GameSession session(*options, VorpelOptionsParser::wantsWindow(*options, environmentVariable));
    if (!session.isReady()) {
        std::fprintf(stderr, "vorpel: %s\n", session.getError().c_str());
        return session.getSetupStatus();
    }
    return session.run();
}
