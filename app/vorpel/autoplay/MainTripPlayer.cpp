// MainTripPlayer: the trips are timed on the autoplay's clock, never on the game's, which the away
// key moves on by hours; the shop's notice on the footer brings the next shop trip forward, as a
// player looks when the shop says something is new.
#include "app/vorpel/autoplay/MainTripPlayer.h"

#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/Popup.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Log.h"

#include <cstdio>

namespace {

constexpr double kShopEvery = 150.0;
constexpr double kShopAfterNotice = 60.0;
constexpr double kHistoryEvery = 900.0;
constexpr double kSettingsEvery = 1200.0;
constexpr double kCameraEvery = 780.0;
// How long a press may take to lead off the main screen before it is tried again.
constexpr double kRetrySeconds = 4.0;

} // namespace

engine::Node* MainTripPlayer::findScreen(engine::Node& runningScene) const {
    for (const auto& child : runningScene.getChildren()) {
        if (auto* const screen = dynamic_cast<MainScene*>(child.get())) {
            if (pendingScreen_.get() != screen) {
                pendingScreen_.reset();
                pendingTrip_ = Trip::kNone;
            }
            return dueTrip(*screen, autoplay_.now()) == Trip::kNone ? nullptr : screen;
        }
    }
    pendingScreen_.reset();
    pendingTrip_ = Trip::kNone;
    return nullptr;
}

bool MainTripPlayer::isBusy(MainScene& screen) {
    // An open pop-up or a UFO offer is seen to first, as a player finishes what the screen shows.
    // The UFO's balloon alone does not hold a trip back: the main screen's player may leave the
    // UFO waiting until enough residents live on the planet, and those come from the shop's grades.
    for (const char* kind : {"chara", "newChara", "guestExit", "ufo"}) {
        Popup* const popup = screen.getPopup(kind);
        const engine::Node* const layout = popup ? popup->getCsb() : nullptr;
        if (layout && layout->isVisibleInTree()) {
            return true;
        }
    }
    return false;
}

MainTripPlayer::Trip MainTripPlayer::dueTrip(engine::Node& screen, double now) const {
    auto& main = static_cast<MainScene&>(screen);
    if (isBusy(main)) {
        return Trip::kNone;
    }
    // A trip whose press left the player on this screen is tried again.
    if (pendingTrip_ != Trip::kNone && pendingScreen_.get() == &screen &&
        now >= pressedAt_ + kRetrySeconds) {
        return pendingTrip_;
    }
    if (!main.canMoveToOtherScene()) {
        return now >= nextCameraAt_ ? Trip::kCamera : Trip::kNone;
    }
    const bool notice = ScreenGestures::findVisible(screen, "icon_noti_02") != nullptr;
    if (now >= nextShopAt_ || (notice && now >= lastShopAt_ + kShopAfterNotice)) {
        return Trip::kShop;
    }
    if (now >= nextHistoryAt_) {
        return Trip::kHistory;
    }
    if (now >= nextSettingsAt_) {
        return Trip::kSettings;
    }
    return now >= nextCameraAt_ ? Trip::kCamera : Trip::kNone;
}

void MainTripPlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    const double now = gestures.now();
    const Trip trip = dueTrip(screen, now);
    const char* button = nullptr;
    int* count = nullptr;
    switch (trip) {
    case Trip::kShop:
        button = "btn_shop";
        nextShopAt_ = now + kShopEvery;
        lastShopAt_ = now;
        count = &shopTrips_;
        break;
    case Trip::kHistory:
        button = "btn_history";
        nextHistoryAt_ = now + kHistoryEvery;
        count = &historyTrips_;
        break;
    case Trip::kSettings:
        button = "btn_setting";
        nextSettingsAt_ = now + kSettingsEvery;
        count = &settingTrips_;
        break;
    case Trip::kCamera:
        button = "btn_share";
        nextCameraAt_ = now + kCameraEvery;
        count = &cameraPresses_;
        break;
    case Trip::kNone:
        gestures.wait(0.5f);
        return;
    }
    // A button that cannot be pressed now puts the trip off to its next time.
    engine::Node* const target = ScreenGestures::findVisible(screen, button);
    if (!ScreenGestures::isPressable(target)) {
        gestures.wait(0.5f);
        return;
    }
    if (trip != Trip::kCamera) {
        if (pendingTrip_ == trip) {
            --*count;
        }
        pendingTrip_ = trip;
        pendingScreen_ = &screen;
        pressedAt_ = now;
    }
    ++*count;
    engine::log("autoplay: the main screen's %s at %.0f s", button, now);
    gestures.tap(ScreenGestures::centre(*target));
    gestures.wait(2.0f);
}

std::string MainTripPlayer::summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "trips from the main screen: %d to the shop, %d to the history, %d to the "
                  "settings, %d camera presses",
                  shopTrips_, historyTrips_, settingTrips_, cameraPresses_);
    return line;
}
