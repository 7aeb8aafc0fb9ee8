// VideoAdPlayer: the desktop's stand-in for the video-ad service's player. It covers the game,
// counts down a short video in whole seconds, reports that the video was watched to its end, and
// then shows an end card whose Close button reports the card closed. A failing video shows
// that it could not be played, reports the error at once and, on Close, that the card failed.
#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "host/overlay/OverlayModal.h"

#include <functional>
#include <string>

class VideoAdPlayer : public OverlayModal {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr const char* kErrorMessage = "the video could not be played";

    struct Callbacks {
        std::function<void()> onWatched;
        std::function<void(const std::string& message)> onError;
        std::function<void()> onEndCardClosed;
        std::function<void()> onEndCardFailed;
    };

    explicit VideoAdPlayer(const engine::Size& screenSize);

    engine::Node* getNode() const { return screen_.get(); }

    // Starts a video (a failing one when asked), replacing one that is playing, whose callbacks
    // are then never called.
    void play(bool fails, Callbacks callbacks);
    // Hides the player without reporting anything.
    void close();

    bool isCountingDown() const { return countingDown_; }
    float getRemainingSeconds() const { return remainingSeconds_; }
    const std::string& getHeadline() const { return headline_->getString(); }
    const std::string& getCountdownText() const { return countdown_->getString(); }
    engine::ui::Button* getCloseButton() const { return closeButton_.get(); }

    // ---- OverlayModal
    bool isOpen() const override;
    engine::ui::Button* buttonAt(const engine::Vec2& worldPoint) const override;
    engine::ui::Button* defaultButton() const override;

private:
    void tick(float deltaSeconds);
    void showCountdown();
    void finishVideo();
    void closeEndCard();

    engine::RefPtr<engine::ui::Layout> screen_;
    engine::RefPtr<engine::ui::Text> headline_;
    engine::RefPtr<engine::ui::Text> countdown_;
    engine::RefPtr<engine::ui::Button> closeButton_;
    Callbacks callbacks_;
    float remainingSeconds_ = 0.0f;
    bool countingDown_ = false;
    bool failed_ = false;
};
