// vorpel-view: shows a layout file in a window, or writes the frame after N frames to a PNG, so
// designers can check layouts and their animations without running the game. A picture is only
// ever PNG, so a file named for another format is refused rather than written as PNG anyway.
#include "engine/sdl/LayoutViewer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Printed only for --help, after the usage line. Nothing reads this text to parse the arguments,
// so an option changed in the parser has to be changed here by hand.
constexpr const char* kOptions =
    "  LAYOUT             the layout file (a .csb file below a csb/ folder)\n"
    "  --animation NAME   the animation of the layout's timeline to play (looping in a window)\n"
    "  --frames N         frames to step before the picture is taken (1 by default)\n"
    "  --out FILE.png     no window: write the last frame to this PNG file\n"
    "  --search-path DIR  one more folder to find images in (may be repeated)\n"
    "  --design WxH       the design size the layout is drawn at (default 960x1704)\n"
    "  --screen WxH       a phone screen in pixels: the layout is scaled by its width over the\n"
    "                     design width, as the game scales it, and the window or picture has\n"
    "                     the screen's pixels\n"
    "  --fit              scale the layout so that what it draws fills the picture\n"
    "  --help             this text\n"
    "A layout that draws less than the picture in both directions (a widget or a pop-up made\n"
    "around its origin) is shown in the picture's middle; a larger one where the game puts it.\n"
    "Images are found from the folder holding the layout's csb/ folder, or on --search-path.\n";

// Looks at the last extension only, in any case: "a.PNG" passes, while "a.png.jpg" and a plain "a"
// are refused.
bool isPngName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold in a non-ASCII name.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help is looked for before parsing, so it wins wherever it stands, even beside arguments the
    // parser would refuse.
    if (std::find_if(arguments.begin(), arguments.end(), [](const std::string& argument) {
            return argument == "--help" || argument == "-h";
        }) != arguments.end()) {
        std::fputs(engine::LayoutViewer::usage(), stdout);
        std::fputs(kOptions, stdout);
        return 0;
    }
    std::string error;
    const auto options = engine::LayoutViewer::parseArguments(arguments, error);
    // A refused command line ends with 2, here and for the file name below; 1 is left for a window
    // or picture that failed.
    if (!options) {
        std::fprintf(stderr, "vorpel-view: %s\n%s", error.c_str(), engine::LayoutViewer::usage());
        return 2;
    }
    // An empty outFile means a window is wanted, so the name is checked only when one was given,
    // and before the viewer is built.
    if (!options->outFile.empty() && !isPngName(options->outFile)) {
        std::fprintf(stderr,
                     "vorpel-view: --out writes PNG pictures only; name the file .png, not %s\n",
                     options->outFile.c_str());
        return 2;
    }
    engine::LayoutViewer viewer(*options);
    const bool shown = options->outFile.empty() ? viewer.showWindow() : viewer.writePicture();
    return shown ? 0 : 1;
}
