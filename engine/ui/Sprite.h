// Sprite: a node that shows one image, or a rectangle of one (a letter of a bitmap font). Its
// content size follows the image's pixel size when the texture cache could measure it; headless,
// it keeps the size it was given. The renderer draws it from getTextureFile() and getTextureRect().
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);

    // Shows another image; an image that cannot be found keeps its name (and a log line), so
    // the renderer draws nothing for it.
    void setTexture(const std::string& file);
    const std::string& getTextureFile() const { return textureFile_; }
    const std::shared_ptr<const Texture>& getTexture() const { return texture_; }
    // The part of the image shown, in pixels; an empty rectangle shows the whole image.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

protected:
    Sprite() { setKind(NodeKind::Sprite); }

private:
    std::string textureFile_;
    std::shared_ptr<const Texture> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;

    template <typename T, typename... Arguments>
    friend T* makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine
