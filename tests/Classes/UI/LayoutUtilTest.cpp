// Tests of LayoutUtil's layout helpers: a layer loaded scaled to the screen width, tagged and
// added with its z-order; an animation played once whose end callback runs once and may remove
// the layout; placeholder items loaded from a real layout file appended hidden; and files that do
// not load, which add nothing and say so.
#include "Classes/UI/LayoutUtil.h"

#include "engine/base/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a writable directory holding two small layout files and a fresh scene running in
// the shared director.
class LayoutUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        // The writable directory is the only search path, so "csb/missing.csb" in the tests has
        // nowhere else to be found.
        files.setSearchPaths({writable_.path()});
        files.createDirectories(writable_.path() + "csb");
        files.writeStringToFile(R"({"root": {"type": "Node", "size": [100, 40]}})",
                                writable_.path() + "csb/dummy_item.csb");
        // The animation runs over frames 0 to 10 while the panel's scaleX goes from 0 to 1, so a
        // panel scale of exactly 1 shows that the last frame has been applied.
        files.writeStringToFile(
            R"({"root": {"type": "Node", "name": "popup", "children": [
                  {"type": "Node", "name": "panel"}]},
                "timeline": {"animations": [{"name": "popup_in", "start": 0, "end": 10}],
                  "tracks": [{"node": "panel", "property": "scaleX", "keyframes": [
                    {"frame": 0, "value": 0}, {"frame": 10, "value": 1}]}]}})",
            writable_.path() + "csb/popup.csb");
        director().reset();
        scene_ = engine::Scene::create();
        director().runWithScene(scene_.get());
    }
    // The director, the autorelease pool and the search paths are shared between tests, so each is
    // put back here. The fixture's own references go before the pool is cleared, so they no longer
    // keep the nodes alive at that point.
    void TearDown() override {
        scene_.reset();
        director().reset();
        list_ = nullptr;
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().setSearchPaths({});
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    // One step is a sixtieth of a second, which the animation test relies on to advance the
    // timeline by one frame.
    static void stepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            director().mainLoop(1.0f / 60.0f);
        }
    }

    // Declared first and therefore destroyed last, after the list and the scene.
    testsupport::WritableDirScope writable_;
    engine::RefPtr<engine::ui::ListView> list_ = engine::ui::ListView::create();
    engine::RefPtr<engine::Scene> scene_;
};

TEST_F(LayoutUtilTest, ALayerIsScaledToTheScreenWidthTaggedAndAddedWithItsZOrder) {
    director().setWinSize({640.0f, 960.0f});
    engine::Node* layer = LayoutUtil::loadLayer(scene_.get(), "csb/popup.csb", 5, 12);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene_.get());
    EXPECT_EQ(scene_->getChildByTag(5), layer);
    EXPECT_EQ(layer->getLocalZOrder(), 12);
    // Both axes take the width's ratio, 640 / 960 = 0.667, so the layout keeps its proportions.
    EXPECT_FLOAT_EQ(layer->getScaleX(), 640.0f / 960.0f);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 640.0f / 960.0f);

    engine::LogCapture log;
    // A failed load returns null, leaves the first layer as the only child and names the file in
    // the log.
    EXPECT_EQ(LayoutUtil::loadLayer(scene_.get(), "csb/missing.csb", 6, 1), nullptr);
    EXPECT_EQ(scene_->getChildren().size(), 1u);
    EXPECT_TRUE(log.contains("csb/missing.csb"));
}

TEST_F(LayoutUtilTest, AnAnimationPlayedOnceCallsItsEndOnceAndTheEndMayRemoveTheLayout) {
    engine::Node* layer = LayoutUtil::loadLayer(scene_.get(), "csb/popup.csb", 5, 1);
    ASSERT_NE(layer, nullptr);
    int ends = 0;
    // The callback captures `ends` and `layer` by reference, so both must outlive the frames
    // stepped below. It checks the panel first because `layer` may be gone once it has been
    // removed from its parent.
    ASSERT_TRUE(LayoutUtil::playAnimationOnce(layer, "csb/popup.csb", "popup_in", [&] {
        ++ends;
        EXPECT_FLOAT_EQ(layer->getChildByName("panel")->getScaleX(), 1.0f);
        layer->removeFromParent();
    }));
    // Nine steps stop one short of end frame 10, so nothing has been called yet; the tenth step
    // ends the animation.
    stepFrames(9);
    EXPECT_EQ(ends, 0);
    stepFrames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(scene_->getChildren().empty());
    // Running well past the end shows that the callback neither repeats nor depends on the removed
    // layout.
    stepFrames(30);
    EXPECT_EQ(ends, 1);

    engine::LogCapture log;
    engine::Node* other = LayoutUtil::loadLayer(scene_.get(), "csb/popup.csb", 6, 1);
    // The file loads but its timeline only knows "popup_in". An unknown name and a null layout
    // both give false instead of starting anything.
    EXPECT_FALSE(
        LayoutUtil::playAnimationOnce(other, "csb/popup.csb", "popup_out", [&] { ++ends; }));
    EXPECT_FALSE(LayoutUtil::playAnimationOnce(nullptr, "csb/popup.csb", "popup_in"));
    EXPECT_TRUE(log.contains("has no animation \"popup_out\""));
    // No action is left on the node, so the rejected call's callback cannot run later and `ends`
    // stays at 1.
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    stepFrames(20);
    EXPECT_EQ(ends, 1);
}

TEST_F(LayoutUtilTest, DummyItemsAreAppendedHiddenWithTheLayoutsSize) {
    LayoutUtil::setDummyItem(list_.get(), "csb/dummy_item.csb", 3);
    ASSERT_EQ(list_->getItems().size(), 3u);
    for (const auto& item : list_->getItems()) {
        EXPECT_FALSE(item->isVisible());
        // 100 by 40 is the root size written to dummy_item.csb in SetUp().
        EXPECT_EQ(item->getContentSize().width, 100);
        EXPECT_EQ(item->getContentSize().height, 40);
    }
}

TEST_F(LayoutUtilTest, AFileThatDoesNotLoadAppendsNothing) {
    // Capturing starts before the call so that the message it logs is caught.
    engine::LogCapture log;
    LayoutUtil::setDummyItem(list_.get(), "csb/missing.csb", 2);
    EXPECT_TRUE(list_->getItems().empty());
    EXPECT_TRUE(log.hasLine("LayoutUtil::setDummyItem: csb/missing.csb did not load"));
}

TEST_F(LayoutUtilTest, AnEmptyNodeListIsEmpty) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    EXPECT_TRUE(LayoutUtil::isEmpty({}));
    EXPECT_FALSE(LayoutUtil::isEmpty({node.get()}));
}

} // namespace
