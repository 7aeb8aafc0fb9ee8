// Test of the overlay in the SDL renderer: the director's overlay is drawn over the running scene,
// even over scene nodes with a high global z-order, and a hidden overlay leaves the scene as it is.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Layout.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Color3B;
using engine::Size;

engine::ui::Layout* solidPanel(const Color3B& color) {
    auto* panel = engine::ui::Layout::create();
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(color);
    panel->setContentSize(Size(100, 100));
    return panel;
}

// The red, green and blue of the pixel at the centre of the frame.
std::array<int, 3> centrePixel(engine::SdlContext& context) {
    const engine::SurfacePtr frame = context.readFrame();
    const auto* row = static_cast<const Uint8*>(frame->pixels) + (frame->h / 2) * frame->pitch;
    const Uint8* value = row + (frame->w / 2) * 4;
    return {value[0], value[1], value[2]};
}

TEST(SdlRendererOverlayTest, TheOverlayCoversTheSceneWhateverItsGlobalZOrder) {
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    director.setWinSize(Size(100, 100));
    const auto context = engine::SdlContext::createOffScreen(Size(100, 100), 100, 100);
    ASSERT_TRUE(context);
    engine::SdlRenderer renderer(*context);
    director.setRenderer(&renderer);

    engine::Scene* const scene = engine::Scene::create();
    engine::ui::Layout* const scenePanel = solidPanel(Color3B(255, 0, 0));
    scenePanel->setGlobalZOrder(1000.0f);
    scene->addChild(scenePanel);
    director.runWithScene(scene);
    engine::ui::Layout* const overlay = solidPanel(Color3B(0, 0, 255));
    director.setOverlay(overlay);

    director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(centrePixel(*context), (std::array<int, 3>{0, 0, 255}));

    overlay->setVisible(false);
    director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(centrePixel(*context), (std::array<int, 3>{255, 0, 0}));

    director.setRenderer(nullptr);
    director.reset();
}

} // namespace
