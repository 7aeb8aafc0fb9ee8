// ScreenCapture: the current backend and the writable-directory path rule shared by all backends.
#include "engine/render/ScreenCapture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessScreenCapture.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself, so setInstance assigns through it and getInstance
// reads the same slot. It starts as nullptr, which stands for the headless backend.
ScreenCapture*& installedCapture() {
    static ScreenCapture* capture = nullptr;
    return capture;
}

} // namespace

ScreenCapture& ScreenCapture::getInstance() {
    static HeadlessScreenCapture headless;
    ScreenCapture* const installed = installedCapture();
    return installed != nullptr ? *installed : headless;
}

void ScreenCapture::setInstance(ScreenCapture* capture) {
    installedCapture() = capture;
}

std::string ScreenCapture::fullPathFor(const std::string& filename) {
    // The empty check must come first, since front() needs at least one character. "shot.png" goes
    // under the writable directory; "/tmp/shot.png" is kept.
    if (!filename.empty() && filename.front() == '/') {
        return filename;
    }
    return FileUtils::getInstance().getWritablePath() + filename;
}

void captureScreen(CaptureCallback callback, const std::string& filename) {
    ScreenCapture::getInstance().captureScreen(std::move(callback), filename);
}

} // namespace engine
