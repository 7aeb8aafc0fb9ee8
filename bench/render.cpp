// Render benchmark: one off-screen SDL frame of a loaded layout of 500 nodes (a full-screen panel,
// 50 cards of a group node, five images and four labels each) at the default window size, the
// way the main screen's resident cards fill it. A second case changes a tenth of the labels every
// frame, as the header counters do. Reports the time per frame; nothing here asserts a speed.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kCards = 50;
constexpr int kImagesPerCard = 5;
constexpr int kLabelsPerCard = 4;
constexpr int kImageKinds = 4;
const Size kDesignSize(960.0f, 1704.0f);

// Four 64×64 PNGs of different colours with a transparent corner, so blending is exercised.
void writeImages(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "material");
    for (int kind = 0; kind < kImageKinds; ++kind) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr,
                     SDL_MapRGBA(image->format, static_cast<Uint8>(60 * kind), 120,
                                 static_cast<Uint8>(255 - 60 * kind), 255));
        const SDL_Rect corner{0, 0, 16, 16};
        SDL_FillRect(image, &corner, SDL_MapRGBA(image->format, 0, 0, 0, 0));
        const std::string file =
            (folder / ("material/card" + std::to_string(kind) + ".png")).string();
        IMG_SavePNG(image, file.c_str());
        SDL_FreeSurface(image);
    }
}

std::string imageNode(int card, int index) {
    const int x = 20 + index * 36;
    return R"({"type": "ImageView", "name": "card)" + std::to_string(card) + "_image" +
           std::to_string(index) + R"(", "texture": "material/card)" +
           std::to_string((card + index) % kImageKinds) + R"(.png", "position": [)" +
           std::to_string(x) + R"(, 40], "anchor": [0.5, 0.5], "scale": 0.5})";
}

std::string labelNode(int card, int index) {
    return R"({"type": "Text", "name": "card)" + std::to_string(card) + "_label" +
           std::to_string(index) + R"(", "text": "Resident )" + std::to_string(card * 10 + index) +
           R"( Lv.)" + std::to_string(index + 1) +
           R"(", "fontSize": 24, "textColor": [255, 255, )" + std::to_string(40 * index) +
           R"(, 255], "position": [200, )" + std::to_string(10 + index * 26) + "]}";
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
            children += "," + labelNode(card, index);
        }
        const int column = card % 2;
        const int row = card / 2;
        cards += std::string(card > 0 ? "," : "") + R"({"type": "Node", "name": "card)" +
                 std::to_string(card) + R"(", "position": [)" + std::to_string(20 + column * 470) +
                 ", " + std::to_string(20 + row * 66) + R"(], "children": [)" + children + "]}";
    }
    return R"({"root": {"type": "Layout", "name": "bench_root", "size": [960, 1704],
           "backgroundColorType": "gradient", "backgroundColor": [20, 20, 60],
           "backgroundEndColor": [60, 20, 80], "children": [)" +
           cards + "]}}";
}

// The layout loaded into a scene drawn by an SDL renderer off screen at 540×960.
class RenderFixture {
public:
    RenderFixture() : folder_(std::filesystem::temp_directory_path() / "vorpel-bench-render") {
        setLogSink([](const std::string&) {});
        std::filesystem::create_directories(folder_ / "csb");
        writeImages(folder_);
        FileUtils& files = FileUtils::getInstance();
        files.writeStringToFile(generatedLayout(), (folder_ / "csb/cards.csb").string());
        files.setSearchPaths({folder_.string()});

        int pixelWidth = 0;
        int pixelHeight = 0;
        SdlContext::defaultWindowPixels(kDesignSize, pixelWidth, pixelHeight);
        context_ = SdlContext::createOffScreen(kDesignSize, pixelWidth, pixelHeight);
        if (!context_) {
            return;
        }
        renderer_ = std::make_unique<SdlRenderer>(*context_);
        scene_ = Scene::create();
        scene_->setContentSize(kDesignSize);
        if (Node* layout = LayoutLoader::createNode("csb/cards.csb")) {
            scene_->addChild(layout);
            collectLabels(*layout);
        }
        AutoreleasePool::getInstance().clear();
    }
    ~RenderFixture() {
        scene_.reset();
        AutoreleasePool::getInstance().clear();
        renderer_.reset();
        context_.reset();
        TextureCache::getInstance().removeAll();
        setLogSink({});
        std::filesystem::remove_all(folder_);
    }
    RenderFixture(const RenderFixture&) = delete;
    RenderFixture& operator=(const RenderFixture&) = delete;

    bool isReady() const { return renderer_ && scene_->getChildrenCount() == 1; }
    void drawFrame() { renderer_->drawFrame(*scene_); }
    std::size_t drawnNodeCount() const { return renderer_->getDrawnNodeCount(); }
    std::vector<ui::Text*>& labels() { return labels_; }

private:
    void collectLabels(Node& node) {
        for (const RefPtr<Node>& child : node.getChildren()) {
            if (auto* label = dynamic_cast<ui::Text*>(child.get())) {
                labels_.push_back(label);
            }
            collectLabels(*child);
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<SdlContext> context_;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<Scene> scene_;
    std::vector<ui::Text*> labels_;
};

void DrawLayoutOf500Nodes(benchmark::State& state) {
    RenderFixture fixture;
    if (!fixture.isReady()) {
        state.SkipWithError("the off-screen renderer or the layout did not start");
        return;
    }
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
        for (std::size_t index = 0; index < labels.size(); index += 10) {
            labels[index]->setString(std::to_string(frame * 1000 + static_cast<long long>(index)));
        }
        fixture.drawFrame();
    }
    state.counters["labels_changed_per_frame"] = static_cast<double>((labels.size() + 9) / 10);
}
BENCHMARK(DrawLayoutOf500NodesWithChangingLabels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
