// LayoutViewer: the designers' check of a layout file. It loads the layout into a scene of the
// design size, frames it when it is smaller than the scene, plays one animation of its timeline,
// and either shows it in a window or steps a number of frames off screen and writes the last one
// to a PNG file. vorpel-view is its front end.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Director;
class SdlContext;

struct ViewerOptions {
    std::string layoutPath;
    std::string animation;
    // Frames to step; in a window 0 runs until it is closed.
    int frames = 0;
    // A PNG to write instead of opening a window.
    std::string outFile;
    std::vector<std::string> searchPaths;
    Size designSize{960.0f, 1704.0f};
    // A phone screen in pixels: the scene takes its size and the layout is scaled by its width
    // over the design width, as the game does; the window takes its shape and the picture is
    // exactly this many pixels. Without one the scene is the design size.
    std::optional<Size> screenSize;
    // Scale the layout so that what it draws fills the picture, in its middle.
    bool fit = false;
};

class LayoutViewer {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Reads "LAYOUT [--animation NAME] [--frames N] [--out FILE.png] [--search-path DIR]...
    // [--design WxH] [--screen WxH] [--fit]"; nothing, with the reason in error, when the
    // arguments do not parse.
    static std::optional<ViewerOptions> parseArguments(const std::vector<std::string>& arguments,
                                                       std::string& error);
    static const char* usage();

    explicit LayoutViewer(ViewerOptions options);

    // Steps the frames off screen and writes the last one; false, with a log line, when the
    // layout does not load, has no such animation, or the picture cannot be written.
    bool writePicture();
    // Shows the layout in a window until it is closed (or for the given frames).
    bool showWindow();

private:
    // Loads the layout into a new scene and starts its animation. Called once the renderer is
    // up, so images and texts are measured by the loader and fonts that will draw them.
    bool loadScene();
    // Draws the loaded layout on `context` while `runFrames` steps the director, then leaves
    // the director empty again. False when the layout does not load.
    bool playOn(SdlContext& context, const std::function<void(Director&)>& runFrames);
    // What the director's window is: the screen when one is given, else the design.
    Size sceneSize() const;
    // Puts a layout that draws less than the scene in both directions (a widget or a pop-up
    // made around its origin) in the scene's middle, and with --fit scales any layout to fill
    // the scene; a layout that spans the scene stays where it is drawn in the game.
    void frame(Node& layout) const;

    ViewerOptions options_;
    RefPtr<Scene> scene_;
};

} // namespace engine
