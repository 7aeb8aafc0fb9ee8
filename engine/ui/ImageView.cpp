// ImageView: an image widget sized by its texture unless nine-slice stretching is on.
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return makeAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* image = create();
    image->loadTexture(file);
    return image;
}

void ImageView::loadTexture(const std::string& file) {
    textureFile_ = file;
    texture_ = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    if (texture_ && texture_->pixelSize.width > 0 && !scale9Enabled_) {
        setContentSize(texture_->pixelSize);
    }
}

} // namespace engine::ui
