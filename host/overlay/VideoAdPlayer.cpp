// VideoAdPlayer: the countdown and the resident's hop run as one per-frame timer on the player's
// own node, so they move with the engine's frames and clock: seconds in a window, simulated
// seconds in a headless run. The card is drawn from flat panels and labels, with the first
// resident's frames from the bundled art; a missing frame leaves the card without its resident.
#include "host/overlay/VideoAdPlayer.h"

#include "host/overlay/OverlayWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Names the one timer on the screen node, so play(), close() and closeEndCard() all stop the same
// one.
constexpr const char* kFrameKey = "video_ad_frame";
// The night sky and gold of the game's own art.
const engine::Color3B kScreenColor{14, 18, 52};
constexpr std::uint8_t kScreenOpacity = 250;
const engine::Color3B kCardBorderColor{255, 213, 74};
const engine::Color3B kCardColor{34, 44, 110};
const engine::Color3B kGold{255, 213, 74};
const engine::Color3B kPaleText{214, 222, 255};
const engine::Color3B kBarTrackColor{12, 16, 44};
constexpr float kAppNameFontSize = 110.0f;
constexpr float kCountdownFontSize = 120.0f;
const engine::Size kCardSize{720.0f, 980.0f};
constexpr float kCardBorder = 10.0f;
const engine::Size kTimeBarSize{560.0f, 26.0f};
constexpr float kResidentScale = 1.7f;
constexpr float kHopHeight = 36.0f;
constexpr const char* kResidentFrameFormat = "material/chara/chara_001/joy_%d.png";

std::string residentFrame(int frame) {
    // Frames run from 0 to 2, which makes a path of 34 characters, within the buffer; snprintf
    // would cut a longer one short.
    char path[64];
    std::snprintf(path, sizeof path, kResidentFrameFormat, frame);
    return path;
}

} // namespace

VideoAdPlayer::VideoAdPlayer(const engine::Size& screenSize) {
    screen_ = OverlayWidgets::panel(screenSize, kScreenColor, kScreenOpacity);
    screen_->setPosition(screenSize.width * 0.5f, screenSize.height * 0.5f);
    screen_->setVisible(false);
    const float centreX = screenSize.width * 0.5f;
    // The card's parts are placed from its centre and top edge. On a screen 2000 high the centre
    // is at 1040 and the top at 1530.
    const float cardY = screenSize.height * 0.52f;
    const float cardTop = cardY + kCardSize.height * 0.5f;

    headline_ = OverlayWidgets::label("", OverlayWidgets::kBodyFontSize, kPaleText,
                                      engine::Size(screenSize.width - 80.0f, 110.0f));
    headline_->setPosition(centreX, cardTop + 90.0f);
    screen_->addChild(headline_.get());

    // The border is a plain panel of 740 by 1000 behind the card, of which a rim of 10 shows. It
    // must be added before the card, or it would cover it.
    engine::ui::Layout* const border = OverlayWidgets::panel(
        engine::Size(kCardSize.width + 2 * kCardBorder, kCardSize.height + 2 * kCardBorder),
        kCardBorderColor);
    border->setPosition(centreX, cardY);
    screen_->addChild(border);
    engine::ui::Layout* const card = OverlayWidgets::panel(kCardSize, kCardColor);
    card->setPosition(centreX, cardY);
    screen_->addChild(card);

    engine::ui::Text* const appName = OverlayWidgets::label(kAppName, kAppNameFontSize, kGold);
    appName->setPosition(centreX, cardTop - 110.0f);
    screen_->addChild(appName);
    engine::ui::Text* const tagline =
        OverlayWidgets::label("Wake the residents, grow the planet", OverlayWidgets::kBodyFontSize,
                              engine::Color3B::WHITE);
    tagline->setPosition(centreX, cardTop - 200.0f);
    screen_->addChild(tagline);

    // The point the hop starts from and lands on. The picture is anchored at its bottom centre, so
    // scaling leaves the feet here.
    residentFeet_ = engine::Vec2(centreX, cardY - 90.0f);
    // The resident's frames are loaded when a video plays: the overlay is built before the game
    // has named its content folders.
    resident_ = engine::ui::ImageView::create();
    resident_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    resident_->setScale(kResidentScale);
    resident_->setPosition(residentFeet_);
    screen_->addChild(resident_.get());

    countdown_ = OverlayWidgets::label("", kCountdownFontSize, kGold);
    countdown_->setPosition(centreX, cardY - 190.0f);
    screen_->addChild(countdown_.get());
    countdownCaption_ =
        OverlayWidgets::label("", OverlayWidgets::kBodyFontSize, engine::Color3B::WHITE);
    countdownCaption_->setPosition(centreX, cardY - 290.0f);
    screen_->addChild(countdownCaption_.get());

    const float barY = cardY - kCardSize.height * 0.5f + 90.0f;
    engine::ui::Layout* const track = OverlayWidgets::panel(kTimeBarSize, kBarTrackColor);
    track->setPosition(centreX, barY);
    screen_->addChild(track);
    timeBarFullWidth_ = kTimeBarSize.width;
    timeBar_ = OverlayWidgets::panel(kTimeBarSize, kGold);
    // Anchored at its left end, the bar shrinks towards the left while that end stays on the
    // track's edge, 280 left of the centre.
    timeBar_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    timeBar_->setPosition(centreX - kTimeBarSize.width * 0.5f, barY);
    screen_->addChild(timeBar_.get());

    closeButton_ = OverlayWidgets::button("Close", engine::Size(400.0f, 110.0f));
    closeButton_->setPosition(centreX, cardY - kCardSize.height * 0.5f - 110.0f);
    closeButton_->addClickEventListener([this](engine::Ref*) { closeEndCard(); });
    screen_->addChild(closeButton_.get());
}

void VideoAdPlayer::play(bool fails, Callbacks callbacks) {
    // Stops the timer of a video still playing before its state and callbacks are replaced.
    screen_->unschedule(kFrameKey);
    callbacks_ = std::move(callbacks);
    failed_ = fails;
    screen_->setVisible(true);
    animationSeconds_ = 0.0f;
    // A failing video starts no timer: the card stands still until Close, and callbacks_ is kept
    // for the report made then.
    if (fails) {
        countingDown_ = false;
        remainingSeconds_ = 0.0f;
        headline_->setString("Video advertisement\nThe video could not be played.");
        countdown_->setString("");
        countdownCaption_->setString("");
        resident_->setVisible(false);
        timeBar_->setVisible(false);
        closeButton_->setVisible(true);
        // Called last, when the failed card is already open with its Close button showing.
        if (callbacks_.onError) {
            callbacks_.onError(kErrorMessage);
        }
        return;
    }
    countingDown_ = true;
    remainingSeconds_ = kVideoSeconds;
    headline_->setString("Video advertisement\nThe reward comes when the video ends.");
    countdownCaption_->setString("seconds left");
    resident_->setVisible(true);
    timeBar_->setVisible(true);
    closeButton_->setVisible(false);
    // Reads remainingSeconds_, so it must come after the reset to the full time.
    showCountdown();
    // A step of zero makes animate() load the first frame even if hopFrame_ is already 0.
    animate(0.0f);
    // The timer outlives the countdown so that the resident keeps hopping on the end card; the
    // countingDown_ check keeps finishVideo() from running again on each later frame.
    screen_->schedule(
        [this](float deltaSeconds) {
            animate(deltaSeconds);
            if (countingDown_) {
                tick(deltaSeconds);
            }
        },
        kFrameKey);
}

void VideoAdPlayer::close() {
    screen_->unschedule(kFrameKey);
    screen_->setVisible(false);
    countingDown_ = false;
    // Dropping the callbacks is what keeps a closed video from reporting later.
    callbacks_ = {};
}

bool VideoAdPlayer::isOpen() const {
    return screen_->isVisible();
}

engine::ui::Button* VideoAdPlayer::buttonAt(const engine::Vec2& worldPoint) const {
    // Checks the whole tree, because hiding the screen leaves the button's own flag as it was.
    if (closeButton_->isVisibleInTree() && closeButton_->hitTest(worldPoint)) {
        return closeButton_.get();
    }
    return nullptr;
}

engine::ui::Button* VideoAdPlayer::defaultButton() const {
    // Returns nullptr during the countdown, when there is nothing to press. Only the button's own
    // flag is read, and it stays set after the card closes, so ask isOpen() first.
    return closeButton_->isVisible() ? closeButton_.get() : nullptr;
}

void VideoAdPlayer::tick(float deltaSeconds) {
    // A frame longer than the time left stops at zero: 0.1 seconds less a step of 0.25 gives 0,
    // not a negative time.
    remainingSeconds_ = std::max(remainingSeconds_ - deltaSeconds, 0.0f);
    showCountdown();
    if (remainingSeconds_ <= 0.0f) {
        finishVideo();
    }
}

// The resident hops in place: its frames turn over and it rises and falls once per round of
// frames; the end card keeps it hopping.
void VideoAdPlayer::animate(float deltaSeconds) {
    animationSeconds_ += deltaSeconds;
    // At 0.5 seconds, 0.5 / 0.15 is cut to 3, and 3 % 3 gives frame 0 again.
    const int frame = static_cast<int>(animationSeconds_ / kHopFrameSeconds) % kHopFrames;
    // The texture is loaded only when the frame changes, not on every tick.
    if (frame != hopFrame_ || deltaSeconds == 0.0f) {
        hopFrame_ = frame;
        resident_->loadTexture(residentFrame(frame));
    }
    // One round lasts 0.45 seconds. Halfway, at 0.225, the phase is 0.5 and the sine 1, so the
    // resident is 36 up; half a sine wave brings it back to its feet without dipping below.
    const float round = kHopFrames * kHopFrameSeconds;
    const float phase = std::fmod(animationSeconds_, round) / round;
    resident_->setPosition(residentFeet_.x,
                           residentFeet_.y + kHopHeight * std::sin(phase * 3.14159265f));
}

void VideoAdPlayer::showCountdown() {
    // Rounded up, so 4.2 seconds left shows 5 and the last fraction of a second still shows 1.
    countdown_->setString(std::to_string(static_cast<int>(std::ceil(remainingSeconds_))));
    // With 2.5 of 5 seconds left the share is 0.5 and the bar 280 wide.
    const float share = std::clamp(remainingSeconds_ / kVideoSeconds, 0.0f, 1.0f);
    timeBar_->setContentSize(
        engine::Size(timeBarFullWidth_ * share, timeBar_->getContentSize().height));
}

void VideoAdPlayer::finishVideo() {
    // Cleared first, so that the timer stops calling tick() while the end card is up.
    countingDown_ = false;
    headline_->setString("Thanks for watching!");
    countdown_->setString("");
    countdownCaption_->setString("Enjoy your reward!");
    timeBar_->setVisible(false);
    closeButton_->setVisible(true);
    // The watched report comes as the end card appears, not when it is closed, and after the card
    // is fully set up.
    if (callbacks_.onWatched) {
        callbacks_.onWatched();
    }
}

void VideoAdPlayer::closeEndCard() {
    // Taking the callbacks out leaves none behind for a second report, and the local copy stays
    // alive if the report starts another video through play().
    const Callbacks callbacks = std::exchange(callbacks_, {});
    screen_->unschedule(kFrameKey);
    screen_->setVisible(false);
    // failed_ still holds what the last play() was given. The screen is hidden before the report,
    // so a video started from within it stays visible.
    const auto& report = failed_ ? callbacks.onEndCardFailed : callbacks.onEndCardClosed;
    if (report) {
        report();
    }
}
