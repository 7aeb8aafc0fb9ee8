// Sprite: keeps the image's name and cached texture; sizes itself from the texture when known.
#include "engine/ui/Sprite.h"

namespace engine {

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    textureFile_ = file;
    texture_ = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    if (texture_ && texture_->pixelSize.width > 0 && textureRect_.size.width <= 0) {
        setContentSize(texture_->pixelSize);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

} // namespace engine
