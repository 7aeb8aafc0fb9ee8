// HistoryScreenPlayer: how the autoplay looks through the history. On each visit it scrolls the
// record and gallery down and back up, opens a planet of the gallery, flips to its neighbours and
// back and closes it, opens a guest's card when a guest has come by, flips it and closes it, and
// returns to the main screen. (Sharing is left to the main screen's camera: a screenshot needs a
// drawn frame, which a headless run without pictures does not have.)
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/base/Ref.h"

class HistoryScreenPlayer : public Autoplay::ScreenPlayer {
public:
    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

private:
    int visits_ = 0;
    int planetsOpened_ = 0;
    int guestsOpened_ = 0;
    int flips_ = 0;
    // The screen of the visit under way; let go as soon as another screen runs, so a screen
    // that was left is not kept alive.
    mutable engine::RefPtr<engine::Node> visit_;
    int step_ = 0;
    bool guestScrolled_ = false;
};
