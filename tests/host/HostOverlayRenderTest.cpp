// Test that the host's dialogs are really drawn: off screen, an open message box dims the game,
// shows its box and writes its message in dark text, and the text field shows what was typed.
#include "Classes/Native/CommonNativeBridge.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Layout.h"
#include "host/overlay/OverlayWidgets.h"
#include "tests/host/HostFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Pixel = std::array<int, 3>;

class HostOverlayRenderTest : public hosttest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        context_ = engine::SdlContext::createOffScreen(director().getWinSize(), 480, 852);
        ASSERT_TRUE(context_);
        renderer_ = std::make_unique<engine::SdlRenderer>(*context_);
        director().setRenderer(renderer_.get());
        // The game: a white screen.
        engine::ui::Layout* const game =
            OverlayWidgets::panel(director().getWinSize(), engine::Color3B::WHITE);
        game->setPosition(480.0f, 852.0f);
        director().getRunningScene()->addChild(game);
    }
    void TearDown() override {
        director().setRenderer(nullptr);
        renderer_.reset();
        HostFixture::TearDown();
    }

    // Draws a frame and returns the pixel at a design point (y up).
    Pixel drawAndRead(const engine::Vec2& point) {
        stepFrames(1);
        frame_ = context_->readFrame();
        return pixelAt(point);
    }
    Pixel pixelAt(const engine::Vec2& point) const {
        const int x = static_cast<int>(point.x * frame_->w / director().getWinSize().width);
        const int y =
            frame_->h - 1 - static_cast<int>(point.y * frame_->h / director().getWinSize().height);
        const auto* value = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch + x * 4;
        return {value[0], value[1], value[2]};
    }
    // How many pixels in a design rectangle are dark (text on a light box).
    int darkPixelsIn(const engine::Rect& area) const {
        int dark = 0;
        for (float y = area.getMinY(); y < area.getMaxY(); y += 2.0f) {
            for (float x = area.getMinX(); x < area.getMaxX(); x += 2.0f) {
                const Pixel pixel = pixelAt({x, y});
                dark += pixel[0] + pixel[1] + pixel[2] < 200 ? 1 : 0;
            }
        }
        return dark;
    }

    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::SurfacePtr frame_;
};

TEST_F(HostOverlayRenderTest, AnOpenMessageBoxDimsTheGameAndShowsItsText) {
    const engine::Vec2 corner(30.0f, 1670.0f);
    EXPECT_EQ(drawAndRead(corner), (Pixel{255, 255, 255})) << "nothing is drawn while closed";

    CommonNativeBridge::showMsgBox("Could not reach the server.", [] {});
    const Pixel dimmed = drawAndRead(corner);
    EXPECT_LT(dimmed[0], 140) << "the game behind the dialog is dimmed";
    const engine::Rect message(120.0f, 860.0f, 720.0f, 200.0f);
    const Pixel box = pixelAt({490.0f, 1150.0f});
    EXPECT_GT(box[0], 230) << "the dialog's box is light";
    EXPECT_GT(darkPixelsIn(message), 50) << "the message is written in the box";
}

TEST_F(HostOverlayRenderTest, TheTextFieldShowsWhatWasTyped) {
    CommonNativeBridge::initTextField(480.0f, 600.0f, 700.0f, 120.0f, "");
    CommonNativeBridge::setTextFieldVisible(true);
    const engine::Rect field(140.0f, 550.0f, 680.0f, 100.0f);
    drawAndRead({480.0f, 600.0f});
    const int emptyDark = darkPixelsIn(field);

    CommonNativeBridge::setTextFieldString("Look at my planet");
    drawAndRead({480.0f, 600.0f});
    EXPECT_GT(darkPixelsIn(field), emptyDark + 50);
}

} // namespace
