// Tests of the bitmap-font label: one sprite per character cut from the font's page at the
// glyph's rectangle and placed by its offsets and advance, line breaks that keep their index but
// have no sprite, letters that can be hidden and coloured one by one (the typewriter label relies
// on it), and a missing font that still lays the letters out.
#include "engine/ui/TextBMFont.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BitmapFont.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::TextBMFont;

// Line height 30; "A" is 20×24 at (0, 0) drawn 2 below the line top, "B" 16×20 at (20, 0) drawn
// 6 below it, "B" advancing 18 and "A" 22.
constexpr const char* kFont = "info face=\"Digits\" size=24\n"
                              "common lineHeight=30 base=26 scaleW=64 scaleH=32 pages=1\n"
                              "page id=0 file=\"digits.png\"\n"
                              "chars count=2\n"
                              "char id=65 x=0 y=0 width=20 height=24 xoffset=1 yoffset=2 "
                              "xadvance=22 page=0\n"
                              "char id=66 x=20 y=0 width=16 height=20 xoffset=0 yoffset=6 "
                              "xadvance=18 page=0\n";

// Each test runs with its own temporary folder as the only search path. Just the font description
// is written there, not the digits.png it names, so what the tests check of a letter comes from
// the description and not from pixels.
class TextBMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file utilities are shared by the whole process, so the old paths are kept and put
        // back in TearDown.
        savedSearchPaths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({folder_.path()});
        engine::FileUtils::getInstance().createDirectories(folder_.path() + "font");
        engine::FileUtils::getInstance().writeStringToFile(kFont,
                                                           folder_.path() + "font/digits.fnt");
        // Every test uses the same relative font name in a different folder, so fonts remembered
        // from another test are dropped here and again in TearDown.
        engine::BitmapFont::forgetAll();
    }
    void TearDown() override {
        engine::BitmapFont::forgetAll();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
        // The tests hold their labels as plain pointers and never release them; the pool lets them
        // go here, once the test body is done with them.
        engine::AutoreleasePool::getInstance().clear();
    }

    // As a member, the folder exists before SetUp and is removed only after TearDown has taken it
    // off the search paths.
    testsupport::TempDir folder_;
    std::vector<std::string> savedSearchPaths_;
    engine::LogCapture logs_;
};

TEST_F(TextBMFontTest, EveryCharacterIsASpriteCutFromThePageAndPlacedByItsGlyph) {
    TextBMFont* label = TextBMFont::create("AB", "font/digits.fnt");

    ASSERT_EQ(label->getStringLength(), 2u);
    // The last letter counts with its full advance of 18, not its drawn width of 16, which would
    // give 38.
    EXPECT_EQ(label->getContentSize(), engine::Size(40, 30)) << "advances 22 + 18, one line";
    engine::Sprite* first = label->getLetter(0);
    engine::Sprite* second = label->getLetter(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getParent(), label);
    EXPECT_EQ(first->getTextureFile(), "font/digits.png");
    EXPECT_EQ(first->getTextureRect(), Rect(0, 0, 20, 24));
    EXPECT_EQ(second->getTextureRect(), Rect(20, 0, 16, 20));
    // y grows upwards: a letter's bottom is the line top less its offset and height.
    EXPECT_EQ(first->getPosition(), Vec2(1, 30 - 2 - 24));
    // Both bottoms come out at 4, that is 30 - 2 - 24 and 30 - 6 - 20, so letters of different
    // height stand on one baseline.
    EXPECT_EQ(second->getPosition(), Vec2(22, 30 - 6 - 20));
    // An index just past the end and a negative one both give null.
    EXPECT_EQ(label->getLetter(2), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
}

TEST_F(TextBMFontTest, ALineBreakKeepsItsIndexWithoutASpriteAndStartsTheNextLineBelow) {
    TextBMFont* label = TextBMFont::create("A\nBA", "font/digits.fnt");

    // The line break counts towards the length, so there are four indices but only three child
    // sprites.
    ASSERT_EQ(label->getStringLength(), 4u);
    EXPECT_EQ(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getChildrenCount(), 3u);
    EXPECT_EQ(label->getContentSize(), engine::Size(40, 60)) << "widest line BA, two lines";
    // The first line's top is at 60 and the second's at 30, so this A sits at y 34 and the letters
    // of the second line at y 4.
    EXPECT_EQ(label->getLetter(0)->getPosition(), Vec2(1, 60 - 2 - 24));
    EXPECT_EQ(label->getLetter(2)->getPosition(), Vec2(0, 30 - 6 - 20));
    EXPECT_EQ(label->getLetter(3)->getPosition(), Vec2(18 + 1, 30 - 2 - 24));
}

TEST_F(TextBMFontTest, LettersAreShownAndColouredOneByOneUntilTheTextChanges) {
    TextBMFont* label = TextBMFont::create("ABA", "font/digits.fnt");
    for (int index = 0; index < 3; ++index) {
        label->getLetter(index)->setVisible(false);
    }
    label->getLetter(0)->setVisible(true);
    label->getLetter(0)->setColor(engine::Color3B{255, 0, 0});

    EXPECT_TRUE(label->getLetter(0)->isVisible());
    EXPECT_FALSE(label->getLetter(1)->isVisible());
    EXPECT_EQ(label->getLetter(0)->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(label->getLetter(2)->getColor(), engine::Color3B::WHITE);

    engine::Sprite* const first = label->getLetter(0);
    // Setting equal text must not rebuild the letters, or a label being revealed letter by letter
    // would lose its hidden and coloured state.
    label->setString("ABA");
    EXPECT_EQ(label->getLetter(0), first) << "the same text keeps its letters";
    EXPECT_FALSE(label->getLetter(1)->isVisible());
    EXPECT_EQ(label->getLetter(0)->getColor(), (engine::Color3B{255, 0, 0}));

    // Different text replaces the sprites, so `first` must not be used from here on.
    label->setString("B");
    ASSERT_EQ(label->getChildrenCount(), 1u) << "the old letters are gone";
    EXPECT_TRUE(label->getLetter(0)->isVisible());
    EXPECT_EQ(label->getLetter(0)->getTextureRect(), Rect(20, 0, 16, 20));
}

TEST_F(TextBMFontTest, AlignmentAndFontScalePlaceTheLettersInsideTheBox) {
    TextBMFont* label = TextBMFont::create("AB", "font/digits.fnt");
    label->setDimensions(engine::Size(100, 30));
    label->setAlignment(engine::TextHAlignment::RIGHT);
    EXPECT_EQ(label->getContentSize(), engine::Size(100, 30));
    // The text is 40 wide in a box of 100, so it starts at 60, and the glyph's own offset of 1
    // makes 61.
    EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionX(), 100 - 40 + 1);

    // An empty size removes the fixed box, and the content size follows the text again: 40 by 30,
    // halved by the font scale to 20 by 15.
    label->setDimensions(engine::Size());
    label->setAlignment(engine::TextHAlignment::LEFT);
    label->setFontScale(0.5f);
    EXPECT_EQ(label->getContentSize(), engine::Size(20, 15));
    // The first letter's advance is scaled as well: 22 × 0.5 = 11.
    EXPECT_FLOAT_EQ(label->getLetter(1)->getPositionX(), 11);
    EXPECT_FLOAT_EQ(label->getLetter(1)->getScale(), 0.5f);
}

TEST_F(TextBMFontTest, AMissingFontIsLoggedAndLaysOutFixedCellsWithoutAnImage) {
    TextBMFont* label = TextBMFont::create("12", "font/none.fnt");

    EXPECT_TRUE(logs_.contains("font/none.fnt"));
    ASSERT_EQ(label->getStringLength(), 2u);
    const float cell = engine::BitmapFont::kFallbackCellSize;
    EXPECT_EQ(label->getContentSize(), engine::Size(2 * cell, cell));
    EXPECT_TRUE(label->getLetter(1)->getTextureFile().empty());
    // A fallback cell adds no offset, so the second letter starts exactly one cell in.
    EXPECT_FLOAT_EQ(label->getLetter(1)->getPositionX(), cell);
}

} // namespace
