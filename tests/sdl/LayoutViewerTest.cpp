// Tests of the layout viewer: its arguments, and the picture it writes off screen of the demo
// layout after its animation has run (the planet turned, the panel drawn), a walker's frames
// swapped by its texture track, a small widget framed in the picture's middle, and its refusals.
#include "engine/sdl/LayoutViewer.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/sdl/SdlContext.h"
#include "tests/sdl/SurfacePixels.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <utility>

namespace {

using engine::LayoutViewer;
using engine::ViewerOptions;

// Checks the viewer in two stages: argument parsing on its own, then whole runs that load a
// fixture layout, advance its animation and write a PNG. The picture tests start from the options
// made by demo(), change what they need, call writePicture and load the PNG again to sample a few
// pixels. Sample points are worked out in design units and scaled to the 540 by 960 picture.
// Search paths are held by the shared FileUtils instance, so the fixture saves and restores them
// around each test.
const std::string kFixtures = std::string(VORPEL_SOURCE_DIR) + "/tests/sdl/fixtures";

TEST(LayoutViewerArgumentsTest, ReadsEveryOption) {
    std::string error;
    const auto options = LayoutViewer::parseArguments(
        {"csb/a.csb", "--animation", "spin", "--frames", "12", "--out", "a.png", "--search-path",
         "one", "--search-path", "two", "--design", "640x960", "--screen", "1125x2436", "--fit"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->layoutPath, "csb/a.csb");
    EXPECT_EQ(options->animation, "spin");
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->outFile, "a.png");
    EXPECT_EQ(options->searchPaths, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(options->designSize, engine::Size(640, 960));
    EXPECT_EQ(options->screenSize, engine::Size(1125, 2436));
    EXPECT_TRUE(options->fit);
}

TEST(LayoutViewerArgumentsTest, APictureDefaultsToOneFrame) {
    std::string error;
    const auto options = LayoutViewer::parseArguments({"a.csb", "--out", "a.png"}, error);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->frames, 1);
}

TEST(LayoutViewerArgumentsTest, RefusesBrokenArguments) {
    const std::vector<std::vector<std::string>> broken = {
        {},
        {"a.csb", "--frames"},
        {"a.csb", "--frames", "-3"},
        {"a.csb", "--frames", "ten"},
        {"a.csb", "--design", "960"},
        {"a.csb", "--screen", "640x"},
        {"a.csb", "b.csb"},
        {"a.csb", "--colour", "red"},
    };
    for (const auto& arguments : broken) {
        std::string error;
        EXPECT_FALSE(LayoutViewer::parseArguments(arguments, error).has_value())
            << ::testing::PrintToString(arguments);
        EXPECT_FALSE(error.empty());
    }
}

class LayoutViewerPictureTest : public ::testing::Test {
protected:
    void SetUp() override { savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths(); }
    void TearDown() override {
        // A refused layout leaves what it loaded to the pool, as a frame would.
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    // Returns a separate set of options that a test may alter. The layout path is relative and is
    // found through kFixtures, while the picture goes to the test's own writable directory.
    ViewerOptions demo(int frames) const {
        ViewerOptions options;
        options.layoutPath = "csb/viewer_demo.csb";
        options.animation = "spin";
        options.frames = frames;
        options.outFile = writable_.path() + "out.png";
        options.searchPaths = {kFixtures};
        return options;
    }

    testsupport::WritableDirScope writable_;
    std::vector<std::string> savedSearchPaths_;
};

// The demo's planet has a green continent left of its centre; half a turn later it is on the right.
Uint8 greenAt(SDL_Surface* picture, int x, int y) {
    // Rows are stepped by pitch, which may include padding beyond the visible pixels. Offset 1 is
    // green only when the bytes run red, green, blue, so callers convert to RGB24 first.
    const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
    return row[x * picture->format->BytesPerPixel + 1];
}

TEST_F(LayoutViewerPictureTest, WritesTheFrameAfterTheAnimationRan) {
    ASSERT_TRUE(LayoutViewer(demo(1)).writePicture());
    // Loaded before the second run, which writes to the same out.png; the surface in memory keeps
    // the first picture.
    const engine::SurfacePtr still(IMG_Load((writable_.path() + "out.png").c_str()));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->w, 540);
    EXPECT_EQ(still->h, 960);
    // The loaded PNG may use another pixel layout, and greenAt reads the wrong byte unless it is
    // RGB24.
    engine::SurfacePtr rgbStill(SDL_ConvertSurfaceFormat(still.get(), SDL_PIXELFORMAT_RGB24, 0));

    // Frame 1 shows the start of the animation, so 61 frames are 60 steps further on, where the
    // planet has made half a turn.
    ASSERT_TRUE(LayoutViewer(demo(61)).writePicture());
    const engine::SurfacePtr turned(IMG_Load((writable_.path() + "out.png").c_str()));
    ASSERT_NE(turned, nullptr);
    engine::SurfacePtr rgbTurned(SDL_ConvertSurfaceFormat(turned.get(), SDL_PIXELFORMAT_RGB24, 0));

    // The continent at (140, 150) of the 400-pixel planet, centred at (480, 1050) of the design.
    const int leftX = static_cast<int>((480 - 60) * 540 / 960.0);
    // Half a turn negates both offsets from the centre: 60 left and 50 up become 60 right and 50
    // down. In pixels x goes from 236 to 303.
    const int rightX = static_cast<int>((480 + 60) * 540 / 960.0);
    // Design y grows upwards and picture rows grow downwards, hence 1704 - 1050 = 654 from the
    // top. Taking off 50 gives 604, which scales to row 340; adding 50 gives 704 and row 396.
    const int upperY = static_cast<int>((1704 - 1050 - 50) * 960 / 1704.0);
    const int lowerY = static_cast<int>((1704 - 1050 + 50) * 960 / 1704.0);
    EXPECT_GT(greenAt(rgbStill.get(), leftX, upperY), 150);
    EXPECT_GT(greenAt(rgbTurned.get(), rightX, lowerY), 150) << "turned by half a circle";
}

TEST_F(LayoutViewerPictureTest, ALayoutGivenAsAFileFindsItsImagesBesideItsCsbFolder) {
    engine::LogCapture logs;
    ViewerOptions options = demo(1);
    options.layoutPath = kFixtures + "/csb/viewer_demo.csb";
    options.searchPaths.clear();
    // With the options' list and the shared list both empty, the images can only be found from the
    // layout's own location. TearDown puts the old paths back.
    engine::FileUtils::getInstance().setSearchPaths({});
    ASSERT_TRUE(LayoutViewer(options).writePicture());
    EXPECT_FALSE(logs.contains("not found"));

    const engine::SurfacePtr picture(IMG_Load((writable_.path() + "out.png").c_str()));
    ASSERT_NE(picture, nullptr);
    engine::SurfacePtr rgb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGB24, 0));
    const int leftX = static_cast<int>((480 - 60) * 540 / 960.0);
    const int upperY = static_cast<int>((1704 - 1050 - 50) * 960 / 1704.0);
    // The same point as in the unturned picture, column 236 and row 340.
    EXPECT_GT(greenAt(rgb.get(), leftX, upperY), 150) << "the planet's image was drawn";
}

TEST_F(LayoutViewerPictureTest, AWalkerShowsTheFrameItsTextureTrackHoldsAtEachStep) {
    // The 256-unit walker stands at (480, 600); its back leg is drawn light and its front leg
    // dark, spread in frames 0 and 2 (crossed over), together under the body in frame 1.
    const sdltest::Pixel backLeg{122, 63, 28};
    const sdltest::Pixel frontLeg{74, 36, 16};
    // One factor, 0.5625, serves both axes: 416 becomes 234, 544 becomes 306 and 632 becomes 355.
    const auto toPixel = [](int design) {
        return static_cast<int>(design * 540 / 960.0);
    };
    // Each entry is eight frames after the last and lands on the next texture: 1, 9 and 17 frames
    // show textures 0, 1 and 2. The colours of the middle entry are left empty because that branch
    // does not read them.
    const struct {
        int frames;
        bool spread;
        sdltest::Pixel left;
        sdltest::Pixel right;
    } steps[] = {{1, true, backLeg, frontLeg}, {9, false, {}, {}}, {17, true, frontLeg, backLeg}};
    for (const auto& step : steps) {
        ViewerOptions options = demo(step.frames);
        options.layoutPath = "csb/walker_demo.csb";
        options.animation = "walk";
        ASSERT_TRUE(LayoutViewer(options).writePicture());
        const engine::SurfacePtr picture(IMG_Load(options.outFile.c_str()));
        ASSERT_NE(picture, nullptr);
        const std::string what = "after " + std::to_string(step.frames) + " frames";
        // The feet are sampled 64 units to either side of the walker's x of 480, where a leg is
        // found only while the legs are spread.
        const sdltest::Pixel left = sdltest::pixelAt(picture.get(), toPixel(416), toPixel(632));
        const sdltest::Pixel right = sdltest::pixelAt(picture.get(), toPixel(544), toPixel(632));
        if (step.spread) {
            // The two leg colours differ by 48 in red, so a tolerance of 12 cannot take one leg
            // for the other.
            sdltest::expectNear(left, step.left, 12, (what + ", left foot").c_str());
            sdltest::expectNear(right, step.right, 12, (what + ", right foot").c_str());
        } else {
            // The legs have blue values of 28 and 16, so anything above 200 rules out both.
            EXPECT_GT(left.b, 200) << what << ": sky where the leg was, " << left;
            EXPECT_GT(right.b, 200) << what << ": sky where the leg was, " << right;
        }
    }
}

TEST_F(LayoutViewerPictureTest, AScreenGivesAPictureOfItsPixelsWithTheLayoutScaledToItsWidth) {
    ViewerOptions options = demo(1);
    options.layoutPath = "csb/walker_demo.csb";
    options.animation = "walk";
    options.screenSize = engine::Size(640, 960);
    ASSERT_TRUE(LayoutViewer(options).writePicture());
    const engine::SurfacePtr picture(IMG_Load(options.outFile.c_str()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 960);
    // Scaled by 640 / 960: the back leg at design (416, 632) is at (277, 421), the ground's top
    // edge at 400 pixels.
    sdltest::expectNear(sdltest::pixelAt(picture.get(), 277, 421), {122, 63, 28}, 12, "leg");
    sdltest::expectNear(sdltest::pixelAt(picture.get(), 20, 395), {90, 160, 80}, 12, "ground");
    EXPECT_GT(sdltest::pixelAt(picture.get(), 20, 405).b, 200) << "sky above the ground";
}

// The widget draws a red 200 x 100 badge around its origin and a green dot right of it: 270 x 100
// units whose middle is (35, 0). Shown as it is, the picture's corner would hold a quarter of it.
TEST_F(LayoutViewerPictureTest, AWidgetMadeAroundItsOriginIsShownInTheMiddleOrScaledToFit) {
    const auto toPixel = [](float x, float y) {
        return std::pair(static_cast<int>(x * 540 / 960.0f),
                         static_cast<int>((1704 - y) * 960 / 1704.0f));
    };
    const auto pixelAtDesign = [&](SDL_Surface* picture, float x, float y) {
        const auto [px, py] = toPixel(x, y);
        return sdltest::pixelAt(picture, px, py);
    };
    const sdltest::Pixel red{220, 40, 40};
    const sdltest::Pixel green{40, 200, 60};

    ViewerOptions options = demo(1);
    options.layoutPath = "csb/widget_demo.csb";
    options.animation.clear();
    ASSERT_TRUE(LayoutViewer(options).writePicture());
    engine::SurfacePtr picture(IMG_Load(options.outFile.c_str()));
    ASSERT_NE(picture, nullptr);
    // Moved by (445, 852): the badge's middle at (445, 852), the dot's at (595, 852).
    sdltest::expectNear(pixelAtDesign(picture.get(), 445, 852), red, 12, "badge in the middle");
    sdltest::expectNear(pixelAtDesign(picture.get(), 595, 852), green, 12, "dot in the middle");
    EXPECT_LT(pixelAtDesign(picture.get(), 300, 852).r, 40) << "nothing left of the badge";

    options.fit = true;
    ASSERT_TRUE(LayoutViewer(options).writePicture());
    picture.reset(IMG_Load(options.outFile.c_str()));
    ASSERT_NE(picture, nullptr);
    // Scaled by 0.9 x 960 / 270 = 3.2 around the middle: 864 x 320 units from x = 48.
    sdltest::expectNear(pixelAtDesign(picture.get(), 60, 852), red, 12, "badge's left edge");
    sdltest::expectNear(pixelAtDesign(picture.get(), 848, 852), green, 12, "dot near the right");
    EXPECT_LT(pixelAtDesign(picture.get(), 30, 852).r, 40) << "a margin left of the badge";
    sdltest::expectNear(pixelAtDesign(picture.get(), 300, 1000), red, 12, "badge's top part");
}

TEST_F(LayoutViewerPictureTest, AMissingLayoutOrAnimationIsRefusedWithALogLine) {
    engine::LogCapture logs;
    ViewerOptions missing = demo(1);
    missing.layoutPath = "csb/nowhere.csb";
    EXPECT_FALSE(LayoutViewer(missing).writePicture());
    EXPECT_TRUE(logs.contains("csb/nowhere.csb"));

    ViewerOptions unknownAnimation = demo(1);
    unknownAnimation.animation = "dance";
    EXPECT_FALSE(LayoutViewer(unknownAnimation).writePicture());
    EXPECT_TRUE(logs.contains("dance"));
    // The writable directory belongs to this test alone, so the absent picture shows that neither
    // refused run wrote one.
    EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(writable_.path() + "out.png"));
}

} // namespace
