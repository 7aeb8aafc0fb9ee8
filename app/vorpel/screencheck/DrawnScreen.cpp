// DrawnScreen: the walk mirrors the SDL renderer's collection (visibility, inherited opacity,
// clipping panels, children below zero first, a stable sort by global z-order), so the order and
// the clips are the ones the player sees. Coverage reads the image the node draws: the pixel under
// the point in the image's own surface, as the engine loaded it.
#include "app/vorpel/screencheck/DrawnScreen.h"

#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Narrows a clip by one more rectangle, both in screen space. An absent clip means unclipped, so
// the area becomes the clip as it is.
std::optional<engine::Rect> intersect(const std::optional<engine::Rect>& clip,
                                      const engine::Rect& area) {
    if (!clip) {
        return area;
    }
    const float minX = std::max(clip->getMinX(), area.getMinX());
    const float minY = std::max(clip->getMinY(), area.getMinY());
    const float maxX = std::min(clip->getMaxX(), area.getMaxX());
    const float maxY = std::min(clip->getMaxY(), area.getMaxY());
    // Rectangles that don't meet give a size of zero, not a negative one: a clip over x 0 to 100
    // and an area over 150 to 200 give minX 150, maxX 100 and width 0. The result stays a clip,
    // because returning none would mean that everything may draw.
    return engine::Rect(minX, minY, std::max(maxX - minX, 0.0f), std::max(maxY - minY, 0.0f));
}

engine::Rect united(const engine::Rect& first, const engine::Rect& second) {
    const float minX = std::min(first.getMinX(), second.getMinX());
    const float minY = std::min(first.getMinY(), second.getMinY());
    return engine::Rect(minX, minY, std::max(first.getMaxX(), second.getMaxX()) - minX,
                        std::max(first.getMaxY(), second.getMaxY()) - minY);
}

// All four edges count as inside.
bool contains(const engine::Rect& rect, const engine::Vec2& point) {
    return point.x >= rect.getMinX() && point.x <= rect.getMaxX() && point.y >= rect.getMinY() &&
           point.y <= rect.getMaxY();
}

// The alpha of an image at a point of the node showing it (node units, y up), with the image
// stretched over the node's size. An image the engine holds no pixels of counts as opaque.
float imageAlpha(const engine::Texture& texture, const engine::Rect& source,
                 const engine::Size& nodeSize, const engine::Vec2& local, bool flippedX,
                 bool flippedY) {
    // Without 4-byte pixels the Uint32 read below would not fit the data, and a node without a
    // size would divide by zero, so these cases also return 1.
    SDL_Surface* const surface = engine::SdlImageLoader::surfaceOf(texture);
    if (surface == nullptr || surface->format == nullptr || surface->format->BytesPerPixel != 4 ||
        nodeSize.width <= 0.0f || nodeSize.height <= 0.0f) {
        return 1.0f;
    }
    // The source rectangle is in the texture's pixelSize units, and the loaded surface may have
    // another resolution. With a pixelSize width of 100 and a surface 200 wide, scaleX is 2 and
    // source x 30 reads column 60.
    const float scaleX =
        texture.pixelSize.width > 0.0f ? surface->w / texture.pixelSize.width : 1.0f;
    const float scaleY =
        texture.pixelSize.height > 0.0f ? surface->h / texture.pixelSize.height : 1.0f;
    // A source without a size stands for the whole image; callers that have no texture rectangle
    // pass {}.
    const engine::Rect part =
        source.size.width > 0.0f && source.size.height > 0.0f
            ? source
            : engine::Rect(0.0f, 0.0f, texture.pixelSize.width, texture.pixelSize.height);
    float u = local.x / nodeSize.width;
    // Surface rows run from the top down while node y runs up, so local.y equal to the node's
    // height gives v 0, the top row.
    float v = 1.0f - local.y / nodeSize.height;
    if (flippedX) {
        u = 1.0f - u;
    }
    if (flippedY) {
        v = 1.0f - v;
    }
    // A point on the right edge has u 1, which lands on column w, one past the last; the clamp
    // brings it back to w - 1. The row below is held in the same way.
    const int x = std::clamp(static_cast<int>((part.origin.x + u * part.size.width) * scaleX), 0,
                             surface->w - 1);
    const int y = std::clamp(static_cast<int>((part.origin.y + v * part.size.height) * scaleY), 0,
                             surface->h - 1);
    // pitch is the length of a row in bytes and may include padding, so the row is found by
    // stepping in bytes before the pixel is read as a Uint32.
    const auto* const row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    Uint8 alpha = 0;
    SDL_GetRGBA(pixel, surface->format, &red, &green, &blue, &alpha);
    return static_cast<float>(alpha) / 255.0f;
}

// No file name, or a file that gives no texture, draws nothing and returns 0. That differs from a
// texture whose pixels can't be read, which imageAlpha counts as opaque.
float fileAlpha(const std::string& file, const engine::Size& nodeSize, const engine::Vec2& local) {
    if (file.empty()) {
        return 0.0f;
    }
    const auto texture = engine::TextureCache::getInstance().addImage(file);
    return texture ? imageAlpha(*texture, {}, nodeSize, local, false, false) : 0.0f;
}

// How much a node draws at a point of its own space, before its opacity.
float drawnAlpha(const engine::Node& node, const engine::Rect& ink, const engine::Vec2& local) {
    const engine::Size& size = node.getContentSize();
    // The casts are tried in order and the first match decides, so a type that derives from
    // another one in this chain has to be tested before it.
    if (const auto* button = dynamic_cast<const engine::ui::Button*>(&node)) {
        return fileAlpha(button->getDisplayedTextureFile(), size, local);
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        return sprite->getTexture()
                   ? imageAlpha(*sprite->getTexture(), sprite->getTextureRect(), size, local,
                                sprite->isFlippedX(), sprite->isFlippedY())
                   : 0.0f;
    }
    if (const auto* image = dynamic_cast<const engine::ui::ImageView*>(&node)) {
        return image->getTexture() ? imageAlpha(*image->getTexture(), {}, size, local, false, false)
                                   : 0.0f;
    }
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node)) {
        // The whole ink rectangle counts at the text colour's alpha, gaps between the letters
        // included.
        return contains(ink, local) ? static_cast<float>(text->getTextColor().a) / 255.0f : 0.0f;
    }
    // These two count as solid over their whole content box; none of their images are read.
    if (dynamic_cast<const engine::ui::Slider*>(&node) != nullptr ||
        dynamic_cast<const engine::ui::LoadingBar*>(&node) != nullptr) {
        return 1.0f;
    }
    if (const auto* panel = dynamic_cast<const engine::ui::Layout*>(&node)) {
        const float color =
            panel->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::NONE
                ? static_cast<float>(panel->getBackGroundColorOpacity()) / 255.0f
                : 0.0f;
        // The stronger of fill and picture counts; they aren't blended. A fill at opacity 51 gives
        // 0.2, and a picture pixel of alpha 0.7 over it makes the result 0.7.
        return std::max(color, fileAlpha(panel->getBackGroundImage(), size, local));
    }
    // Other nodes, such as plain groups, cover nothing themselves; their children have items of
    // their own.
    return 0.0f;
}

} // namespace

DrawnScreen::DrawnScreen(const engine::Node& scene, const engine::Node* overlay,
                         const TextInkBox& inkBox) {
    collect(scene, engine::AffineTransform::identity(), 1.0f, std::nullopt, false, inkBox);
    // The sort has to be stable: nodes with equal global z-order keep the tree order that collect
    // gave them.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& first, const Item& second) {
        return first.node->getGlobalZOrder() < second.node->getGlobalZOrder();
    });
    // The overlay is collected after the scene is sorted, and then only its own part of the list
    // is sorted. An overlay node at global z 0 therefore still comes after a scene node at global
    // z 100.
    if (overlay != nullptr) {
        const std::size_t sceneItems = items_.size();
        collect(*overlay, engine::AffineTransform::identity(), 1.0f, std::nullopt, false, inkBox);
        std::stable_sort(items_.begin() + static_cast<std::ptrdiff_t>(sceneItems), items_.end(),
                         [](const Item& first, const Item& second) {
                             return first.node->getGlobalZOrder() < second.node->getGlobalZOrder();
                         });
    }
}

// Adds the node and everything below it to items_, handing the transform, opacity, clip and scroll
// flag down the tree.
void DrawnScreen::collect(const engine::Node& node, const engine::AffineTransform& parentWorld,
                          float parentOpacity, const std::optional<engine::Rect>& clip,
                          bool inScrollView, const TextInkBox& inkBox) {
    // An invisible node takes its whole subtree with it, so none of those nodes get an item.
    if (!node.isVisible()) {
        return;
    }
    const engine::AffineTransform world = parentWorld * node.getNodeToParentTransform();
    // Opacities multiply down the tree: 0.5 from the parent and 128 of 255 here give about 0.25. A
    // node at 0 is still collected, and coverageAt returns 0 for it.
    const float opacity = parentOpacity * static_cast<float>(node.getOpacity()) / 255.0f;
    const engine::Size& size = node.getContentSize();
    const engine::Rect contentRect(0.0f, 0.0f, size.width, size.height);

    // A panel's clipping applies to its children. Its own item keeps the clip handed down from
    // above, which is why the two are held apart.
    std::optional<engine::Rect> childClip = clip;
    const auto* const panel = dynamic_cast<const engine::ui::Layout*>(&node);
    if (panel != nullptr && panel->isClippingEnabled()) {
        childClip = intersect(clip, world.applyToRect(contentRect));
    }
    // The flag is set for what lies inside a scroll view; the view's own item keeps the value of
    // its parent.
    const bool childrenScroll =
        inScrollView || dynamic_cast<const engine::ui::ScrollView*>(&node) != nullptr;

    const auto& children = node.getChildren();
    auto child = children.begin();
    // This relies on the children being sorted by local z-order, since the loop stops at the first
    // one that isn't negative. With orders -1, 0 and 2, the first is added before the node and the
    // other two after it.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        collect(**child, world, opacity, childClip, childrenScroll, inkBox);
    }
    Item item{.node = &node,
              .nodeToWorld = world,
              .worldToNode = world.inverse(),
              .box = world.applyToRect(contentRect),
              .opacity = opacity,
              .clip = clip,
              .inScrollView = inScrollView,
              .ink = contentRect};
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node)) {
        // Letters that overflow their box still draw: the item reaches as far as they do.
        item.ink = inkBox(*text);
        item.box = world.applyToRect(united(contentRect, item.ink));
    }
    items_.push_back(item);
    for (; child != children.end(); ++child) {
        collect(**child, world, opacity, childClip, childrenScroll, inkBox);
    }
}

// The tests on the screen come first, so image pixels are looked up only for points that pass
// them.
float DrawnScreen::coverageAt(const Item& item, const engine::Vec2& worldPoint) const {
    if (item.opacity <= 0.0f || !contains(item.box, worldPoint) ||
        (item.clip && !contains(*item.clip, worldPoint))) {
        return 0.0f;
    }
    const engine::Vec2 local = item.worldToNode.apply(worldPoint);
    const engine::Size& size = item.node->getContentSize();
    // The box of a turned node is larger than the node, so a point can pass the box test and still
    // miss the node. Text goes on, because its letters may lie outside the content size;
    // drawnAlpha then tests them against the ink.
    if (local.x < 0.0f || local.y < 0.0f || local.x > size.width || local.y > size.height) {
        if (dynamic_cast<const engine::ui::Text*>(item.node) == nullptr) {
            return 0.0f;
        }
    }
    return item.opacity * drawnAlpha(*item.node, item.ink, local);
}

engine::Rect DrawnScreen::onScreen(const Item& item, const engine::Rect& nodeRect) {
    return item.nodeToWorld.applyToRect(nodeRect);
}

// The walk starts at the node itself, so a node is within itself. A null on either side gives
// false.
bool DrawnScreen::isWithin(const engine::Node* node, const engine::Node* other) {
    for (const engine::Node* step = node; step != nullptr; step = step->getParent()) {
        if (step == other) {
            return true;
        }
    }
    return false;
}
