// TutorialScreenPlayer: how the autoplay plays the tutorial, as a new player would. It reads each
// page of the tutorial's message and taps to go on, taps where the pointing hand shows (the
// planet, the resident's card, the shop button; in the shop the planet button and the purchase
// button), and leaves the main screen's own pop-ups and the sleeping resident to a main-screen
// player. When the stars do not cover the next grade yet, it leaves the shop and taps the planet
// for a while before trying again. It finds all of it by the nodes the screens show: the pop-up
// "tutorial_popup", the hands "tutorial_tap", the shop's "shop_popup_planet" with its
// "popup_btn_purchase" and "popup_btn_close", and the footer's "btn_planet".
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "app/vorpel/autoplay/MainScreenPlayer.h"

class TutorialScreenPlayer : public Autoplay::ScreenPlayer {
public:
    // How long a page is read before the tap that turns it.
    static constexpr float kReadPageSeconds = 1.5f;
    // How long the planet is tapped after the shop could not sell the next grade.
    static constexpr double kEarnStarsSeconds = 30.0;

    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

    int getPagesTurned() const { return pagesTurned_; }
    int getHandsFollowed() const { return handsFollowed_; }

private:
    void playMainScreen(engine::Node& screen, Autoplay::Gestures& gestures);
    void playShop(engine::Node& screen, Autoplay::Gestures& gestures);
    bool turnPage(engine::Node& screen, Autoplay::Gestures& gestures);
    // Taps the screen's own hand when it shows; false otherwise.
    bool followHand(engine::Node& screen, Autoplay::Gestures& gestures);
    void tapPlanet(engine::Node& screen, Autoplay::Gestures& gestures);

    MainScreenPlayer mainScreen_;
    int pagesTurned_ = 0;
    int handsFollowed_ = 0;
    int planetTaps_ = 0;
    int shopVisits_ = 0;
    int gradesBought_ = 0;
    // When the page shown was first seen open (-1: none).
    double pageSeenAt_ = -1.0;
    // The shop could not sell the grade: leave it, then earn stars until then.
    bool gradeRefused_ = false;
    double earnStarsUntil_ = 0.0;
    // Game seconds of the last turn on a tutorial screen: about when the tutorial ended.
    double lastPlayedAt_ = 0.0;
};
