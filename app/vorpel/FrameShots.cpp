// FrameShots: the picture is drawn on demand rather than every frame, so a long headless run
// costs only the frames it writes.
#include "app/vorpel/FrameShots.h"

#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlScreenCapture.h"

#include <SDL_image.h>
#include <cstdio>
#include <filesystem>

FrameShots::FrameShots(const VorpelOptions& options, const engine::Size& designSize)
    : shotFile_(options.shotFile), everySeconds_(options.shotEverySeconds),
      shotDir_(options.shotDir), nextShotSeconds_(options.shotEverySeconds),
      designSize_(designSize) {
}

FrameShots::~FrameShots() = default;

void FrameShots::prepareOffScreen() {
    if (!isWanted() || context_ != nullptr) {
        return;
    }
    int pixelWidth = 0;
    int pixelHeight = 0;
    engine::SdlContext::defaultWindowPixels(designSize_, pixelWidth, pixelHeight);
    offScreenContext_ = engine::SdlContext::createOffScreen(designSize_, pixelWidth, pixelHeight);
    if (!offScreenContext_) {
        engine::log("vorpel: no off-screen surface for the pictures; none will be written");
        return;
    }
    offScreenRenderer_ = std::make_unique<engine::SdlRenderer>(*offScreenContext_);
    context_ = offScreenContext_.get();
    renderer_ = offScreenRenderer_.get();
}

void FrameShots::useWindow(engine::SdlContext& context, engine::SdlRenderer& renderer) {
    offScreenRenderer_.reset();
    offScreenContext_.reset();
    context_ = &context;
    renderer_ = &renderer;
}

void FrameShots::afterFrame(double simulatedSeconds) {
    answerCaptures();
    if (everySeconds_ <= 0.0 || simulatedSeconds < nextShotSeconds_) {
        return;
    }
    nextShotSeconds_ += everySeconds_;
    std::error_code error;
    std::filesystem::create_directories(shotDir_, error);
    char name[64];
    std::snprintf(name, sizeof name, "shot_%04d_%06.0fs.png", ++shotsWritten_, simulatedSeconds);
    write((std::filesystem::path(shotDir_) / name).string());
}

void FrameShots::answerCaptures() {
    // Headless, nothing is drawn between the pictures; a screenshot the game asked for gets the
    // next frame drawn off screen, as a window would give it.
    if (offScreenRenderer_ == nullptr) {
        return;
    }
    const auto* const capture =
        dynamic_cast<const engine::SdlScreenCapture*>(&engine::ScreenCapture::getInstance());
    engine::Director* const director = engine::Director::getInstance();
    if (capture != nullptr && capture->hasPending() && director->getRunningScene() != nullptr) {
        offScreenRenderer_->render(*director->getRunningScene(), director->getOverlay());
    }
}

void FrameShots::finish() {
    if (!shotFile_.empty()) {
        write(shotFile_);
    }
}

bool FrameShots::write(const std::string& path) {
    engine::Director* const director = engine::Director::getInstance();
    engine::Scene* const scene = director->getRunningScene();
    if (renderer_ == nullptr || scene == nullptr) {
        engine::log("vorpel: cannot write %s: nothing to draw with or nothing drawn", path.c_str());
        return false;
    }
    renderer_->render(*scene, director->getOverlay());
    const engine::SurfacePtr picture = context_->readFrame();
    if (!picture || IMG_SavePNG(picture.get(), path.c_str()) != 0) {
        engine::log("vorpel: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    engine::log("vorpel: wrote %s (%dx%d)", path.c_str(), picture->w, picture->h);
    return true;
}
