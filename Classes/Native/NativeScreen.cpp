// NativeScreen: keeps the screen size the bridges read.
#include "Classes/Native/NativeScreen.h"

namespace {

engine::Size frameSize(960.0f, 1704.0f);

} // namespace

engine::Size NativeScreen::getFrameSize() {
    return frameSize;
}

void NativeScreen::setFrameSize(const engine::Size& size) {
    frameSize = size;
}
