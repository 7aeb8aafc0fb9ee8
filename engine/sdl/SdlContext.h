// SdlContext: where SDL draws. Either a resizable desktop window or an off-screen software surface
// (no display needed); both map the same design size onto their pixels with one uniform scale, so
// both draw the same picture. The renderer, the screen capture and the window's input loop use it.
#pragma once

#include "engine/base/Geometry.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SdlContext {
public:
    enum class Mode { Window, OffScreen };

    // A window of the given pixel size showing designSize scaled to fit; nullptr and a log line
    // when no window can be opened.
    static std::unique_ptr<SdlContext>
    createWindow(const std::string& title, const Size& designSize, int pixelWidth, int pixelHeight);
    // An off-screen surface of the given pixel size showing designSize scaled to fit.
    static std::unique_ptr<SdlContext> createOffScreen(const Size& designSize, int pixelWidth,
                                                       int pixelHeight);
    // The window size for a design or a phone screen: its shape, with 960 pixels on its longer
    // side (540 × 960 for the 960 × 1704 portrait design).
    static void defaultWindowPixels(const Size& designSize, int& pixelWidth, int& pixelHeight);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    Mode getMode() const { return mode_; }
    SDL_Renderer* getRenderer() const { return renderer_; }
    // nullptr off screen.
    SDL_Window* getWindow() const { return window_; }
    const Size& getDesignSize() const { return designSize_; }
    // Shows another design size from the next frame on (the screen laid out for a new shape);
    // false, keeping the old one, when SDL refuses it.
    bool setDesignSize(const Size& designSize);

    // The frame as drawn so far, in RGBA, at the output's pixel size; nullptr and a log line when
    // it cannot be read.
    SurfacePtr readFrame();
    // Copies a picture of the whole output (as readFrame gives) over the frame, letterbox bars
    // included.
    void copyOverWholeOutput(SDL_Texture* picture);
    // Shows the drawn frame in the window; off screen the surface already holds it.
    void present() const;

private:
    SdlContext(Mode mode, const Size& designSize);
    // The renderer SDL prefers for the window, unless it draws on the CPU anyway (a GL that is a
    // software rasteriser): then SDL's software renderer, which draws the same frame for less.
    static SDL_Renderer* createWindowRenderer(SDL_Window* window);
    bool fitDesignSize();

    Mode mode_;
    Size designSize_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* offScreenSurface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
