// VideoAdPlayer: the countdown runs as a per-frame timer on the player's own node, so it moves
// with the engine's frames and clock: seconds in a window, simulated seconds in a headless run.
#include "host/overlay/VideoAdPlayer.h"

#include "host/overlay/OverlayWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr const char* kCountdownKey = "video_ad_countdown";
const engine::Color3B kScreenColor{12, 12, 20};
constexpr std::uint8_t kScreenOpacity = 240;
constexpr float kCountdownFontSize = 160.0f;

} // namespace

VideoAdPlayer::VideoAdPlayer(const engine::Size& screenSize) {
    screen_ = OverlayWidgets::panel(screenSize, kScreenColor, kScreenOpacity);
    screen_->setPosition(screenSize.width * 0.5f, screenSize.height * 0.5f);
    screen_->setVisible(false);
    const float centreX = screenSize.width * 0.5f;
    headline_ = OverlayWidgets::label("", OverlayWidgets::kTitleFontSize, engine::Color3B::WHITE,
                                      engine::Size(screenSize.width - 80.0f, 200.0f));
    headline_->setPosition(centreX, screenSize.height * 0.68f);
    screen_->addChild(headline_.get());
    countdown_ = OverlayWidgets::label("", kCountdownFontSize, engine::Color3B::WHITE);
    countdown_->setPosition(centreX, screenSize.height * 0.5f);
    screen_->addChild(countdown_.get());
    closeButton_ = OverlayWidgets::button("Close", engine::Size(400.0f, 110.0f));
    closeButton_->setPosition(centreX, screenSize.height * 0.3f);
    closeButton_->addClickEventListener([this](engine::Ref*) { closeEndCard(); });
    screen_->addChild(closeButton_.get());
}

void VideoAdPlayer::play(bool fails, Callbacks callbacks) {
    screen_->unschedule(kCountdownKey);
    callbacks_ = std::move(callbacks);
    failed_ = fails;
    screen_->setVisible(true);
    if (fails) {
        countingDown_ = false;
        remainingSeconds_ = 0.0f;
        headline_->setString("Video advertisement\nThe video could not be played.");
        countdown_->setString("");
        closeButton_->setVisible(true);
        if (callbacks_.onError) {
            callbacks_.onError(kErrorMessage);
        }
        return;
    }
    countingDown_ = true;
    remainingSeconds_ = kVideoSeconds;
    headline_->setString("Video advertisement\nThe reward comes when the video ends.");
    closeButton_->setVisible(false);
    showCountdown();
    screen_->schedule([this](float deltaSeconds) { tick(deltaSeconds); }, kCountdownKey);
}

void VideoAdPlayer::close() {
    screen_->unschedule(kCountdownKey);
    screen_->setVisible(false);
    countingDown_ = false;
    callbacks_ = {};
}

bool VideoAdPlayer::isOpen() const {
    return screen_->isVisible();
}

engine::ui::Button* VideoAdPlayer::buttonAt(const engine::Vec2& worldPoint) const {
    if (closeButton_->isVisibleInTree() && closeButton_->hitTest(worldPoint)) {
        return closeButton_.get();
    }
    return nullptr;
}

engine::ui::Button* VideoAdPlayer::defaultButton() const {
    return closeButton_->isVisible() ? closeButton_.get() : nullptr;
}

void VideoAdPlayer::tick(float deltaSeconds) {
    remainingSeconds_ = std::max(remainingSeconds_ - deltaSeconds, 0.0f);
    showCountdown();
    if (remainingSeconds_ <= 0.0f) {
        finishVideo();
    }
}

void VideoAdPlayer::showCountdown() {
    countdown_->setString(std::to_string(static_cast<int>(std::ceil(remainingSeconds_))));
}

void VideoAdPlayer::finishVideo() {
    screen_->unschedule(kCountdownKey);
    countingDown_ = false;
    headline_->setString("Thanks for watching!");
    countdown_->setString("");
    closeButton_->setVisible(true);
    if (callbacks_.onWatched) {
        callbacks_.onWatched();
    }
}

void VideoAdPlayer::closeEndCard() {
    const Callbacks callbacks = std::exchange(callbacks_, {});
    screen_->setVisible(false);
    const auto& report = failed_ ? callbacks.onEndCardFailed : callbacks.onEndCardClosed;
    if (report) {
        report();
    }
}
