// EngineFixture: a fresh director for each test, with a 960×640 window, a running empty scene and
// frames stepped at a fixed 1/60 s. The director is reset again afterwards, so no test leaks
// scenes, timers, actions or listeners into the next.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director()->reset();
        director()->setWinSize({960.0f, 640.0f});
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_.get());
    }
    void TearDown() override {
        scene_.reset();
        director()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    engine::Scene* scene() const { return scene_.get(); }
    void stepFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            director()->mainLoop(kFrame);
        }
    }

private:
    engine::RefPtr<engine::Scene> scene_;
};

} // namespace enginetest
