// Tests of the layout check's rules on small screens built in code: texts below the readable size
// (in design units, on any screen width), letters outgrowing their box, texts sticking out of their
// frame or off the screen; buttons off the screen or under a panel drawn over them, but not under
// their own labels nor behind a pop-up's backdrop; a node that must be seen and is not shown; the
// first card of a row out of the row's view while other scrolled content is not judged.
#include "app/vorpel/screencheck/LayoutInspector.h"

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Letters 10 units wide and 1.2 units tall per unit of font size at 20, wrapped at the box.
engine::Size fakeInk(const engine::ui::Text& text) {
    const float letterWidth = text.getFontSize() / 2.0f;
    const float lineHeight = text.getFontSize() * 1.2f;
    const float oneLine = letterWidth * static_cast<float>(text.getString().size());
    const float wrap = text.getTextAreaSize().width;
    if (wrap <= 0.0f || oneLine <= wrap) {
        return {oneLine, lineHeight};
    }
    return {wrap, lineHeight * std::ceil(oneLine / wrap)};
}

engine::ui::Text* label(const std::string& text, float fontSize, const engine::Vec2& position) {
    auto* const node = engine::ui::Text::create(text, "", fontSize);
    node->setName("label");
    node->setPosition(position);
    return node;
}

engine::ui::Layout* panel(const std::string& name, const engine::Size& size,
                          const engine::Vec2& position, bool filled) {
    auto* const node = engine::ui::Layout::create();
    node->setName(name);
    node->setContentSize(size);
    node->setPosition(position);
    if (filled) {
        node->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
        node->setBackGroundColorOpacity(255);
    }
    return node;
}

engine::ui::Button* button(const engine::Vec2& position) {
    auto* const node = engine::ui::Button::create();
    node->setName("button");
    node->setContentSize({100.0f, 100.0f});
    node->setPosition(position);
    return node;
}

class LayoutInspectorTest : public ::testing::Test {
protected:
    // The nodes a test builds are autoreleased and no frame drains the pool.
    ~LayoutInspectorTest() override { engine::AutoreleasePool::getInstance().clear(); }

    std::vector<LayoutFinding> inspect(const InspectedScreen& screen = {},
                                       engine::Size size = {960.0f, 1704.0f}) const {
        const LayoutInspector inspector(size, fakeInk);
        return inspector.inspect(*scene_, nullptr, screen);
    }
    engine::Node& layer() const { return *layer_; }

    engine::RefPtr<engine::Scene> scene_{engine::Scene::create()};
    engine::RefPtr<engine::Node> layer_{[this] {
        engine::Node* const node = engine::Node::create();
        node->setName("layer");
        node->setContentSize({960.0f, 1704.0f});
        scene_->addChild(node);
        return node;
    }()};
};

::testing::AssertionResult hasProblem(const std::vector<LayoutFinding>& findings,
                                      const std::string& fragment) {
    for (const LayoutFinding& finding : findings) {
        if (finding.problem.find(fragment) != std::string::npos) {
            return ::testing::AssertionSuccess();
        }
    }
    auto failure = ::testing::AssertionFailure() << "no finding says \"" << fragment << "\"; got:";
    for (const LayoutFinding& finding : findings) {
        failure << "\n  " << finding.node << ": " << finding.problem;
    }
    return failure;
}

TEST_F(LayoutInspectorTest, AWellLaidOutScreenHasNoFinding) {
    engine::ui::Layout* const frame = panel("frame", {400.0f, 200.0f}, {280.0f, 700.0f}, false);
    frame->addChild(label("Welcome", 24.0f, {20.0f, 20.0f}));
    frame->addChild(button({200.0f, 100.0f}));
    layer().addChild(frame);
    EXPECT_TRUE(inspect().empty());
}

struct SizeCase {
    float fontSize;
    float layerScale;
    float screenWidth;
    bool tooSmall;
};

class LayoutInspectorSizeTest : public LayoutInspectorTest,
                                public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LayoutInspectorSizeTest, JudgesTextSizeInDesignUnits) {
    const SizeCase& size = GetParam();
    layer().setScale(size.layerScale);
    layer().addChild(label("Hi", size.fontSize, {100.0f, 100.0f}));
    const std::vector<LayoutFinding> findings =
        inspect({}, {size.screenWidth, size.screenWidth * 1704.0f / 960.0f});
    EXPECT_EQ(hasProblem(findings, "below the readable 20"), size.tooSmall) << size.fontSize;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutInspectorSizeTest,
                         ::testing::Values(SizeCase{20.0f, 1.0f, 960.0f, false},
                                           SizeCase{18.0f, 1.0f, 960.0f, true},
                                           // A layout scaled to a 480-wide screen keeps its size.
                                           SizeCase{20.0f, 0.5f, 480.0f, false},
                                           SizeCase{24.0f, 0.4f, 480.0f, true},
                                           // Scaled up, small letters become readable.
                                           SizeCase{15.0f, 1.5f, 960.0f, false}));

TEST_F(LayoutInspectorTest, FindsLettersOutgrowingTheirBoxAndTheirFrame) {
    engine::ui::Layout* const pill = panel("pill", {100.0f, 40.0f}, {300.0f, 800.0f}, false);
    pill->addChild(label("Hello world", 20.0f, {0.0f, 0.0f}));
    engine::ui::Text* const boxed =
        label("A line too long for its little box", 20.0f, {300.0f, 600.0f});
    boxed->setTextAreaSize({100.0f, 24.0f});
    layer().addChild(pill);
    layer().addChild(boxed);

    const std::vector<LayoutFinding> findings = inspect();
    EXPECT_TRUE(
        hasProblem(findings, "sticks out of its frame layer/pill by 10 units on the right"));
    EXPECT_TRUE(hasProblem(findings, "letters 96 units tall in a box 24 tall"));
}

TEST_F(LayoutInspectorTest, FindsATextRunningOffTheScreen) {
    layer().addChild(label("Far too far to the right", 20.0f, {900.0f, 800.0f}));
    EXPECT_TRUE(hasProblem(inspect(), "runs off the screen by"));
}

TEST_F(LayoutInspectorTest, FindsAButtonOffTheScreenOrUnderAPanel) {
    layer().addChild(button({910.0f, 300.0f}));
    layer().addChild(button({300.0f, 300.0f}));
    layer().addChild(panel("sheet", {200.0f, 60.0f}, {250.0f, 340.0f}, true));

    const std::vector<LayoutFinding> findings = inspect();
    ASSERT_EQ(findings.size(), 2u);
    // Judged on a grid of 9 by 9 points: four columns off the screen, five rows under the sheet.
    EXPECT_EQ(findings[0].problem, "button 44% hidden, off the screen");
    EXPECT_EQ(findings[1].problem, "button 56% hidden, under layer/sheet");
}

TEST_F(LayoutInspectorTest, ALabelLaidOverItsButtonDoesNotHideIt) {
    layer().addChild(button({300.0f, 300.0f}));
    engine::ui::Layout* const face = panel("face", {80.0f, 80.0f}, {310.0f, 310.0f}, true);
    layer().addChild(face);
    EXPECT_TRUE(inspect().empty());
}

TEST_F(LayoutInspectorTest, WhatIsBehindAPopupsBackdropIsNotJudged) {
    layer().addChild(button({910.0f, 300.0f}));
    engine::ui::Layout* const dim = panel("dim", {960.0f, 1704.0f}, {0.0f, 0.0f}, true);
    dim->setBackGroundColorOpacity(128);
    layer().addChild(dim);
    EXPECT_TRUE(inspect().empty());
}

TEST_F(LayoutInspectorTest, ANodeThatMustBeSeenAndIsHiddenIsFound) {
    engine::ui::Layout* const planet = panel("planet", {300.0f, 300.0f}, {330.0f, 700.0f}, true);
    planet->setVisible(false);
    layer().addChild(planet);
    const std::vector<LayoutFinding> findings =
        inspect(InspectedScreen{{{planet, "the planet", 0.9f}}, {}});
    EXPECT_TRUE(hasProblem(findings, "the planet is not shown"));
}

TEST_F(LayoutInspectorTest, OnlyTheFirstCardMustBeInItsRowsView) {
    auto* const row = engine::ui::ListView::create();
    row->setName("row");
    row->setContentSize({760.0f, 200.0f});
    row->setPosition({100.0f, 300.0f});
    row->setClippingEnabled(true);
    auto* const first = panel("first", {200.0f, 200.0f}, {}, true);
    auto* const last = panel("last", {200.0f, 200.0f}, {}, true);
    row->addChild(first);
    row->addChild(last);
    layer().addChild(row);
    // Placed after the list has laid its items out: half of each is out of the row's view.
    first->setPositionX(-100.0f);
    last->setPositionX(660.0f);

    const std::vector<LayoutFinding> findings =
        inspect(InspectedScreen{{{first, "the first card", 0.95f, true}}, {}});
    ASSERT_EQ(findings.size(), 1u) << "the last card is only scrolled partly out of view";
    EXPECT_EQ(findings[0].problem, "the first card 44% hidden, outside its list's view");
}

} // namespace
