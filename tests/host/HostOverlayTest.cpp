// Tests of the host's dialogs over the game, through the bridges as the game calls them: an open
// dialog takes every touch from the game and reports the pressed button once; the text field
// takes the keyboard after a click into it and lets other touches through; a headless run can
// answer dialogs by itself; attaching again after a director reset starts with nothing open.
#include "Classes/Native/CommonNativeBridge.h"
#include "engine/base/LogCapture.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Adds short ways to the overlay's views. The tests read gameTouches() to see who got a click: it
// rises only when the overlay let the touch through to the game.
class HostOverlayTest : public hosttest::HostFixture {
protected:
    // A point of the game far from every dialog button: the top-left corner.
    const Vec2 kGamePoint{20.0f, 1680.0f};

    // Asks the overlay at each call instead of keeping a reference, so a test that attaches the
    // overlay again gets the view in use at that time.
    DialogPanel& messageBox() { return host().overlay().messageBox(); }
    DialogPanel& reviewDialog() { return host().overlay().reviewDialog(); }
    TextFieldView& textField() { return host().overlay().textField(); }
};

TEST_F(HostOverlayTest, AMessageBoxTakesEveryTouchUntilItsOkButtonClosesItOnce) {
    engine::LogCapture log;
    int closed = 0;
    CommonNativeBridge::showMsgBox("Could not reach the server", [&closed] { ++closed; });
    ASSERT_TRUE(messageBox().isOpen());
    EXPECT_EQ(messageBox().getMessage(), "Could not reach the server");
    EXPECT_TRUE(log.contains("message box \"Could not reach the server\""));

    // The point is outside the dialog's buttons, yet the touch is taken and the box stays open:
    // only the button closes it.
    clickAt(kGamePoint);
    EXPECT_EQ(gameTouches(), 0) << "the open dialog swallows the game's touches";
    EXPECT_EQ(closed, 0);

    // Checked before front() is used, which needs a button to be there.
    ASSERT_EQ(messageBox().getButtons().size(), 1u);
    click(messageBox().getButtons().front().get());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(messageBox().isOpen());

    // The same point as before, now with the opposite result. The closing count stays at 1, so the
    // callback is not run again.
    clickAt(kGamePoint);
    EXPECT_EQ(gameTouches(), 1) << "touches reach the game again once the dialog is closed";
    EXPECT_EQ(closed, 1);
}

TEST_F(HostOverlayTest, APressThatLeavesTheButtonBeforeTheReleaseChoosesNothing) {
    int closed = 0;
    CommonNativeBridge::showMsgBox("Hello", [&closed] { ++closed; });
    const engine::ui::Button* const ok = messageBox().getButtons().front().get();
    // Touches are given in window coordinates, so the point 10 units in from the button's corner
    // is converted first.
    const Vec2 onButton = ok->convertToWorldSpace(Vec2(10.0f, 10.0f));

    director().touchBegan(0, onButton);
    // The finger is off the button by the time it lifts. The release is over the game, but the
    // game still hears nothing, because the dialog took the touch at its start.
    director().touchMoved(0, kGamePoint);
    director().touchEnded(0, kGamePoint);
    stepFrames(1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(messageBox().isOpen());
    EXPECT_EQ(gameTouches(), 0);
}

// The two numbers count different things: pressed counts the buttons on show, while reported
// counts the titles the game passed. They part when an empty title comes before the pressed
// button.
struct ReviewCase {
    const char* name;
    std::vector<std::string> titles; // the three texts the game passes
    std::size_t pressed;             // which shown button is pressed
    int reported;                    // the index cbReview receives
};

// The case's name in test listings, not the bytes of the struct.
void PrintTo(const ReviewCase& review, std::ostream* out) {
    *out << review.name;
}

class ReviewDialogTest : public HostOverlayTest,
                         public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewDialogTest, ThePressedButtonReportsItsIndexOnce) {
    const ReviewCase& review = GetParam();
    std::vector<int> choices;
    CommonNativeBridge::showReview([&choices](int index) { choices.push_back(index); },
                                   "Enjoying the game?", "Tell us in the store.", review.titles[0],
                                   review.titles[1], review.titles[2]);
    ASSERT_TRUE(reviewDialog().isOpen());
    EXPECT_EQ(reviewDialog().getTitle(), "Enjoying the game?");

    // This refers to the dialog's own list, so it is not used again after the click, which closes
    // the dialog.
    const auto& buttons = reviewDialog().getButtons();
    // Stops the case before the index is used if the dialog shows fewer buttons than expected.
    ASSERT_LT(review.pressed, buttons.size());
    click(buttons[review.pressed].get());
    EXPECT_EQ(choices, (std::vector<int>{review.reported}));
    EXPECT_FALSE(reviewDialog().isOpen());
}

// In the last case the shown buttons are "Later" and "Never". Pressing shown button 1 is pressing
// "Never", which was passed as title 2, so 2 is reported. The names become part of the test names,
// so they must differ and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ReviewDialogTest,
    ::testing::Values(ReviewCase{"FirstOfThree", {"Review", "Later", "Never"}, 0, 0},
                      ReviewCase{"ThirdOfThree", {"Review", "Later", "Never"}, 2, 2},
                      ReviewCase{"SecondOfTwo", {"Review", "Later", ""}, 1, 1},
                      ReviewCase{"AfterAnEmptyTitle", {"", "Later", "Never"}, 1, 2}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return info.param.name; });

TEST_F(HostOverlayTest, TheReviewDialogShowsOnlyTheButtonsWithATitle) {
    // The third title is left out here, which gives no third button, just as an empty title does.
    CommonNativeBridge::showReview([](int) {}, "Title", "Message", "Review", "Later");
    ASSERT_EQ(reviewDialog().getButtons().size(), 2u);
    EXPECT_EQ(reviewDialog().getButtons()[1]->getTitleText(), "Later");
}

TEST_F(HostOverlayTest, TheTextFieldSitsWhereTheGameAskedAndTakesTheKeyboardAfterAClick) {
    // The game passes scene coordinates; the bridge flips y for the host.
    CommonNativeBridge::initTextField(480.0f, 1200.0f, 600.0f, 200.0f, "");
    CommonNativeBridge::setTextFieldString("My planet");
    CommonNativeBridge::setTextFieldVisible(true);
    // The point passed is the field's centre: 480 - 600 / 2 = 180 and 1200 - 200 / 2 = 1100 give
    // the bottom-left corner. The y value is back in scene coordinates here.
    EXPECT_EQ(textField().getArea(), engine::Rect(180.0f, 1100.0f, 600.0f, 200.0f));
    EXPECT_EQ(textField().getShownText(), "My planet");

    // Visible is not enough to take typing: until a click gives the field the keyboard, inserted
    // text is dropped.
    textField().insertText("ignored");
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "My planet") << "no keyboard before";

    clickAt(Vec2(480.0f, 1200.0f));
    EXPECT_TRUE(textField().isFocused());
    EXPECT_EQ(gameTouches(), 0) << "a click into the field is the field's";
    textField().insertText(" ☆");
    textField().insertText("!");
    textField().deleteBackward();
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "My planet ☆");
    // The caret belongs to the shown text only and appears while the field has the keyboard; the
    // string the game reads never holds it.
    EXPECT_EQ(textField().getShownText(), std::string("My planet ☆") + TextFieldView::kCaret);
    // The star takes three bytes in UTF-8 and must go in one step; removing a single byte would
    // leave broken text. The space typed before it stays.
    textField().deleteBackward();
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "My planet ") << "a whole character";

    // One click outside does two things: the field gives up the keyboard, and the touch goes on to
    // the game.
    clickAt(kGamePoint);
    EXPECT_FALSE(textField().isFocused());
    EXPECT_EQ(gameTouches(), 1) << "the field is not modal";

    clickAt(Vec2(480.0f, 1200.0f));
    // The game can take the keyboard away by itself, without a click elsewhere.
    CommonNativeBridge::deleteKeyboard();
    EXPECT_FALSE(textField().isFocused());
}

TEST_F(HostOverlayTest, AHiddenTextFieldNeitherTakesClicksNorKeepsTheKeyboard) {
    CommonNativeBridge::initTextField(480.0f, 1200.0f, 600.0f, 200.0f, "");
    // A new field starts hidden, so a click on its area goes to the game.
    clickAt(Vec2(480.0f, 1200.0f));
    EXPECT_FALSE(textField().isFocused());
    EXPECT_EQ(gameTouches(), 1);

    CommonNativeBridge::setTextFieldVisible(true);
    clickAt(Vec2(480.0f, 1200.0f));
    ASSERT_TRUE(textField().isFocused());
    // Hiding drops the keyboard at once: no frame runs before the check.
    CommonNativeBridge::setTextFieldVisible(false);
    EXPECT_FALSE(textField().isFocused());
}

TEST_F(HostOverlayTest, WithAutomaticAnswersADialogIsAnsweredAfterASecondWithItsFirstButton) {
    host().overlay().setAutoAnswer(true);
    std::vector<int> choices;
    CommonNativeBridge::showReview([&choices](int index) { choices.push_back(index); }, "Title",
                                   "Message", "Review", "Later", "Never");

    // The two steps stop 0.2 seconds before and after the limit. At 30 frames a second that is six
    // frames on each side, so rounding to whole frames cannot change the result.
    stepSeconds(HostOverlay::kAutoAnswerSeconds - 0.2f);
    EXPECT_TRUE(choices.empty());
    stepSeconds(0.4f);
    // The first button reports 0, and the exact list shows that the dialog was answered once.
    EXPECT_EQ(choices, (std::vector<int>{0}));
}

TEST_F(HostOverlayTest, WithoutAutomaticAnswersADialogStaysOpen) {
    CommonNativeBridge::showMsgBox("Stay", [] {});
    // Far longer than the wait in the test above, so an answer given without the setting would
    // show.
    stepSeconds(10.0f);
    EXPECT_TRUE(messageBox().isOpen());
}

TEST_F(HostOverlayTest, AttachingAfterADirectorResetStartsWithNothingOpen) {
    CommonNativeBridge::showMsgBox("Before the restart", [] {});
    // The reset leaves the director without its window size, scene and overlay, so they are given
    // again in the order the fixture uses: size, scene, then overlay.
    director().reset();
    director().setWinSize(engine::Size(960.0f, 1704.0f));
    director().runWithScene(engine::Scene::create());
    host().attachOverlay(director());

    EXPECT_TRUE(host().overlay().isAttached());
    EXPECT_EQ(director().getOverlay(), host().overlay().getRoot());
    // The box opened before the reset must not come back with the new overlay.
    EXPECT_FALSE(messageBox().isOpen());
    int closed = 0;
    CommonNativeBridge::showMsgBox("After the restart", [&closed] { ++closed; });
    // The click has to travel from the director to the new button and back to the callback, which
    // a box that is merely drawn would not show.
    click(messageBox().getButtons().front().get());
    EXPECT_EQ(closed, 1) << "the new overlay's touch listener is in place";
}

} // namespace
