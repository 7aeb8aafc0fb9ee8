// Tests of the desktop's video ads as the UFO channel uses them: a ready trigger, a countdown
// (a hopping resident, the seconds and a bar of the time left) that reports the watched video
// only at its end, an end card whose Close reports it closed, and
// the two failing modes (no video on offer; a video and its end card that fail).
#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Receives every video answer the main screen receives, as "name" or "name:text" lines.
class RecordingReceiver : public ApppVideoTriggerDelagate,
                          public ApppVideoOnClickTriggerDelegate,
                          public ApppCloseEventDelegate {
public:
    // The plugin is given plain pointers to this receiver, so they are withdrawn before it dies; a
    // later answer would otherwise call a destroyed object.
    ~RecordingReceiver() override { ApppPlayVideoAdSDKPlugin::forgetReceiver(this); }

    void triggerSuccess(const std::string&, const std::string&, const std::string&) override {
        heard.push_back("triggerSuccess");
    }
    void triggerFailure(const std::string&, const std::string& reason) override {
        heard.push_back("triggerFailure:" + reason);
    }
    void conversion(const std::string&, const std::string&, const std::string&) override {
        heard.push_back("conversion");
    }
    void conversionError(const std::string& message) override {
        heard.push_back("conversionError:" + message);
    }
    void closeVideoLP() override { heard.push_back("closeVideoLP"); }
    void failVideoLP() override { heard.push_back("failVideoLP"); }

    // Answers are kept in order of arrival, so comparing the whole list also catches repeated or
    // unexpected ones.
    std::vector<std::string> heard;
};

class DesktopVideoAdsTest : public hosttest::HostFixture {
protected:
    void requestTrigger() {
        ApppPlayVideoAdSDKPlugin::loadTrigger("trigger00001", "trigger00002", &receiver_);
    }
    void clickTrigger() {
        // The receiver of the end card's events is set separately and before the click, so it is
        // in place when the video opens.
        ApppPlayVideoAdSDKPlugin::setLPEventDelegate(&receiver_);
        ApppPlayVideoAdSDKPlugin::onTriggerClick("Activity", "a", "b", "null", "null",
                                                 "click0000001", "click0000002", &receiver_);
    }
    VideoAdPlayer& player() { return host().overlay().videoPlayer(); }

    // A member of the derived fixture is destroyed before the HostFixture base, so the receiver
    // withdraws itself while the base still exists.
    RecordingReceiver receiver_;
};

TEST_F(DesktopVideoAdsTest, AReadyVideoCountsDownThenReportsItsEndAndTheClosedEndCard) {
    requestTrigger();
    EXPECT_TRUE(receiver_.heard.empty()) << "the answer comes with the next frame";
    stepFrames(1);
    EXPECT_EQ(receiver_.heard, (std::vector<std::string>{"triggerSuccess"}));

    clickTrigger();
    ASSERT_TRUE(player().isOpen());
    stepFrames(1);
    // One frame has already passed, so a little less than the full time is left and the text still
    // says 5; it rounds up, as the 1 shown at about half a second does.
    EXPECT_EQ(player().getCountdownText(), "5");
    EXPECT_FALSE(player().getCloseButton()->isVisible()) << "no closing before the end";

    // Measured one frame into the video, so it is slightly short of the full width; the 2%
    // tolerance below absorbs that.
    const float fullBar = player().getTimeBarWidth();
    const std::string firstFrame = player().getResident()->getTextureFile();
    stepSeconds(VideoAdPlayer::kHopFrameSeconds);
    EXPECT_NE(player().getResident()->getTextureFile(), firstFrame) << "the resident hops";

    // The hop frame already stepped is subtracted, which leaves about half a second of video.
    stepSeconds(VideoAdPlayer::kVideoSeconds - 0.5f - VideoAdPlayer::kHopFrameSeconds);
    EXPECT_EQ(player().getCountdownText(), "1");
    EXPECT_NEAR(player().getTimeBarWidth(), fullBar * 0.5f / VideoAdPlayer::kVideoSeconds,
                fullBar * 0.02f)
        << "the bar shows the time left";
    clickAt(engine::Vec2(20.0f, 20.0f));
    EXPECT_EQ(gameTouches(), 0) << "the game is covered while the video plays";
    EXPECT_EQ(receiver_.heard, (std::vector<std::string>{"triggerSuccess"}));

    // This runs about half a second past the end, so the list also shows that the conversion is
    // reported once and not on each later frame.
    stepSeconds(1.0f);
    EXPECT_FALSE(player().isCountingDown());
    EXPECT_EQ(receiver_.heard, (std::vector<std::string>{"triggerSuccess", "conversion"}));
    ASSERT_TRUE(player().getCloseButton()->isVisible());

    click(player().getCloseButton());
    EXPECT_FALSE(player().isOpen());
    EXPECT_EQ(receiver_.heard,
              (std::vector<std::string>{"triggerSuccess", "conversion", "closeVideoLP"}));
}

TEST_F(DesktopVideoAdsTest, WithNoVideoOnOfferTheTriggerFails) {
    // In this mode the request itself fails, so there is nothing to click.
    host().videoAds().setMode(DesktopVideoAds::Mode::NoVideo);
    requestTrigger();
    stepFrames(1);
    EXPECT_EQ(receiver_.heard, (std::vector<std::string>{"triggerFailure:no video is on offer"}));
}

TEST_F(DesktopVideoAdsTest, AFailingVideoReportsTheErrorAndItsEndCardFails) {
    // Here the trigger still succeeds, and the error comes only after the click.
    host().videoAds().setMode(DesktopVideoAds::Mode::FailsToPlay);
    requestTrigger();
    stepFrames(1);
    clickTrigger();
    stepFrames(1);
    EXPECT_EQ(receiver_.heard,
              (std::vector<std::string>{"triggerSuccess", std::string("conversionError:") +
                                                              VideoAdPlayer::kErrorMessage}));

    // The same Close button reports failVideoLP after a failed video, where a watched one gives
    // closeVideoLP; the player closes either way.
    click(player().getCloseButton());
    EXPECT_EQ(receiver_.heard.back(), "failVideoLP");
    EXPECT_FALSE(player().isOpen());
}

} // namespace
