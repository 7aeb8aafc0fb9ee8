// View: the screen the engine draws on, as large as the phone's screen in pixels (its frame
// size). The game works in these units: the director's window size is the frame size, layouts
// made for the 960-unit design width are scaled by its width / 960, and the small-screen and
// dialog-placement rules compare its height with its width. The desktop chooses the frame
// (--screen WIDTHxHEIGHT), tests set it, and a phone would report its own.
#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>

namespace engine {

class View {
public:
    // Every screen and pop-up layout is made for a screen this many units wide.
    static constexpr float kDesignWidth = 960.0f;
    // The portrait design's height: a screen shorter than width × 1704 / 960 is small.
    static constexpr float kDesignHeight = 1704.0f;

    // The desktop's screen when none is asked for: the design screen itself.
    static Size defaultFrameSize() { return Size(kDesignWidth, kDesignHeight); }
    // Reads "WIDTHxHEIGHT" in whole pixels, both from 1 to 10000; nothing for anything else.
    static std::optional<Size> parseFrameSize(const std::string& text);

    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& frameSize) { frameSize_ = frameSize; }
    // Frame width / 960: the scale of full-screen layouts and pop-ups.
    float getDesignScale() const { return frameSize_.width / kDesignWidth; }

private:
    Size frameSize_ = defaultFrameSize();
};

} // namespace engine
