// TutorialPopup: the tutorial's message window. It shows the pages of a phase's message from the
// word table one after another: it opens with its animation, then a tap anywhere turns the page
// and a tap on the last page closes it, after which the close callback learns the phase. While it
// opens and closes, taps are not taken; a pointing hand shows when the next tap is awaited.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
}

class TutorialTap;

class TutorialPopup : public engine::Node {
public:
    using CloseCallback = std::function<void(int phase)>;

    static constexpr const char* kLayoutFile = "csb/tutorial_popup.csb";
    // The page shown for a phase the word table holds no message for.
    static constexpr const char* kMissingMessage = "...";
    // The touch listener comes before the screen's own, which all have higher priorities.
    static constexpr int kTouchPriority = -100;

    // A hidden pop-up; nullptr, logged, when its layout does not load.
    static TutorialPopup* create();

    // Opens on the first page of the phase's message.
    void show(int phase);
    // Stops taking taps and closes; the close callback runs at the end of the animation.
    void hide();
    void updateText(const std::string& text);
    // Raises the message window, as far as the screen's top lets it and the guide on it, until it
    // leaves `gap` units clear above `other`, a text the player is to read beside the message.
    void keepAbove(const engine::Node& other, float gap);

    int getPhase() const { return phase_; }
    void setPhase(int phase) { phase_ = phase; }
    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }
    TutorialTap* getTutorialTap() const { return tutorialTap_.get(); }
    void setTutorialTap(TutorialTap* tap);
    void showTap();
    void hideTap();
    engine::Node* getCsb() const { return csb_.get(); }

    bool isAcceptingTaps() const { return acceptsTaps_; }
    int getPage() const { return page_; }
    int getPageCount() const { return static_cast<int>(pages_.size()); }

private:
    TutorialPopup() = default;
    ~TutorialPopup() override;
    bool init();
    void onTapEnded();
    void turnPage();

    engine::RefPtr<engine::Node> csb_;
    engine::RefPtr<TutorialTap> tutorialTap_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    CloseCallback closeCallback_;
    std::vector<std::string> pages_;
    int page_ = 0;
    int phase_ = 0;
    bool acceptsTaps_ = false;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
