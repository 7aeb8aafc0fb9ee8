// ScreenShape: whole pixels, rounded, so the screen and the canvas agree to the pixel.
#include "host/ScreenShape.h"

#include <algorithm>
#include <cmath>

engine::Size ScreenShape::forArea(float cssWidth, float cssHeight, float pixelRatio) {
    const float ratio = pixelRatio >= 1.0f ? pixelRatio : 1.0f;
    const float height = std::max(std::round(cssHeight * ratio), 1.0f);
    const float widest = std::max(std::floor(height * kWidestAspect), 1.0f);
    const float width = std::clamp(std::round(cssWidth * ratio), 1.0f, widest);
    return engine::Size(width, height);
}
