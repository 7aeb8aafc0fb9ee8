// MainScreenPlayer: how the autoplay plays the main screen. It taps the planet at a steady pace,
// taps every sleeping resident until it wakes, and now and then drags the planet, pinches it in
// and out, resets the zoom with its button, swipes the card row and taps a card. Pop-ups come
// first: it closes arrival and farewell pop-ups and the grade-up once their buttons take presses,
// levels up the resident shown in the resident pop-up while it can pay, flips to the next resident
// once, then closes it; it taps the UFO when its balloon shows, accepts the offer and closes the
// video's end card the host shows. It finds all of it by the nodes the screen shows: the planet
// "star", the residents' visible "sleep_effect" and their "collision", "zoom_100",
// "alien_listView", the pop-ups' buttons, the UFO channel's "ufoch_baloon" and the host overlay's
// buttons. Once at each grade, when no pop-up has been up for a while and the planet rests in
// its framing, it looks whether the planet is in view and logs what it sees.
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class MainScreenPlayer : public Autoplay::ScreenPlayer {
public:
    // A planet tap every this many seconds; a sleeping resident is tapped faster.
    static constexpr float kPlanetTapSeconds = 0.35f;
    static constexpr float kWakeTapSeconds = 0.15f;

    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

    // Parts of a turn other players of the main screen reuse: the host's dialogs and the
    // screen's pop-ups, then a sleeping resident; each plans its gestures and returns true when
    // there was something to do.
    bool playPopups(engine::Node& screen, Autoplay::Gestures& gestures);
    bool wakeSleeper(engine::Node& screen, Autoplay::Gestures& gestures);

    int getPlanetTaps() const { return planetTaps_; }
    int getWakeTaps() const { return wakeTaps_; }
    int getResidentsWoken() const { return residentsWoken_; }
    int getLevelUps() const { return levelUps_; }
    int getVideosAsked() const { return videosAsked_; }
    int getArrivalsClosed() const { return arrivalsClosed_; }

private:
    void noteWakeOutcome(double now);
    void judgePlanet(engine::Node& screen, double now);
    bool handleOverlay(Autoplay::Gestures& gestures);
    bool handlePopups(engine::Node& screen, Autoplay::Gestures& gestures);
    bool handleCharaPopup(engine::Node& popup, Autoplay::Gestures& gestures);
    bool tapUfo(engine::Node& screen, Autoplay::Gestures& gestures);
    bool doOccasionalGesture(engine::Node& screen, Autoplay::Gestures& gestures);
    void tapPlanet(engine::Node& screen, Autoplay::Gestures& gestures);
    // Where to tap the card row: a visible card of a resident who lives on the planet.
    static engine::Vec2 cardToTap(engine::Node& cards);
    static std::string starsShown(engine::Node& screen);

    int planetTaps_ = 0;
    int wakeTaps_ = 0;
    int residentsWoken_ = 0;
    int drags_ = 0;
    int pinches_ = 0;
    int zoomResets_ = 0;
    int cardSwipes_ = 0;
    int cardTaps_ = 0;
    int arrivalsClosed_ = 0;
    int farewellsClosed_ = 0;
    int popupsSeen_ = 0;
    int levelUps_ = 0;
    int flips_ = 0;
    int ufoTaps_ = 0;
    int videosAsked_ = 0;
    int endCardsClosed_ = 0;
    // The resident pop-up being played: flipped once, then closed.
    bool popupFlipped_ = false;
    bool popupOpen_ = false;
    // When the player is done reading the arrival or farewell card shown (-1: none yet).
    double readUntil_ = -1.0;
    double nextUfoTapAt_ = 0.0;
    std::string firstStars_;
    std::string lastStars_;
    double nextDragAt_ = 20.0;
    double nextPinchAt_ = 35.0;
    double nextZoomResetAt_ = 50.0;
    double nextCardSwipeAt_ = 12.0;
    double nextCardTapAt_ = 25.0;
    // Where the planet sits in its normal framing, and when it may be put back there.
    engine::Vec2 home_;
    bool homeKnown_ = false;
    double settledAt_ = 0.0;
    // The grade whose planet was looked at last, and since when no pop-up has been up.
    int judgedGrade_ = 0;
    double calmSince_ = 0.0;
    // The sleep effect of the resident being woken, watched until it goes.
    engine::RefPtr<engine::Node> sleeper_;
};
