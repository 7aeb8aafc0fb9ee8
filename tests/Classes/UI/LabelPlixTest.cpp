// Tests of the typewriter label: paging against the box and the cell (line limits, inserted
// breaks, control sequences, UTF-8 lengths), typing one character per tick with its sound, the
// tap guards while typing and after a page, and a continued page typed on in the same box.
#include "Classes/UI/LabelPlix.h"

#include "engine/audio/RecordingAudioScope.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Director;

// In the fixture's box of 300 by 100 this cell gives 300 / 30 = 10 characters per line and 100 /
// 30 = 3 whole lines, the limits the expected pages are built on.
const engine::Size kCell{30.0f, 30.0f};

// The label is given a box for its size and is then run on a live scene, so typing advances only
// when a test steps frames. Tests read progress in two ways: by counting visible letters and by
// counting the talk sounds in the recorded audio.
class LabelPlixTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::UserDefault::getInstance().reload();
        Director::getInstance()->reset();
        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        // The box only supplies the size for the label and is not added to the scene; the label
        // itself is.
        engine::Node* box = engine::Node::create();
        box->setContentSize({300.0f, 100.0f});
        label_ = LabelPlix::create(box);
        scene_->addChild(label_);
        Director::getInstance()->mainLoop(kFrame);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        engine::UserDefault::getInstance().reload();
    }
    static void stepSeconds(float seconds) {
        // Rounds to the nearest whole frame, so that a float result just under a whole number does
        // not lose one: 0.05 seconds gives 3 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }
    int visibleLetters() const {
        int visible = 0;
        for (int index = 0; index < static_cast<int>(label_->getStringLength()); ++index) {
            const engine::Sprite* letter = label_->getLetter(index);
            // Line breaks have an index in the string but no visible letter, so "ab\ncd" has five
            // indexes and at most four visible letters.
            if (letter != nullptr && letter->isVisible()) {
                ++visible;
            }
        }
        return visible;
    }
    int talkSounds() const {
        int plays = 0;
        for (const engine::AudioCall& call : audio_.engine().calls()) {
            // Calls are matched by file alone, whatever the operation was, so the count is of
            // recorded calls that name the talk sound.
            if (call.file == "sound/se/se_talk.mp3") {
                ++plays;
            }
        }
        return plays;
    }

    testsupport::WritableDirScope writable_;
    engine::RecordingAudioScope audio_;
    engine::Scene* scene_ = nullptr;
    // The parent node owns the label. A test that moves it elsewhere must hold its own reference
    // while the label has no parent.
    LabelPlix* label_ = nullptr;
};

struct PagingCase {
    const char* name;
    std::string text;
    std::vector<LabelPlix::LabelFormat> pages;
};

TEST_F(LabelPlixTest, PagesTextAgainstTheBoxAndTheCell) {
    // Eleven characters of three bytes each. Counting bytes would break the line after the third
    // character instead of the tenth.
    const std::string kana11 = "あいうえおかきくけこさ";
    // In the first case the third line closes one character early with its own break: 10 + 10 + 9
    // = 29 characters, leaving 11 for the next page, which wraps once more. The zero-byte case
    // passes its length of 6, because building the string from the literal alone would stop at the
    // zero. The stray byte is written as a separate literal, since the hex escape would otherwise
    // swallow the digits after it.
    const std::vector<PagingCase> cases = {
        {"full lines, the third one a cell short",
         std::string(40, 'a'),
         {{"aaaaaaaaaa\naaaaaaaaaa\naaaaaaaaa\n", LabelPlix::Append},
          {"aaaaaaaaaa\na", LabelPlix::Append}}},
        {"ten characters then a break get no extra break",
         "0123456789\nab",
         {{"0123456789\nab", LabelPlix::Append}}},
        {"the new-box byte splits and drops the break after it",
         "ab\x08\nxy",
         {{"ab", LabelPlix::Append}, {"xy", LabelPlix::NewBox}}},
        {"backslash-a continues and drops the break before it",
         "ab\n\\acd",
         {{"ab", LabelPlix::Append}, {"cd", LabelPlix::Continue}}},
        {"a backslash of nothing counts as a character", "a\\zb", {{"a\\zb", LabelPlix::Append}}},
        {"an escaped break is a line break", "ab\\ncd", {{"ab\ncd", LabelPlix::Append}}},
        {"a zero byte ends the text with the break before it",
         std::string("ab\n\0cd", 6),
         {{"ab", LabelPlix::Append}}},
        {"multi-byte characters count once",
         kana11,
         {{"あいうえおかきくけこ\nさ", LabelPlix::Append}}},
        {"a stray continuation byte counts as one character",
         "\x80"
         "123456789x",
         {{"\x80"
           "123456789\nx",
           LabelPlix::Append}}},
    };
    for (const PagingCase& paging : cases) {
        SCOPED_TRACE(paging.name);
        const std::vector<LabelPlix::LabelFormat> pages =
            label_->format(paging.text, kCell, LabelPlix::Append);
        // The limits are read after format(), which has been given the cell size they depend on.
        EXPECT_EQ(label_->getCharactersPerLine(), 10);
        EXPECT_EQ(label_->getLinesPerPage(), 3);
        // An unequal count ends the test here, before the loop indexes the expected pages.
        ASSERT_EQ(pages.size(), paging.pages.size());
        for (std::size_t index = 0; index < pages.size(); ++index) {
            EXPECT_EQ(pages[index].text, paging.pages[index].text) << "page " << index;
            EXPECT_EQ(pages[index].mode, paging.pages[index].mode) << "page " << index;
        }
    }
}

TEST_F(LabelPlixTest, AppendingJoinsTheLastPageAndLaterPagesTakeTheirControlMode) {
    label_->setString("abc", kCell, "", engine::Color3B::BLACK);
    // The text before the control byte follows the mode passed in and joins "abc". The text after
    // it starts a page of its own, whose mode comes from the byte and not from the argument.
    EXPECT_EQ(label_->addString("de\bfg", kCell, "", LabelPlix::Append, engine::Color3B::BLACK), 1);
    ASSERT_EQ(label_->getPageMax(), 2);
    EXPECT_EQ(label_->getPages()[0].text, "abcde");
    EXPECT_EQ(label_->getPages()[1].text, "fg");
    EXPECT_EQ(label_->getPages()[1].mode, LabelPlix::NewBox);
    EXPECT_EQ(label_->getPages()[1].inEffect.sound, LabelPlix::kTalkSound);
}

TEST_F(LabelPlixTest, TypesOneCharacterPerTickWithItsSoundAndBreaksCostNoTick) {
    std::vector<long> typedPages;
    label_->setCallback([&](LabelPlix*, long page) { typedPages.push_back(page); });
    label_->setString("ab\ncd", kCell, "", engine::Color3B{10, 20, 30});
    label_->start(false);
    EXPECT_EQ(visibleLetters(), 0);
    stepSeconds(0.125f);
    EXPECT_EQ(visibleLetters(), 1);
    stepSeconds(0.05f);
    EXPECT_EQ(visibleLetters(), 2);
    // The third tick has to pass over the break at index 2 and show "c" at index 3. If the break
    // used a tick, only two letters would be visible here.
    stepSeconds(0.05f);
    EXPECT_EQ(visibleLetters(), 3) << "the line break took a tick";
    EXPECT_EQ(label_->getLetter(3)->isVisible(), true);
    EXPECT_EQ(label_->getLetter(3)->getColor(), (engine::Color3B{10, 20, 30}));
    stepSeconds(0.05f);
    EXPECT_EQ(visibleLetters(), 4);
    EXPECT_EQ(talkSounds(), 4);
    // The fourth letter is already visible, but typing ends and the callback fires only after one
    // more tick. The page reported to the callback counts from 1.
    stepSeconds(0.05f);
    EXPECT_FALSE(label_->isTyping());
    EXPECT_EQ(typedPages, std::vector<long>{1});
}

TEST_F(LabelPlixTest, TapsSkipOnlyWhenSkippableAndWaitForThePageDelay) {
    std::vector<long> changedPages;
    std::vector<long> finishedTaps;
    label_->setCallbackChangedPage([&](LabelPlix*, long page) { changedPages.push_back(page); });
    label_->setCallbackFinTap([&](LabelPlix*, long page) { finishedTaps.push_back(page); });
    label_->setString("abcdef\bghij", kCell, "", engine::Color3B::BLACK);

    label_->start(false);
    stepSeconds(0.125f);
    label_->onTap();
    stepSeconds(0.05f);
    EXPECT_EQ(visibleLetters(), 2) << "a tap skipped a label that is not skippable";
    EXPECT_EQ(label_->getCurrentPage(), 0);

    // Starting again types the first page from its beginning, this time with skipping allowed.
    label_->start(true);
    stepSeconds(0.125f);
    label_->onTap();
    stepSeconds(0.05f);
    EXPECT_EQ(visibleLetters(), 6);
    EXPECT_FALSE(label_->isTyping());

    // The skip showed all six letters 0.05 seconds before, so about 0.25 seconds have passed and
    // the page delay still holds the tap back. The same tap is accepted after a further 0.2
    // seconds.
    stepSeconds(0.2f);
    label_->onTap();
    EXPECT_EQ(label_->getCurrentPage(), 0) << "a tap within the page delay turned the page";
    stepSeconds(0.2f);
    label_->onTap();
    EXPECT_EQ(label_->getCurrentPage(), 1);
    // The callback counts pages from 1 while getCurrentPage() counts from 0, so the second page is
    // 2 here and 1 there.
    EXPECT_EQ(changedPages, std::vector<long>{2});
    EXPECT_EQ(label_->getString(), "ghij");
    EXPECT_EQ(visibleLetters(), 0);

    stepSeconds(0.3f);
    EXPECT_EQ(visibleLetters(), 4);
    label_->onTap();
    EXPECT_TRUE(finishedTaps.empty()) << "a tap within the last page's delay finished it";
    stepSeconds(0.4f);
    label_->onTap();
    label_->onTap();
    // Once the last page's delay has passed, each further tap reports again, so a listener has to
    // cope with being called more than once.
    EXPECT_EQ(finishedTaps, (std::vector<long>{2, 2}));
}

TEST_F(LabelPlixTest, AContinuedPageIsShownAtStartAndTypedOnWithoutClearingTheBox) {
    label_->setString("ab", kCell, "", engine::Color3B::BLACK);
    label_->addString("cd", kCell, "", LabelPlix::Continue, engine::Color3B::BLACK);
    label_->start(true);
    // Both pages are in the label from the start, joined by an inserted break, with the letters of
    // the second still hidden.
    EXPECT_EQ(label_->getString(), "ab\ncd");
    // At one letter every 0.05 seconds this would be long enough for all four letters, so stopping
    // at two shows that the label waits for the tap.
    stepSeconds(0.6f);
    EXPECT_EQ(visibleLetters(), 2) << "the continued page was typed before a tap";
    label_->onTap();
    EXPECT_EQ(label_->getCurrentPage(), 1);
    EXPECT_EQ(label_->getString(), "ab\ncd");
    // The turn keeps the two letters already typed, unlike a new-box page, which starts again with
    // none visible.
    EXPECT_EQ(visibleLetters(), 2);
    stepSeconds(0.5f);
    EXPECT_EQ(visibleLetters(), 4);
}

TEST_F(LabelPlixTest, InstantPagesShowAtOnceAndStillHoldTheTapForThePageDelay) {
    label_->setString("abc\bde", kCell, "", engine::Color3B::BLACK);
    // The effect is set per page, so both pages need it; otherwise the second would be typed with
    // its default effect and sound.
    label_->setInEffect(0, LabelPlix::UnitNone, 0.0f, "", true);
    label_->setInEffect(1, LabelPlix::UnitNone, 0.0f, "", true);
    label_->start(false);
    // Checked without stepping a frame: the whole page is visible as soon as start() returns.
    EXPECT_EQ(visibleLetters(), 3);
    label_->onTap();
    EXPECT_EQ(label_->getCurrentPage(), 0);
    stepSeconds(0.4f);
    label_->onTap();
    EXPECT_EQ(label_->getCurrentPage(), 1);
    EXPECT_EQ(visibleLetters(), 2);
    EXPECT_EQ(talkSounds(), 0);
}

TEST_F(LabelPlixTest, AttachedLabelTurnsPagesOnTouchesOfItsTapWidget) {
    engine::Node* popup = engine::Node::create();
    engine::ui::Widget* textArea = engine::ui::Widget::create();
    textArea->setName("text_area");
    textArea->setContentSize({300.0f, 100.0f});
    textArea->setPosition(100.0f, 100.0f);
    popup->addChild(textArea);
    scene_->addChild(popup);
    // The label is about to lose its parent, which owned it, and this reference keeps it alive
    // until attach() gives it a new one.
    const engine::RefPtr<LabelPlix> kept(label_);
    label_->removeFromParent();
    label_->attach(popup, "text_area", 5, nullptr, "");
    EXPECT_EQ(label_->getParent(), popup);
    EXPECT_TRUE(textArea->isTouchEnabled());

    label_->setString("ab\bcd", kCell, "", engine::Color3B::BLACK);
    label_->start(false);
    // Long enough both to type the two letters and to let the page delay run out, so the touch
    // turns the page.
    stepSeconds(0.6f);
    // The point lies inside the text area, and the touch goes through the director, so this covers
    // the widget's listener as well as onTap().
    Director::getInstance()->touchBegan(0, {120.0f, 110.0f});
    Director::getInstance()->touchEnded(0, {120.0f, 110.0f});
    stepSeconds(kFrame);
    EXPECT_EQ(label_->getCurrentPage(), 1);
}

} // namespace
