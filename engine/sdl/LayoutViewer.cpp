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
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// The whole text must be a number: "12x" stops at the x and fails, an empty text has no digits,
// and "-3" parses but is refused by the last test.
bool parseCount(const std::string& text, int& count) {
    const char* const end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, count);
    return failure == std::errc() && stop == end && count >= 0;
}

// A layout named by a path that exists from the working directory is used as that file;
// otherwise it is looked up on the search paths, as the game names its layouts.
std::string resolveLayout(const std::string& layoutPath) {
    std::error_code error;
    // Passing an error code makes a missing or unreadable path answer false instead of throwing,
    // so such a name goes on to the search paths.
    if (std::filesystem::is_regular_file(layoutPath, error)) {
        // The path is made absolute because addContentFolderOf takes no content folder from a
        // relative one.
        return std::filesystem::absolute(layoutPath, error).string();
    }
    return layoutPath;
}

// Layouts name their images and nested layouts from the content folder that holds "csb/", so a
// file given as ".../assets/csb/popup.csb" finds "material/..." under ".../assets/".
void addContentFolderOf(const std::string& layoutFile) {
    const std::filesystem::path folder = std::filesystem::path(layoutFile).parent_path();
    // A name that resolveLayout left for the search paths is usually relative and adds nothing
    // here.
    if (std::filesystem::path(layoutFile).is_absolute() && folder.filename() == "csb") {
        FileUtils::getInstance().addSearchPath(folder.parent_path().string());
    }
}

// What the visible part of a tree draws, in world space: the union of the content rectangles of
// its visible nodes that have a size. Empty when none has.
std::optional<Rect> drawnBounds(const Node& node) {
    // An invisible node hides its whole subtree, so its children are not visited either.
    if (!node.isVisible()) {
        return std::nullopt;
    }
    std::optional<Rect> bounds;
    const auto add = [&bounds](const Rect& rect) {
        if (!bounds) {
            bounds = rect;
            return;
        }
        // The union is built from edges, since Rect holds an origin and a size: (0, 0, 10, 10)
        // with (5, -5, 10, 10) spans x 0 to 15 and y -5 to 10, which gives (0, -5, 15, 15).
        const float minX = std::min(bounds->getMinX(), rect.getMinX());
        const float minY = std::min(bounds->getMinY(), rect.getMinY());
        const float maxX = std::max(bounds->getMaxX(), rect.getMaxX());
        const float maxY = std::max(bounds->getMaxY(), rect.getMaxY());
        bounds = Rect(minX, minY, maxX - minX, maxY - minY);
    };
    const Size& size = node.getContentSize();
    // A node without a size, such as a plain group, adds no rectangle of its own, but its children
    // below still count.
    if (size.width > 0.0f && size.height > 0.0f) {
        add(node.getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height)));
    }
    for (const auto& child : node.getChildren()) {
        // Each child's result is already in world space, so it joins the union without another
        // transform.
        if (const std::optional<Rect> childBounds = drawnBounds(*child)) {
            add(*childBounds);
        }
    }
    return bounds;
}

// Fits a little inside the scene, so the layout's edges stay visible.
constexpr float kFitMargin = 0.9f;

} // namespace

// Walks the arguments once. An option with a value moves index on to that value, so the messages
// built afterwards quote the bad value and not the option's name.
std::optional<ViewerOptions> LayoutViewer::parseArguments(const std::vector<std::string>& arguments,
                                                          std::string& error) {
    ViewerOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool takesValue = argument == "--animation" || argument == "--frames" ||
                                argument == "--out" || argument == "--search-path" ||
                                argument == "--design" || argument == "--screen";
        // This check comes before the branches so that each ++index below stays inside the list.
        if (takesValue && index + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--animation") {
            options.animation = arguments[++index];
        } else if (argument == "--frames") {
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
                error = "--design needs WIDTHxHEIGHT, not " + arguments[index];
                return std::nullopt;
            }
            options.designSize = *design;
        } else if (argument == "--screen") {
            // The parsed size goes straight into the optional, so a text that does not parse
            // leaves it empty and the next test reports it.
            options.screenSize = View::parseFrameSize(arguments[++index]);
            if (!options.screenSize) {
                error = "--screen needs WIDTHxHEIGHT in pixels, not " + arguments[index];
                return std::nullopt;
            }
        } else if (argument == "--fit") {
            options.fit = true;
        } else if (argument.starts_with("--") || !options.layoutPath.empty()) {
            // Reached for an unknown option and also for a second layout name, because one run
            // shows one layout.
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
    // A picture needs at least one drawn frame. Without --out the 0 is kept, because in a window
    // it means running until closed.
    if (!options.outFile.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return options;
}

const char* LayoutViewer::usage() {
    return "usage: vorpel-view LAYOUT [--animation NAME] [--frames N] [--out FILE.png]\n"
           "                   [--search-path DIR]... [--design WIDTHxHEIGHT]\n"
           "                   [--screen WIDTHxHEIGHT] [--fit]\n";
}

LayoutViewer::LayoutViewer(ViewerOptions options) : options_(std::move(options)) {
}

// Search paths come first because both finding the layout and loading its images depend on them.
// The director gets the scene only at the very end, so a failed load never leaves it running a
// half-built one.
bool LayoutViewer::loadScene() {
    for (const std::string& path : options_.searchPaths) {
        FileUtils::getInstance().addSearchPath(path);
    }
    Director& director = *Director::getInstance();
    director.reset();
    director.setWinSize(sceneSize());

    const std::string layoutFile = resolveLayout(options_.layoutPath);
    addContentFolderOf(layoutFile);
    const LayoutLoader::Loaded loaded = LayoutLoader::load(layoutFile);
    if (loaded.node == nullptr) {
        log("viewer: cannot load %s", options_.layoutPath.c_str());
        return false;
    }
    if (options_.screenSize) {
        // Only the width decides the scale: a 1080x1920 screen with the 960 wide design gives 1080
        // / 960 = 1.125, whatever the heights are.
        loaded.node->setScale(options_.screenSize->width / options_.designSize.width);
    }
    scene_ = Scene::create();
    scene_->addChild(loaded.node);
    // Framing needs the layout already scaled and inside the scene, since it measures world
    // rectangles. It runs before the timeline starts, so the loaded pose is what gets centred.
    frame(*loaded.node);
    if (loaded.timeline != nullptr) {
        loaded.node->runAction(loaded.timeline);
        if (!options_.animation.empty()) {
            if (!loaded.timeline->isAnimationInfoExists(options_.animation)) {
                log("viewer: %s has no animation \"%s\"", options_.layoutPath.c_str(),
                    options_.animation.c_str());
                return false;
            }
            loaded.timeline->play(options_.animation, true);
        }
    } else if (!options_.animation.empty()) {
        // A layout without a timeline is fine as a still picture; it fails only when an animation
        // was asked for by name.
        log("viewer: %s has no timeline", options_.layoutPath.c_str());
        return false;
    }
    director.runWithScene(scene_.get());
    return true;
}

bool LayoutViewer::writePicture() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    SdlContext::defaultWindowPixels(sceneSize(), pixelWidth, pixelHeight);
    // The screen size replaces the default pixels, so the PNG has exactly the pixels that were
    // asked for.
    if (options_.screenSize) {
        pixelWidth = static_cast<int>(options_.screenSize->width);
        pixelHeight = static_cast<int>(options_.screenSize->height);
    }
    const auto context = SdlContext::createOffScreen(sceneSize(), pixelWidth, pixelHeight);
    // The context is tested first, so playOn never receives a null one.
    const bool played = context && playOn(*context, [this](Director& director) {
                            // Each step is a fixed 1/60 second, so 30 frames always show the
                            // animation at half a second, however long drawing takes. The lower
                            // bound of 1 covers options that were not built by parseArguments.
                            for (int frame = 0; frame < std::max(options_.frames, 1); ++frame) {
                                director.mainLoop(kFrameSeconds);
                            }
                        });
    if (!played) {
        return false;
    }
    // The picture is read after playOn has emptied the director; the context outlives that call
    // and still holds the last frame.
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
    // parseCount refuses negative frame counts, so for parsed options the cast keeps the number as
    // it is.
    return context && playOn(*context, [this, &context](Director& director) {
               SdlWindowLoop(*context, director).run(static_cast<std::uint64_t>(options_.frames));
           });
}

Size LayoutViewer::sceneSize() const {
    return options_.screenSize.value_or(options_.designSize);
}

// Measures what the layout draws, scales it if --fit asks for that, then moves the middle of the
// result to the middle of the scene.
void LayoutViewer::frame(Node& layout) const {
    const std::optional<Rect> drawn = drawnBounds(layout);
    // With nothing drawn there is nothing to centre, and a zero width or height would break the
    // division below.
    if (!drawn || drawn->size.width <= 0.0f || drawn->size.height <= 0.0f) {
        return;
    }
    const Size scene = sceneSize();
    // Both directions must be smaller: a bar 960 wide and 100 high in a 960x1704 scene spans its
    // width and so keeps its place.
    const bool smaller = drawn->size.width < scene.width && drawn->size.height < scene.height;
    if (!options_.fit && !smaller) {
        return;
    }
    Rect box = *drawn;
    if (options_.fit) {
        // The tighter direction wins, so nothing is cut off: 400x200 in 960x1704 allows 2.4 across
        // and 8.52 up, and 0.9 * 2.4 = 2.16 makes it 864x432.
        const float factor =
            kFitMargin * std::min(scene.width / box.size.width, scene.height / box.size.height);
        // The factor multiplies the present scale, so the one set from the screen width is kept.
        layout.setScaleX(layout.getScaleX() * factor);
        layout.setScaleY(layout.getScaleY() * factor);
        // Scaling also moves the rectangle unless it is centred on the layout's anchor, so it is
        // measured again before the shift is worked out.
        box = *drawnBounds(layout);
    }
    // A 400x200 pop-up drawn around the origin has its middle at (0, 0) and moves by (480, 852) in
    // the 960x1704 scene.
    const Vec2 shift(scene.width / 2 - box.getMidX(), scene.height / 2 - box.getMidY());
    layout.setPosition(layout.getPosition() + shift);
    log("viewer: %s draws %.0fx%.0f units; shown in the middle of the %.0fx%.0f picture%s",
        options_.layoutPath.c_str(), drawn->size.width, drawn->size.height, scene.width,
        scene.height, options_.fit ? ", scaled to fill it" : "");
}

// The renderer is a local that the director only points to, so the pointer is taken back before
// this method returns. The renderer is also made before loadScene, which may need it for
// measuring.
bool LayoutViewer::playOn(SdlContext& context, const std::function<void(Director&)>& runFrames) {
    SdlRenderer renderer(context);
    if (!loadScene()) {
        return false;
    }
    Director& director = *Director::getInstance();
    director.setRenderer(&renderer);
    runFrames(director);
    director.setRenderer(nullptr);
    director.reset();
    return true;
}

} // namespace engine
