// Tests of the layout loader: the documented example file read back as a tree with its widget
// properties, its timeline and a nested layout running its own timeline; loads that do not share
// nodes; and broken files that give one log line naming the file and nullptr.
#include "engine/layout/LayoutLoader.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Director;
using engine::FileUtils;
using engine::LayoutLoader;
using engine::Node;
using engine::RefPtr;

// Loads layout files from a writable directory and from the fixtures, then inspects the resulting
// nodes, timelines and log lines. The larger tests share one documented example file, while the
// smaller ones write their JSON just before loading it. Tests of animation put the loaded node
// into a running scene and step the director, because a timeline advances with the main loop.
// SetUp and TearDown reset the director and the search paths, which are shared by the whole
// process.
class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // Lists both roots, so a name such as "csb/list.csb" resolves the same way whether a test
        // wrote the file or the fixtures supply it.
        FileUtils::getInstance().setSearchPaths(
            {writable_.path(), std::string(VORPEL_SOURCE_DIR) + "/tests/engine/layout/fixtures"});
        // The tests write into "csb/", so the folder has to exist before the first write().
        FileUtils::getInstance().createDirectories(writable_.path() + "csb");
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The paths point into this test's own directory and must not remain set for later tests.
        FileUtils::getInstance().setSearchPaths({});
    }

    void write(const std::string& name, const std::string& contents) {
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(contents, writable_.path() + name));
    }

    // Advances by a fixed sixtieth of a second per step, so the results do not depend on how fast
    // the test runs.
    static void stepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }

    testsupport::WritableDirScope writable_;
};

TEST_F(LayoutLoaderTest, ReadsTheNodeTreeWithItsWidgetProperties) {
    RefPtr<Node> root = LayoutLoader::createNode("csb/example_popup.csb");
    ASSERT_TRUE(root);

    // The cast checks that the type named in the file produced the matching widget class, not just
    // a plain node.
    auto* panel = dynamic_cast<engine::ui::Layout*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "example_popup");
    EXPECT_EQ(panel->getContentSize(), engine::Size(960, 640));
    EXPECT_EQ(panel->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);

    auto* frame = root->getChildByName<engine::ui::ImageView>("popup_frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTextureFile(), "material/popup_frame.png");
    EXPECT_EQ(frame->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(frame->getPosition(), engine::Vec2(480, 320));

    // The leading "//" searches through descendants at deeper levels; a bare name, as for the
    // frame above, looks among the direct children.
    auto* button = root->getChildByName<engine::ui::Button>("//popup_btn_close");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 3);
    EXPECT_EQ(button->getLocalZOrder(), 2);
    EXPECT_EQ(button->getPressedTextureFile(), "material/btn_close_on.png");
    EXPECT_EQ(button->getDisabledTextureFile(), "material/btn_close_off.png");
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_TRUE(button->isTouchEnabled());

    auto* text = root->getChildByName<engine::ui::Text>("//popup_text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Welcome back");
    EXPECT_EQ(text->getFontSize(), 28);
    EXPECT_EQ(text->getTextColor(), (engine::Color4B{40, 40, 60, 255}));
    EXPECT_EQ(text->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(text->getContentSize(), engine::Size(500, 80));

    auto* digits = root->getChildByName<engine::ui::TextBMFont>("//star_degital");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "1200");
    // "1200" has four characters, so letters 0 to 3 exist and index 4 gives nullptr.
    ASSERT_NE(digits->getLetter(3), nullptr);
    EXPECT_EQ(digits->getLetter(4), nullptr);
}

TEST_F(LayoutLoaderTest, TimelinePlaysTheFileAnimationsOnTheLoadedTree) {
    const LayoutLoader::Loaded loaded = LayoutLoader::load("csb/example_popup.csb");
    ASSERT_NE(loaded.node, nullptr);
    ASSERT_NE(loaded.timeline, nullptr);
    EXPECT_EQ(loaded.timeline->getAnimationInfo("popup_out").startIndex, 21);
    EXPECT_EQ(loaded.timeline->getAnimationInfo("popup_out").endIndex, 40);

    auto* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(loaded.node);
    // Running the timeline as an action is what lets the main loop advance it; play() then picks
    // the range of frames to run.
    loaded.node->runAction(loaded.timeline);
    loaded.timeline->play("popup_in", false);
    // Runs a few frames past the end of "popup_in". It does not loop, so it rests on its last
    // frame, 20, one before "popup_out" starts at 21.
    stepFrames(25);

    Node* frame = loaded.node->getChildByName("popup_frame");
    EXPECT_FLOAT_EQ(frame->getScaleX(), 1.0f);
    EXPECT_EQ(loaded.timeline->getCurrentFrame(), 20);
}

TEST_F(LayoutLoaderTest, NestedLayoutRunsItsOwnTimelineUnderTheReferencingNodesProperties) {
    auto* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* root = LayoutLoader::createNode("csb/example_popup.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);

    Node* badge = root->getChildByName("//badge");
    ASSERT_NE(badge, nullptr);
    // The position belongs to the node that refers to the nested file, and it is applied to the
    // nested root.
    EXPECT_EQ(badge->getPosition(), engine::Vec2(560, 360));
    Node* star = badge->getChildByName("badge_star");
    ASSERT_NE(star, nullptr);

    // Nothing here calls play(): the nested timeline starts by itself once its node is in the
    // running scene.
    stepFrames(15);
    // 45 degrees in 15 frames is 3 degrees a frame, so the tolerance amounts to about one frame.
    EXPECT_NEAR(star->getRotation(), 45.0f, 3.0f);
    stepFrames(30);
    // The animation loops: well past its 30 frames the star has turned back towards the start.
    EXPECT_LT(star->getRotation(), 90.0f);
}

TEST_F(LayoutLoaderTest, TwoLoadsGiveIndependentTrees) {
    RefPtr<Node> first = LayoutLoader::createNode("csb/example_popup.csb");
    RefPtr<Node> second = LayoutLoader::createNode("csb/example_popup.csb");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    Node* firstButton = first->getChildByName("//popup_btn_close");
    Node* secondButton = second->getChildByName("//popup_btn_close");
    EXPECT_NE(firstButton, secondButton);

    // Moving and detaching the first tree's button must leave the second at its place from the
    // file. A loader that handed out cached nodes would fail here.
    firstButton->setPosition(1, 1);
    firstButton->removeFromParent();
    EXPECT_EQ(secondButton->getPosition(), engine::Vec2(220, 40));
    EXPECT_EQ(second->getChildByName("//popup_btn_close"), secondButton);
}

TEST_F(LayoutLoaderTest, ListViewChildrenBecomeItemsLaidOutWithTheMargin) {
    write("csb/list.csb", R"({"root": {"type": "ListView", "name": "alien_listView",
        "size": [500, 200], "direction": "horizontal", "itemsMargin": 10, "children": [
          {"type": "Layout", "name": "a", "size": [200, 200]},
          {"type": "Layout", "name": "b", "size": [200, 200]},
          {"type": "Layout", "name": "c", "size": [200, 200]}]}})");
    RefPtr<Node> root = LayoutLoader::createNode("csb/list.csb");
    auto* list = dynamic_cast<engine::ui::ListView*>(root.get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(2)->getName(), "c");
    // Two items and two margins come before the third: 2 * (200 + 10) = 420.
    EXPECT_EQ(list->getItem(2)->getPositionX(), 420.0f);
    // Three items with two gaps between them: 3 * 200 + 2 * 10 = 620, wider than the 500 of the
    // list itself, so the content can scroll.
    EXPECT_EQ(list->getInnerContainerSize(), engine::Size(620, 200));
}

TEST_F(LayoutLoaderTest, TextureTracksSwapTheImagesOfTheLoadedSpriteAndImageView) {
    // The body has keyframes at 0 and 5, the face a single one at 8. Until frame 8 the face
    // therefore keeps the texture from its own node entry.
    write("csb/walker.csb", R"({"root": {"type": "Node", "name": "walker", "children": [
          {"type": "Sprite", "name": "body", "texture": "material/stand.png"},
          {"type": "ImageView", "name": "face", "texture": "material/face_0.png"}]},
        "timeline": {"animations": [{"name": "walk", "start": 0, "end": 9}], "tracks": [
          {"node": "body", "property": "texture", "keyframes": [
            {"frame": 0, "value": "material/walk_0.png"},
            {"frame": 5, "value": "material/walk_1.png"}]},
          {"node": "face", "property": "texture", "keyframes": [
            {"frame": 8, "value": "material/face_1.png"}]}]}})");
    const LayoutLoader::Loaded loaded = LayoutLoader::load("csb/walker.csb");
    ASSERT_NE(loaded.node, nullptr);
    auto* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(loaded.node);
    loaded.node->runAction(loaded.timeline);
    loaded.timeline->play("walk", false);
    auto* body = loaded.node->getChildByName<engine::Sprite>("body");
    auto* face = loaded.node->getChildByName<engine::ui::ImageView>("face");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(face, nullptr);
    // Checked before any step: play() has already applied frame 0.
    EXPECT_EQ(body->getTextureFile(), "material/walk_0.png");
    EXPECT_EQ(face->getTextureFile(), "material/face_0.png");
    stepFrames(5);
    EXPECT_EQ(body->getTextureFile(), "material/walk_1.png");
    // Fifteen steps in all pass the end at frame 9, so the face has reached its keyframe at 8 and
    // the body stays on its last one.
    stepFrames(10);
    EXPECT_EQ(body->getTextureFile(), "material/walk_1.png") << "held after the last keyframe";
    EXPECT_EQ(face->getTextureFile(), "material/face_1.png");
}

TEST_F(LayoutLoaderTest, BrokenFilesGiveOneLogLineNamingTheFileAndNothingElse) {
    write("csb/not_json.csb", "{\"root\": ");
    write("csb/unknown_type.csb", R"({"root": {"type": "Spinner"}})");
    write("csb/wrong_type.csb",
          R"({"root": {"type": "Node", "children": [{"type": "Text", "fontSize": "big"}]}})");
    write("csb/typo.csb", R"({"root": {"type": "Node", "postion": [1, 2]}})");
    write("csb/no_root.csb", R"({"timeline": {}})");
    // The file names itself as its nested layout; without a check for this, loading would recurse
    // without end.
    write("csb/self.csb", R"({"root": {"type": "NestedLayout", "file": "csb/self.csb"}})");
    // The outer file is sound and the nested one is absent, so the log line has to name both.
    write("csb/nested_missing.csb",
          R"({"root": {"type": "NestedLayout", "file": "csb/absent.csb"}})");
    write("csb/bad_frame.csb",
          R"({"root": {"type": "Node"}, "timeline": {"animations": [
              {"name": "in", "start": 10, "end": 2}]}})");
    // A texture track takes file names, so the number 3 is refused. The tree has no node called
    // "body" either, yet the line reported is the one about the value.
    write("csb/texture_number.csb",
          R"({"root": {"type": "Node"}, "timeline": {"tracks": [{"node": "body",
              "property": "texture", "keyframes": [{"frame": 0, "value": 3}]}]}})");
    // The problem is a fragment to find in the log line, mostly the path of the faulty field. No
    // file is written for "csb/absent.csb", which makes it the missing-file case.
    const struct {
        const char* file;
        const char* problem;
    } cases[] = {
        {"csb/absent.csb", "file not found"},
        {"csb/not_json.csb", "not valid JSON"},
        {"csb/unknown_type.csb", "root.type: unknown node type \"Spinner\""},
        {"csb/wrong_type.csb", "root.children[0].fontSize: expected a number"},
        {"csb/typo.csb", "root.postion: unknown field"},
        {"csb/no_root.csb", "file.root: missing"},
        {"csb/self.csb", "includes itself"},
        {"csb/nested_missing.csb", "in \"csb/absent.csb\": file not found"},
        {"csb/bad_frame.csb", "timeline.animations[0]"},
        {"csb/texture_number.csb", "timeline.tracks[0].keyframes[0].value: expected"},
    };
    for (const auto& testCase : cases) {
        // A new capture for each case makes the count of one line apply to that load alone.
        engine::LogCapture capture;
        const LayoutLoader::Loaded loaded = LayoutLoader::load(testCase.file);
        EXPECT_EQ(loaded.node, nullptr) << testCase.file;
        EXPECT_EQ(loaded.timeline, nullptr) << testCase.file;
        // Stops the test on a wrong count, because the checks below read the first line.
        ASSERT_EQ(capture.lines().size(), 1u) << testCase.file;
        // Looks for the name inside quotes, so a longer path that merely contains it does not
        // match.
        EXPECT_NE(capture.lines()[0].find(std::string("\"") + testCase.file + "\""),
                  std::string::npos)
            << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(testCase.problem), std::string::npos)
            << capture.lines()[0];
    }
}

TEST_F(LayoutLoaderTest, ATimelineOfABrokenFileIsNullptrAndAFileWithoutOneGivesAnEmptyTimeline) {
    write("csb/plain.csb", R"({"root": {"type": "Node"}})");
    // A valid file without a timeline still gives an object, so callers can ask it about
    // animations; nullptr is kept for files that fail to load.
    RefPtr<engine::ActionTimeline> empty = LayoutLoader::createTimeline("csb/plain.csb");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isAnimationInfoExists("popup_in"));

    // Starts after the good load, so the line found below comes from the missing file.
    engine::LogCapture capture;
    EXPECT_EQ(LayoutLoader::createTimeline("csb/absent.csb"), nullptr);
    EXPECT_TRUE(capture.contains("\"csb/absent.csb\""));
}

} // namespace
