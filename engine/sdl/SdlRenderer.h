// SdlRenderer: draws the running scene with SDL2 into an SdlContext (window or off-screen). It
// walks the node tree in drawing order, places every node by its world transform, inherits opacity
// and colour down the tree, clips the children of clipping panels, and draws images, texts,
// buttons, sliders, panels and particles. What sits square on the screen (no rotation) is copied
// onto whole pixels from textures made at the size it is drawn at; the rest is drawn as shaded
// quads. While it lives it is the screen capture backend.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlBackdrop.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlScreenCapture.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureStore.h"

#include <SDL.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Node;
class TransitionScene;
struct Texture;

class SdlRenderer : public Renderer {
public:
    // Installs SDL2_image as the texture cache's loader, real font metrics for text labels and
    // this renderer's screen capture.
    explicit SdlRenderer(SdlContext& context);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The overlay is sorted and drawn after the scene, so it covers the scene whatever its
    // global z-orders.
    void render(Scene& runningScene, Node* overlay) override;
    void render(Scene& runningScene) { render(runningScene, nullptr); }
    // Draws one frame of a node tree, writes waiting captures and shows the frame.
    void drawFrame(Node& root);

    SdlContext& getContext() const { return context_; }
    const SdlTextCache& getTextCache() const { return textCache_; }
    const SdlTextureStore& getTextureStore() const { return textures_; }
    // Nodes with something of their own to draw in the last frame, outside hidden and
    // transparent subtrees.
    std::size_t getDrawnNodeCount() const { return drawnNodeCount_; }
    // Copies, fills and shaded quads handed to SDL in the last frame, and how many of them blend.
    std::size_t getIssuedDrawCount() const { return issuedDrawCount_; }
    std::size_t getBlendedDrawCount() const { return blendedDrawCount_; }

private:
    // One node to draw, with what it inherits from the tree.
    struct DrawItem {
        const Node* node = nullptr;
        AffineTransform world;
        std::uint8_t opacity = 255;
        Color3B color;
        float globalZOrder = 0.0f;
        std::optional<Rect> clip;
    };
    struct Quad {
        Rect area;
        SDL_FRect source{0.0f, 0.0f, 1.0f, 1.0f};
        bool flippedX = false;
        bool flippedY = false;
    };
    // Where a node-space rectangle lands on the output: whole pixels (y down, from the corner of
    // the design's view), and whether the transform mirrors it.
    struct PixelPlacement {
        SDL_Rect rect{};
        bool mirroredX = false;
        bool mirroredY = false;
    };

    // Whether a tree's unchanging bottom layers may be drawn from one composed picture: only for
    // the tree drawn first in a frame, over the cleared output.
    enum class Bottom { Composed, Drawn };

    void beginFrame();
    void drawTree(const Node& root, Bottom bottom);
    // Draws the leading items that the backdrop shows, or composes them when they held still
    // since the last frame; returns how many items it drew.
    std::size_t drawBackdrop();
    void drawTransition(const TransitionScene& transition);
    void endFrame();
    void collect(const Node& node, const AffineTransform& parentWorld, std::uint8_t parentOpacity,
                 const Color3B& parentColor, const std::optional<Rect>& clip);
    void draw(const DrawItem& item);
    void drawSprite(const DrawItem& item);
    void drawImageView(const DrawItem& item);
    void drawText(const DrawItem& item);
    void drawPanel(const DrawItem& item);
    void drawButton(const DrawItem& item);
    void drawSlider(const DrawItem& item);
    void drawLoadingBar(const DrawItem& item);
    void drawParticles(const DrawItem& item);

    // Draws (part of) an image over a node-space rectangle; source is in texture pixels, an empty
    // one takes the whole image.
    void drawImage(const DrawItem& item, const std::string& file, const Rect& area,
                   const Rect& source = {}, bool flippedX = false, bool flippedY = false);
    void drawTexture(const DrawItem& item, const Texture& texture, const Rect& area,
                     const Rect& source, bool flippedX, bool flippedY);
    void drawQuad(const AffineTransform& world, SDL_Texture* texture, const Quad& quad,
                  const SDL_Color& topColor, const SDL_Color& bottomColor);
    // A turned (rotated, not skewed or mirrored) image as one rotated copy; false otherwise.
    // SDL's software triangle filler reads outside the image for some turned quads that cross
    // the output's edge, so images are never drawn as triangles when a copy can draw them.
    bool drawTurnedTexture(const AffineTransform& world, SDL_Texture* texture, const Quad& quad,
                           const SDL_Color& tint);

    // The square-on-the-screen forms of the draws above; false when the transform rotates or
    // skews, or the texture is not available at the drawn size yet, so the quad is drawn.
    bool drawTextOnPixels(const DrawItem& item, const Color3B& color, std::uint8_t opacity);
    bool drawTextureOnPixels(const DrawItem& item, const Texture& texture, SDL_Texture* drawable,
                             const Rect& area, const Rect& source, bool flippedX, bool flippedY);
    bool fillOnPixels(const DrawItem& item, const Rect& area, const SDL_Color& fill);
    bool drawGradientOnPixels(const DrawItem& item, const Rect& area, const Color3B& top,
                              const Color3B& bottom, std::uint8_t opacity);
    std::optional<PixelPlacement> placeOnPixels(const AffineTransform& world,
                                                const Rect& area) const;
    // Copies a texture (or part of it, without scaling) onto whole pixels of the output, tinted.
    void copyToPixels(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target,
                      const SDL_Color& tint);
    SDL_FRect toDrawingUnits(const SDL_Rect& pixels) const;
    void applyClip(const std::optional<Rect>& clip);
    // Whether a node-space rectangle of an item lands wholly outside its clip or the screen.
    bool isOutOfSight(const DrawItem& item, const Rect& area) const;
    std::shared_ptr<const Texture> findTexture(const std::string& file);
    SDL_FPoint toScreen(const AffineTransform& world, float x, float y) const;

    SdlContext& context_;
    SdlTextureStore textures_;
    SdlTextCache textCache_;
    SdlScreenCapture capture_;
    SdlBackdrop backdrop_;
    std::vector<DrawItem> items_;
    std::size_t drawnNodeCount_ = 0;
    // The clip SDL was last given in this frame; empty when it is not known.
    std::optional<std::optional<Rect>> appliedClip_;
    std::size_t issuedDrawCount_ = 0;
    std::size_t blendedDrawCount_ = 0;
    // Output pixels per design unit in this frame, from the context's fitting.
    float pixelsPerUnitX_ = 1.0f;
    float pixelsPerUnitY_ = 1.0f;
    std::map<std::string, std::weak_ptr<const Texture>> texturesByFile_;
    // Files already reported missing, so a missing image is logged once, not every frame.
    std::set<std::string> missingFiles_;
};

} // namespace engine
