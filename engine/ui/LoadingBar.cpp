// LoadingBar: the percentage and image of a progress bar.
#include "engine/ui/LoadingBar.h"

#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return makeAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(file);
    bar->setPercent(percent);
    return bar;
}

// An empty name, or a texture without a width, leaves the current content size in place; otherwise
// the bar takes the image's pixel size.
void LoadingBar::loadTexture(const std::string& file) {
    textureFile_ = file;
    const auto texture = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    if (texture && texture->pixelSize.width > 0) {
        setContentSize(texture->pixelSize);
    }
}

// Values outside the range are pulled to its nearest end: 130 is stored as 100 and -5 as 0.
void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

} // namespace engine::ui
