// SdlScreenCapture: one read of the frame serves every request of that frame.
#include "engine/sdl/SdlScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <SDL_image.h>
#include <utility>

namespace engine {

// Requests gather in a list until writePending reads the frame once and saves it for each of them,
// in the order they were made. The path is settled when the capture is asked for, not when it is
// written. Callbacks are posted to the main-thread queue instead of being called from the write
// loop.
void SdlScreenCapture::captureScreen(CaptureCallback callback, const std::string& filename) {
    pending_.push_back(Request{.callback = std::move(callback), .fullPath = fullPathFor(filename)});
}

void SdlScreenCapture::writePending(SdlContext& context) {
    if (pending_.empty()) {
        return;
    }
    const SurfacePtr frame = context.readFrame();
    // The list is emptied before the loop starts, so no request is written twice. A null frame
    // fails them all, and their callbacks still hear false.
    for (Request& request : std::exchange(pending_, {})) {
        const bool succeeded = frame && writeJpeg(frame.get(), request.fullPath);
        if (request.callback) {
            MainThreadQueue::getInstance().post([callback = std::move(request.callback),
                                                 fullPath = request.fullPath,
                                                 succeeded] { callback(succeeded, fullPath); });
        }
    }
}

bool SdlScreenCapture::writeJpeg(SDL_Surface* frame, const std::string& fullPath) {
    if (IMG_SaveJPG(frame, fullPath.c_str(), kJpegQuality) != 0) {
        log("capture: cannot write %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
