// HostOverlay: everything the desktop host draws over the game, as the director's overlay: the
// text field, a notice line, the message box, the review dialog and the video player, drawn back
// to front in that order. Its touch listener runs before every listener of the game: while a
// modal part is open it takes every touch and hands it to that part's buttons only; otherwise it
// takes only the touches on the visible text field, which then gets the keyboard.
#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "host/overlay/DialogPanel.h"
#include "host/overlay/NoticeLine.h"
#include "host/overlay/TextFieldView.h"
#include "host/overlay/VideoAdPlayer.h"

#include <limits>
#include <map>
#include <memory>

class HostOverlay {
public:
    // Below every priority the game uses, so the overlay hears each touch first.
    static constexpr int kTouchPriority = std::numeric_limits<int>::min();
    // How long an automatically answered dialog stays up first.
    static constexpr float kAutoAnswerSeconds = 1.0f;

    // Built for the director's current window, not yet attached.
    HostOverlay();
    ~HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    // Builds every part afresh for the director's window (all closed and empty) and installs it
    // as the director's overlay with its touch listener. Called at start and after every director
    // reset, which takes both away.
    void attach(engine::Director& director);
    bool isAttached() const;

    // A headless run has no one to press buttons: with this on, the default button of an open
    // dialog or end card is pressed kAutoAnswerSeconds after it appears.
    void setAutoAnswer(bool autoAnswer) { autoAnswer_ = autoAnswer; }

    DialogPanel& messageBox() { return *messageBox_; }
    DialogPanel& reviewDialog() { return *reviewDialog_; }
    VideoAdPlayer& videoPlayer() { return *videoPlayer_; }
    TextFieldView& textField() { return *textField_; }
    NoticeLine& notice() { return *notice_; }
    engine::Node* getRoot() const { return root_.get(); }

    // The front-most open modal part, or nullptr.
    OverlayModal* frontModal() const;

private:
    void build(const engine::Size& screenSize);
    void detach();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void answerWhenDue(float deltaSeconds);

    engine::Director* director_ = nullptr;
    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    std::unique_ptr<TextFieldView> textField_;
    std::unique_ptr<NoticeLine> notice_;
    std::unique_ptr<DialogPanel> messageBox_;
    std::unique_ptr<DialogPanel> reviewDialog_;
    std::unique_ptr<VideoAdPlayer> videoPlayer_;
    // The button each claimed touch went to, by touch id; none for the touches it only blocks.
    std::map<int, engine::RefPtr<engine::ui::Button>> pressed_;
    bool autoAnswer_ = false;
    // The default button waiting to be pressed by the automatic answer, and for how long.
    engine::RefPtr<engine::ui::Button> answerButton_;
    float answerWaitedSeconds_ = 0.0f;
};
