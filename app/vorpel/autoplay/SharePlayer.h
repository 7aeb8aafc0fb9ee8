// SharePlayer: how the autoplay finishes a share it started. On the share pop-up it presses
// Twitter or Facebook in turn; on the confirmation it sends the text as it stands; once a share is
// sent it closes the share pop-up. It plays whichever screen shows one of them.
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/base/Ref.h"

class SharePlayer : public Autoplay::ScreenPlayer {
public:
    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

    int getSharesSent() const { return sharesSent_; }

private:
    int sharesSent_ = 0;
    int networkPresses_ = 0;
    // The share pop-up whose network button was pressed, closed next.
    engine::RefPtr<engine::Node> pressed_;
};
