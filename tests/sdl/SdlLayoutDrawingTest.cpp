// Tests of drawing a layout file with the SDL renderer off screen, the way the game shows its
// screens: the loaded tree runs in the director, a capture writes the frame as a JPEG, and the
// JPEG's pixels are checked at known points (a JPEG and a mirrored PNG image, a coloured label, a
// half-transparent panel, a faded group, a hidden node, clipping inside a list). The widgets'
// own looks (button states, slider, bitmap-font letters) are read from the frame itself.
#include "engine/base/MainThreadQueue.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"
#include "tests/sdl/SurfacePixels.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Size;
using sdltest::expectNear;
using sdltest::Pixel;
using sdltest::pixelAt;

// The fixture writes a layout, its images and a bitmap font into a temporary folder, then loads
// the layout into a scene through the normal loader. The capture tests draw that scene, wait for
// the capture's callback and read the JPEG back from disk. The widget tests skip the file: they
// change a widget, draw a new frame and read one pixel from it. Design and output share this side
// length, so one layout unit is one pixel, and the checked points count y upwards from the bottom
// as the layout's positions do.
constexpr int kSide = 256;
// JPEG keeps flat areas close to their colour; the checks sample the middle of such areas.
constexpr int kJpegTolerance = 16;

constexpr Pixel kBlack{0, 0, 0};
// Three different channel values, so swapping red and blue on the way through loading or capturing
// would give 220, 160, 40 and fail the check.
constexpr Pixel kPhoto{40, 160, 220};
constexpr Pixel kRed{255, 0, 0};
constexpr Pixel kGreen{0, 255, 0};
constexpr Pixel kYellow{255, 255, 0};
constexpr Pixel kCyan{0, 255, 255};

// Positions are chosen so that every checked point sits in the middle of a flat area.
constexpr const char* kProbeLayout = R"({
  "root": {
    "type": "Layout", "name": "probe", "size": [256, 256],
    "children": [
      { "type": "ImageView", "name": "photo", "texture": "material/photo.jpg",
        "anchor": [0, 0], "position": [8, 8] },
      { "type": "Sprite", "name": "mirrored", "texture": "material/halves.png",
        "anchor": [0, 0], "position": [96, 8], "scale": [-1, 1] },
      { "type": "Text", "name": "label", "text": "WWW", "fontSize": 32,
        "textColor": [255, 0, 0, 255], "anchor": [0, 0], "position": [112, 4] },
      { "type": "Layout", "name": "panel", "size": [48, 48], "position": [8, 64],
        "backgroundColorType": "solid", "backgroundColor": [0, 0, 255],
        "backgroundOpacity": 128 },
      { "type": "Node", "name": "faded", "opacity": 128, "position": [64, 64],
        "children": [
          { "type": "Sprite", "texture": "material/white.png", "anchor": [0, 0],
            "color": [0, 255, 0] }
        ] },
      { "type": "Sprite", "name": "hidden", "texture": "material/white.png",
        "anchor": [0, 0], "position": [112, 64], "visible": false },
      { "type": "ListView", "name": "list", "size": [32, 24], "position": [160, 64],
        "direction": "vertical",
        "children": [
          { "type": "Layout", "name": "item", "size": [64, 64],
            "backgroundColorType": "solid", "backgroundColor": [255, 255, 0] }
        ] },
      { "type": "TextBMFont", "name": "digits", "text": "AB", "fntFile": "font/digits.fnt",
        "anchor": [0, 0], "position": [8, 160] },
      { "type": "Button", "name": "button", "normal": "material/button.png",
        "pressed": "material/button_on.png", "disabled": "material/button_off.png",
        "anchor": [0, 0], "position": [64, 160] },
      { "type": "Slider", "name": "slider", "bar": "material/bar.png",
        "progressBar": "material/bar_fill.png", "ballNormal": "material/ball.png",
        "percent": 25, "anchor": [0, 0], "position": [112, 168] }
    ]
  }
})";

// A 32×16 page: "A" is its yellow left half, "B" its cyan right half.
constexpr const char* kDigitsFont = "common lineHeight=16 base=16 scaleW=32 scaleH=16 pages=1\n"
                                    "page id=0 file=\"digits.png\"\n"
                                    "char id=65 x=0 y=0 width=16 height=16 xoffset=0 yoffset=0 "
                                    "xadvance=16 page=0\n"
                                    "char id=66 x=16 y=0 width=16 height=16 xoffset=0 yoffset=0 "
                                    "xadvance=16 page=0\n";

// The search paths, texture cache, bitmap fonts, autorelease pool and director are shared by the
// whole process, so the fixture sets them up before a test and puts them back or empties them
// afterwards.
class SdlLayoutDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedSearchPaths_ = files.getSearchPaths();
        // The layout names its files relative to a search path, so from here on
        // "material/photo.jpg" is looked up in this test's own folder.
        files.setSearchPaths({content_.path()});
        writeContent(content_.path());
        // Both caches outlive a test, so images and fonts remembered from an earlier folder are
        // dropped before the layout asks for its own.
        engine::TextureCache::getInstance().removeAll();
        engine::BitmapFont::forgetAll();

        context_ = engine::SdlContext::createOffScreen(Size(kSide, kSide), kSide, kSide);
        // A fatal failure here ends SetUp and GoogleTest skips the test body but still runs
        // TearDown, which therefore has to work with members that are still null.
        ASSERT_NE(context_, nullptr);
        renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
        // Loaded once the renderer is up, so images take their pixel sizes as the game's do.
        layout_ = engine::LayoutLoader::createNode("csb/probe.csb");
        ASSERT_NE(layout_, nullptr);
        scene_ = engine::Scene::create();
        // The scene takes the tree as a child while layout_ keeps its own reference, through which
        // find() searches later.
        scene_->addChild(layout_.get());
    }
    // The director holds a plain pointer to the renderer, so it lets go first. The node
    // references, the autorelease pool and the caches are emptied next, and the renderer goes
    // before the context it was built on.
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
        layout_.reset();
        scene_.reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeAll();
        engine::BitmapFont::forgetAll();
        renderer_.reset();
        context_.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    // The folder must end in a separator because names are appended directly. Folders are made
    // before the files in them, and images of one widget differ in colour, so a single pixel tells
    // which of them was drawn.
    static void writeContent(const std::string& folder) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.createDirectories(folder + "csb");
        files.createDirectories(folder + "material");
        files.createDirectories(folder + "font");
        // Despite its extension, the file holds the JSON text above.
        files.writeStringToFile(kProbeLayout, folder + "csb/probe.csb");
        files.writeStringToFile(kDigitsFont, folder + "font/digits.fnt");
        sdltest::writeSolidJpeg(folder + "material/photo.jpg", 32, 32, kPhoto);
        sdltest::writeHalvesPng(folder + "material/halves.png", 32, 16, kRed, kGreen);
        sdltest::writeSolidPng(folder + "material/white.png", 32, 32, {255, 255, 255});
        // Stored beside digits.fnt, whose page line gives the bare name "digits.png".
        sdltest::writeHalvesPng(folder + "font/digits.png", 32, 16, kYellow, kCyan);
        sdltest::writeSolidPng(folder + "material/button.png", 32, 32, {0, 200, 0});
        sdltest::writeSolidPng(folder + "material/button_on.png", 32, 32, {200, 0, 0});
        sdltest::writeSolidPng(folder + "material/button_off.png", 32, 32, {0, 0, 200});
        sdltest::writeSolidPng(folder + "material/bar.png", 64, 16, {80, 80, 80});
        sdltest::writeSolidPng(folder + "material/bar_fill.png", 64, 16, {255, 200, 0});
        sdltest::writeSolidPng(folder + "material/ball.png", 16, 16, {255, 255, 255});
    }

    // Looks a node up by name as type T. It uses EXPECT because the ASSERT macros work only in
    // functions that return void.
    template <typename T>
    T* find(const std::string& name) const {
        T* node = layout_->getChildByName<T>("//" + name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    // Draws the scene anew on each call, so a change made to a widget just before is visible in
    // the result. If the frame can't be read, the pixel is -1 in every channel, which no expected
    // colour matches.
    Pixel drawnPixel(int x, int y) {
        renderer_->drawFrame(*scene_);
        const engine::SurfacePtr frame = context_->readFrame();
        return frame ? pixelAt(frame.get(), x, y) : Pixel{-1, -1, -1};
    }

    testsupport::TempDir content_;
    // Captures are written under this folder, apart from the content that the layout is loaded
    // from.
    testsupport::WritableDirScope writable_;
    std::vector<std::string> savedSearchPaths_;
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::RefPtr<engine::Node> layout_;
    engine::RefPtr<engine::Scene> scene_;
};

// Runs the whole path through the director. The optional stays empty until the callback runs,
// which separates a capture that was never reported from one that reported failure.
TEST_F(SdlLayoutDrawingTest, ALoadedLayoutIsCapturedAsAJpegWithItsColoursOpacityAndClipping) {
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    director.setWinSize(Size(kSide, kSide));
    director.setRenderer(renderer_.get());
    director.runWithScene(scene_.get());
    std::optional<bool> captured;
    engine::captureScreen([&](bool succeeded, const std::string&) { captured = succeeded; },
                          "probe.jpg");
    director.mainLoop(1.0f / 60.0f);
    // The first loop draws the scene and writes the capture; the callback waits in the queue until
    // the second.
    director.mainLoop(1.0f / 60.0f);
    ASSERT_EQ(captured, std::optional<bool>(true));

    const engine::SurfacePtr jpeg(IMG_Load((writable_.path() + "probe.jpg").c_str()));
    ASSERT_NE(jpeg, nullptr) << IMG_GetError();
    ASSERT_EQ(jpeg->w, kSide);
    ASSERT_EQ(jpeg->h, kSide);
    const auto expectAt = [&](int x, int y, const Pixel& expected, const char* what) {
        expectNear(pixelAt(jpeg.get(), x, y), expected, kJpegTolerance, what);
    };
    expectAt(24, 24, kPhoto, "the JPEG image in its colours");
    // With its anchor at the left edge and a horizontal scale of -1, the 32-wide image extends
    // left from x 96 to 64. Its red left half lands on 80 to 96 and its green right half on 64 to
    // 80.
    expectAt(72, 16, kGreen, "mirrored: the image's right half drawn on the left");
    expectAt(88, 16, kRed, "mirrored: the image's left half drawn on the right");
    // Blue 255 at opacity 128 over black gives 255 * 128 / 255 = 128.
    expectAt(32, 88, {0, 0, 128}, "blue panel at half opacity over black");
    expectAt(80, 80, {0, 128, 0}, "green image in a group at half opacity");
    expectAt(128, 80, kBlack, "a hidden image");
    expectAt(176, 76, kYellow, "the list's item inside the list");
    // The item is 64 wide and would reach x 224, but the list ends at 192, so 212 is black only if
    // the list clips.
    expectAt(212, 76, kBlack, "the item beyond the list's right edge");
    // The 64-high item hangs from the list's top at y 88 down to 24, while the list ends at 64.
    // Without clipping, y 40 would be yellow.
    expectAt(176, 40, kBlack, "the item below the list's bottom edge");
    expectAt(200, 200, kBlack, "nothing drawn there");

    int redPixels = 0;
    // The layout's root has no position of its own and units equal pixels, so the label's box can
    // be used directly as pixel coordinates.
    const engine::Rect box = find<engine::Node>("label")->getBoundingBox();
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const Pixel pixel = pixelAt(jpeg.get(), x, y);
            // Where the strokes fall depends on the font, so clearly red pixels are counted
            // instead of testing one point. The comparison adds 1 or 0, and its wide limits allow
            // for JPEG loss and soft glyph edges.
            redPixels += pixel.r > 160 && pixel.g < 80 && pixel.b < 80;
        }
    }
    EXPECT_GT(redPixels, 40) << "the red label's strokes";
}

// The point 80, 176 is the middle of the 32×32 button at 64, 160, and the three images are plain
// green, red and blue, so its colour names the image shown.
TEST_F(SdlLayoutDrawingTest, AButtonShowsItsNormalPressedAndDisabledImages) {
    engine::ui::Button* button = find<engine::ui::Button>("button");
    ASSERT_EQ(button->getContentSize(), Size(32, 32)) << "sized by its normal image";
    expectNear(drawnPixel(80, 176), {0, 200, 0}, 0, "normal");
    button->setHighlighted(true);
    expectNear(drawnPixel(80, 176), {200, 0, 0}, 0, "pressed");
    // The highlight is taken off first, so the disabled look is reached from the normal state and
    // not from the pressed one.
    button->setHighlighted(false);
    button->setBright(false);
    expectNear(drawnPixel(80, 176), {0, 0, 200}, 0, "disabled");

    button->loadTextureDisabled("");
    // The button is still not bright, so it falls back to its normal image at half strength: green
    // 200 becomes 100, with one step allowed for rounding.
    expectNear(drawnPixel(80, 176), {0, 100, 0}, 1, "dark without a disabled image");
}

// The bar is 64 wide from x 112, so 25 percent ends the fill at offset 16. The 16-wide ball is
// centred there and covers offsets 8 to 24, which is why the fill is read at 4 and the bare bar at
// 40.
TEST_F(SdlLayoutDrawingTest, ASliderFillsItsBarToThePercentAndDrawsTheBallThere) {
    engine::ui::Slider* slider = find<engine::ui::Slider>("slider");
    ASSERT_EQ(slider->getContentSize(), Size(64, 16)) << "sized by its bar";
    expectNear(drawnPixel(112 + 4, 176), {255, 200, 0}, 0, "the filled quarter");
    expectNear(drawnPixel(112 + 16, 176), {255, 255, 255}, 0, "the ball at a quarter");
    expectNear(drawnPixel(112 + 40, 176), {80, 80, 80}, 0, "the bar beyond the fill");

    slider->setPercent(75);
    // At 75 percent the fill ends at offset 48 and the ball covers 40 to 56, so offset 30 is fill
    // and 60 is bare bar.
    expectNear(drawnPixel(112 + 30, 176), {255, 200, 0}, 0, "filled to three quarters");
    expectNear(drawnPixel(112 + 48, 176), {255, 255, 255}, 0, "the ball at three quarters");
    expectNear(drawnPixel(112 + 60, 176), {80, 80, 80}, 0, "the bar's last quarter");
}

// The letters are 16 wide and start at x 8, so A covers 8 to 24 and B 24 to 40. The points 16 and
// 32 are their middles.
TEST_F(SdlLayoutDrawingTest, BitmapFontLettersAreCutFromTheFontPageAndHiddenOneByOne) {
    engine::ui::TextBMFont* digits = find<engine::ui::TextBMFont>("digits");
    expectNear(drawnPixel(16, 168), kYellow, 0, "A, the page's left half");
    expectNear(drawnPixel(32, 168), kCyan, 0, "B, the page's right half");

    digits->getLetter(1)->setVisible(false);
    // A tint multiplies the image's channels: yellow 255, 255, 0 times red 255, 0, 0 leaves pure
    // red.
    digits->getLetter(0)->setColor(engine::Color3B{255, 0, 0});
    expectNear(drawnPixel(16, 168), kRed, 0, "A tinted red");
    expectNear(drawnPixel(32, 168), kBlack, 0, "B hidden");
}

// The scene that the fixture loaded beside its off-screen context is drawn by a second renderer on
// a window. The inner block ends that renderer before its window, and the results live outside the
// block because the callback writes to them by reference.
TEST_F(SdlLayoutDrawingTest, AWindowCapturesTheSamePictureAsTheOffScreenSurface) {
    const auto window =
        engine::SdlContext::createWindow("capture", Size(kSide, kSide), kSide, kSide);
    ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=dummy opens a window without a display";
    std::optional<bool> captured;
    std::string capturedPath;
    {
        engine::SdlRenderer windowRenderer(*window);
        engine::captureScreen(
            [&](bool succeeded, const std::string& fullPath) {
                captured = succeeded;
                capturedPath = fullPath;
            },
            "window.jpg");
        windowRenderer.drawFrame(*scene_);
        // No director loop runs here, so the queue that holds the capture's callback is emptied by
        // hand.
        engine::MainThreadQueue::getInstance().drain();
    }
    ASSERT_EQ(captured, std::optional<bool>(true));
    const engine::SurfacePtr jpeg(IMG_Load(capturedPath.c_str()));
    ASSERT_NE(jpeg, nullptr) << IMG_GetError();
    expectNear(pixelAt(jpeg.get(), 24, 24), kPhoto, kJpegTolerance, "the JPEG image");
    expectNear(pixelAt(jpeg.get(), 88, 16), kRed, kJpegTolerance, "the mirrored image");
    expectNear(pixelAt(jpeg.get(), 32, 88), {0, 0, 128}, kJpegTolerance, "the panel");
}

} // namespace
