// Tests of the native bridges: what reaches the host and in what form, the one-shot callbacks of
// dialogs and sharing, the video-ad receivers, and that nothing happens without a host.
#include "Classes/Native/AdstirNativeBridge.h"
#include "Classes/Native/ApppPlayNativeBridge.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Native/Host.h"
#include "Classes/Native/NendIconModule.h"
#include "Classes/Native/NendModule.h"
#include "Classes/Native/NotificationNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/Director.h"
#include "host/RecordingHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Call = RecordingHost::Call;
using ::testing::ElementsAre;

namespace {

// Each test gets its own RecordingHost. Constructing it is enough to make it the current host,
// since no test hands it to a bridge. GoogleTest runs TearDown before the members are destroyed,
// so the host still exists while the bridges are reset.
class NativeBridgeTest : public ::testing::Test {
protected:
    // Expected coordinates depend on this size: a text field at y 100 reaches the host as 1136 -
    // 100 = 1036.
    void SetUp() override { engine::Director::getInstance()->setWinSize({640.0f, 1136.0f}); }
    void TearDown() override {
        // Pending callbacks are static state of the bridges and outlive a test. Those set here
        // capture locals of the test body by reference, so one left behind could write to dead
        // variables when a later test fires it.
        CommonNativeBridge::resetForTesting();
        ShareNativeBridge::resetForTesting();
        engine::Director::getInstance()->reset();
    }

    RecordingHost host;
};

// Plain TEST instead of TEST_F, because the fixture would bring a RecordingHost with it.
TEST(NativeBridgeWithoutHost, CallsDoNothingAndQueriesAnswerEmpty) {
    // Precondition for everything below: with a host still registered, the empty answers would
    // prove nothing.
    ASSERT_EQ(Host::current(), nullptr);
    // Capture starts before the first call, so the final check also shows that a missing host is
    // passed over silently and not logged.
    engine::LogCapture log;
    CommonNativeBridge::launchBrowser("https://example.org/");
    NotificationNativeBridge::cancelAll();
    NendModule::showNADView();
    FoxPlugin::sendStartSession();

    EXPECT_EQ(CommonNativeBridge::getAppVersion(), "");
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("org.example.app"));
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "");
    EXPECT_TRUE(log.lines().empty());
}

// ElementsAre checks the order and number of the calls as well as their arguments. Numbers arrive
// as text in their shortest form, 90.5 as "90.5" and 20.0 as "20", and the last argument of
// sendEvent is not among the recorded ones.
TEST_F(NativeBridgeTest, RecordsArgumentsInTheHostsForm) {
    CommonNativeBridge::initTextField(20.0f, 100.0f, 300.0f, 80.0f, "hello");
    NotificationNativeBridge::registerNotificationOnce(90.5f, "Come back", 3);
    NotificationNativeBridge::cancelAll();
    CommonNativeBridge::sendEvent("Grade4", "Arrival", "", 1);
    // A null callback does not stop the dialog from being shown, and the omitted third button
    // reaches the host as an empty string.
    CommonNativeBridge::showReview(nullptr, "Title", "Message", "Yes", "Later");
    ShareNativeBridge::shareTwitterRun("text", "/tmp/screenshot.jpg");
    FoxPlugin::sendLtv("1000");

    EXPECT_THAT(host.calls(),
                ElementsAre(Call{"initTextField", {"20", "1036", "300", "80", "hello"}},
                            Call{"onRegisterNotificationOnce", {"90.5", "Come back", "3"}},
                            Call{"onCancelAll", {"4"}},
                            Call{"sendEvent", {"Grade4", "Arrival", ""}},
                            Call{"showMsgReview", {"Title", "Message", "Yes", "Later", ""}},
                            Call{"onShareTwitter", {"text", "/tmp/screenshot.jpg"}},
                            Call{"sendLtv", {"1000"}}));
}

TEST_F(NativeBridgeTest, QueriesAnswerAsTheHostSays) {
    host.setAppVersion("1.2.3");
    host.setInstalledPackages({"org.example.friend"});
    host.typeIntoTextField("typed by the player");

    EXPECT_EQ(CommonNativeBridge::getAppVersion(), "1.2.3");
    EXPECT_TRUE(CommonNativeBridge::isInstalledApp("org.example.friend"));
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("org.example.stranger"));
    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "typed by the player");
}

// Four calls leave two records: the first stop has no row to end, and the last one finds the row
// already stopped.
TEST_F(NativeBridgeTest, IconAdRowIsScaledToTheScreenAndStopsOnlyAfterAStart) {
    AdstirNativeBridge::stopIconAd();
    AdstirNativeBridge::startIconAd(0, "MEDIA-1");
    AdstirNativeBridge::stopIconAd();
    AdstirNativeBridge::stopIconAd();

    EXPECT_THAT(host.calls(), ElementsAre(Call{"onStartIconAdstir", {"0", "0.666667", "MEDIA-1"}},
                                          Call{"onStopIconAdstir", {}}));

    // A row started on one host is no row of the next one.
    AdstirNativeBridge::startIconAd(1, "MEDIA-1");
    {
        // For this scope the newer host is the current one. The row was started on the outer host,
        // so the stop must not reach this one.
        RecordingHost next;
        AdstirNativeBridge::stopIconAd();
        EXPECT_TRUE(next.calls().empty());
    }
    // With the inner host gone the outer one is current again, and its row still counts as
    // started: the stop swallowed above must not have cleared that state.
    AdstirNativeBridge::stopIconAd();
    EXPECT_EQ(host.callNames().back(), "onStopIconAdstir");
}

// Counts are clamped, not rejected: 9 becomes 6 and 0 becomes 1, and the host is called each time.
TEST_F(NativeBridgeTest, IconRowsHoldOneToSixIcons) {
    NendIconModule::createNADIconViewTop(1);
    NendIconModule::createNADIconViewBottom(9);
    NendIconModule::createNADIconViewTop(0);

    EXPECT_THAT(host.calls(), ElementsAre(Call{"createNADIconViewTop", {"1"}},
                                          Call{"createNADIconViewBottom", {"6"}},
                                          Call{"createNADIconViewTop", {"1"}}));
}

TEST_F(NativeBridgeTest, MessageBoxCallbackRunsOnceAndIsForgotten) {
    int closed = 0;
    CommonNativeBridge::showMsgBox("Update needed", [&] { ++closed; });
    EXPECT_THAT(host.calls(), ElementsAre(Call{"showMsg", {"Update needed"}}));

    engine::LogCapture log;
    // The first close consumes the callback; the second finds none, which gives a log line and no
    // second run.
    host.closeMessageBox();
    host.closeMessageBox();

    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.hasLine("CommonNativeBridge::cbShowMsgBox: no callback registered, dropped"));
}

// There is one slot for the message box callback. The first one is dropped without being run, so a
// single close reports "second" alone.
TEST_F(NativeBridgeTest, NewerMessageBoxReplacesThePendingCallback) {
    std::vector<std::string> closed;
    CommonNativeBridge::showMsgBox("first", [&] { closed.push_back("first"); });
    CommonNativeBridge::showMsgBox("second", [&] { closed.push_back("second"); });
    host.closeMessageBox();

    EXPECT_THAT(closed, ElementsAre("second"));
}

// The bridge has to empty its slot before it runs the callback. Were it emptied afterwards, the
// callback stored by the nested showMsgBox would be wiped, and the second close would leave
// secondClosed at 0.
TEST_F(NativeBridgeTest, MessageBoxCallbackMayOpenTheNextMessageBox) {
    int secondClosed = 0;
    CommonNativeBridge::showMsgBox(
        "first", [&] { CommonNativeBridge::showMsgBox("second", [&] { ++secondClosed; }); });
    host.closeMessageBox();
    host.closeMessageBox();

    EXPECT_EQ(secondClosed, 1);
}

// The host's button index is passed on unchanged. The second choice, 0, is dropped, and its index
// appears in the log line.
TEST_F(NativeBridgeTest, ReviewChoiceReachesTheCallbackOnce) {
    std::vector<int> choices;
    CommonNativeBridge::showReview([&](int index) { choices.push_back(index); }, "t", "m", "a", "b",
                                   "c");
    engine::LogCapture log;
    host.chooseReviewButton(2);
    host.chooseReviewButton(0);

    EXPECT_THAT(choices, ElementsAre(2));
    EXPECT_TRUE(log.hasLine("CommonNativeBridge::cbReview(0): no callback registered, dropped"));
}

// The callback is set apart from any share call, and setting it again replaces the earlier one, so
// "old 1" must not appear.
TEST_F(NativeBridgeTest, ShareResultRunsTheLatestCallbackOnce) {
    std::vector<std::string> results;
    ShareNativeBridge::setCallFunc([&](int r) { results.push_back("old " + std::to_string(r)); });
    ShareNativeBridge::setCallFunc([&](int r) { results.push_back("new " + std::to_string(r)); });
    engine::LogCapture log;
    host.finishShare(1);
    host.finishShare(1);

    EXPECT_THAT(results, ElementsAre("new 1"));
    EXPECT_TRUE(log.hasLine("ShareNativeBridge::cbShare(1): no callback registered, dropped"));
}

TEST_F(NativeBridgeTest, ResetForTestingDropsEveryPendingCallback) {
    std::vector<std::string> ran;
    CommonNativeBridge::showMsgBox("m", [&] { ran.push_back("message box"); });
    CommonNativeBridge::showReview([&](int) { ran.push_back("review"); }, "t", "m", "a", "b");
    ShareNativeBridge::setCallFunc([&](int) { ran.push_back("share"); });
    CommonNativeBridge::resetForTesting();
    ShareNativeBridge::resetForTesting();
    engine::LogCapture log;

    // The callback entry points are called directly, so the outcome depends on the bridges' own
    // slots and not on whether the host still has a dialog open.
    CommonNativeBridge::cbShowMsgBox();
    CommonNativeBridge::cbReview(1);
    ShareNativeBridge::cbShare(1);

    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.hasLine("CommonNativeBridge::cbShowMsgBox: no callback registered, dropped"));
    EXPECT_TRUE(log.hasLine("CommonNativeBridge::cbReview(1): no callback registered, dropped"));
    EXPECT_TRUE(log.hasLine("ShareNativeBridge::cbShare(1): no callback registered, dropped"));
}

// Both calls run onReady before they return, as the texts are compared straight afterwards.
// Preparing the popup does not involve the host; shareTwitterRun is the call that reaches it.
TEST_F(NativeBridgeTest, SharePopupStartsEmptyForFacebookAndWithTheTextForTwitter) {
    std::vector<std::string> initialTexts;
    const auto onReady = [&](const std::string& text) {
        initialTexts.push_back(text);
    };
    ShareNativeBridge::shareFacebook("Look at my planet", "/tmp/s.jpg", onReady);
    ShareNativeBridge::shareTwitter("Look at my planet", "/tmp/s.jpg", onReady);

    EXPECT_THAT(initialTexts, ElementsAre("", "Look at my planet"));
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(NativeBridgeTest, OfferWallAndBannerReachTheHost) {
    ApppPlayNativeBridge::startApppPlay();
    NendModule::createNADViewBottom("0123456789abcdef0123456789abcdef01234567", "123456");
    NendModule::release();

    EXPECT_THAT(host.callNames(),
                ElementsAre("onStartApppPlay", "createNADViewBottom", "releaseNADView"));
    EXPECT_THAT(host.callsNamed("createNADViewBottom").front().args,
                ElementsAre("0123456789abcdef0123456789abcdef01234567", "123456"));
}

} // namespace
