// HostFixture: a desktop host on a fresh director, as the game executable sets them up: a
// portrait window of 960 x 1704 design units (also the host's screen), a running scene whose
// game listener claims every touch the way the tutorial's does, the overlay attached, the host
// current, its files in a temporary writable directory and the clock fixed.
#pragma once

#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/Host.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "host/DesktopHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>

namespace hosttest {

class HostFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    // The game's touch priority that claims every touch without swallowing it.
    static constexpr int kGamePriority = -100;

    void SetUp() override {
        engine::Clock::setNow(1700000000.0);
        director().reset();
        engine::MainThreadQueue::getInstance().clear();
        director().setWinSize(engine::Size(960.0f, 1704.0f));
        scene_ = engine::Scene::create();
        auto* gameListener = engine::EventListenerTouchOneByOne::create();
        gameListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++gameTouches_;
            return true;
        };
        director().getEventDispatcher()->addEventListenerWithFixedPriority(gameListener,
                                                                           kGamePriority);
        director().runWithScene(scene_.get());
        host_.emplace();
        host_->attachOverlay(director());
        Host::setCurrent(&*host_);
    }
    void TearDown() override {
        CommonNativeBridge::resetForTesting();
        ShareNativeBridge::resetForTesting();
        Host::setCurrent(nullptr);
        host_.reset();
        scene_.reset();
        director().reset();
        engine::Clock::useSystemTime();
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    DesktopHost& host() { return *host_; }
    int gameTouches() const { return gameTouches_; }

    // Frames of kFrame each; the engine's clock moves with them.
    void stepFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine::Clock::advance(kFrame);
            director().mainLoop(kFrame);
        }
    }
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A click (press and release) at a window point, delivered with the next frame.
    void clickAt(const engine::Vec2& point) {
        director().touchBegan(0, point);
        director().touchEnded(0, point);
        stepFrames(1);
    }
    void click(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        clickAt(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
    }

    testsupport::WritableDirScope dir_;

private:
    engine::RefPtr<engine::Scene> scene_;
    std::optional<DesktopHost> host_;
    int gameTouches_ = 0;
};

} // namespace hosttest
