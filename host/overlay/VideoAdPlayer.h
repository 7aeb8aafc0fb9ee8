// VideoAdPlayer: the desktop's stand-in for the video-ad service's player. It covers the game
// with a short animated card, a house ad for the game itself (a resident hopping on a card with
// the game's name, the seconds left and a shrinking bar), reports that the video was watched to
// its end, and then shows an end card whose Close button reports the card closed. A failing
// video shows that it could not be played, reports the error at once and, on Close, that the card
// failed.
#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "host/overlay/OverlayModal.h"

#include <functional>
#include <string>

class VideoAdPlayer : public OverlayModal {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr const char* kErrorMessage = "the video could not be played";
    static constexpr const char* kAppName = "Vorpel";
    // The resident's hop, three frames of the bundled art shown in turn.
    static constexpr int kHopFrames = 3;
    static constexpr float kHopFrameSeconds = 0.15f;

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
    // The resident on the card and the bar of the time left, whose width follows that time.
    const engine::ui::ImageView* getResident() const { return resident_.get(); }
    float getTimeBarWidth() const { return timeBar_->getContentSize().width; }
    engine::ui::Button* getCloseButton() const { return closeButton_.get(); }

    // ---- OverlayModal
    bool isOpen() const override;
    engine::ui::Button* buttonAt(const engine::Vec2& worldPoint) const override;
    engine::ui::Button* defaultButton() const override;

private:
    void tick(float deltaSeconds);
    void animate(float deltaSeconds);
    void showCountdown();
    void finishVideo();
    void closeEndCard();

    engine::RefPtr<engine::ui::Layout> screen_;
    engine::RefPtr<engine::ui::Text> headline_;
    engine::RefPtr<engine::ui::Text> countdown_;
    engine::RefPtr<engine::ui::Text> countdownCaption_;
    engine::RefPtr<engine::ui::ImageView> resident_;
    engine::RefPtr<engine::ui::Layout> timeBar_;
    engine::Vec2 residentFeet_;
    float timeBarFullWidth_ = 0.0f;
    float animationSeconds_ = 0.0f;
    int hopFrame_ = 0;
    engine::RefPtr<engine::ui::Button> closeButton_;
    Callbacks callbacks_;
    float remainingSeconds_ = 0.0f;
    bool countingDown_ = false;
    bool failed_ = false;
};
