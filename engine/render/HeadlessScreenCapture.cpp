// HeadlessScreenCapture: posts the failure to the main-thread queue, so the caller hears of it in
// the next frame just as it would hear of a written file.
#include "engine/render/HeadlessScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

void HeadlessScreenCapture::captureScreen(CaptureCallback callback, const std::string& filename) {
    const std::string fullPath = fullPathFor(filename);
    log("capture: no renderer, %s not written", fullPath.c_str());
    if (callback) {
        MainThreadQueue::getInstance().post(
            [callback = std::move(callback), fullPath] { callback(false, fullPath); });
    }
}

} // namespace engine
