// SurfacePixels: every read converts to RGBA first, so frames, PNGs and JPEGs of any pixel format
// are read alike.
#include "tests/sdl/SurfacePixels.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <memory>

namespace sdltest {
namespace {

// JPEG loses detail even at high quality, so pixels read back from such a file need a tolerance
// when compared.
constexpr int kJpegQuality = 95;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The channels are cast to Uint8, so each must lie in 0 to 255; a larger value would wrap round,
// 256 becoming 0.
OwnedSurface solidSurface(int width, int height, const Pixel& colour) {
    OwnedSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(colour.r),
                             static_cast<Uint8>(colour.g), static_cast<Uint8>(colour.b), 255));
    return surface;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
}

// Converts a copy of the whole surface on each call and leaves the caller's surface untouched. The
// point is not range-checked, so x and y must lie inside the surface.
Pixel pixelAt(SDL_Surface* surface, int x, int y) {
    const OwnedSurface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    // Rows are stored from the top, so y = 0 in a surface 400 high reads row 399. The step is the
    // pitch, not width * 4, because rows may be padded.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + (surface->h - 1 - y) * rgba->pitch;
    // RGBA32 keeps the bytes in the order red, green, blue, alpha on every platform; the alpha
    // byte is left out of the result.
    const Uint8* value = row + x * 4;
    return Pixel{value[0], value[1], value[2]};
}

// Each channel is checked on its own, and a difference equal to the tolerance still passes. The
// checks do not stop the test, so one call can report all three channels.
void expectNear(const Pixel& actual, const Pixel& expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what << ": " << actual;
}

void writeSolidPng(const std::string& fullPath, int width, int height, const Pixel& colour) {
    // The temporary surface lives until the end of the full statement, so it is still there while
    // the file is written.
    ASSERT_EQ(IMG_SavePNG(solidSurface(width, height, colour).get(), fullPath.c_str()), 0)
        << IMG_GetError();
}

void writeSolidJpeg(const std::string& fullPath, int width, int height, const Pixel& colour) {
    ASSERT_EQ(
        IMG_SaveJPG(solidSurface(width, height, colour).get(), fullPath.c_str(), kJpegQuality), 0)
        << IMG_GetError();
}

void writeHalvesPng(const std::string& fullPath, int width, int height, const Pixel& left,
                    const Pixel& right) {
    const OwnedSurface image = solidSurface(width, height, left);
    // With an odd width the right part gets the extra column: a width of 5 gives 2 columns on the
    // left and 3 on the right, with no gap between them.
    const SDL_Rect rightHalf{width / 2, 0, width - width / 2, height};
    SDL_FillRect(image.get(), &rightHalf,
                 SDL_MapRGBA(image->format, static_cast<Uint8>(right.r),
                             static_cast<Uint8>(right.g), static_cast<Uint8>(right.b), 255));
    ASSERT_EQ(IMG_SavePNG(image.get(), fullPath.c_str()), 0) << IMG_GetError();
}

} // namespace sdltest
