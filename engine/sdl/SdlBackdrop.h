// SdlBackdrop: the bottom of a frame composed once. The first layers a screen draws (its sky, its
// star field, its planet) mostly look the same frame after frame; once the leading layers of a
// frame are seen unchanged from the frame before, they are drawn once more, the frame so far is
// read back as one opaque picture, and later frames copy that picture instead of drawing and
// blending each layer, for as long as those layers keep their looks.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class SdlContext;

class SdlBackdrop {
public:
    // Everything that decides how a panel, an image view or a sprite is drawn in a frame: its
    // place, what it inherits, its clip and its own state. Other kinds (labels, buttons,
    // particles) are never composed.
    struct Look {
        const Node* node = nullptr;
        NodeKind kind = NodeKind::Plain;
        AffineTransform world;
        std::uint8_t opacity = 255;
        Color3B color;
        std::optional<Rect> clip;
        Size contentSize;
        // The image drawn; kept so that a new image at the old one's address cannot pass for it.
        std::shared_ptr<const Texture> image;
        Rect imageRect;
        bool flippedX = false;
        bool flippedY = false;
        int backgroundType = 0;
        Color3B backgroundColor;
        Color3B backgroundEndColor;
        std::uint8_t backgroundOpacity = 0;

        bool operator==(const Look& other) const;
    };
    // A composable node's look; panelImage is the texture of a panel's background image.
    static std::optional<Look> lookOf(const Node& node, const AffineTransform& world,
                                      std::uint8_t opacity, const Color3B& color,
                                      const std::optional<Rect>& clip,
                                      std::shared_ptr<const Texture> panelImage);

    explicit SdlBackdrop(SdlContext& context);
    ~SdlBackdrop();
    SdlBackdrop(const SdlBackdrop&) = delete;
    SdlBackdrop& operator=(const SdlBackdrop&) = delete;

    // Takes the leading looks of this frame, bottom first, and returns how many of them the kept
    // picture shows (0 when it shows none of them or the output changed size).
    std::size_t match(std::vector<Look> looks);
    // How many leading looks of this frame are those of the frame before.
    std::size_t getSteadyCount() const { return steadyCount_; }
    // Copies the kept picture over the whole output.
    void draw();
    // Keeps the frame drawn so far as the picture of this frame's first `count` looks; false (and
    // nothing kept) when the frame cannot be read.
    bool compose(std::size_t count);
    // Forgets the picture.
    void clear();

    bool hasPicture() const { return picture_ != nullptr; }

private:
    SdlContext& context_;
    std::vector<Look> lastLooks_;
    std::size_t steadyCount_ = 0;
    std::vector<Look> composedLooks_;
    SDL_Texture* picture_ = nullptr;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};

} // namespace engine
