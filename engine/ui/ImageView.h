// ImageView: an image widget, as laid out in layout files. Like a sprite it shows one image; as a
// widget it can take touches when told to. Nine-slice settings are kept for the renderer.
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);

    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return textureFile_; }
    const std::shared_ptr<const Texture>& getTexture() const { return texture_; }

    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

protected:
    ImageView() { setKind(NodeKind::ImageView); }

private:
    std::string textureFile_;
    std::shared_ptr<const Texture> texture_;
    bool scale9Enabled_ = false;
    Rect capInsets_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

} // namespace engine::ui
