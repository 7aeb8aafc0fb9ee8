// SettingScreenPlayer: how the autoplay tries the settings. On each visit it switches the music
// off and, a few seconds later, on again, switches one notification group (the star news) off or
// on, and closes the screen. The review and licence pages are left alone: they open a browser.
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/base/Ref.h"

class SettingScreenPlayer : public Autoplay::ScreenPlayer {
public:
    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

private:
    int visits_ = 0;
    int switches_ = 0;
    // The screen of the visit under way; let go as soon as another screen runs, so a screen
    // that was left is not kept alive.
    mutable engine::RefPtr<engine::Node> visit_;
    int step_ = 0;
};
