// LayoutViewer: the director runs the viewer's scene exactly as it runs the game's, so what the
// viewer shows is what the game will draw; the off-screen path needs no display at all.
#include "engine/sdl/LayoutViewer.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindowLoop.h"

#include <SDL_image.h>
#include <charconv>
#include <filesystem>

namespace engine {
namespace {

// Command-line arguments become options, and the named layout is then played either in a window or
// on an off-screen context whose last frame is saved as a PNG. Both ways pass through playOn,
// which sets up the renderer, calls loadScene, lets the caller's function step the director and
// then empties the director. The director and the file lookup are shared singletons, so loadScene
// resets the director before using it, while the search paths it adds are left in place. sceneSize
// feeds both the context and the director, which keeps the two in agreement.
bool parseCount(const std::string& text, int& count) {
    const char* const end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, count);
    return failure == std::errc() && stop == end && count >= 0;
}

// A layout named by a path that exists from the working directory is used as that file;
// otherwise it is looked up on the search paths, as the game names its layouts.
std::string resolveLayout(const std::string& layoutPath) {
    std::error_code error;
    // The error_code form makes a path that cannot be examined count as "not a file" instead of
    // throwing.
    if (std::filesystem::is_regular_file(layoutPath, error)) {
        // The absolute form matters to addContentFolderOf, which ignores relative paths because
        // those are names still to be looked up.
        return std::filesystem::absolute(layoutPath, error).string();
    }
    return layoutPath;
}

// Layouts name their images and nested layouts from the content folder that holds "csb/", so a
// file given as ".../assets/csb/popup.csb" finds "material/..." under ".../assets/".
void addContentFolderOf(const std::string& layoutFile) {
    const std::filesystem::path folder = std::filesystem::path(layoutFile).parent_path();
    if (std::filesystem::path(layoutFile).is_absolute() && folder.filename() == "csb") {
        FileUtils::getInstance().addSearchPath(folder.parent_path().string());
    }
}

} // namespace

std::optional<ViewerOptions> LayoutViewer::parseArguments(const std::vector<std::string>& arguments,
                                                          std::string& error) {
    ViewerOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool takesValue = argument == "--animation" || argument == "--frames" ||
                                argument == "--out" || argument == "--search-path" ||
                                argument == "--design" || argument == "--screen";
        // Checked once for all the options that take a value, so each ++index below stays inside
        // the list.
        if (takesValue && index + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--animation") {
            options.animation = arguments[++index];
        } else if (argument == "--frames") {
            // The whole text must be a number of 0 or more: "12a" and "-3" are both refused.
            if (!parseCount(arguments[++index], options.frames)) {
                error = "--frames needs a whole number, not " + arguments[index];
                return std::nullopt;
            }
        } else if (argument == "--out") {
            options.outFile = arguments[++index];
        } else if (argument == "--search-path") {
            options.searchPaths.push_back(arguments[++index]);
        } else if (argument == "--design") {
            const auto design = View::parseFrameSize(arguments[++index]);
            if (!design) {
                // The index has already moved on, so the message quotes the bad value and not the
                // option.
                error = "--design needs WIDTHxHEIGHT, not " + arguments[index];
                return std::nullopt;
            }
            options.designSize = *design;
        } else if (argument == "--screen") {
            options.screenSize = View::parseFrameSize(arguments[++index]);
            if (!options.screenSize) {
                error = "--screen needs WIDTHxHEIGHT in pixels, not " + arguments[index];
                return std::nullopt;
            }
        } else if (argument.starts_with("--") || !options.layoutPath.empty()) {
            // Reached by an unknown "--" option or by a second layout path. A word with a single
            // dash is taken as the layout path.
            error = "unexpected argument " + argument;
            return std::nullopt;
        } else {
            options.layoutPath = argument;
        }
    }
    if (options.layoutPath.empty()) {
        error = "no layout file given";
        return std::nullopt;
    }
    // Decided after the loop because --out and --frames may come in either order. A picture needs
    // at least one drawn frame, so even an explicit 0 becomes 1.
    if (!options.outFile.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return options;
}

const char* LayoutViewer::usage() {
    return "usage: vorpel-view LAYOUT [--animation NAME] [--frames N] [--out FILE.png]\n"
           "                   [--search-path DIR]... [--design WIDTHxHEIGHT]\n"
           "                   [--screen WIDTHxHEIGHT]\n";
}

LayoutViewer::LayoutViewer(ViewerOptions options) : options_(std::move(options)) {
}

bool LayoutViewer::loadScene() {
    for (const std::string& path : options_.searchPaths) {
        FileUtils::getInstance().addSearchPath(path);
    }
    Director& director = *Director::getInstance();
    director.reset();
    // The size has to be set before Scene::create below, since a scene takes the window's size
    // when it is made.
    director.setWinSize(sceneSize());

    const std::string layoutFile = resolveLayout(options_.layoutPath);
    addContentFolderOf(layoutFile);
    const LayoutLoader::Loaded loaded = LayoutLoader::load(layoutFile);
    if (loaded.node == nullptr) {
        log("viewer: cannot load %s", options_.layoutPath.c_str());
        return false;
    }
    if (options_.screenSize) {
        // Only the widths count: a 1080 pixel wide screen over a 960 wide design scales by 1.125
        // both ways, whatever the heights are.
        loaded.node->setScale(options_.screenSize->width / options_.designSize.width);
    }
    scene_ = Scene::create();
    scene_->addChild(loaded.node);
    if (loaded.timeline != nullptr) {
        loaded.node->runAction(loaded.timeline);
        if (!options_.animation.empty()) {
            // An unknown name fails the load, so a mistyped animation is reported and not shown as
            // a still layout.
            if (!loaded.timeline->isAnimationInfoExists(options_.animation)) {
                log("viewer: %s has no animation \"%s\"", options_.layoutPath.c_str(),
                    options_.animation.c_str());
                return false;
            }
            loaded.timeline->play(options_.animation, true);
        }
    } else if (!options_.animation.empty()) {
        // Asking for an animation on a layout without a timeline is an error too; without that
        // request such a layout is shown as it stands.
        log("viewer: %s has no timeline", options_.layoutPath.c_str());
        return false;
    }
    // Run last, so a load that failed above never hands its scene to the director.
    director.runWithScene(scene_.get());
    return true;
}

bool LayoutViewer::writePicture() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    SdlContext::defaultWindowPixels(sceneSize(), pixelWidth, pixelHeight);
    // The default size is replaced when a screen is given, so the picture matches that screen
    // pixel for pixel.
    if (options_.screenSize) {
        pixelWidth = static_cast<int>(options_.screenSize->width);
        pixelHeight = static_cast<int>(options_.screenSize->height);
    }
    const auto context = SdlContext::createOffScreen(sceneSize(), pixelWidth, pixelHeight);
    const bool played = context && playOn(*context, [this](Director& director) {
                            // The lower bound of 1 also covers options filled in by hand, which
                            // have not been through parseArguments.
                            for (int frame = 0; frame < std::max(options_.frames, 1); ++frame) {
                                director.mainLoop(kFrameSeconds);
                            }
                        });
    if (!played) {
        return false;
    }
    // The renderer is gone by now, but the context outlives it and can still be read.
    const SurfacePtr picture = context->readFrame();
    if (!picture || IMG_SavePNG(picture.get(), options_.outFile.c_str()) != 0) {
        log("viewer: cannot write %s: %s", options_.outFile.c_str(), IMG_GetError());
        return false;
    }
    log("viewer: wrote %s (%dx%d)", options_.outFile.c_str(), picture->w, picture->h);
    return true;
}

bool LayoutViewer::showWindow() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    SdlContext::defaultWindowPixels(sceneSize(), pixelWidth, pixelHeight);
    const auto context = SdlContext::createWindow("vorpel-view " + options_.layoutPath, sceneSize(),
                                                  pixelWidth, pixelHeight);
    // Without a context nothing is loaded and the result is false. Capturing the local context by
    // reference works because playOn calls the function before it returns.
    return context && playOn(*context, [this, &context](Director& director) {
               SdlWindowLoop(*context, director).run(static_cast<std::uint64_t>(options_.frames));
           });
}

Size LayoutViewer::sceneSize() const {
    return options_.screenSize.value_or(options_.designSize);
}

bool LayoutViewer::playOn(SdlContext& context, const std::function<void(Director&)>& runFrames) {
    SdlRenderer renderer(context);
    if (!loadScene()) {
        return false;
    }
    Director& director = *Director::getInstance();
    // Set only after the load has succeeded, so the early return above leaves no pointer to the
    // local renderer in the director.
    director.setRenderer(&renderer);
    runFrames(director);
    // The renderer is destroyed when this method returns, so the director must let go of it first.
    director.setRenderer(nullptr);
    director.reset();
    return true;
}

} // namespace engine
