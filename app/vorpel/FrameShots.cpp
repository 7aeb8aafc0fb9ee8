// FrameShots: the picture is drawn on demand rather than every frame, so a long headless run
// costs only the frames it writes. A node counts as shown when it and all its ancestors are
// visible; the search walks only the visible part of the running scene.
#include "app/vorpel/FrameShots.h"

#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlScreenCapture.h"

#include <SDL_image.h>
#include <cstdio>
#include <filesystem>

namespace {

// Searches depth first and tests only the descendants: the caller has to check that the starting
// node itself is visible. A hidden child ends the search of its whole branch, so a visible node
// under it does not count as shown.
bool showsNodeNamed(const engine::Node& node, const std::string& name) {
    for (const auto& child : node.getChildren()) {
        if (child->isVisible() && (child->getName() == name || showsNodeNamed(*child, name))) {
            return true;
        }
    }
    return false;
}

} // namespace

// The series' first picture is due after one full interval, not at second 0.
FrameShots::FrameShots(const VorpelOptions& options, const engine::Size& designSize)
    : shotFile_(options.shotFile), everySeconds_(options.shotEverySeconds),
      shotDir_(options.shotDir), nextShotSeconds_(options.shotEverySeconds),
      designSize_(designSize) {
    for (const VorpelOptions::NodeShot& shot : options.nodeShots) {
        nodeShots_.push_back({shot});
    }
}

FrameShots::~FrameShots() = default;

void FrameShots::prepareOffScreen() {
    // A surface or window already in use is kept, so a repeated call does nothing.
    if (context_ != nullptr) {
        return;
    }
    int pixelWidth = 0;
    int pixelHeight = 0;
    engine::SdlContext::defaultWindowPixels(designSize_, pixelWidth, pixelHeight);
    offScreenContext_ = engine::SdlContext::createOffScreen(designSize_, pixelWidth, pixelHeight);
    // The run goes on without a surface: context_ and renderer_ stay null, which makes write()
    // refuse and answerCaptures() return at once.
    if (!offScreenContext_) {
        engine::logProblem(
            "vorpel: no off-screen surface; no picture or screenshot will be written");
        return;
    }
    offScreenRenderer_ = std::make_unique<engine::SdlRenderer>(*offScreenContext_);
    context_ = offScreenContext_.get();
    renderer_ = offScreenRenderer_.get();
}

// The renderer is dropped before the context it was built on. The window's pair is only borrowed,
// so both must outlive every later picture.
void FrameShots::useWindow(engine::SdlContext& context, engine::SdlRenderer& renderer) {
    offScreenRenderer_.reset();
    offScreenContext_.reset();
    context_ = &context;
    renderer_ = &renderer;
}

void FrameShots::afterFrame(double simulatedSeconds) {
    answerCaptures();
    writeNodeShots(simulatedSeconds);
    // An interval of 0 or less turns the series off.
    if (everySeconds_ <= 0.0 || simulatedSeconds < nextShotSeconds_) {
        return;
    }
    // Steps from the last due time, not from now, so late frames do not shift the series. With an
    // interval of 2, a first call at 7.0 s writes one picture and sets 4; the next two frames
    // catch up with 4 and 6.
    nextShotSeconds_ += everySeconds_;
    std::error_code error;
    std::filesystem::create_directories(shotDir_, error);
    char name[64];
    // The count starts at 1 and keeps names apart when two times round to the same second: a third
    // picture at 90.4 s is shot_0003_000090s.png.
    std::snprintf(name, sizeof name, "shot_%04d_%06.0fs.png", ++shotsWritten_, simulatedSeconds);
    write((std::filesystem::path(shotDir_) / name).string());
}

void FrameShots::writeNodeShots(double simulatedSeconds) {
    const engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    for (PendingNodeShot& pending : nodeShots_) {
        if (pending.written) {
            continue;
        }
        if (scene == nullptr || !scene->isVisible() ||
            !showsNodeNamed(*scene, pending.shot.nodeName)) {
            // Any frame without the node restarts the wait, as does a missing scene.
            pending.shownSince = -1.0;
            continue;
        }
        if (pending.shownSince < 0.0) {
            pending.shownSince = simulatedSeconds;
        }
        // With shownSeconds 2, a node first seen at 5.0 s is drawn at 7.0 s; with 0 it is drawn in
        // the first frame that shows it.
        if (simulatedSeconds - pending.shownSince >= pending.shot.shownSeconds) {
            // Marks the one attempt, whatever write() returns, so finish() names only nodes whose
            // time never came.
            pending.written = true;
            engine::log("vorpel: %s has been shown for %.1f s", pending.shot.nodeName.c_str(),
                        simulatedSeconds - pending.shownSince);
            write(pending.shot.file);
        }
    }
}

void FrameShots::answerCaptures() {
    // Headless, nothing is drawn between the pictures; a screenshot the game asked for gets the
    // next frame drawn off screen, as a window would give it.
    if (offScreenRenderer_ == nullptr) {
        return;
    }
    // Another kind of screen capture gives null here and is left alone.
    const auto* const capture =
        dynamic_cast<const engine::SdlScreenCapture*>(&engine::ScreenCapture::getInstance());
    engine::Director* const director = engine::Director::getInstance();
    if (capture != nullptr && capture->hasPending() && director->getRunningScene() != nullptr) {
        offScreenRenderer_->render(*director->getRunningScene(), director->getOverlay());
    }
}

// The last frame is drawn afresh, so this must run while the director still has its running scene.
void FrameShots::finish() {
    if (!shotFile_.empty()) {
        write(shotFile_);
    }
    for (const PendingNodeShot& pending : nodeShots_) {
        if (!pending.written) {
            engine::logProblem("vorpel: %s was not written: no node %s was shown for %.1f s",
                               pending.shot.file.c_str(), pending.shot.nodeName.c_str(),
                               pending.shot.shownSeconds);
        }
    }
}

bool FrameShots::write(const std::string& path) {
    engine::Director* const director = engine::Director::getInstance();
    engine::Scene* const scene = director->getRunningScene();
    // context_ is always set together with renderer_, so this test covers both.
    if (renderer_ == nullptr || scene == nullptr) {
        engine::log("vorpel: cannot write %s: nothing to draw with or nothing drawn", path.c_str());
        return false;
    }
    // Drawing comes first because readFrame() takes its pixels from the context just drawn to.
    renderer_->render(*scene, director->getOverlay());
    const engine::SurfacePtr picture = context_->readFrame();
    if (!picture || IMG_SavePNG(picture.get(), path.c_str()) != 0) {
        engine::log("vorpel: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    engine::log("vorpel: wrote %s (%dx%d)", path.c_str(), picture->w, picture->h);
    return true;
}
