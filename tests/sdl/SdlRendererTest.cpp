// Tests of the SDL renderer off screen: a small node tree is drawn and its pixels checked at known
// points (colour, inherited opacity, a mirrored image, a hidden node, clipping inside a list,
// global z-order), the same tree is drawn alike in a window, and captures write readable JPEG
// files.
#include "engine/sdl/SdlRenderer.h"

#include "engine/base/LogCapture.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/sdl/SurfacePixels.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;
using sdltest::expectNear;
using sdltest::Pixel;
using sdltest::pixelAt;
using sdltest::writeHalvesPng;

constexpr int kSide = 100;

// A 20×10 PNG, red on its left half and green on its right, and a 10×10 white SVG square.
void writeTestImages(const std::string& folder) {
    writeHalvesPng(folder + "halves.png", 20, 10, {255, 0, 0}, {0, 255, 0});
    engine::FileUtils::getInstance().writeStringToFile(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='10' height='10' fill='#ffffff'/></svg>",
        folder + "white.svg");
}

engine::Sprite* spriteAt(const std::string& file, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
    sprite->setPosition(x, y);
    return sprite;
}

engine::ui::Layout* solidPanel(const Size& size, const Color3B& color, std::uint8_t opacity) {
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize(size);
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(color);
    panel->setBackGroundColorOpacity(opacity);
    return panel;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({writable_.path()});
        writeTestImages(writable_.path());
        context_ = engine::SdlContext::createOffScreen(Size(kSide, kSide), kSide, kSide);
        ASSERT_NE(context_, nullptr);
        renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
        engine::TextureCache::getInstance().removeAll();
        root_ = engine::Scene::create();
        root_->setContentSize(Size(kSide, kSide));
    }
    void TearDown() override {
        root_.reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAll();
        renderer_.reset();
        context_.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    // The tree every pixel check below reads.
    void buildScene() {
        root_->addChild(solidPanel(Size(50, 50), Color3B{0, 0, 255}, 128));
        root_->addChild(spriteAt("halves.png", 60, 10));
        engine::Sprite* mirrored = spriteAt("halves.png", 80, 30);
        mirrored->setScaleX(-1.0f);
        root_->addChild(mirrored);

        engine::Sprite* hidden = spriteAt("white.svg", 5, 80);
        hidden->setVisible(false);
        root_->addChild(hidden);
        engine::Sprite* hiddenParent = spriteAt("white.svg", 40, 80);
        hiddenParent->setVisible(false);
        hiddenParent->addChild(spriteAt("white.svg", 0, 0));
        root_->addChild(hiddenParent);

        Node* halfSeen = Node::create();
        halfSeen->setPosition(20, 80);
        halfSeen->setOpacity(128);
        engine::Sprite* green = spriteAt("white.svg", 0, 0);
        green->setColor(Color3B{0, 255, 0});
        halfSeen->addChild(green);
        root_->addChild(halfSeen);

        engine::Sprite* front = spriteAt("white.svg", 85, 80);
        front->setColor(Color3B{0, 0, 255});
        front->setGlobalZOrder(1.0f);
        root_->addChild(front);
        engine::Sprite* behind = spriteAt("white.svg", 85, 80);
        behind->setColor(Color3B{255, 0, 0});
        root_->addChild(behind);

        engine::ui::ListView* list = engine::ui::ListView::create();
        list->setContentSize(Size(30, 20));
        list->setPosition(0, 55);
        list->pushBackCustomItem(solidPanel(Size(40, 40), Color3B{255, 255, 0}, 255));
        root_->addChild(list);

        label_ = engine::ui::Text::create("WW", "", 16);
        label_->setTextColor(engine::Color4B{255, 0, 0, 255});
        label_->setAnchorPoint(Vec2(0.0f, 0.0f));
        label_->setPosition(55, 55);
        root_->addChild(label_);
    }

    Pixel drawnPixel(int x, int y) { return pixelAt(frame_.get(), x, y); }
    void drawAndRead() {
        renderer_->drawFrame(*root_);
        frame_ = context_->readFrame();
        ASSERT_NE(frame_, nullptr);
    }

    testsupport::WritableDirScope writable_;
    std::vector<std::string> savedSearchPaths_;
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::RefPtr<engine::Scene> root_;
    engine::ui::Text* label_ = nullptr;
    engine::SurfacePtr frame_;
};

TEST_F(SdlRendererTest, DrawsImagesPanelsAndOpacityAtTheirPlaces) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(25, 25), {0, 0, 128}, 3, "half-transparent blue panel over black");
    expectNear(drawnPixel(63, 15), {255, 0, 0}, 0, "left half of the image");
    expectNear(drawnPixel(77, 15), {0, 255, 0}, 0, "right half of the image");
    expectNear(drawnPixel(25, 85), {0, 128, 0}, 3, "green image under a half-opaque parent");
    expectNear(drawnPixel(95, 95), {0, 0, 0}, 0, "nothing drawn");
}

TEST_F(SdlRendererTest, ANegativeScaleMirrorsTheImage) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(63, 35), {0, 255, 0}, 0, "mirrored: green on the left");
    expectNear(drawnPixel(77, 35), {255, 0, 0}, 0, "mirrored: red on the right");
}

TEST_F(SdlRendererTest, HiddenNodesAndTheChildrenOfHiddenNodesAreNotDrawn) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(10, 85), {0, 0, 0}, 0, "hidden image");
    expectNear(drawnPixel(45, 85), {0, 0, 0}, 0, "child of a hidden image");
}

TEST_F(SdlRendererTest, AHigherGlobalZOrderDrawsOverLaterSiblings) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(90, 85), {0, 0, 255}, 0, "global z-order 1 over z-order 0");
}

TEST_F(SdlRendererTest, AListClipsItsItemsToItsBounds) {
    buildScene();
    drawAndRead();
    expectNear(drawnPixel(15, 65), {255, 255, 0}, 0, "item inside the list");
    expectNear(drawnPixel(35, 65), {0, 0, 0}, 0, "item beyond the list's right edge");
    expectNear(drawnPixel(15, 78), {0, 0, 0}, 0, "item above the list's top edge");
}

TEST_F(SdlRendererTest, ALabelIsDrawnInItsColourInsideItsBox) {
    buildScene();
    drawAndRead();
    int redPixels = 0;
    int otherPixels = 0;
    const engine::Rect box = label_->getBoundingBox();
    ASSERT_GT(box.size.width, 0.0f);
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const Pixel pixel = drawnPixel(x, y);
            if (pixel.r > 128 && pixel.g < 40 && pixel.b < 40) {
                ++redPixels;
            } else if (pixel.g > 40 || pixel.b > 40) {
                ++otherPixels;
            }
        }
    }
    EXPECT_GT(redPixels, 20);
    EXPECT_EQ(otherPixels, 0);
}

TEST_F(SdlRendererTest, AnUnchangedLabelIsRasterisedOnceAndAChangedOneAgain) {
    buildScene();
    renderer_->drawFrame(*root_);
    renderer_->drawFrame(*root_);
    EXPECT_EQ(renderer_->getTextCache().getRasterisedCount(), 1u);
    label_->setString("日本");
    renderer_->drawFrame(*root_);
    renderer_->drawFrame(*root_);
    EXPECT_EQ(renderer_->getTextCache().getRasterisedCount(), 2u);
    EXPECT_EQ(renderer_->getTextCache().size(), 1u) << "the old text is dropped";
}

TEST_F(SdlRendererTest, MissingImagesAreLoggedOnceAndTheRestIsDrawn) {
    engine::LogCapture logs;
    root_->addChild(spriteAt("missing-sprite.png", 0, 0));
    engine::ui::Button* button = engine::ui::Button::create("missing-button.png");
    button->setContentSize(Size(20, 20));
    root_->addChild(button);
    root_->addChild(spriteAt("white.svg", 50, 50));
    drawAndRead();
    EXPECT_TRUE(logs.contains("missing-sprite.png"));
    EXPECT_TRUE(logs.contains("missing-button.png"));
    const std::size_t linesAfterFirstFrame = logs.lines().size();
    drawAndRead();
    EXPECT_EQ(logs.lines().size(), linesAfterFirstFrame);
    expectNear(drawnPixel(55, 55), {255, 255, 255}, 0, "the image that exists");
}

TEST_F(SdlRendererTest, ParticlesAreDrawnAsTintedSpritesWhereTheSystemPutsThem) {
    engine::ParticleSystem* particles = engine::ParticleSystem::createWithTotalParticles(5);
    particles->setTextureFile("white.svg");
    particles->setSpeed(0.0f);
    particles->setLife(10.0f);
    particles->setEmissionRate(100.0f);
    particles->setStartSize(10.0f);
    particles->setEndSize(10.0f);
    particles->setStartColor(engine::Color4F{1.0f, 0.0f, 0.0f, 1.0f});
    particles->setEndColor(engine::Color4F{1.0f, 0.0f, 0.0f, 1.0f});
    particles->setPosition(50, 50);
    root_->addChild(particles);
    particles->update(0.1f);
    ASSERT_GT(particles->getParticleCount(), 0u);
    const Vec2 first = particles->getParticles().front().position;

    drawAndRead();
    expectNear(drawnPixel(static_cast<int>(50 + first.x), static_cast<int>(50 + first.y)),
               {255, 0, 0}, 0, "a particle");
    expectNear(drawnPixel(5, 5), {0, 0, 0}, 0, "far from the particles");
}

TEST_F(SdlRendererTest, AWindowDrawsTheSamePixelsAsTheOffScreenSurface) {
    buildScene();
    drawAndRead();
    auto window = engine::SdlContext::createWindow("test", Size(kSide, kSide), kSide, kSide);
    ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=dummy opens a window without a display";
    engine::SdlRenderer windowRenderer(*window);
    windowRenderer.drawFrame(*root_);
    const engine::SurfacePtr windowFrame = window->readFrame();
    ASSERT_NE(windowFrame, nullptr);
    ASSERT_EQ(windowFrame->w, kSide);
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel first = drawnPixel(x, y);
            const Pixel second = pixelAt(windowFrame.get(), x, y);
            differing += first.r != second.r || first.g != second.g || first.b != second.b;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(SdlRendererTest, ACaptureWritesTheNextFrameAsAReadableJpeg) {
    buildScene();
    std::optional<bool> succeeded;
    std::string writtenPath;
    engine::captureScreen(
        [&](bool ok, const std::string& fullPath) {
            succeeded = ok;
            writtenPath = fullPath;
        },
        "screenshot.jpg");
    renderer_->drawFrame(*root_);
    EXPECT_FALSE(succeeded.has_value()) << "the callback comes with the next frame";
    engine::MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(succeeded.has_value());
    EXPECT_TRUE(*succeeded);
    EXPECT_EQ(writtenPath, writable_.path() + "screenshot.jpg");

    const engine::SurfacePtr written(IMG_Load(writtenPath.c_str()));
    ASSERT_NE(written, nullptr) << IMG_GetError();
    EXPECT_EQ(written->w, kSide);
    EXPECT_EQ(written->h, kSide);
    expectNear(pixelAt(written.get(), 25, 25), {0, 0, 128}, 12, "panel in the JPEG");
    expectNear(pixelAt(written.get(), 63, 15), {255, 0, 0}, 40, "image in the JPEG");
}

TEST_F(SdlRendererTest, ACaptureToAnUnwritablePathReportsFailure) {
    engine::LogCapture logs;
    std::optional<bool> succeeded;
    engine::captureScreen([&](bool ok, const std::string&) { succeeded = ok; },
                          "no-such-folder/screenshot.jpg");
    renderer_->drawFrame(*root_);
    engine::MainThreadQueue::getInstance().drain();
    ASSERT_TRUE(succeeded.has_value());
    EXPECT_FALSE(*succeeded);
    EXPECT_TRUE(logs.contains("no-such-folder/screenshot.jpg"));
}

TEST_F(SdlRendererTest, TheDirectorDrawsTheRunningSceneAndDeliversCapturesOnTheNextFrame) {
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    director.setWinSize(Size(kSide, kSide));
    director.setRenderer(renderer_.get());
    buildScene();
    director.runWithScene(root_.get());
    bool delivered = false;
    engine::captureScreen([&](bool ok, const std::string&) { delivered = ok; }, "shot.jpg");

    director.mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(writable_.path() + "shot.jpg"));
    director.mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(delivered);
    EXPECT_GT(renderer_->getDrawnNodeCount(), 10u);

    director.setRenderer(nullptr);
    director.reset();
}

} // namespace
