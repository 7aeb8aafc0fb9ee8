// Render benchmark: one off-screen SDL frame of a loaded layout of 500 nodes (a full-screen
// gradient panel, 50 cards of a group node, five images and four labels each) at the default window
// size, the way the main screen's resident cards fill it, and the same with a tenth of the labels
// changing every frame, as the header counters do. Each is set beside its floor: the plainest raw
// SDL program drawing the same picture the cheap way, in the same run. Nothing asserts a speed.
#include "bench/support/FloorReport.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Changing a count here also moves the totals written out by hand elsewhere: the 501 in the
// comparison title and the 500 in the benchmark names.
constexpr int kCards = 50;
constexpr int kImagesPerCard = 5;
constexpr int kLabelsPerCard = 4;
constexpr int kImageKinds = 4;
constexpr int kImagePixels = 64;
constexpr float kImageScale = 0.5f;
constexpr int kFontSize = 24;
// The same size is spelt out as [960, 1704] in the layout text of generatedLayout(), so the two
// have to change together.
const Size kDesignSize(960.0f, 1704.0f);
const Color3B kGradientTop{20, 20, 60};
const Color3B kGradientBottom{60, 20, 80};

// Where the layout puts things, in design units (y up): a card's origin, an image's centre and a
// label's bottom-left corner within its card.
Vec2 cardOrigin(int card) {
    // Two columns, filled left to right and then upwards. Integer division picks the row: card 7
    // gives x = 20 + 1 * 470 = 490 and y = 20 + 3 * 66 = 218, and the last card, 49, starts at y =
    // 1604.
    return Vec2(static_cast<float>(20 + card % 2 * 470), static_cast<float>(20 + card / 2 * 66));
}
Vec2 imageCentre(int index) {
    // Images are drawn 32 units wide (64 * 0.5), so a step of 36 leaves a gap of 4. The fifth is
    // centred at 164 and ends at 180, left of the labels at 200.
    return Vec2(static_cast<float>(20 + index * 36), 40.0f);
}
Vec2 labelOrigin(int index) {
    // The fourth label starts at 88, beyond the 66 units between card rows, so labels reach into
    // the row above and the drawing order of the cards shows in the picture.
    return Vec2(200.0f, static_cast<float>(10 + index * 26));
}
std::string labelText(int card, int index) {
    // The number is unique while a card has at most ten labels: card 12, label 3 reads "Resident
    // 123 Lv.4". The engine and the floor both take their starting texts from here.
    return "Resident " + std::to_string(card * 10 + index) + " Lv." + std::to_string(index + 1);
}
Color3B labelColour(int index) {
    // The blue channel runs 0, 40, 80, 120 over the four labels. It fits a byte up to index 6.
    return Color3B{255, 255, static_cast<std::uint8_t>(40 * index)};
}

// Four 64×64 PNGs of different colours with a transparent corner, so blending is exercised.
void writeImages(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "material");
    for (int kind = 0; kind < kImageKinds; ++kind) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kImagePixels, kImagePixels, 32,
                                                            SDL_PIXELFORMAT_RGBA32);
        // Red rises and blue falls by 60 per kind, so kind 3 is (180, 120, 75). Both stay within a
        // byte for at most five kinds.
        SDL_FillRect(image, nullptr,
                     SDL_MapRGBA(image->format, static_cast<Uint8>(60 * kind), 120,
                                 static_cast<Uint8>(255 - 60 * kind), 255));
        const SDL_Rect corner{0, 0, 16, 16};
        // SDL_FillRect writes pixels without blending, so this replaces the opaque colour with
        // alpha 0 instead of leaving it as it was.
        SDL_FillRect(image, &corner, SDL_MapRGBA(image->format, 0, 0, 0, 0));
        const std::string file =
            (folder / ("material/card" + std::to_string(kind) + ".png")).string();
        IMG_SavePNG(image, file.c_str());
        SDL_FreeSurface(image);
    }
}

std::string imageFile(int card, int index) {
    // Neighbouring images use different files, and a card's fifth repeats its first: card 1 uses
    // kinds 1, 2, 3, 0, 1.
    return "material/card" + std::to_string((card + index) % kImageKinds) + ".png";
}

std::string imageNode(int card, int index) {
    const Vec2 centre = imageCentre(index);
    // The raw strings stop in the middle of a JSON string so that numbers can be joined in, giving
    // names such as "card7_image2". std::to_string writes floats with six decimals, so the scale
    // appears as 0.500000.
    return R"({"type": "ImageView", "name": "card)" + std::to_string(card) + "_image" +
           std::to_string(index) + R"(", "texture": ")" + imageFile(card, index) +
           R"(", "position": [)" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
           R"(], "anchor": [0.5, 0.5], "scale": )" + std::to_string(kImageScale) + "}";
}

std::string labelNode(int card, int index) {
    const Vec2 origin = labelOrigin(index);
    const Color3B colour = labelColour(index);
    // No anchor is written, unlike for the images, so the position is the bottom-left corner only
    // as long as that is what a Text gets by default. The floor places its labels on that
    // assumption.
    return R"({"type": "Text", "name": "card)" + std::to_string(card) + "_label" +
           std::to_string(index) + R"(", "text": ")" + labelText(card, index) +
           R"(", "fontSize": )" + std::to_string(kFontSize) + R"(, "textColor": [)" +
           std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + R"(, 255], "position": [)" + std::to_string(origin.x) + ", " +
           std::to_string(origin.y) + "]}";
}

// 1 panel + 50 × (1 card + 5 images + 4 labels) = 501 nodes below the scene.
std::string generatedLayout() {
    std::string cards;
    for (int card = 0; card < kCards; ++card) {
        std::string children;
        for (int index = 0; index < kImagesPerCard; ++index) {
            children += (index > 0 ? "," : "") + imageNode(card, index);
        }
        for (int index = 0; index < kLabelsPerCard; ++index) {
            // The comma is unconditional because the images come first. With kImagesPerCard at 0
            // the list would start with a comma and no longer be valid JSON.
            children += "," + labelNode(card, index);
        }
        const Vec2 origin = cardOrigin(card);
        // The std::string around the comma is needed: without it this would add two character
        // pointers, which does not compile.
        cards += std::string(card > 0 ? "," : "") + R"({"type": "Node", "name": "card)" +
                 std::to_string(card) + R"(", "position": [)" + std::to_string(origin.x) + ", " +
                 std::to_string(origin.y) + R"(], "children": [)" + children + "]}";
    }
    const auto colour = [](const Color3B& value) {
        return "[" + std::to_string(value.r) + ", " + std::to_string(value.g) + ", " +
               std::to_string(value.b) + "]";
    };
    return R"({"root": {"type": "Layout", "name": "bench_root", "size": [960, 1704],
           "backgroundColorType": "gradient", "backgroundColor": )" +
           colour(kGradientTop) + R"(, "backgroundEndColor": )" + colour(kGradientBottom) +
           R"(, "children": [)" + cards + "]}}";
}

// The images and layout on disk, for both the engine and the floor.
class BenchContent {
public:
    // The folder name is fixed, so two of these objects must not be alive at once: the destructor
    // of one would delete the files of the other. Each benchmark keeps to this by holding a single
    // fixture as a local.
    BenchContent() : folder_(std::filesystem::temp_directory_path() / "vorpel-bench-render") {
        std::filesystem::create_directories(folder_ / "csb");
        writeImages(folder_);
        FileUtils::getInstance().writeStringToFile(generatedLayout(),
                                                   (folder_ / "csb/cards.csb").string());
    }
    ~BenchContent() { std::filesystem::remove_all(folder_); }
    BenchContent(const BenchContent&) = delete;
    BenchContent& operator=(const BenchContent&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The layout loaded into a scene drawn by an SDL renderer off screen at 540×960.
class RenderFixture {
public:
    RenderFixture() {
        setLogSink([](const std::string&) {});
        FileUtils::getInstance().setSearchPaths({content_.folder().string()});

        int pixelWidth = 0;
        int pixelHeight = 0;
        SdlContext::defaultWindowPixels(kDesignSize, pixelWidth, pixelHeight);
        context_ = SdlContext::createOffScreen(kDesignSize, pixelWidth, pixelHeight);
        // Leaving here keeps renderer_ and scene_ null, which isReady() reports as false. The
        // destructor copes with that state too.
        if (!context_) {
            return;
        }
        renderer_ = std::make_unique<SdlRenderer>(*context_);
        scene_ = Scene::create();
        scene_->setContentSize(kDesignSize);
        // If the layout does not load, the scene stays without children and isReady() turns false
        // through its child count.
        if (Node* layout = LayoutLoader::createNode("csb/cards.csb")) {
            scene_->addChild(layout);
            collectLabels(*layout);
        }
        // Emptying the pool comes after scene_ holds the scene and the scene holds the layout, so
        // both have an owner by then.
        AutoreleasePool::getInstance().clear();
    }
    ~RenderFixture() {
        // Teardown runs from user to used: the scene before the renderer that draws it, and the
        // renderer before the context it was built on. The pointers in labels_ dangle from here
        // on.
        scene_.reset();
        AutoreleasePool::getInstance().clear();
        renderer_.reset();
        context_.reset();
        TextureCache::getInstance().removeAll();
        setLogSink({});
    }
    RenderFixture(const RenderFixture&) = delete;
    RenderFixture& operator=(const RenderFixture&) = delete;

    // renderer_ is tested first because scene_ is null whenever the renderer is, and the && then
    // keeps it from being dereferenced.
    bool isReady() const { return renderer_ && scene_->getChildrenCount() == 1; }
    void drawFrame() { renderer_->drawFrame(*scene_); }
    std::size_t drawnNodeCount() const { return renderer_->getDrawnNodeCount(); }
    std::vector<ui::Text*>& labels() { return labels_; }

private:
    // Walks depth first and tests the children, not the node passed in. With children in file
    // order, labels_ holds card 0's four labels, then card 1's, 200 in all, which matches the
    // floor's numbering. The pointers are not owning and live as long as the scene's nodes.
    void collectLabels(Node& node) {
        for (const RefPtr<Node>& child : node.getChildren()) {
            if (auto* label = dynamic_cast<ui::Text*>(child.get())) {
                labels_.push_back(label);
            }
            collectLabels(*child);
        }
    }

    // Declared first, so the files exist before the constructor body looks for them and are
    // deleted after all the other members are gone.
    BenchContent content_;
    std::unique_ptr<SdlContext> context_;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<Scene> scene_;
    std::vector<ui::Text*> labels_;
};

// The floor: the plainest raw SDL program drawing the same picture the cheap way. Everything is
// made once beforehand at the size it is drawn: an ARGB8888 target (SDL's fastest blits), the
// gradient as one screen-sized texture, the images scaled to their drawn pixels, each label
// rasterised in its colour at its drawn font size. A frame is then a clear and one SDL_RenderCopy
// per image and label, at pixel positions worked out beforehand.
class RawSdlFloor {
public:
    RawSdlFloor() {
        int pixelWidth = 0;
        int pixelHeight = 0;
        SdlContext::defaultWindowPixels(kDesignSize, pixelWidth, pixelHeight);
        // The smaller ratio keeps the whole design in view. At 540×960 the ratios are 0.5625 and
        // about 0.5634, so scale_ is 0.5625.
        scale_ = std::min(static_cast<float>(pixelWidth) / kDesignSize.width,
                          static_cast<float>(pixelHeight) / kDesignSize.height);
        target_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer_ = target_ != nullptr ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        // TTF_Init() is reached only with a renderer, and ttfStarted_ is set only after it
        // succeeds, so the destructor calls TTF_Quit() just when there is something to quit. An
        // early return leaves draws_ empty, which isReady() catches.
        if (renderer_ == nullptr || TTF_Init() != 0) {
            return;
        }
        ttfStarted_ = true;
        // 24 * 0.5625 is 13.5, and std::lround rounds halves away from zero, so the font opens at
        // 14.
        font_ = TTF_OpenFont(SdlTextCache::kDefaultFontPath,
                             static_cast<int>(std::lround(kFontSize * scale_)));
        // A second font at the unscaled size is opened just to measure the line height in design
        // units. It turns a label's bottom edge into the top edge that pixelRect() expects.
        TTF_Font* const designFont = TTF_OpenFont(SdlTextCache::kDefaultFontPath, kFontSize);
        if (font_ == nullptr || designFont == nullptr) {
            return;
        }
        const float labelHeight = static_cast<float>(TTF_FontLineSkip(designFont));
        TTF_CloseFont(designFont);
        makeGradient();
        for (int card = 0; card < kCards; ++card) {
            const Vec2 origin = cardOrigin(card);
            for (int index = 0; index < kImagesPerCard; ++index) {
                const float half = kImagePixels * kImageScale * 0.5f;
                const Vec2 centre = origin + imageCentre(index);
                // Images and labels are appended card by card, in the order the layout lists them,
                // so overlapping parts are painted in the same order.
                draws_.push_back(Draw{
                    .texture = imageTexture(imageFile(card, index)),
                    .place = pixelRect(centre.x - half, centre.y + half, half * 2.0f, half * 2.0f),
                    .colour = Color3B::WHITE});
            }
            for (int index = 0; index < kLabelsPerCard; ++index) {
                const Vec2 corner = origin + labelOrigin(index);
                // Stores a position in draws_, not a pointer, as draws_ may reallocate while it
                // grows. Card 1's first label is label 4 and sits at draws_[14], after nine
                // entries of card 0 and five images. The entry must exist before setLabel() is
                // called, which looks it up through labels_.
                labels_.push_back(draws_.size());
                draws_.push_back(Draw{.place = pixelRect(corner.x, corner.y + labelHeight, 0, 0),
                                      .colour = labelColour(index)});
                setLabel(labels_.size() - 1, labelText(card, index));
            }
        }
    }
    ~RawSdlFloor() {
        // Image textures are shared by many entries and belong to images_, so only entries that
        // own theirs, the labels, are released here. Destroying the shared ones here would free
        // them several times.
        for (const Draw& draw : draws_) {
            if (draw.ownsTexture) {
                SDL_DestroyTexture(draw.texture);
            }
        }
        for (auto& [file, texture] : images_) {
            SDL_DestroyTexture(texture);
        }
        // All textures go before the renderer, because SDL_DestroyRenderer frees the textures
        // still attached to it. The target surface goes last, since the software renderer draws
        // into it.
        SDL_DestroyTexture(gradient_);
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
        if (ttfStarted_) {
            TTF_Quit();
        }
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        SDL_FreeSurface(target_);
    }
    RawSdlFloor(const RawSdlFloor&) = delete;
    RawSdlFloor& operator=(const RawSdlFloor&) = delete;

    bool isReady() const {
        // 50 * (5 + 4) = 450 entries are expected. The count exposes a constructor that returned
        // early, and the texture check below exposes a single image or label that failed.
        if (gradient_ == nullptr || draws_.size() != kCards * (kImagesPerCard + kLabelsPerCard)) {
            return false;
        }
        return std::all_of(draws_.begin(), draws_.end(),
                           [](const Draw& draw) { return draw.texture != nullptr; });
    }
    std::size_t labelCount() const { return labels_.size(); }

    // Rasterises one label's new text in its colour, as a label whose text changed must be.
    void setLabel(std::size_t label, const std::string& text) {
        Draw& draw = draws_[labels_[label]];
        if (draw.ownsTexture) {
            SDL_DestroyTexture(draw.texture);
        }
        const SDL_Color colour{draw.colour.r, draw.colour.g, draw.colour.b, 255};
        SDL_Surface* const surface = TTF_RenderUTF8_Blended(font_, text.c_str(), colour);
        draw.texture =
            surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        // Set even when rasterising failed: the texture is then null, isReady() sees it, and the
        // next call replaces it.
        draw.ownsTexture = true;
        // The size follows the new text so the copy is not stretched, while x and y stay as the
        // constructor set them. A changed label therefore keeps its top-left corner.
        draw.place.w = surface != nullptr ? surface->w : 0;
        draw.place.h = surface != nullptr ? surface->h : 0;
        SDL_FreeSurface(surface);
    }

    void drawFrame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The gradient must come first, as it is copied without blending and would cover anything
        // drawn before it.
        SDL_RenderCopy(renderer_, gradient_, nullptr, &gradientPlace_);
        for (const Draw& draw : draws_) {
            SDL_RenderCopy(renderer_, draw.texture, nullptr, &draw.place);
        }
        // SDL may queue render commands. Flushing makes the software renderer carry them out
        // within the frame being timed, as there is no SDL_RenderPresent to do it.
        SDL_RenderFlush(renderer_);
    }

private:
    // The place is in target pixels. The colour matters for labels alone, where setLabel() reads
    // it again for each new text.
    struct Draw {
        SDL_Texture* texture = nullptr;
        SDL_Rect place{};
        Color3B colour = Color3B::WHITE;
        bool ownsTexture = false;
    };

    // A design rectangle given by its top-left corner (y up) in target pixels (y down).
    SDL_Rect pixelRect(float left, float top, float width, float height) const {
        // Edges are rounded, not sizes, so rectangles that touch in design units also touch in
        // pixels. The first image has left 24 and width 32: its edges at 13.5 and 31.5 become 14
        // and 32, a width of 18, the same as the side of its texture.
        const int x = static_cast<int>(std::lround(left * scale_));
        const int y = static_cast<int>(std::lround((kDesignSize.height - top) * scale_));
        return SDL_Rect{
            x, y, static_cast<int>(std::lround((left + width) * scale_)) - x,
            static_cast<int>(std::lround((kDesignSize.height - top + height) * scale_)) - y};
    }

    void makeGradient() {
        gradientPlace_ = pixelRect(0.0f, kDesignSize.height, kDesignSize.width, kDesignSize.height);
        SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(
            0, gradientPlace_.w, gradientPlace_.h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int row = 0; row < surface->h; ++row) {
            // Samples at the middle of the row, so the blend is symmetric. In a gradient 959 rows
            // high, row 479 gives 479.5 / 959 = 0.5 and the colour (40, 20, 70).
            const float along = (static_cast<float>(row) + 0.5f) / static_cast<float>(surface->h);
            const auto channel = [along](std::uint8_t top, std::uint8_t bottom) {
                // The bytes are promoted to int before subtracting, so a channel that falls
                // towards the bottom works as well. The result lies between the two ends and fits
                // a byte.
                return static_cast<Uint8>(std::lround(top + (bottom - top) * along));
            };
            const SDL_Rect line{0, row, surface->w, 1};
            SDL_FillRect(surface, &line,
                         SDL_MapRGB(surface->format, channel(kGradientTop.r, kGradientBottom.r),
                                    channel(kGradientTop.g, kGradientBottom.g),
                                    channel(kGradientTop.b, kGradientBottom.b)));
        }
        gradient_ = SDL_CreateTextureFromSurface(renderer_, surface);
        // The gradient is opaque, so a plain copy gives the same picture without the cost of
        // blending.
        SDL_SetTextureBlendMode(gradient_, SDL_BLENDMODE_NONE);
        SDL_FreeSurface(surface);
    }

    SDL_Texture* imageTexture(const std::string& file) {
        // Only four files serve the 250 images, so each is loaded and scaled once. A failed load
        // is remembered as null too and is not tried again.
        if (const auto found = images_.find(file); found != images_.end()) {
            return found->second;
        }
        // 64 * 0.5 * 0.5625 = 18 pixels, the size pixelRect() gives the image, so no scaling is
        // left for the frame.
        const int side = static_cast<int>(std::lround(kImagePixels * kImageScale * scale_));
        SDL_Surface* const loaded =
            IMG_Load((FileUtils::getInstance().fullPathForFilename(file)).c_str());
        // The stretch below needs source and destination in the same 32-bit format, and a loaded
        // PNG may have another one.
        SDL_Surface* const source =
            loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)
                              : nullptr;
        SDL_Surface* const sized =
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = nullptr;
        if (source != nullptr && SDL_SoftStretchLinear(source, nullptr, sized, nullptr) == 0) {
            texture = SDL_CreateTextureFromSurface(renderer_, sized);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(sized);
        SDL_FreeSurface(source);
        SDL_FreeSurface(loaded);
        images_[file] = texture;
        return texture;
    }

    float scale_ = 1.0f;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
    TTF_Font* font_ = nullptr;
    SDL_Texture* gradient_ = nullptr;
    SDL_Rect gradientPlace_{};
    std::map<std::string, SDL_Texture*> images_;
    std::vector<Draw> draws_;
    std::vector<std::size_t> labels_;
};

// The floor's images come from the same files as the engine's.
class FloorFixture {
public:
    FloorFixture() {
        // The search path must be set before the floor is built, because its constructor loads the
        // images through FileUtils. That is why floor_ is a pointer filled in here and not a plain
        // member.
        FileUtils::getInstance().setSearchPaths({content_.folder().string()});
        floor_ = std::make_unique<RawSdlFloor>();
    }
    RawSdlFloor& floor() { return *floor_; }

private:
    BenchContent content_;
    std::unique_ptr<RawSdlFloor> floor_;
};

void DrawLayoutOf500Nodes(benchmark::State& state) {
    RenderFixture fixture;
    if (!fixture.isReady()) {
        state.SkipWithError("the off-screen renderer or the layout did not start");
        return;
    }
    // One frame is drawn before timing starts, so work done just once, on first drawing, stays out
    // of the result.
    fixture.drawFrame();
    for (auto _ : state) {
        fixture.drawFrame();
    }
    state.counters["nodes_drawn"] = static_cast<double>(fixture.drawnNodeCount());
}
BENCHMARK(DrawLayoutOf500Nodes)->Unit(benchmark::kMillisecond);

void DrawLayoutOf500NodesWithChangingLabels(benchmark::State& state) {
    RenderFixture fixture;
    if (!fixture.isReady()) {
        state.SkipWithError("the off-screen renderer or the layout did not start");
        return;
    }
    fixture.drawFrame();
    std::vector<ui::Text*>& labels = fixture.labels();
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        // Picks labels 0, 10, ... 190, the same 20 of the 200 in every frame.
        for (std::size_t index = 0; index < labels.size(); index += 10) {
            // Indices stay below 1000, so no text repeats between frames or labels: frame 3, label
            // 20 becomes "3020". A cache keyed by text cannot answer from an earlier frame.
            labels[index]->setString(std::to_string(frame * 1000 + static_cast<long long>(index)));
        }
        fixture.drawFrame();
    }
    // Adding 9 rounds the division up, as the loop also changes a label in an incomplete last
    // group of ten: 200 labels give 20, and 201 would give 21.
    state.counters["labels_changed_per_frame"] = static_cast<double>((labels.size() + 9) / 10);
}
BENCHMARK(DrawLayoutOf500NodesWithChangingLabels)->Unit(benchmark::kMillisecond);

void FloorDrawSameLookWithRawSdl(benchmark::State& state) {
    FloorFixture fixture;
    RawSdlFloor& floor = fixture.floor();
    if (!floor.isReady()) {
        state.SkipWithError("the raw SDL floor did not start");
        return;
    }
    floor.drawFrame();
    for (auto _ : state) {
        floor.drawFrame();
    }
}
BENCHMARK(FloorDrawSameLookWithRawSdl)->Unit(benchmark::kMillisecond);

void FloorDrawSameLookWithChangingLabels(benchmark::State& state) {
    FloorFixture fixture;
    RawSdlFloor& floor = fixture.floor();
    if (!floor.isReady()) {
        state.SkipWithError("the raw SDL floor did not start");
        return;
    }
    floor.drawFrame();
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        // The step and the texts repeat those of the engine's benchmark and have to change with
        // them, or the two sides no longer do comparable work.
        for (std::size_t index = 0; index < floor.labelCount(); index += 10) {
            floor.setLabel(index, std::to_string(frame * 1000 + static_cast<long long>(index)));
        }
        floor.drawFrame();
    }
}
BENCHMARK(FloorDrawSameLookWithChangingLabels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The benchmarks are named here as text, so the compiler will not notice when a function is
    // renamed and its entry is not.
    return bench::runWithFloorReport(
        argc, argv,
        {bench::Comparison{"drawing: 540x960 frame of 501 nodes", "DrawLayoutOf500Nodes",
                           "FloorDrawSameLookWithRawSdl", 3.0},
         bench::Comparison{"drawing: same frame, a tenth of the labels changing",
                           "DrawLayoutOf500NodesWithChangingLabels",
                           "FloorDrawSameLookWithChangingLabels", 3.0}});
}
