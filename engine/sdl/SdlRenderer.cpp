// SdlRenderer: a frame is collected first (world transform, inherited opacity and colour, clip
// of every visible node, in tree order) and then drawn sorted by global z-order, so a node with a
// higher global z-order is drawn over the rest of the scene wherever it sits in the tree. SDL's
// software blitter copies unscaled, untinted textures far faster than it scales, tints or shades
// them, so square-on draws use textures made at their drawn pixels: labels in their colour,
// images at their drawn size, gradients as one texture.
#include "engine/sdl/SdlRenderer.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A pressed button with the pressed action enabled grows by this much around its centre.
constexpr float kPressedButtonScale = 1.1f;
// A button without a disabled image is drawn this much darker when not bright.
constexpr std::uint8_t kDisabledShade = 128;
// A transform counts as square on the screen when its rotating terms are below this.
constexpr float kSquareTolerance = 1e-4f;
// SDL multiplies drawing units by its fitting scale and truncates to whole pixels; a pixel count
// pushed this far outwards survives the float rounding of that round trip.
constexpr float kPixelNudge = 1.0f / 64.0f;
// How far (in design units) outside the clip or the screen a drawn rectangle must lie to be
// skipped: the clip is widened to whole pixels, so a rectangle just outside may still touch it.
constexpr float kSightMargin = 1.0f;
// The fewest bottom layers worth composing into one picture.
constexpr std::size_t kLeastComposedLayers = 2;
// Images are made at their drawn size only up to this many pixels; larger ones are scaled.
constexpr int kLargestSizedImagePixels = 4096 * 1024;

// Scales one 0–255 channel by another, where 255 stands for one. Adding 127 before the integer
// division rounds to the nearest value, so 255 leaves the other factor unchanged and 200 × 100
// gives (20000 + 127) / 255 = 78. The product is worked out as int, so it cannot overflow the
// 8-bit operands.
std::uint8_t multiply(std::uint8_t first, std::uint8_t second) {
    return static_cast<std::uint8_t>((first * second + 127) / 255);
}

Color3B multiply(const Color3B& first, const Color3B& second) {
    return {multiply(first.r, second.r), multiply(first.g, second.g), multiply(first.b, second.b)};
}

SDL_Color sdlColor(const Color3B& color, std::uint8_t opacity) {
    return SDL_Color{color.r, color.g, color.b, opacity};
}

// An absent clip means unclipped, which is the opposite of empty; only a present rectangle without
// width or height hides what it covers.
bool isEmpty(const std::optional<Rect>& clip) {
    return clip && (clip->size.width <= 0.0f || clip->size.height <= 0.0f);
}

// Narrows a clip by a further area and always returns a rectangle, which isOutOfSight relies on
// when it dereferences the result. Areas that do not meet give a size of zero rather than a
// negative one: a clip over x 0 to 100 and an area over 150 to 200 give minX 150, maxX 100 and
// width max(-50, 0) = 0, which isEmpty then recognises.
std::optional<Rect> intersect(const std::optional<Rect>& clip, const Rect& area) {
    if (!clip) {
        return area;
    }
    const float minX = std::max(clip->getMinX(), area.getMinX());
    const float minY = std::max(clip->getMinY(), area.getMinY());
    const float maxX = std::min(clip->getMaxX(), area.getMaxX());
    const float maxY = std::min(clip->getMaxY(), area.getMaxY());
    return Rect(minX, minY, std::max(maxX - minX, 0.0f), std::max(maxY - minY, 0.0f));
}

// Whether a node has anything of its own to draw: most nodes of a layout only group, place or
// animate their children, and leaving them out keeps the frame's sort and draw loop short.
bool drawsAnything(const Node& node) {
    switch (node.getKind()) {
    case NodeKind::Plain:
        return false;
    case NodeKind::Sprite:
        return static_cast<const Sprite&>(node).getTexture() != nullptr;
    case NodeKind::ImageView:
        return static_cast<const ui::ImageView&>(node).getTexture() != nullptr;
    case NodeKind::Panel: {
        const auto& panel = static_cast<const ui::Layout&>(node);
        // A panel without colour or image is left out of the draw list, yet it can still clip:
        // collect works out the children's clip before it asks this question.
        return panel.getBackGroundColorType() != ui::Layout::BackGroundColorType::NONE ||
               !panel.getBackGroundImage().empty();
    }
    // The remaining kinds are kept without looking further; their own draw methods stop when they
    // find no text, image or particles.
    default:
        return true;
    }
}

// Tells collect which kinds it may leave out by looking at their content size alone. The others
// can reach past their box: a pressed button grows, a slider's ball can stick out, a text can be
// larger than its box, and particles sit wherever their positions put them.
bool drawsInsideItsBox(const Node& node) {
    const NodeKind kind = node.getKind();
    return kind == NodeKind::Sprite || kind == NodeKind::ImageView || kind == NodeKind::Panel;
}

TextAlignment textAlignment(TextHAlignment alignment) {
    switch (alignment) {
    case TextHAlignment::CENTER:
        return TextAlignment::Center;
    case TextHAlignment::RIGHT:
        return TextAlignment::Right;
    case TextHAlignment::LEFT:
        break;
    }
    return TextAlignment::Left;
}

// The measurer set in the constructor rounds the font size in the same way, so a label measured
// with a fractional size gets the raster size used here. The colour is no part of the style;
// getText takes it separately.
TextStyle textStyleOf(const ui::Text& text) {
    return TextStyle{
        .fontName = text.getFontName(),
        .fontSize = static_cast<int>(std::lround(text.getFontSize())),
        .wrapWidth = static_cast<int>(std::lround(text.getTextAreaSize().width)),
        .alignment = textAlignment(text.getTextHorizontalAlignment()),
    };
}

// Where a text image of the given size sits in the label's box, in node space (y up).
Rect placeText(const ui::Text& text, float width, float height) {
    // Node space has y up, so the top of the box is at box.height and a text that is neither
    // centred nor at the bottom hangs from there. In a 200×50 box, a 120×30 image centred both
    // ways lands at (40, 10). An image wider than the box gets a negative x when centred and
    // spills out equally on both sides.
    const Size& box = text.getContentSize();
    float x = 0.0f;
    if (text.getTextHorizontalAlignment() == TextHAlignment::CENTER) {
        x = (box.width - width) * 0.5f;
    } else if (text.getTextHorizontalAlignment() == TextHAlignment::RIGHT) {
        x = box.width - width;
    }
    float y = box.height - height;
    if (text.getTextVerticalAlignment() == TextVAlignment::CENTER) {
        y = (box.height - height) * 0.5f;
    } else if (text.getTextVerticalAlignment() == TextVAlignment::BOTTOM) {
        y = 0.0f;
    }
    return Rect(x, y, width, height);
}

} // namespace

// The measurer's lambda and the capture instance both point into this object, so it must stay at
// its address for as long as they are set; the destructor takes them back. The SDL context must
// outlive the renderer, which keeps a reference to it.
SdlRenderer::SdlRenderer(SdlContext& context)
    : context_(context), textures_(context.getRenderer()), textCache_(context.getRenderer()),
      backdrop_(context) {
    SdlImageLoader::install();
    ui::Text::setMeasurer([this](const std::string& text, const std::string& fontName,
                                 float fontSize) {
        return textCache_.measure(
            text,
            TextStyle{.fontName = fontName, .fontSize = static_cast<int>(std::lround(fontSize))});
    });
    ScreenCapture::setInstance(&capture_);
}

SdlRenderer::~SdlRenderer() {
    // Another capture may have been put in place since the constructor ran, so the instance is
    // cleared only if it is still this renderer's own.
    if (&ScreenCapture::getInstance() == &capture_) {
        ScreenCapture::setInstance(nullptr);
    }
    // The measurer captured this renderer, and calling it after destruction would reach a dead
    // text cache.
    ui::Text::setMeasurer({});
}

// Draws one whole frame: the scene or the transition between two scenes, then the overlay. The
// overlay is a tree of its own, drawn after the scene, so even a high global z-order inside the
// scene cannot lift a node above it.
void SdlRenderer::render(Scene& runningScene, Node* overlay) {
    beginFrame();
    if (const auto* transition = dynamic_cast<const TransitionScene*>(&runningScene)) {
        // A transition draws both its scenes node by node, without a composed picture, so the
        // backdrop kept for a single scene is dropped here.
        backdrop_.clear();
        drawTransition(*transition);
    } else {
        drawTree(runningScene, Bottom::Composed);
    }
    if (overlay != nullptr) {
        // Only the running scene's bottom layers are composed. The overlay lies over a finished
        // scene, so its first items are not the bottom of the frame.
        drawTree(*overlay, Bottom::Drawn);
    }
    endFrame();
}

// Draws a single tree as a full frame, with its bottom layers composed but without the overlay or
// the transition handling that render adds.
void SdlRenderer::drawFrame(Node& root) {
    beginFrame();
    drawTree(root, Bottom::Composed);
    endFrame();
}

void SdlRenderer::beginFrame() {
    SDL_Renderer* const renderer = context_.getRenderer();
    // The scale turns drawing units into real pixels and is read again every frame, so a changed
    // scale takes effect with the next one. Later code divides by it, in toDrawingUnits and
    // drawTextOnPixels, so a scale that is not positive is replaced by one pixel per unit.
    SDL_RenderGetScale(renderer, &pixelsPerUnitX_, &pixelsPerUnitY_);
    if (pixelsPerUnitX_ <= 0.0f || pixelsPerUnitY_ <= 0.0f) {
        pixelsPerUnitX_ = 1.0f;
        pixelsPerUnitY_ = 1.0f;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // appliedClip_ is an optional inside an optional: no outer value means the clip set in SDL is
    // unknown, while an outer value holding nothing means it is known to be unclipped. Resetting
    // it makes the next applyClip call SDL whatever the clip is.
    appliedClip_.reset();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawnNodeCount_ = 0;
    issuedDrawCount_ = 0;
    blendedDrawCount_ = 0;
}

// Collects a tree, sorts it and draws it over what the frame already holds. items_ is emptied
// first and shared by successive calls, so z-orders are compared within one tree only, and its
// node pointers are good only while that tree stays unchanged.
void SdlRenderer::drawTree(const Node& root, Bottom bottom) {
    items_.clear();
    collect(root, AffineTransform::identity(), 255, Color3B::WHITE, std::nullopt);
    // The sort must be stable: nodes with an equal global z-order keep the order in which collect
    // visited them, which is what puts children over or behind their parent.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& first, const DrawItem& second) {
                         return first.globalZOrder < second.globalZOrder;
                     });
    // The count returned is the number of items at the front of items_ that are already on the
    // screen, so the loop starts just after them. With 3 composed items, drawing goes on from
    // items_[3].
    const std::size_t composed = bottom == Bottom::Composed ? drawBackdrop() : 0;
    for (auto item = items_.begin() + static_cast<std::ptrdiff_t>(composed); item != items_.end();
         ++item) {
        draw(*item);
    }
    drawnNodeCount_ += items_.size();
    SDL_RenderSetClipRect(context_.getRenderer(), nullptr);
    appliedClip_.reset();
}

// Shows the lowest items of the sorted list as one picture where possible and returns how many of
// them it covered; drawTree draws the rest. There are three outcomes: an existing picture matches
// and is drawn, a steady run of layers is drawn one by one and then composed, or nothing is
// covered and 0 is returned.
std::size_t SdlRenderer::drawBackdrop() {
    std::vector<SdlBackdrop::Look> looks;
    for (const DrawItem& item : items_) {
        std::shared_ptr<const Texture> panelImage;
        if (item.node->getKind() == NodeKind::Panel) {
            panelImage =
                findTexture(static_cast<const ui::Layout&>(*item.node).getBackGroundImage());
        }
        auto look = SdlBackdrop::lookOf(*item.node, item.world, item.opacity, item.color, item.clip,
                                        std::move(panelImage));
        if (!look) {
            // The picture must be an unbroken run from the bottom. Skipping an item that has no
            // look and going on would put later items beneath it.
            break;
        }
        looks.push_back(std::move(*look));
    }
    if (const std::size_t shown = backdrop_.match(std::move(looks)); shown > 0) {
        backdrop_.draw();
        // The backdrop draws through the same SDL renderer by itself, so the remembered clip is no
        // longer relied on. The picture counts as one draw, however many items it stands for.
        appliedClip_.reset();
        ++issuedDrawCount_;
        return shown;
    }
    // A single layer is drawn as cheaply as its picture would be.
    const std::size_t steady = backdrop_.getSteadyCount();
    if (steady < kLeastComposedLayers) {
        return 0;
    }
    // These layers are drawn in the usual way and in their sorted order first, so that compose
    // works from a frame holding exactly them. Composing after any later item had been drawn would
    // bring that item into the picture.
    for (std::size_t index = 0; index < steady; ++index) {
        draw(items_[index]);
    }
    backdrop_.compose(steady);
    appliedClip_.reset();
    return steady;
}

void SdlRenderer::drawTransition(const TransitionScene& transition) {
    const Scene* const outgoing = transition.getOutScene();
    const Scene* const incoming = transition.getInScene();
    // isIncomingOnTop decides the order alone. Each scene goes through drawTree separately, so the
    // upper one covers the lower one whatever global z-orders their nodes have.
    const Scene* const below = transition.isIncomingOnTop() ? outgoing : incoming;
    const Scene* const above = transition.isIncomingOnTop() ? incoming : outgoing;
    for (const Scene* scene : {below, above}) {
        if (scene != nullptr) {
            drawTree(*scene, Bottom::Drawn);
        }
    }
    const Color4B& overlay = transition.getOverlayColor();
    // The colour is laid over both scenes across the whole design area. drawTree has lifted the
    // clip by then, so no panel's clip cuts the fill short.
    if (overlay.a > 0) {
        const Size& design = context_.getDesignSize();
        const SDL_Color fill{overlay.r, overlay.g, overlay.b, overlay.a};
        drawQuad(AffineTransform::identity(), nullptr,
                 Quad{.area = Rect(0.0f, 0.0f, design.width, design.height)}, fill, fill);
    }
}

void SdlRenderer::endFrame() {
    // A pending capture is written before presenting, because SDL leaves the contents of the back
    // buffer undefined after a present. The two caches are told of the frame's end last, once the
    // draws using their textures have been issued.
    capture_.writePending(context_);
    context_.present();
    textCache_.endFrame();
    textures_.endFrame();
}

// Walks the tree depth first and appends what may be visible to items_, passing down the
// transform, opacity, colour and clip. An invisible node takes its whole subtree with it, whereas
// a node that is merely off screen does not: its children may lie elsewhere and are still visited.
void SdlRenderer::collect(const Node& node, const AffineTransform& parentWorld,
                          std::uint8_t parentOpacity, const Color3B& parentColor,
                          const std::optional<Rect>& clip) {
    if (!node.isVisible()) {
        return;
    }
    const AffineTransform world = parentWorld * node.getNodeToParentTransform();
    // Rounding can bring a faint product down to zero: an opacity of 1 under a parent of 100 gives
    // (100 + 127) / 255 = 0, and the subtree is dropped with it.
    const std::uint8_t opacity = multiply(parentOpacity, node.getOpacity());
    // Opacity only multiplies down the tree: nothing below a transparent node can show.
    if (opacity == 0) {
        return;
    }
    const Color3B color = multiply(parentColor, node.getColor());

    // The clip for the children is kept apart from the node's own. A clipping panel cuts its
    // children to its box, but its own background is drawn under the clip it inherited. Nested
    // panels can only narrow the clip, as each one intersects with the clip around it.
    std::optional<Rect> childClip = clip;
    if (node.getKind() == NodeKind::Panel &&
        static_cast<const ui::Layout&>(node).isClippingEnabled()) {
        const Size& size = node.getContentSize();
        childClip = intersect(clip, world.applyToRect(Rect(0.0f, 0.0f, size.width, size.height)));
    }

    // Children with a negative local z-order are drawn behind their parent; a clip closed to
    // nothing hides them all.
    const auto& children = node.getChildren();
    // One iterator runs through both loops, before and after the node itself, so the children must
    // be in rising local z-order: the first child at zero or above ends the part drawn behind.
    // When the clip is closed, last equals begin and neither loop runs.
    auto child = children.begin();
    const auto last = isEmpty(childClip) ? children.begin() : children.end();
    for (; child != last && (*child)->getLocalZOrder() < 0; ++child) {
        collect(**child, world, opacity, color, childClip);
    }
    if (drawsAnything(node)) {
        DrawItem item{.node = &node,
                      .world = world,
                      .opacity = opacity,
                      .color = color,
                      .globalZOrder = node.getGlobalZOrder(),
                      .clip = clip};
        // An image or a panel draws inside its box: one whole list of cards scrolled out of view
        // is left out here rather than sorted and visited.
        const Size& size = node.getContentSize();
        // Only the node itself is left out here; the second loop below still visits its children.
        if (!drawsInsideItsBox(node) ||
            !isOutOfSight(item, Rect(0.0f, 0.0f, size.width, size.height))) {
            items_.push_back(std::move(item));
        }
    }
    for (; child != last; ++child) {
        collect(**child, world, opacity, color, childClip);
    }
}

void SdlRenderer::draw(const DrawItem& item) {
    if (isEmpty(item.clip)) {
        return;
    }
    // The clip has to be in place before any of the draw methods runs, since none of them sets it.
    applyClip(item.clip);
    switch (item.node->getKind()) {
    case NodeKind::Sprite:
        drawSprite(item);
        break;
    case NodeKind::ImageView:
        drawImageView(item);
        break;
    case NodeKind::Text:
        drawText(item);
        break;
    case NodeKind::Button:
        drawButton(item);
        break;
    case NodeKind::Slider:
        drawSlider(item);
        break;
    case NodeKind::LoadingBar:
        drawLoadingBar(item);
        break;
    case NodeKind::Panel:
        drawPanel(item);
        break;
    case NodeKind::ParticleSystem:
        drawParticles(item);
        break;
    // drawsAnything keeps plain nodes out of items_, so this case only completes the switch.
    case NodeKind::Plain:
        break;
    }
}

// Stretches the sprite's texture rectangle over its content box. A texture rectangle without a
// size stands for the whole image, as drawTexture reads it.
void SdlRenderer::drawSprite(const DrawItem& item) {
    const auto& sprite = static_cast<const Sprite&>(*item.node);
    if (sprite.getTexture()) {
        const Size& size = sprite.getContentSize();
        drawTexture(item, *sprite.getTexture(), Rect(0.0f, 0.0f, size.width, size.height),
                    sprite.getTextureRect(), sprite.isFlippedX(), sprite.isFlippedY());
    }
}

void SdlRenderer::drawImageView(const DrawItem& item) {
    const auto& image = static_cast<const ui::ImageView&>(*item.node);
    if (image.getTexture()) {
        const Size& size = image.getContentSize();
        // The empty source asks drawTexture for the whole image, stretched to the content size
        // whatever the image's own proportions.
        drawTexture(item, *image.getTexture(), Rect(0.0f, 0.0f, size.width, size.height), {}, false,
                    false);
    }
}

// Tries the sharp way first, with the text rasterised at its drawn pixels. What follows is for
// labels that are turned or mirrored: the text is rasterised at its design font size, and the quad
// then transforms and tints it.
void SdlRenderer::drawText(const DrawItem& item) {
    const auto& text = static_cast<const ui::Text&>(*item.node);
    const Color4B& textColor = text.getTextColor();
    const Color3B color = multiply(item.color, Color3B{textColor.r, textColor.g, textColor.b});
    const std::uint8_t opacity = multiply(item.opacity, textColor.a);
    if (drawTextOnPixels(item, color, opacity)) {
        return;
    }
    const TextImage image = textCache_.getText(text.getString(), textStyleOf(text));
    if (image.texture == nullptr) {
        return;
    }
    const SDL_Color tint = sdlColor(color, opacity);
    Quad quad;
    quad.area = placeText(text, static_cast<float>(image.width), static_cast<float>(image.height));
    if (!isOutOfSight(item, quad.area)) {
        drawQuad(item.world, image.texture, quad, tint, tint);
    }
}

void SdlRenderer::drawPanel(const DrawItem& item) {
    const auto& panel = static_cast<const ui::Layout&>(*item.node);
    const Size& size = panel.getContentSize();
    const Rect area(0.0f, 0.0f, size.width, size.height);
    if (isOutOfSight(item, area)) {
        return;
    }
    // This opacity belongs to the background colour only. The background image, drawn over the
    // colour at the end, uses the item's own opacity, so a panel with a fully transparent colour
    // can still show its image.
    const std::uint8_t opacity = multiply(item.opacity, panel.getBackGroundColorOpacity());
    switch (panel.getBackGroundColorType()) {
    case ui::Layout::BackGroundColorType::SOLID: {
        const SDL_Color fill = sdlColor(multiply(item.color, panel.getBackGroundColor()), opacity);
        if (!fillOnPixels(item, area, fill)) {
            drawQuad(item.world, nullptr, Quad{.area = area}, fill, fill);
        }
        break;
    }
    case ui::Layout::BackGroundColorType::GRADIENT: {
        const Color3B top = multiply(item.color, panel.getBackGroundColor());
        const Color3B bottom = multiply(item.color, panel.getBackGroundEndColor());
        if (!drawGradientOnPixels(item, area, top, bottom, opacity)) {
            // The vertex colours carry the gradient here: SDL blends from the upper two corners to
            // the lower two, which also works on a turned panel.
            drawQuad(item.world, nullptr, Quad{.area = area}, sdlColor(top, opacity),
                     sdlColor(bottom, opacity));
        }
        break;
    }
    case ui::Layout::BackGroundColorType::NONE:
        break;
    }
    if (!panel.getBackGroundImage().empty()) {
        drawImage(item, panel.getBackGroundImage(), area);
    }
}

void SdlRenderer::drawButton(const DrawItem& item) {
    const auto& button = static_cast<const ui::Button&>(*item.node);
    const Size& size = button.getContentSize();
    Rect area(0.0f, 0.0f, size.width, size.height);
    if (button.isHighlighted() && button.isPressedActionEnabled()) {
        // The growth is split evenly, so the button's centre stays put: a 100×40 button becomes
        // 110×44 with its corner at (-5, -2). Only the drawn area changes, not the content size.
        const float grownWidth = size.width * kPressedButtonScale;
        const float grownHeight = size.height * kPressedButtonScale;
        area = Rect((size.width - grownWidth) * 0.5f, (size.height - grownHeight) * 0.5f,
                    grownWidth, grownHeight);
    }
    // The item is copied so that the shade touches this draw alone. Shading stands in for a
    // missing disabled image; with one set, the image is drawn in its own colours. A white item
    // colour turns into 128 in each channel.
    DrawItem look = item;
    if (!button.isBright() && button.getDisabledTextureFile().empty()) {
        look.color = multiply(item.color, Color3B{kDisabledShade, kDisabledShade, kDisabledShade});
    }
    drawImage(look, button.getDisplayedTextureFile(), area);
}

// Draws the bar, then the progress, then the ball, each over the one before. A missing image
// leaves out just its own layer.
void SdlRenderer::drawSlider(const DrawItem& item) {
    const auto& slider = static_cast<const ui::Slider&>(*item.node);
    const Size& size = slider.getContentSize();
    drawImage(item, slider.getBarTextureFile(), Rect(0.0f, 0.0f, size.width, size.height));

    const float fraction =
        slider.getMaxPercent() > 0
            ? static_cast<float>(slider.getPercent()) / static_cast<float>(slider.getMaxPercent())
            : 0.0f;
    if (const auto progress = findTexture(slider.getProgressBarTextureFile()); progress) {
        // The area and the source are cut by the same fraction, so the progress image is uncovered
        // rather than squeezed. At 30 of 100 on a bar 200 units wide, the left 30% of the image
        // fills 60 units. At zero the source is empty, which drawTexture takes as the whole image,
        // but the area has no width and nothing shows.
        const Size& pixels = progress->pixelSize;
        drawTexture(item, *progress, Rect(0.0f, 0.0f, size.width * fraction, size.height),
                    Rect(0.0f, 0.0f, pixels.width * fraction, pixels.height), false, false);
    }

    // A disabled image comes before a pressed one, and either is used only if its file is set;
    // otherwise the normal ball stays.
    std::string ballFile = slider.getBallNormalTextureFile();
    if (!slider.isBright() && !slider.getBallDisabledTextureFile().empty()) {
        ballFile = slider.getBallDisabledTextureFile();
    } else if (slider.isHighlighted() && !slider.getBallPressedTextureFile().empty()) {
        ballFile = slider.getBallPressedTextureFile();
    }
    if (const auto ball = findTexture(ballFile); ball) {
        // The ball keeps its image's size, with one image pixel taken as one node unit, and is
        // centred on the ball position and on the bar's height. A 40-pixel ball at position 100
        // spans 80 to 120.
        const Size& ballSize = ball->pixelSize;
        const Rect ballArea(slider.getBallPositionX() - ballSize.width * 0.5f,
                            (size.height - ballSize.height) * 0.5f, ballSize.width,
                            ballSize.height);
        drawTexture(item, *ball, ballArea, {}, false, false);
    }
}

void SdlRenderer::drawLoadingBar(const DrawItem& item) {
    const auto& bar = static_cast<const ui::LoadingBar&>(*item.node);
    const auto texture = findTexture(bar.getTextureFile());
    if (!texture) {
        return;
    }
    const Size& size = bar.getContentSize();
    const Size& pixels = texture->pixelSize;
    // The percentage is clamped, so a value below 0 or above 100 shows an empty or a full bar and
    // cannot read outside the image.
    const float fraction = std::clamp(bar.getPercent() / 100.0f, 0.0f, 1.0f);
    if (bar.getDirection() == ui::LoadingBar::Direction::LEFT) {
        drawTexture(item, *texture, Rect(0.0f, 0.0f, size.width * fraction, size.height),
                    Rect(0.0f, 0.0f, pixels.width * fraction, pixels.height), false, false);
    } else {
        // In the other direction the bar is anchored at its right edge, and the matching right
        // part of the image is shown. At 25% of 200 units, the shown piece runs from 150 to 200
        // and takes the last quarter of the image.
        const float shownWidth = size.width * fraction;
        const float shownPixels = pixels.width * fraction;
        drawTexture(item, *texture, Rect(size.width - shownWidth, 0.0f, shownWidth, size.height),
                    Rect(pixels.width - shownPixels, 0.0f, shownPixels, pixels.height), false,
                    false);
    }
}

void SdlRenderer::drawParticles(const DrawItem& item) {
    const auto& system = static_cast<const ParticleSystem&>(*item.node);
    const auto texture = findTexture(system.getTextureFile());
    // The texture is fetched once for the whole system. Without one, drawable is null and the
    // particles are drawn as plain coloured squares.
    SDL_Texture* const drawable = texture ? textures_.getTexture(*texture) : nullptr;
    for (const Particle& particle : system.getParticles()) {
        const auto channel = [](float value, std::uint8_t inherited) {
            // Particle colours are fractions that may run outside 0 to 1, so they are clamped
            // before they scale the inherited channel: 0.5 of 255 is 127.5, which rounds to 128.
            // Without the clamp, the cast to eight bits could wrap.
            const float unit = std::clamp(value, 0.0f, 1.0f);
            return static_cast<std::uint8_t>(std::lround(unit * static_cast<float>(inherited)));
        };
        const SDL_Color tint{
            channel(particle.color.r, item.color.r), channel(particle.color.g, item.color.g),
            channel(particle.color.b, item.color.b), channel(particle.color.a, item.opacity)};
        // A particle's position is its centre in the system's node space. A negative size counts
        // as zero, so the square cannot turn inside out.
        const float half = std::max(particle.size, 0.0f) * 0.5f;
        const Quad quad{.area = Rect(particle.position.x - half, particle.position.y - half,
                                     half * 2.0f, half * 2.0f)};
        if (!isOutOfSight(item, quad.area)) {
            drawQuad(item.world, drawable, quad, tint, tint);
        }
    }
}

void SdlRenderer::drawImage(const DrawItem& item, const std::string& file, const Rect& area,
                            const Rect& source, bool flippedX, bool flippedY) {
    if (const auto texture = findTexture(file); texture) {
        drawTexture(item, *texture, area, source, flippedX, flippedY);
    }
}

// Draws part of an image over an area in node space by the cheapest way that fits: a copy on whole
// pixels for square-on images, a turned copy for rotated ones, and two triangles for what is left.
// Each way reports whether it handled the draw before the next is tried.
void SdlRenderer::drawTexture(const DrawItem& item, const Texture& texture, const Rect& area,
                              const Rect& source, bool flippedX, bool flippedY) {
    // This comes before getTexture, so an image out of sight does not ask the texture store for an
    // SDL texture.
    if (isOutOfSight(item, area)) {
        return;
    }
    SDL_Texture* const drawable = textures_.getTexture(texture);
    const Size& pixels = texture.pixelSize;
    // The pixel size is a divisor below, so an image without a size has to stop here.
    if (drawable == nullptr || pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    const Rect part = source.size.width > 0.0f && source.size.height > 0.0f
                          ? source
                          : Rect(0.0f, 0.0f, pixels.width, pixels.height);
    if (drawTextureOnPixels(item, texture, drawable, area, part, flippedX, flippedY)) {
        return;
    }
    // The source is given as fractions of the image, the form SDL_RenderGeometry expects: a 32×32
    // part at (32, 0) of a 64×64 image becomes (0.5, 0, 0.5, 0.5).
    Quad quad{.area = area,
              .source = SDL_FRect{part.origin.x / pixels.width, part.origin.y / pixels.height,
                                  part.size.width / pixels.width, part.size.height / pixels.height},
              .flippedX = flippedX,
              .flippedY = flippedY};
    const SDL_Color tint = sdlColor(item.color, item.opacity);
    if (!drawTurnedTexture(item.world, drawable, quad, tint)) {
        drawQuad(item.world, drawable, quad, tint, tint);
    }
}

// Draws a rotated image as one SDL copy instead of two triangles. It works from three facts about
// the corners on the screen: the lengths of two sides, the right angle between them and the
// direction of the top side. It returns false, having drawn nothing, when the shape is empty,
// slanted or mirrored or the texture cannot be queried, and drawTexture then uses drawQuad.
bool SdlRenderer::drawTurnedTexture(const AffineTransform& world, SDL_Texture* texture,
                                    const Quad& quad, const SDL_Color& tint) {
    const Rect& area = quad.area;
    const SDL_FPoint topLeft = toScreen(world, area.getMinX(), area.getMaxY());
    const SDL_FPoint topRight = toScreen(world, area.getMaxX(), area.getMaxY());
    const SDL_FPoint bottomLeft = toScreen(world, area.getMinX(), area.getMinY());
    const SDL_FPoint bottomRight = toScreen(world, area.getMaxX(), area.getMinY());
    const float acrossX = topRight.x - topLeft.x;
    const float acrossY = topRight.y - topLeft.y;
    const float downX = bottomLeft.x - topLeft.x;
    const float downY = bottomLeft.y - topLeft.y;
    const float width = std::hypot(acrossX, acrossY);
    const float height = std::hypot(downX, downY);
    // The dot product divided by both lengths is the cosine of the corner's angle, which is zero
    // for a true rectangle. Scaling the tolerance by width and height makes the test independent
    // of the image's size, and the zero check comes first because an empty side has no direction.
    if (width <= 0.0f || height <= 0.0f ||
        std::fabs(acrossX * downX + acrossY * downY) > kSquareTolerance * width * height) {
        return false;
    }
    int pixelWidth = 0;
    int pixelHeight = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &pixelWidth, &pixelHeight) != 0) {
        return false;
    }
    const SDL_Rect source{
        static_cast<int>(std::lround(quad.source.x * static_cast<float>(pixelWidth))),
        static_cast<int>(std::lround(quad.source.y * static_cast<float>(pixelHeight))),
        static_cast<int>(std::lround(quad.source.w * static_cast<float>(pixelWidth))),
        static_cast<int>(std::lround(quad.source.h * static_cast<float>(pixelHeight)))};
    // A mirroring transform (a walking resident turned on the planet) keeps its triangles.
    if (acrossX * downY - acrossY * downX < 0.0f) {
        // Screen y runs down, so an unmirrored rectangle gives plus width × height for this cross
        // product and a mirrored one gives minus that. A rotation alone cannot reproduce a
        // mirrored shape.
        return false;
    }
    int flip = SDL_FLIP_NONE;
    if (quad.flippedX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (quad.flippedY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // SDL takes the rectangle as it lies before turning and rotates it about its centre when no
    // pivot is given. The centre is the middle of a diagonal, which rotation leaves in place.
    const float centreX = (topLeft.x + bottomRight.x) * 0.5f;
    const float centreY = (topLeft.y + bottomRight.y) * 0.5f;
    const SDL_FRect place{centreX - width * 0.5f, centreY - height * 0.5f, width, height};
    constexpr double kDegreesPerRadian = 57.29577951308232;
    // SDL wants clockwise degrees. With y down, atan2 already grows clockwise: a top side pointing
    // straight down the screen, (0, 10), gives 90.
    const double angle = std::atan2(acrossY, acrossX) * kDegreesPerRadian;
    // A turned copy leaves corners of its box uncovered, so it is always blended.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(context_.getRenderer(), texture, &source, &place, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++issuedDrawCount_;
    ++blendedDrawCount_;
    return true;
}

// Draws any transformed rectangle as two triangles, textured or plain, with one colour along its
// top and another along its bottom. This is the general way that the pixel and turned copies fall
// back on, and it keeps fractional positions and texture coordinates.
void SdlRenderer::drawQuad(const AffineTransform& world, SDL_Texture* texture, const Quad& quad,
                           const SDL_Color& topColor, const SDL_Color& bottomColor) {
    // Both ends must be transparent to skip the draw; a gradient fading from nothing still shows
    // at its other end.
    if (topColor.a == 0 && bottomColor.a == 0) {
        return;
    }
    float left = quad.source.x;
    float right = quad.source.x + quad.source.w;
    float top = quad.source.y;
    float bottom = quad.source.y + quad.source.h;
    // Flipping swaps the texture coordinates, not the corners, so the area covered stays the same.
    if (quad.flippedX) {
        std::swap(left, right);
    }
    if (quad.flippedY) {
        std::swap(top, bottom);
    }
    const Rect& area = quad.area;
    const SDL_Vertex vertices[4] = {
        {toScreen(world, area.getMinX(), area.getMaxY()), topColor, {left, top}},
        {toScreen(world, area.getMaxX(), area.getMaxY()), topColor, {right, top}},
        {toScreen(world, area.getMaxX(), area.getMinY()), bottomColor, {right, bottom}},
        {toScreen(world, area.getMinX(), area.getMinY()), bottomColor, {left, bottom}},
    };
    // The corners run clockwise from the top left, and the two triangles share the diagonal from
    // the top left to the bottom right.
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // SDL ignores the texture's colour and alpha modulation here and uses the vertex colours, so
    // tints left on the texture by earlier copies do no harm.
    SDL_RenderGeometry(context_.getRenderer(), texture, vertices, 4, indices, 6);
    ++issuedDrawCount_;
    ++blendedDrawCount_;
}

// Returns true when the label is dealt with, which includes having nothing to show, and false when
// drawText must use a quad. Mirrored labels are refused along with turned ones, because the raster
// is copied as it is.
bool SdlRenderer::drawTextOnPixels(const DrawItem& item, const Color3B& color,
                                   std::uint8_t opacity) {
    const AffineTransform& world = item.world;
    if (std::fabs(world.b) > kSquareTolerance || std::fabs(world.c) > kSquareTolerance ||
        world.a <= 0.0f || world.d <= 0.0f) {
        return false;
    }
    // The text is rasterised at the pixel size it is drawn at, in its colour, so drawing it is a
    // plain copy and its strokes are as sharp as the font makes them.
    const auto& text = static_cast<const ui::Text&>(*item.node);
    // The node's scale times SDL's scale gives real pixels per node unit. A font size of 24 in an
    // unscaled node at 1.5 pixels per unit is rasterised at 36, and the wrap width grows by its
    // own horizontal factor to keep the line breaks close to the design.
    const float pixelsX = world.a * pixelsPerUnitX_;
    const float pixelsY = world.d * pixelsPerUnitY_;
    TextStyle style = textStyleOf(text);
    style.fontSize = static_cast<int>(std::lround(text.getFontSize() * pixelsY));
    style.wrapWidth = static_cast<int>(std::lround(text.getTextAreaSize().width * pixelsX));
    // A font that rounds to less than one pixel cannot be seen, so the label counts as drawn.
    if (style.fontSize < 1) {
        return true;
    }
    const TextImage image = textCache_.getText(text.getString(), style, color);
    if (image.texture == nullptr) {
        return true;
    }
    // placeText works in node units, so the raster's pixels are divided back: at 1.5 pixels per
    // unit, an image 180 pixels wide takes 120 units of the box.
    const Rect area = placeText(text, static_cast<float>(image.width) / pixelsX,
                                static_cast<float>(image.height) / pixelsY);
    if (isOutOfSight(item, area)) {
        return true;
    }
    const std::optional<PixelPlacement> placed = placeOnPixels(world, area);
    if (!placed) {
        return false;
    }
    // The text keeps its own pixels: its corner is placed, its size is the raster's.
    const SDL_Rect target{placed->rect.x, placed->rect.y, image.width, image.height};
    // The colour is already in the raster, so the tint is white and carries only the opacity. A
    // fading label can therefore reuse one raster.
    copyToPixels(image.texture, nullptr, target, SDL_Color{255, 255, 255, opacity});
    return true;
}

// Returns true when the image is drawn or is too small to show, and false, with nothing drawn,
// when drawTexture must go on to its other ways. Images already at their drawn size are copied
// from the original texture; others come from a texture made for that exact size, part and
// mirroring.
bool SdlRenderer::drawTextureOnPixels(const DrawItem& item, const Texture& texture,
                                      SDL_Texture* drawable, const Rect& area, const Rect& source,
                                      bool flippedX, bool flippedY) {
    const std::optional<PixelPlacement> placed = placeOnPixels(item.world, area);
    if (!placed) {
        return false;
    }
    // An image keeps one pixel size wherever it sits: rounding both of its edges would make it a
    // pixel wider or narrower as it moves across pixels, and every size is an image to make.
    SDL_Rect target = placed->rect;
    // For an exact width of 10.4 pixels, a left edge at 0 rounds to 0 and 10, but one at 0.3
    // rounds to 0 and 11. Using the rounded exact width gives 10 in both places, so a moving image
    // asks for one sized texture instead of alternating between two.
    const auto steadySize = [](int rounded, float exact) {
        const int steady = static_cast<int>(std::lround(exact));
        return std::abs(steady - rounded) <= 1 ? steady : rounded;
    };
    // A mirrored transform has a negative scale, so the absolute value is taken for the size.
    target.w = steadySize(target.w, std::fabs(item.world.a) * area.size.width * pixelsPerUnitX_);
    target.h = steadySize(target.h, std::fabs(item.world.d) * area.size.height * pixelsPerUnitY_);
    if (target.w <= 0 || target.h <= 0) {
        return true;
    }
    // A part cut between pixels (a bar at a fraction) keeps the quad's exact texture coordinates.
    const SDL_Rect part{static_cast<int>(std::lround(source.origin.x)),
                        static_cast<int>(std::lround(source.origin.y)),
                        static_cast<int>(std::lround(source.size.width)),
                        static_cast<int>(std::lround(source.size.height))};
    const auto isWhole = [](float value, int whole) {
        return std::fabs(value - static_cast<float>(whole)) < 1e-3f;
    };
    if (!isWhole(source.origin.x, part.x) || !isWhole(source.origin.y, part.y) ||
        !isWhole(source.size.width, part.w) || !isWhole(source.size.height, part.h)) {
        return false;
    }
    // A flip set on the node and a mirroring transform cancel each other, hence the comparison
    // rather than an or.
    const bool mirrorX = flippedX != placed->mirroredX;
    const bool mirrorY = flippedY != placed->mirroredY;
    const SDL_Color tint = sdlColor(item.color, item.opacity);
    // With equal sizes and no mirroring, each image pixel lands on one screen pixel, so no sized
    // copy is needed.
    if (!mirrorX && !mirrorY && part.w == target.w && part.h == target.h) {
        copyToPixels(drawable, &part, target, tint);
        return true;
    }
    // The product is taken in long long, since two large int sides could overflow. A 2048×2048
    // target is exactly at the limit and still made to size; one of 3000×2000 is left to scaling.
    if (static_cast<long long>(target.w) * target.h > kLargestSizedImagePixels) {
        return false;
    }
    SDL_Texture* const sized =
        textures_.getSizedTexture(texture, part, target.w, target.h, mirrorX, mirrorY);
    if (sized == nullptr) {
        return false;
    }
    // The sized texture holds just the requested part, already mirrored, so all of it is copied.
    copyToPixels(sized, nullptr, target, tint);
    return true;
}

// Fills the area on whole pixels and returns false only when the node is turned or slanted,
// leaving the fill to drawQuad. A transparent fill counts as done.
bool SdlRenderer::fillOnPixels(const DrawItem& item, const Rect& area, const SDL_Color& fill) {
    if (fill.a == 0) {
        return true;
    }
    const std::optional<PixelPlacement> placed = placeOnPixels(item.world, area);
    if (!placed) {
        return false;
    }
    SDL_Renderer* const renderer = context_.getRenderer();
    // An opaque fill is a plain fill; blending it would give the same pixels, slowly.
    SDL_SetRenderDrawBlendMode(renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    const SDL_FRect place = toDrawingUnits(placed->rect);
    SDL_RenderFillRectF(renderer, &place);
    // Untextured quads take the renderer's draw blend mode, so it must be set back: after an
    // opaque fill, a translucent quad would otherwise overwrite what lies under it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ++issuedDrawCount_;
    if (fill.a != 255) {
        ++blendedDrawCount_;
    }
    return true;
}

bool SdlRenderer::drawGradientOnPixels(const DrawItem& item, const Rect& area, const Color3B& top,
                                       const Color3B& bottom, std::uint8_t opacity) {
    const std::optional<PixelPlacement> placed = placeOnPixels(item.world, area);
    if (!placed) {
        return false;
    }
    const SDL_Rect& target = placed->rect;
    if (target.w <= 0 || target.h <= 0) {
        return true;
    }
    // A panel mirrored top to bottom gets its two colours swapped, which gives the same picture as
    // flipping the texture. The opacity stays out of the texture and is applied by the copy, so a
    // fading panel keeps using the same gradient.
    SDL_Texture* const gradient = placed->mirroredY
                                      ? textures_.getGradient(bottom, top, target.w, target.h)
                                      : textures_.getGradient(top, bottom, target.w, target.h);
    if (gradient == nullptr) {
        return false;
    }
    copyToPixels(gradient, nullptr, target, SDL_Color{255, 255, 255, opacity});
    return true;
}

// Gives the whole pixels an area covers, with its mirroring noted separately, or nothing when the
// node is turned or slanted. Scaling and mirroring are accepted. Edges at 10.4 and 20.6 pixels
// become 10 and 21, and two areas that share an edge round it alike, so no gap or overlap appears
// between them.
std::optional<SdlRenderer::PixelPlacement> SdlRenderer::placeOnPixels(const AffineTransform& world,
                                                                      const Rect& area) const {
    if (std::fabs(world.b) > kSquareTolerance || std::fabs(world.c) > kSquareTolerance) {
        return std::nullopt;
    }
    // Rounding each edge to the nearest pixel boundary covers the pixels whose centres the quad
    // covers, as drawing the quad would.
    const SDL_FPoint topLeft = toScreen(world, area.getMinX(), area.getMaxY());
    const SDL_FPoint bottomRight = toScreen(world, area.getMaxX(), area.getMinY());
    const auto pixelX = [this](float units) {
        return static_cast<int>(std::lround(units * pixelsPerUnitX_));
    };
    const auto pixelY = [this](float units) {
        return static_cast<int>(std::lround(units * pixelsPerUnitY_));
    };
    // Mirroring puts the area's left corner to the right of its right one, or its top below its
    // bottom. Sorting the edges keeps the width and height from going negative.
    const int left = pixelX(std::min(topLeft.x, bottomRight.x));
    const int right = pixelX(std::max(topLeft.x, bottomRight.x));
    const int upper = pixelY(std::min(topLeft.y, bottomRight.y));
    const int lower = pixelY(std::max(topLeft.y, bottomRight.y));
    return PixelPlacement{.rect = SDL_Rect{left, upper, right - left, lower - upper},
                          .mirroredX = topLeft.x > bottomRight.x,
                          .mirroredY = topLeft.y > bottomRight.y};
}

// Copies a texture, or the given part of it, onto whole pixels. The blend mode and both
// modulations stay on an SDL texture after a draw, so they are set anew each time rather than
// inherited from the last user.
void SdlRenderer::copyToPixels(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target,
                               const SDL_Color& tint) {
    if (tint.a == 0) {
        return;
    }
    // An opaque image at full opacity hides what is under it: a plain copy gives the pixels that
    // blending would, for a fraction of the work.
    const bool covers = tint.a == 255 && textures_.isOpaque(texture);
    SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_FRect place = toDrawingUnits(target);
    SDL_RenderCopyF(context_.getRenderer(), texture, source, &place);
    ++issuedDrawCount_;
    if (!covers) {
        ++blendedDrawCount_;
    }
}

// Turns whole pixels into the units SDL scales up again. At 1.5 pixels per unit, pixel 100 becomes
// 100.015625 / 1.5, and SDL's multiplication brings it back to just over 100, which truncates to
// 100; without the nudge it could come out just below and land on 99. Negative counts are pushed
// down because truncation goes towards zero.
SDL_FRect SdlRenderer::toDrawingUnits(const SDL_Rect& pixels) const {
    const auto units = [](int count, float pixelsPerUnit) {
        const float pushed = static_cast<float>(count) + (count < 0 ? -kPixelNudge : kPixelNudge);
        return pushed / pixelsPerUnit;
    };
    return SDL_FRect{units(pixels.x, pixelsPerUnitX_), units(pixels.y, pixelsPerUnitY_),
                     units(pixels.w, pixelsPerUnitX_), units(pixels.h, pixelsPerUnitY_)};
}

void SdlRenderer::applyClip(const std::optional<Rect>& clip) {
    // Most items share their clip with the item before; setting it again costs SDL a command.
    if (appliedClip_ && *appliedClip_ == clip) {
        return;
    }
    appliedClip_ = clip;
    SDL_Renderer* const renderer = context_.getRenderer();
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // SDL measures from the top, so the clip's upper edge, its maxY, becomes the rectangle's y: on
    // a 720-high design, a clip from 100 to 300 starts at 420. Despite the variable's name these
    // are drawing units, to which SDL applies the render scale itself.
    const float designHeight = context_.getDesignSize().height;
    const SDL_Rect pixels{static_cast<int>(std::floor(clip->getMinX())),
                          static_cast<int>(std::floor(designHeight - clip->getMaxY())),
                          static_cast<int>(std::ceil(clip->size.width)),
                          static_cast<int>(std::ceil(clip->size.height))};
    SDL_RenderSetClipRect(renderer, &pixels);
}

// Finds an image by file for the nodes that hold only a file name. The returned pointer keeps the
// texture alive while the caller draws with it; it is null for an empty name or an image that
// cannot be loaded.
std::shared_ptr<const Texture> SdlRenderer::findTexture(const std::string& file) {
    // A file that failed once is answered from this set, so a missing image is not looked for
    // again with every draw.
    if (file.empty() || missingFiles_.contains(file)) {
        return nullptr;
    }
    if (const auto found = texturesByFile_.find(file); found != texturesByFile_.end()) {
        // The table holds weak pointers, so it does not keep images in memory by itself. When the
        // texture has been released, lock gives nothing and the image is asked for again below.
        if (auto texture = found->second.lock(); texture) {
            return texture;
        }
    }
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        missingFiles_.insert(file);
    }
    texturesByFile_[file] = texture;
    return texture;
}

// Compares the area's bounding box in the world with the part of the design area left open by the
// clip. On a screen 960 units wide, something starting at 960.5 is still drawn, while something
// starting at 962 is skipped. A turned node's box is larger than its shape, so the test errs
// towards drawing.
bool SdlRenderer::isOutOfSight(const DrawItem& item, const Rect& area) const {
    const Size& design = context_.getDesignSize();
    const Rect seen = *intersect(item.clip, Rect(0.0f, 0.0f, design.width, design.height));
    const Rect drawn = item.world.applyToRect(area);
    // The clip lands on whole pixels, so a rectangle is only out of sight a margin away from it.
    return drawn.getMaxX() < seen.getMinX() - kSightMargin ||
           drawn.getMinX() > seen.getMaxX() + kSightMargin ||
           drawn.getMaxY() < seen.getMinY() - kSightMargin ||
           drawn.getMinY() > seen.getMaxY() + kSightMargin;
}

// World space has y up and SDL has it down, so y is measured from the design height: 600 on a
// 640-high design becomes 40. The result is in drawing units, before SDL's scale is applied.
SDL_FPoint SdlRenderer::toScreen(const AffineTransform& world, float x, float y) const {
    const Vec2 point = world.apply(Vec2(x, y));
    return SDL_FPoint{point.x, context_.getDesignSize().height - point.y};
}

} // namespace engine
