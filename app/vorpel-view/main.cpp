// vorpel-view: shows a layout file in a window, or writes the frame after N frames to a PNG, so
// designers can check layouts and their animations without running the game.
#include "engine/sdl/LayoutViewer.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string error;
    const auto options = engine::LayoutViewer::parseArguments(
        std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "vorpel-view: %s\n%s", error.c_str(), engine::LayoutViewer::usage());
        return 2;
    }
    engine::LayoutViewer viewer(*options);
    const bool shown = options->outFile.empty() ? viewer.showWindow() : viewer.writePicture();
    return shown ? 0 : 1;
}
