// HeadlessScreenCapture: the capture backend of runs without a renderer. There is no frame to
// write, so every request is logged and reported as failed through its callback on the main thread.
#pragma once

#include "engine/render/ScreenCapture.h"

namespace engine {

class HeadlessScreenCapture : public ScreenCapture {
public:
    void captureScreen(CaptureCallback callback, const std::string& filename) override;
};

} // namespace engine
