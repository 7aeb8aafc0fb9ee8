// ScreenCapture: takes a picture of the next frame drawn and writes it to an image file in the
// writable directory. The process has one current capture backend: a headless one, which has no
// frame and reports failure, until a renderer installs its own.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Called on the main thread, at the start of the frame after the capture, with the file's full
// path whether or not it was written.
using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // The current backend; the headless one unless a renderer has installed another.
    static ScreenCapture& getInstance();
    // Makes capture (not owned; it stays alive while installed) the current backend; nullptr
    // goes back to the headless one.
    static void setInstance(ScreenCapture* capture);

    // filename is relative to the writable directory unless it is an absolute path.
    virtual void captureScreen(CaptureCallback callback, const std::string& filename) = 0;

    // The full path a filename is written to.
    static std::string fullPathFor(const std::string& filename);
};

// Captures through the current backend.
void captureScreen(CaptureCallback callback, const std::string& filename);

} // namespace engine
