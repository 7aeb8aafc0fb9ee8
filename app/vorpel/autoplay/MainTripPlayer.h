// MainTripPlayer: when the autoplay leaves the main screen. Now and then it presses the footer's
// shop button (sooner when the shop's notice shows), the history button and the header's settings
// button, and once in a while the camera to share the planet; a press that did not lead off the
// screen is tried again, and nothing is pressed while a pop-up or the UFO's offer shows. Between
// trips it leaves the main screen to MainScreenPlayer, which comes after it.
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/base/Ref.h"

class MainScene;

class MainTripPlayer : public Autoplay::ScreenPlayer {
public:
    // Trips are timed on the autoplay's own clock, which the screen is both found and planned by.
    explicit MainTripPlayer(const Autoplay& autoplay) : autoplay_(autoplay) {}

    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

private:
    enum class Trip { kNone, kShop, kHistory, kSettings, kCamera };
    Trip dueTrip(engine::Node& screen, double now) const;
    static bool isBusy(MainScene& screen);

    const Autoplay& autoplay_;
    int shopTrips_ = 0;
    int historyTrips_ = 0;
    int settingTrips_ = 0;
    int cameraPresses_ = 0;
    double nextShopAt_ = 240.0;
    double nextHistoryAt_ = 60.0;
    double nextSettingsAt_ = 120.0;
    double nextCameraAt_ = 170.0;
    // The shop's notice brings a trip forward only after the first one.
    double lastShopAt_ = 1.0e9;
    // The last trip pressed, on which main screen and when; forgotten as soon as another screen
    // runs (the trip went where it should), so a screen that was left is not kept alive.
    mutable Trip pendingTrip_ = Trip::kNone;
    mutable engine::RefPtr<engine::Node> pendingScreen_;
    double pressedAt_ = 0.0;
};
