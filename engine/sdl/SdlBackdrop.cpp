// SdlBackdrop: the picture is the whole output read back (letterbox bars included, which are only
// the cleared colour), so it is copied with the design's scaling lifted and needs no fitting. It
// is opaque, since every frame starts from an opaque clear, and is copied without blending.
#include "engine/sdl/SdlBackdrop.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <utility>

namespace engine {

// Turns the bottom nodes of a frame into comparable looks and uses them to decide whether a stored
// picture can stand in for drawing those nodes. Each frame, match compares the new looks with the
// previous frame's for the steady count, then with the looks the picture was composed from,
// dropping a picture that no longer fits. draw copies a surviving picture, while compose reads the
// renderer's output into a new one. compose takes its looks from those match stored, so match has
// to run first in the frame.
bool SdlBackdrop::Look::operator==(const Look& other) const {
    // Floats are compared exactly, so even a tiny movement makes two looks differ.
    const auto sameWorld = [](const AffineTransform& first, const AffineTransform& second) {
        return first.a == second.a && first.b == second.b && first.c == second.c &&
               first.d == second.d && first.tx == second.tx && first.ty == second.ty;
    };
    return node == other.node && kind == other.kind && sameWorld(world, other.world) &&
           opacity == other.opacity && color == other.color && clip == other.clip &&
           contentSize == other.contentSize && image == other.image &&
           imageRect == other.imageRect && flippedX == other.flippedX &&
           flippedY == other.flippedY && backgroundType == other.backgroundType &&
           backgroundColor == other.backgroundColor &&
           backgroundEndColor == other.backgroundEndColor &&
           backgroundOpacity == other.backgroundOpacity;
}

std::optional<SdlBackdrop::Look> SdlBackdrop::lookOf(const Node& node, const AffineTransform& world,
                                                     std::uint8_t opacity, const Color3B& color,
                                                     const std::optional<Rect>& clip,
                                                     std::shared_ptr<const Texture> panelImage) {
    Look look;
    look.node = &node;
    look.kind = node.getKind();
    look.world = world;
    look.opacity = opacity;
    look.color = color;
    look.clip = clip;
    look.contentSize = node.getContentSize();
    switch (node.getKind()) {
    case NodeKind::Sprite: {
        const auto& sprite = static_cast<const Sprite&>(node);
        look.image = sprite.getTexture();
        look.imageRect = sprite.getTextureRect();
        look.flippedX = sprite.isFlippedX();
        look.flippedY = sprite.isFlippedY();
        return look;
    }
    case NodeKind::ImageView:
        // The rectangle and flips keep their defaults here, so they compare equal between two
        // image views.
        look.image = static_cast<const ui::ImageView&>(node).getTexture();
        return look;
    case NodeKind::Panel: {
        const auto& panel = static_cast<const ui::Layout&>(node);
        look.image = std::move(panelImage);
        look.backgroundType = static_cast<int>(panel.getBackGroundColorType());
        look.backgroundColor = panel.getBackGroundColor();
        look.backgroundEndColor = panel.getBackGroundEndColor();
        look.backgroundOpacity = panel.getBackGroundColorOpacity();
        return look;
    }
    default:
        return std::nullopt;
    }
}

SdlBackdrop::SdlBackdrop(SdlContext& context) : context_(context) {
}

// The texture belongs to the context's renderer, so this object must go before the context, whose
// destructor destroys that renderer.
SdlBackdrop::~SdlBackdrop() {
    clear();
}

std::size_t SdlBackdrop::match(std::vector<Look> looks) {
    // The four-iterator form stops at the shorter list: A, B, C followed by A, B, D, E gives a
    // steady count of 2.
    const auto [changed, unused] =
        std::mismatch(looks.begin(), looks.end(), lastLooks_.begin(), lastLooks_.end());
    // Counted before the move below, while the iterators and looks.begin() still refer to the same
    // vector.
    steadyCount_ = static_cast<std::size_t>(changed - looks.begin());
    lastLooks_ = std::move(looks);

    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(context_.getRenderer(), &width, &height);
    // The picture is all or nothing: composed from three looks, it serves a frame of five only if
    // the first three are equal. The size test must precede std::equal, which would otherwise read
    // past the end of lastLooks_.
    const bool shown = picture_ != nullptr && width == pictureWidth_ && height == pictureHeight_ &&
                       composedLooks_.size() <= lastLooks_.size() &&
                       std::equal(composedLooks_.begin(), composedLooks_.end(), lastLooks_.begin());
    if (!shown) {
        clear();
        return 0;
    }
    return composedLooks_.size();
}

void SdlBackdrop::draw() {
    if (picture_ != nullptr) {
        context_.copyOverWholeOutput(picture_);
    }
}

bool SdlBackdrop::compose(std::size_t count) {
    // Dropping the old picture first means each failure return below leaves none behind.
    clear();
    const SurfacePtr frame = context_.readFrame();
    if (!frame) {
        return false;
    }
    // In the texture store's pixel format, so copying the picture converts nothing.
    const SurfacePtr converted(
        SDL_ConvertSurfaceFormat(frame.get(), SdlImageLoader::kPixelFormat, 0));
    if (!converted) {
        log("sdl: cannot keep the frame's bottom layers: %s", SDL_GetError());
        return false;
    }
    picture_ = SDL_CreateTextureFromSurface(context_.getRenderer(), converted.get());
    if (picture_ == nullptr) {
        log("sdl: cannot keep the frame's bottom layers: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    pictureWidth_ = converted->w;
    pictureHeight_ = converted->h;
    // A count beyond the stored looks is cut down: 5 with three looks keeps 3.
    composedLooks_.assign(lastLooks_.begin(),
                          lastLooks_.begin() +
                              static_cast<std::ptrdiff_t>(std::min(count, lastLooks_.size())));
    return true;
}

// lastLooks_ and steadyCount_ survive, so steadiness is still tracked across frames without a
// picture.
void SdlBackdrop::clear() {
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
        picture_ = nullptr;
    }
    composedLooks_.clear();
}

} // namespace engine
