// Tests of the pictures that wait for a named node: written once the node has been shown for its
// time without a break (hidden ancestors hide it too), written only once, and named at the end of
// the run when their node never showed long enough; and of the game's own screenshot, drawn off
// screen in a headless run that asked for no picture.
#include "app/vorpel/FrameShots.h"

#include "engine/base/LogCapture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 30.0;

class FrameShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* const director = engine::Director::getInstance();
        director->reset();
        director->setWinSize(screen_);
        engine::Scene* const scene = engine::Scene::create();
        layer_ = engine::Node::create();
        popup_ = engine::Node::create();
        popup_->setName("popup");
        layer_->addChild(popup_);
        scene->addChild(layer_);
        director->runWithScene(scene);
        options_.nodeShots.push_back({"popup", 1.0, picture_});
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    // Plays frames for `seconds` of game time, each followed by the pictures' turn.
    void play(FrameShots& shots, double seconds) {
        for (const double end = now_ + seconds - kFrame / 2; now_ < end;) {
            now_ += kFrame;
            engine::Director::getInstance()->mainLoop(static_cast<float>(kFrame));
            shots.afterFrame(now_);
        }
    }
    bool pictureWritten() const { return std::filesystem::exists(picture_); }

    const engine::Size screen_{960.0f, 1704.0f};
    testsupport::TempDir dir_;
    const std::string picture_ = dir_.path() + "popup.png";
    VorpelOptions options_;
    engine::Node* layer_ = nullptr;
    engine::Node* popup_ = nullptr;
    double now_ = 0.0;
};

TEST_F(FrameShotsTest, WritesOnceTheNodeHasBeenShownForItsTime) {
    FrameShots shots(options_, screen_);
    shots.prepareOffScreen();
    layer_->setVisible(false);
    play(shots, 2.0);
    EXPECT_FALSE(pictureWritten()) << "a node under a hidden parent is not shown";

    layer_->setVisible(true);
    play(shots, 0.9);
    EXPECT_FALSE(pictureWritten()) << "written before the node was shown for a second";
    play(shots, 0.2);
    ASSERT_TRUE(pictureWritten());

    std::filesystem::remove(picture_);
    popup_->setVisible(false);
    play(shots, 0.5);
    popup_->setVisible(true);
    play(shots, 2.0);
    EXPECT_FALSE(pictureWritten()) << "the picture is taken once";
}

TEST_F(FrameShotsTest, AHiddenNodeStartsItsWaitAgainAndAMissedPictureIsNamed) {
    FrameShots shots(options_, screen_);
    shots.prepareOffScreen();
    play(shots, 0.8);
    popup_->setVisible(false);
    play(shots, 0.1);
    popup_->setVisible(true);
    play(shots, 0.8);
    EXPECT_FALSE(pictureWritten()) << "two short showings do not add up";

    engine::LogCapture logs;
    shots.finish();
    EXPECT_TRUE(logs.contains(picture_ + " was not written: no node popup was shown for 1.0 s"));
}

TEST_F(FrameShotsTest, AScreenshotTheGameAsksForIsWrittenWithNoPictureAskedFor) {
    FrameShots shots(VorpelOptions{}, screen_);
    shots.prepareOffScreen();
    const std::string screenshot = dir_.path() + "screenshot.jpg";
    bool answered = false;
    bool written = false;
    engine::captureScreen(
        [&](bool succeeded, const std::string& fullPath) {
            answered = true;
            written = succeeded && fullPath == screenshot;
        },
        screenshot);
    play(shots, 3 * kFrame);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(written);
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

} // namespace
