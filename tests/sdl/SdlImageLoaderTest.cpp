// Tests of the image loader's resampling, which makes images at the size they are drawn at:
// shrinking averages each target pixel's footprint with colours weighted by alpha (no dark fringe
// where an image meets transparency), growing interpolates, a part is cut from the image, and an
// SVG is drawn afresh at the asked size.
#include "engine/sdl/SdlImageLoader.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::SdlImageLoader;
using engine::SurfacePtr;

// Pixels given and read as 0xAARRGGBB, row by row.
SurfacePtr surfaceOf(int width, int height, const std::vector<Uint32>& pixels) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SdlImageLoader::kPixelFormat));
    for (int y = 0; y < height; ++y) {
        auto* const row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = pixels[static_cast<std::size_t>(y * width + x)];
        }
    }
    return surface;
}

std::vector<Uint32> pixelsOf(const SDL_Surface& surface) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* const row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        pixels.insert(pixels.end(), row, row + surface.w);
    }
    return pixels;
}

constexpr Uint32 kRed = 0xffff0000;
constexpr Uint32 kGreen = 0xff00ff00;
constexpr Uint32 kWhite = 0xffffffff;
constexpr Uint32 kClear = 0x00000000;

TEST(SdlImageLoaderTest, ResamplesByAveragingWhenShrinkingAndInterpolatingWhenGrowing) {
    struct Case {
        const char* what;
        int width;
        int height;
        std::vector<Uint32> source;
        SDL_Rect part;
        int targetWidth;
        int targetHeight;
        std::vector<Uint32> expected;
    };
    const std::vector<Case> cases = {
        {"halved: each pair becomes its colour",
         4,
         1,
         {kRed, kRed, kGreen, kGreen},
         SDL_Rect{0, 0, 4, 1},
         2,
         1,
         {kRed, kGreen}},
        {"halved across a transparent edge: white at half alpha, not grey",
         2,
         1,
         {kWhite, kClear},
         SDL_Rect{0, 0, 2, 1},
         1,
         1,
         {0x80ffffff}},
        {"two colours in one pixel mix",
         2,
         2,
         {kRed, kGreen, kRed, kGreen},
         SDL_Rect{0, 0, 2, 2},
         1,
         1,
         {0xff808000}},
        {"a part at its own size is copied as it is",
         3,
         1,
         {kRed, kClear, kGreen},
         SDL_Rect{1, 0, 2, 1},
         2,
         1,
         {kClear, kGreen}},
        {"grown: a flat colour stays flat",
         1,
         1,
         {kGreen},
         SDL_Rect{0, 0, 1, 1},
         3,
         2,
         std::vector<Uint32>(6, kGreen)},
        {"grown: the ends keep their colours, the middle mixes",
         2,
         1,
         {kRed, kGreen},
         SDL_Rect{0, 0, 2, 1},
         4,
         1,
         {kRed, 0xffbf4000, 0xff40bf00, kGreen}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const SurfacePtr source = surfaceOf(test.width, test.height, test.source);
        const SurfacePtr resampled =
            SdlImageLoader::resample(source.get(), test.part, test.targetWidth, test.targetHeight);
        ASSERT_NE(resampled, nullptr);
        ASSERT_EQ(resampled->w, test.targetWidth);
        ASSERT_EQ(resampled->h, test.targetHeight);
        const std::vector<Uint32> pixels = pixelsOf(*resampled);
        for (std::size_t index = 0; index < pixels.size(); ++index) {
            EXPECT_EQ(pixels[index], test.expected[index])
                << "pixel " << index << ": " << std::hex << pixels[index];
        }
    }
}

TEST(SdlImageLoaderTest, AnSvgPartIsDrawnAfreshAtTheAskedSizeAndAnUnreadableOneGivesNothing) {
    testsupport::TempDir folder;
    // A 4×2 drawing: red on its left half, green on its right.
    const std::string file = folder.path() + "halves.svg";
    engine::FileUtils::getInstance().writeStringToFile(
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'>"
        "<rect width='2' height='2' fill='#ff0000'/>"
        "<rect x='2' width='2' height='2' fill='#00ff00'/></svg>",
        file);
    const std::optional<engine::LoadedImage> loaded = SdlImageLoader::load(file);
    ASSERT_TRUE(loaded.has_value());
    const engine::Texture texture{file, loaded->pixelSize, loaded->handle};

    // The right half, stretched to 8×2: all green, drawn from the drawing rather than scaled.
    const SurfacePtr right = SdlImageLoader::loadPart(texture, SDL_Rect{2, 0, 2, 2}, 8, 2);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(pixelsOf(*right), std::vector<Uint32>(16, kGreen));
    const SurfacePtr whole = SdlImageLoader::loadPart(texture, SDL_Rect{0, 0, 4, 2}, 40, 20);
    ASSERT_NE(whole, nullptr);
    const std::vector<Uint32> pixels = pixelsOf(*whole);
    EXPECT_EQ(pixels[19], kRed) << "the last column of the red half";
    EXPECT_EQ(pixels[20], kGreen) << "the first column of the green half";

    engine::LogCapture logs;
    // Gone from the disk since it was loaded. (A file that no longer parses is not tried here:
    // the image library keeps a small allocation of every drawing it cannot size.)
    std::remove(file.c_str());
    EXPECT_EQ(SdlImageLoader::loadPart(texture, SDL_Rect{0, 0, 4, 2}, 8, 4), nullptr);
    EXPECT_TRUE(logs.contains("halves.svg"));
}

} // namespace
