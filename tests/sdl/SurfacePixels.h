// SurfacePixels: what the SDL tests read and write: a pixel of a drawn frame or a decoded image at
// a design point (y up, one pixel per design unit), a tolerant comparison that names the place
// checked, and small solid-colour image files written with SDL_image for the tests to draw.
#pragma once

#include <SDL.h>
#include <ostream>
#include <string>

namespace sdltest {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

// The pixel at (x, y) counted from the bottom-left corner of the surface.
Pixel pixelAt(SDL_Surface* surface, int x, int y);
void expectNear(const Pixel& actual, const Pixel& expected, int tolerance, const char* what);

// A width×height image of one colour, fully opaque, as PNG or (quality 95) JPEG.
void writeSolidPng(const std::string& fullPath, int width, int height, const Pixel& colour);
void writeSolidJpeg(const std::string& fullPath, int width, int height, const Pixel& colour);
// A width×height PNG whose left half is one colour and right half another.
void writeHalvesPng(const std::string& fullPath, int width, int height, const Pixel& left,
                    const Pixel& right);

} // namespace sdltest
