// Tests of the window's shape: the default window is portrait, 540×960 pixels for the 960-unit-wide
// design, and a window resized to any size keeps showing the whole design, scaled to fit and
// centred, so a corner of the design stays in the window's view.
#include "engine/sdl/SdlContext.h"

#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Layout.h"
#include "tests/sdl/SurfacePixels.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using sdltest::expectNear;
using sdltest::pixelAt;

const Size kDesign(960.0f, 1704.0f);

engine::ui::Layout* solidPanel(const Size& size, const engine::Color3B& color) {
    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setContentSize(size);
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(color);
    return panel;
}

// A red design with a blue 40-unit square in its top-right corner.
engine::RefPtr<engine::Scene> cornerScene() {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(solidPanel(kDesign, engine::Color3B{255, 0, 0}));
    engine::ui::Layout* corner = solidPanel(Size(40, 40), engine::Color3B{0, 0, 255});
    corner->setPosition(kDesign.width - 40, kDesign.height - 40);
    scene->addChild(corner);
    return scene;
}

TEST(SdlContextTest, TheDefaultWindowIsPortraitAt540By960ForTheDesign) {
    int width = 0;
    int height = 0;
    engine::SdlContext::defaultWindowPixels(kDesign, width, height);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // Any phone keeps its shape with 960 pixels on its longer side.
    engine::SdlContext::defaultWindowPixels(Size(1125, 2436), width, height);
    EXPECT_EQ(width, 443);
    EXPECT_EQ(height, 960);
    engine::SdlContext::defaultWindowPixels(Size(960, 640), width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 640);
}

TEST(SdlContextTest, AResizedWindowShowsTheWholeDesignScaledToFit) {
    const auto window = engine::SdlContext::createWindow("resize", kDesign, 540, 960);
    ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=dummy opens a window without a display";
    EXPECT_NE(SDL_GetWindowFlags(window->getWindow()) & SDL_WINDOW_RESIZABLE, 0u);
    engine::SdlRenderer renderer(*window);
    const engine::RefPtr<engine::Scene> scene = cornerScene();

    struct Case {
        int width;
        int height;
        int cornerX;
        int cornerY;
        int letterboxX;
    };
    // 1080×1000 is wider than the design: the design is 0.587 × as large and centred.
    for (const Case& shape : {Case{540, 960, 535, 955, -1}, Case{1080, 1920, 1075, 1915, -1},
                              Case{1080, 1000, 815, 995, 100}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        SDL_SetWindowSize(window->getWindow(), shape.width, shape.height);
        renderer.drawFrame(*scene);
        const engine::SurfacePtr frame = window->readFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->w, shape.width);
        ASSERT_EQ(frame->h, shape.height);
        expectNear(pixelAt(frame.get(), shape.width / 2, shape.height / 2), {255, 0, 0}, 0,
                   "the design's middle");
        expectNear(pixelAt(frame.get(), shape.cornerX, shape.cornerY), {0, 0, 255}, 0,
                   "the design's top-right corner");
        if (shape.letterboxX >= 0) {
            expectNear(pixelAt(frame.get(), shape.letterboxX, shape.height / 2), {0, 0, 0}, 0,
                       "the bar beside the design");
        }
    }
    engine::AutoreleasePool::getInstance().clear();
}

} // namespace
