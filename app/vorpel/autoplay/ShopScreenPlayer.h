// ShopScreenPlayer: how the autoplay shops, as a thrifty player. On each visit it first opens the
// planet button: the next grade comes first, so once it is on offer its price is kept back. Then
// it opens the badges on offer one by one, scrolling the list to reach them, and buys those the
// stars above that reserve pay for; last it buys the grade when the stars cover it, and otherwise
// returns to the main screen. It reads the looks the shop shows (the lock, the owned mark, a
// purchase button that is pressable or dimmed) and presses through touches only.
#pragma once

#include "app/vorpel/autoplay/Autoplay.h"
#include "engine/base/Ref.h"

#include <set>

class ShopScreenPlayer : public Autoplay::ScreenPlayer {
public:
    engine::Node* findScreen(engine::Node& runningScene) const override;
    void plan(engine::Node& screen, Autoplay::Gestures& gestures) override;
    std::string summary() const override;

    int getGradesBought() const { return gradesBought_; }
    int getBadgesBought() const { return badgesBought_; }

private:
    bool handlePopup(engine::Node& screen, Autoplay::Gestures& gestures);
    bool openPlanet(engine::Node& screen, Autoplay::Gestures& gestures);
    bool openBadge(engine::Node& screen, Autoplay::Gestures& gestures);
    void leave(engine::Node& screen, Autoplay::Gestures& gestures);
    // The number a label shows ("12,345" reads 12345), 0 when there is none.
    static long long numberShown(engine::Node& root, const char* name);

    int visits_ = 0;
    int gradesBought_ = 0;
    int badgesBought_ = 0;
    int scrolls_ = 0;
    // This visit: the shop screen, when it began, and what has been looked at.
    // The screen of the visit under way; let go as soon as another screen runs, so a screen
    // that was left is not kept alive.
    mutable engine::RefPtr<engine::Node> visit_;
    double visitStartedAt_ = 0.0;
    bool planetSeen_ = false;
    // The next grade's price while it is on offer (0 otherwise), and whether it can be paid now.
    long long reserve_ = 0;
    bool gradeAffordable_ = false;
    std::set<int> badgesSeen_;
    int openedBadgeTag_ = 0;
    // The badge the list was last dragged towards, and where it was then.
    int scrolledTo_ = 0;
    float scrolledFromY_ = 0.0f;
};
