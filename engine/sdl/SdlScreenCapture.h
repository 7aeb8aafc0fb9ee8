// SdlScreenCapture: the capture backend of the SDL renderer. A request waits for the end of the
// next frame drawn, when the frame's pixels are written as a JPEG; the callback then goes to the
// main-thread queue and arrives at the start of the following frame.
#pragma once

#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlContext.h"

#include <string>
#include <vector>

namespace engine {

class SdlScreenCapture : public ScreenCapture {
public:
    static constexpr int kJpegQuality = 90;

    void captureScreen(CaptureCallback callback, const std::string& filename) override;
    // Writes every waiting request from the frame just drawn in the context.
    void writePending(SdlContext& context);
    bool hasPending() const { return !pending_.empty(); }

private:
    struct Request {
        CaptureCallback callback;
        std::string fullPath;
    };

    static bool writeJpeg(SDL_Surface* frame, const std::string& fullPath);

    std::vector<Request> pending_;
};

} // namespace engine
