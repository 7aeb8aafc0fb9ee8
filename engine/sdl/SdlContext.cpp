// SdlContext: SDL's logical size does the design-to-pixel scaling (with letterboxing when the
// window's aspect differs), so drawing code works in design units in both modes.
#include "engine/sdl/SdlContext.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDefaultWindowPixelSide = 960.0f;
constexpr unsigned kGlRendererName = 0x1F01; // GL_RENDERER

// The name of the GL implementation behind a GL renderer, from the context SDL made current for
// it; empty for other renderers.
std::string glImplementationOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string(info.name).rfind("opengl", 0) != 0) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* const name = getString ? getString(kGlRendererName) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Whether a renderer is a GL whose implementation is a software rasteriser (Mesa's llvmpipe,
// softpipe or swrast): it draws on the CPU too, behind a GL layer that costs more CPU than SDL's
// blitter for the same frame.
bool isSoftwareRasterisedGl(SDL_Renderer* renderer) {
    const std::string implementation = glImplementationOf(renderer);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (implementation.find(rasteriser) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string describe(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    std::string name = SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "?";
    if (const std::string implementation = glImplementationOf(renderer); !implementation.empty()) {
        name += " (" + implementation + ")";
    }
    return name;
}

// SDL's software renderer drawing straight into the window's pixels: without framebuffer
// acceleration SDL does not copy every frame through a GL texture on its way to the screen.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<SdlContext> SdlContext::createWindow(const std::string& title,
                                                     const Size& designSize, int pixelWidth,
                                                     int pixelHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("sdl: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlContext> context(new SdlContext(Mode::Window, designSize));
    context->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                         pixelHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (context->window_ == nullptr) {
        log("sdl: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    context->renderer_ = createWindowRenderer(context->window_);
    if (context->renderer_ == nullptr) {
        log("sdl: cannot draw in the window: %s", SDL_GetError());
        return nullptr;
    }
    log("sdl: drawing with %s", describe(context->renderer_).c_str());
    return context->fitDesignSize() ? std::move(context) : nullptr;
}

std::unique_ptr<SdlContext> SdlContext::createOffScreen(const Size& designSize, int pixelWidth,
                                                        int pixelHeight) {
    std::unique_ptr<SdlContext> context(new SdlContext(Mode::OffScreen, designSize));
    // ARGB8888 is the format SDL's software blitter has its fast blending paths for; frames are
    // still read back as RGBA.
    context->offScreenSurface_ =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (context->offScreenSurface_ == nullptr) {
        log("sdl: cannot make a %dx%d off-screen surface: %s", pixelWidth, pixelHeight,
            SDL_GetError());
        return nullptr;
    }
    context->renderer_ = SDL_CreateSoftwareRenderer(context->offScreenSurface_);
    if (context->renderer_ == nullptr) {
        log("sdl: cannot draw off screen: %s", SDL_GetError());
        return nullptr;
    }
    return context->fitDesignSize() ? std::move(context) : nullptr;
}

SDL_Renderer* SdlContext::createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // A renderer named in SDL_RENDER_DRIVER is kept whatever it costs.
    const char* const forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer != nullptr && (forced == nullptr || *forced == '\0') &&
        isSoftwareRasterisedGl(renderer)) {
        log("sdl: %s rasterises in software; SDL's software renderer draws for less",
            describe(renderer).c_str());
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (renderer == nullptr) {
        renderer = createSoftwareRenderer(window);
    }
    return renderer;
}

void SdlContext::defaultWindowPixels(const Size& designSize, int& pixelWidth, int& pixelHeight) {
    // The longer side gets 960 pixels, so any phone's shape fits a desktop screen.
    const float scale =
        kDefaultWindowPixelSide / std::max({designSize.width, designSize.height, 1.0f});
    // Rounding down keeps the whole design inside the window; the tolerance keeps the longer
    // side from losing a pixel to the float division.
    constexpr float kTolerance = 1e-3f;
    pixelWidth = std::max(static_cast<int>(designSize.width * scale + kTolerance), 1);
    pixelHeight = std::max(static_cast<int>(designSize.height * scale + kTolerance), 1);
}

SdlContext::SdlContext(Mode mode, const Size& designSize) : mode_(mode), designSize_(designSize) {
}

SdlContext::~SdlContext() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (offScreenSurface_ != nullptr) {
        SDL_FreeSurface(offScreenSurface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

SurfacePtr SdlContext::readFrame() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        log("sdl: cannot measure the frame: %s", SDL_GetError());
        return nullptr;
    }
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!frame) {
        log("sdl: cannot hold the frame: %s", SDL_GetError());
        return nullptr;
    }
    // The logical scaling would limit the read to its viewport; lifting it for the read takes the
    // whole output, and fitting again restores it for the next frame.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            frame->pixels, frame->pitch);
    fitDesignSize();
    if (result != 0) {
        log("sdl: cannot read the frame: %s", SDL_GetError());
        return nullptr;
    }
    return frame;
}

void SdlContext::copyOverWholeOutput(SDL_Texture* picture) {
    // The picture is in output pixels: the design's scaling is lifted for the copy and restored.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    fitDesignSize();
}

bool SdlContext::setDesignSize(const Size& designSize) {
    const Size previous = designSize_;
    designSize_ = designSize;
    if (!fitDesignSize()) {
        designSize_ = previous;
        fitDesignSize();
        return false;
    }
    return true;
}

void SdlContext::present() const {
    if (mode_ == Mode::Window) {
        SDL_RenderPresent(renderer_);
    }
}

bool SdlContext::fitDesignSize() {
    const int logicalWidth = static_cast<int>(std::lround(designSize_.width));
    const int logicalHeight = static_cast<int>(std::lround(designSize_.height));
    if (SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight) != 0) {
        log("sdl: cannot fit the design size %dx%d: %s", logicalWidth, logicalHeight,
            SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

} // namespace engine
