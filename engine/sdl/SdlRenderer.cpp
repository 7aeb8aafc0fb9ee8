// SdlRenderer: a frame is collected first (world transform, inherited opacity and colour, clip
// of every visible node, in tree order) and then drawn sorted by global z-order, so a node with a
// higher global z-order is drawn over the rest of the scene wherever it sits in the tree.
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

std::uint8_t multiply(std::uint8_t first, std::uint8_t second) {
    return static_cast<std::uint8_t>((first * second + 127) / 255);
}

Color3B multiply(const Color3B& first, const Color3B& second) {
    return {multiply(first.r, second.r), multiply(first.g, second.g), multiply(first.b, second.b)};
}

SDL_Color sdlColor(const Color3B& color, std::uint8_t opacity) {
    return SDL_Color{color.r, color.g, color.b, opacity};
}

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

SdlRenderer::SdlRenderer(SdlContext& context)
    : context_(context), textures_(context.getRenderer()), textCache_(context.getRenderer()) {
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
    if (&ScreenCapture::getInstance() == &capture_) {
        ScreenCapture::setInstance(nullptr);
    }
    ui::Text::setMeasurer({});
}

void SdlRenderer::render(Scene& runningScene, Node* overlay) {
    beginFrame();
    if (const auto* transition = dynamic_cast<const TransitionScene*>(&runningScene)) {
        drawTransition(*transition);
    } else {
        drawTree(runningScene);
    }
    if (overlay != nullptr) {
        drawTree(*overlay);
    }
    endFrame();
}

void SdlRenderer::drawFrame(Node& root) {
    beginFrame();
    drawTree(root);
    endFrame();
}

void SdlRenderer::beginFrame() {
    SDL_Renderer* const renderer = context_.getRenderer();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawnNodeCount_ = 0;
}

void SdlRenderer::drawTree(const Node& root) {
    items_.clear();
    collect(root, AffineTransform::identity(), 255, Color3B::WHITE, std::nullopt);
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& first, const DrawItem& second) {
                         return first.globalZOrder < second.globalZOrder;
                     });
    for (const DrawItem& item : items_) {
        draw(item);
    }
    drawnNodeCount_ += items_.size();
    SDL_RenderSetClipRect(context_.getRenderer(), nullptr);
}

void SdlRenderer::drawTransition(const TransitionScene& transition) {
    const Scene* const outgoing = transition.getOutScene();
    const Scene* const incoming = transition.getInScene();
    const Scene* const below = transition.isIncomingOnTop() ? outgoing : incoming;
    const Scene* const above = transition.isIncomingOnTop() ? incoming : outgoing;
    for (const Scene* scene : {below, above}) {
        if (scene != nullptr) {
            drawTree(*scene);
        }
    }
    const Color4B& overlay = transition.getOverlayColor();
    if (overlay.a > 0) {
        const Size& design = context_.getDesignSize();
        const SDL_Color fill{overlay.r, overlay.g, overlay.b, overlay.a};
        drawQuad(AffineTransform::identity(), nullptr,
                 Quad{.area = Rect(0.0f, 0.0f, design.width, design.height)}, fill, fill);
    }
}

void SdlRenderer::endFrame() {
    capture_.writePending(context_);
    context_.present();
    textCache_.endFrame();
    textures_.dropReleased();
}

void SdlRenderer::collect(const Node& node, const AffineTransform& parentWorld,
                          std::uint8_t parentOpacity, const Color3B& parentColor,
                          const std::optional<Rect>& clip) {
    if (!node.isVisible()) {
        return;
    }
    const AffineTransform world = parentWorld * node.getNodeToParentTransform();
    const std::uint8_t opacity = multiply(parentOpacity, node.getOpacity());
    const Color3B color = multiply(parentColor, node.getColor());

    std::optional<Rect> childClip = clip;
    if (const auto* panel = dynamic_cast<const ui::Layout*>(&node);
        panel != nullptr && panel->isClippingEnabled()) {
        const Size& size = node.getContentSize();
        childClip = intersect(clip, world.applyToRect(Rect(0.0f, 0.0f, size.width, size.height)));
    }

    // Children with a negative local z-order are drawn behind their parent.
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        collect(**child, world, opacity, color, childClip);
    }
    items_.push_back(DrawItem{.node = &node,
                              .world = world,
                              .opacity = opacity,
                              .color = color,
                              .globalZOrder = node.getGlobalZOrder(),
                              .clip = clip});
    for (; child != children.end(); ++child) {
        collect(**child, world, opacity, color, childClip);
    }
}

void SdlRenderer::draw(const DrawItem& item) {
    if (item.clip && (item.clip->size.width <= 0.0f || item.clip->size.height <= 0.0f)) {
        return;
    }
    applyClip(item.clip);
    const Node* const node = item.node;
    if (dynamic_cast<const ui::Button*>(node) != nullptr) {
        drawButton(item);
    } else if (dynamic_cast<const ui::Slider*>(node) != nullptr) {
        drawSlider(item);
    } else if (dynamic_cast<const ui::LoadingBar*>(node) != nullptr) {
        drawLoadingBar(item);
    } else if (dynamic_cast<const ui::Text*>(node) != nullptr) {
        drawText(item);
    } else if (dynamic_cast<const ui::Layout*>(node) != nullptr) {
        drawPanel(item);
    } else if (dynamic_cast<const ParticleSystem*>(node) != nullptr) {
        drawParticles(item);
    } else {
        drawImageNode(item);
    }
}

void SdlRenderer::drawImageNode(const DrawItem& item) {
    const Size& size = item.node->getContentSize();
    const Rect area(0.0f, 0.0f, size.width, size.height);
    if (const auto* sprite = dynamic_cast<const Sprite*>(item.node); sprite != nullptr) {
        if (sprite->getTexture()) {
            drawTexture(item, *sprite->getTexture(), area, sprite->getTextureRect(),
                        sprite->isFlippedX(), sprite->isFlippedY());
        }
    } else if (const auto* image = dynamic_cast<const ui::ImageView*>(item.node);
               image != nullptr && image->getTexture()) {
        drawTexture(item, *image->getTexture(), area, {}, false, false);
    }
}

void SdlRenderer::drawText(const DrawItem& item) {
    const auto& text = static_cast<const ui::Text&>(*item.node);
    const TextImage image = textCache_.getText(text.getString(), textStyleOf(text));
    if (image.texture == nullptr) {
        return;
    }
    const Color4B& textColor = text.getTextColor();
    const Color3B color = multiply(item.color, Color3B{textColor.r, textColor.g, textColor.b});
    const SDL_Color tint = sdlColor(color, multiply(item.opacity, textColor.a));
    Quad quad;
    quad.area = placeText(text, static_cast<float>(image.width), static_cast<float>(image.height));
    drawQuad(item.world, image.texture, quad, tint, tint);
}

void SdlRenderer::drawPanel(const DrawItem& item) {
    const auto& panel = static_cast<const ui::Layout&>(*item.node);
    const Size& size = panel.getContentSize();
    const Rect area(0.0f, 0.0f, size.width, size.height);
    const std::uint8_t opacity = multiply(item.opacity, panel.getBackGroundColorOpacity());
    switch (panel.getBackGroundColorType()) {
    case ui::Layout::BackGroundColorType::SOLID: {
        const SDL_Color fill = sdlColor(multiply(item.color, panel.getBackGroundColor()), opacity);
        drawQuad(item.world, nullptr, Quad{.area = area}, fill, fill);
        break;
    }
    case ui::Layout::BackGroundColorType::GRADIENT:
        drawQuad(item.world, nullptr, Quad{.area = area},
                 sdlColor(multiply(item.color, panel.getBackGroundColor()), opacity),
                 sdlColor(multiply(item.color, panel.getBackGroundEndColor()), opacity));
        break;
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
        const float grownWidth = size.width * kPressedButtonScale;
        const float grownHeight = size.height * kPressedButtonScale;
        area = Rect((size.width - grownWidth) * 0.5f, (size.height - grownHeight) * 0.5f,
                    grownWidth, grownHeight);
    }
    DrawItem look = item;
    if (!button.isBright() && button.getDisabledTextureFile().empty()) {
        look.color = multiply(item.color, Color3B{kDisabledShade, kDisabledShade, kDisabledShade});
    }
    drawImage(look, button.getDisplayedTextureFile(), area);
}

void SdlRenderer::drawSlider(const DrawItem& item) {
    const auto& slider = static_cast<const ui::Slider&>(*item.node);
    const Size& size = slider.getContentSize();
    drawImage(item, slider.getBarTextureFile(), Rect(0.0f, 0.0f, size.width, size.height));

    const float fraction =
        slider.getMaxPercent() > 0
            ? static_cast<float>(slider.getPercent()) / static_cast<float>(slider.getMaxPercent())
            : 0.0f;
    if (const auto progress = findTexture(slider.getProgressBarTextureFile()); progress) {
        const Size& pixels = progress->pixelSize;
        drawTexture(item, *progress, Rect(0.0f, 0.0f, size.width * fraction, size.height),
                    Rect(0.0f, 0.0f, pixels.width * fraction, pixels.height), false, false);
    }

    std::string ballFile = slider.getBallNormalTextureFile();
    if (!slider.isBright() && !slider.getBallDisabledTextureFile().empty()) {
        ballFile = slider.getBallDisabledTextureFile();
    } else if (slider.isHighlighted() && !slider.getBallPressedTextureFile().empty()) {
        ballFile = slider.getBallPressedTextureFile();
    }
    if (const auto ball = findTexture(ballFile); ball) {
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
    const float fraction = std::clamp(bar.getPercent() / 100.0f, 0.0f, 1.0f);
    if (bar.getDirection() == ui::LoadingBar::Direction::LEFT) {
        drawTexture(item, *texture, Rect(0.0f, 0.0f, size.width * fraction, size.height),
                    Rect(0.0f, 0.0f, pixels.width * fraction, pixels.height), false, false);
    } else {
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
    SDL_Texture* const drawable = texture ? textures_.getTexture(*texture) : nullptr;
    for (const Particle& particle : system.getParticles()) {
        const auto channel = [](float value, std::uint8_t inherited) {
            const float unit = std::clamp(value, 0.0f, 1.0f);
            return static_cast<std::uint8_t>(std::lround(unit * static_cast<float>(inherited)));
        };
        const SDL_Color tint{
            channel(particle.color.r, item.color.r), channel(particle.color.g, item.color.g),
            channel(particle.color.b, item.color.b), channel(particle.color.a, item.opacity)};
        const float half = std::max(particle.size, 0.0f) * 0.5f;
        const Quad quad{.area = Rect(particle.position.x - half, particle.position.y - half,
                                     half * 2.0f, half * 2.0f)};
        drawQuad(item.world, drawable, quad, tint, tint);
    }
}

void SdlRenderer::drawImage(const DrawItem& item, const std::string& file, const Rect& area,
                            const Rect& source, bool flippedX, bool flippedY) {
    if (const auto texture = findTexture(file); texture) {
        drawTexture(item, *texture, area, source, flippedX, flippedY);
    }
}

void SdlRenderer::drawTexture(const DrawItem& item, const Texture& texture, const Rect& area,
                              const Rect& source, bool flippedX, bool flippedY) {
    SDL_Texture* const drawable = textures_.getTexture(texture);
    const Size& pixels = texture.pixelSize;
    if (drawable == nullptr || pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    const Rect part = source.size.width > 0.0f && source.size.height > 0.0f
                          ? source
                          : Rect(0.0f, 0.0f, pixels.width, pixels.height);
    Quad quad{.area = area,
              .source = SDL_FRect{part.origin.x / pixels.width, part.origin.y / pixels.height,
                                  part.size.width / pixels.width, part.size.height / pixels.height},
              .flippedX = flippedX,
              .flippedY = flippedY};
    const SDL_Color tint = sdlColor(item.color, item.opacity);
    drawQuad(item.world, drawable, quad, tint, tint);
}

void SdlRenderer::drawQuad(const AffineTransform& world, SDL_Texture* texture, const Quad& quad,
                           const SDL_Color& topColor, const SDL_Color& bottomColor) {
    float left = quad.source.x;
    float right = quad.source.x + quad.source.w;
    float top = quad.source.y;
    float bottom = quad.source.y + quad.source.h;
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
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(context_.getRenderer(), texture, vertices, 4, indices, 6);
}

void SdlRenderer::applyClip(const std::optional<Rect>& clip) {
    SDL_Renderer* const renderer = context_.getRenderer();
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const float designHeight = context_.getDesignSize().height;
    const SDL_Rect pixels{static_cast<int>(std::floor(clip->getMinX())),
                          static_cast<int>(std::floor(designHeight - clip->getMaxY())),
                          static_cast<int>(std::ceil(clip->size.width)),
                          static_cast<int>(std::ceil(clip->size.height))};
    SDL_RenderSetClipRect(renderer, &pixels);
}

std::shared_ptr<const Texture> SdlRenderer::findTexture(const std::string& file) {
    if (file.empty() || missingFiles_.contains(file)) {
        return nullptr;
    }
    if (const auto found = texturesByFile_.find(file); found != texturesByFile_.end()) {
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

SDL_FPoint SdlRenderer::toScreen(const AffineTransform& world, float x, float y) const {
    const Vec2 point = world.apply(Vec2(x, y));
    return SDL_FPoint{point.x, context_.getDesignSize().height - point.y};
}

} // namespace engine
