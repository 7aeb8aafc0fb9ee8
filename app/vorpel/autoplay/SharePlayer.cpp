// SharePlayer: the confirmation is above the share pop-up, so it is looked at first.
#include "app/vorpel/autoplay/SharePlayer.h"

#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cstdio>

namespace {

constexpr const char* kAlertName = "common_share_alert";
constexpr const char* kSharePopupName = "share_popup_root";

} // namespace

// The returned node also picks the branch in plan, which tells the confirmation from the share
// pop-up by its name.
engine::Node* SharePlayer::findScreen(engine::Node& runningScene) const {
    if (engine::Node* const alert = ScreenGestures::findVisible(runningScene, kAlertName)) {
        return alert;
    }
    return ScreenGestures::findVisible(runningScene, kSharePopupName);
}

void SharePlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    if (screen.getName() == kAlertName) {
        engine::Node* const send = ScreenGestures::findVisible(screen, "alert_button_send");
        // Nothing is counted or remembered here, so the next turn looks at the button afresh.
        if (!ScreenGestures::isPressable(send)) {
            gestures.wait(0.5f);
            return;
        }
        // A moment to read the text, as a player would.
        gestures.wait(1.5f);
        gestures.tap(ScreenGestures::centre(*send));
        gestures.wait(1.0f);
        ++sharesSent_;
        engine::log("autoplay: a share is sent (%d so far)", sharesSent_);
        return;
    }
    // A pop-up whose network button was pressed is closed once its share is done.
    const bool pressed = pressed_.get() == &screen;
    // The count of presses picks the network: 0 gives btn_twitter, 1 btn_facebook, 2 btn_twitter
    // again. It moves on only when a press is planned, so waiting for a button does not skip a
    // turn.
    const char* const target = pressed                    ? "popup_btn_close_0"
                               : networkPresses_ % 2 == 0 ? "btn_twitter"
                                                          : "btn_facebook";
    engine::Node* const button = ScreenGestures::findVisible(screen, target);
    if (!ScreenGestures::isPressable(button)) {
        gestures.wait(0.5f);
        return;
    }
    gestures.wait(1.0f);
    gestures.tap(ScreenGestures::centre(*button));
    gestures.wait(1.5f);
    // Once the close is planned the pop-up is let go; if it were still shown on the next turn, it
    // would be played as a new one, with the next network.
    if (pressed) {
        pressed_.reset();
    } else {
        ++networkPresses_;
        pressed_ = &screen;
    }
}

std::string SharePlayer::summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "sharing: %d network buttons pressed, %d confirmations sent",
                  networkPresses_, sharesSent_);
    return line;
}
