// TutorialScreenPlayer: the tutorial's message comes first, then the main screen's pop-ups, then
// the hand; with nothing to follow the player waits for the game (a fever, a resident falling
// asleep) or earns stars.
#include "app/vorpel/autoplay/TutorialScreenPlayer.h"

#include "Classes/Scene/TutorialMainScene.h"
#include "Classes/Scene/TutorialShopScene.h"
#include "Classes/Scene/TutorialTap.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cstdio>
#include <random>

namespace {

// Each turn plan() picks the shop or the main-screen routine by the screen's type, and the
// routines written here queue at most one tap followed by a wait. What has to outlast a turn sits
// in members: when a page was first seen open, whether the shop refused the grade, and until when
// stars are earned. A refusal therefore runs over several turns: close the pop-up, press the
// planet button to leave, then tap the planet until the deadline passes.
constexpr float kPauseSeconds = 0.3f;
constexpr float kPressPauseSeconds = 1.0f;
constexpr float kStarTapSeconds = 0.35f;
constexpr float kStarTapRadius = 120.0f;
// Where a page is turned: high on the screen, away from the buttons and the planet.
constexpr float kPageTapHeight = 0.8f;

// The screen's own hand: a direct child of the screen, shown.
engine::Node* screenHand(engine::Node& screen) {
    // Only direct children count, so the hand inside the tutorial's message is not taken for the
    // screen's own; turnPage() deals with that one.
    for (const auto& child : screen.getChildren()) {
        if (child->getName() == "tutorial_tap" && child->isVisible()) {
            return child.get();
        }
    }
    return nullptr;
}

// The node's own origin, not its centre, is where a hand points.
engine::Vec2 handPoint(const engine::Node& node) {
    return node.convertToWorldSpace({0.0f, 0.0f});
}

} // namespace

engine::Node* TutorialScreenPlayer::findScreen(engine::Node& runningScene) const {
    for (const auto& child : runningScene.getChildren()) {
        if (dynamic_cast<TutorialMainScene*>(child.get()) ||
            dynamic_cast<TutorialShopScene*>(child.get())) {
            return child.get();
        }
    }
    return nullptr;
}

void TutorialScreenPlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    // Noted before either routine runs, so turns that only wait count as played too.
    lastPlayedAt_ = gestures.now();
    if (dynamic_cast<TutorialShopScene*>(&screen) != nullptr) {
        playShop(screen, gestures);
    } else {
        playMainScreen(screen, gestures);
    }
}

void TutorialScreenPlayer::playMainScreen(engine::Node& screen, Autoplay::Gestures& gestures) {
    // A true result means the turn is used up, so the order of these checks is the priority. While
    // a message is on screen turnPage() returns true, which keeps every later step from tapping
    // underneath it.
    if (turnPage(screen, gestures) || mainScreen_.playPopups(screen, gestures)) {
        return;
    }
    // This comes before the hand: following a hand to the shop during these seconds would lead
    // back there before more stars are earned.
    if (gestures.now() < earnStarsUntil_) {
        tapPlanet(screen, gestures);
        return;
    }
    if (followHand(screen, gestures) || mainScreen_.wakeSleeper(screen, gestures)) {
        return;
    }
    gestures.wait(kPauseSeconds);
}

bool TutorialScreenPlayer::turnPage(engine::Node& screen, Autoplay::Gestures& gestures) {
    engine::Node* const popup = ScreenGestures::findVisible(screen, "tutorial_popup");
    if (popup == nullptr) {
        pageSeenAt_ = -1.0;
        return false;
    }
    // The next-page hand shows once the window has opened and takes taps.
    if (ScreenGestures::findVisible(*popup, "tutorial_tap") == nullptr) {
        // Still opening: the reading time starts afresh once the hand shows, and true holds the
        // turn so nothing else is pressed.
        pageSeenAt_ = -1.0;
        gestures.wait(kPauseSeconds);
        return true;
    }
    const double now = gestures.now();
    // The first turn that sees the hand only stamps the time. Seen at 10.0 s, the page is left
    // alone at 11.2 s and turned on the first turn from 11.5 s on.
    if (pageSeenAt_ < 0.0) {
        pageSeenAt_ = now;
    }
    if (now - pageSeenAt_ < kReadPageSeconds) {
        gestures.wait(kPauseSeconds);
        return true;
    }
    // Cleared with the tap because the same pop-up can stay up for the next page, which needs its
    // own reading time.
    pageSeenAt_ = -1.0;
    ++pagesTurned_;
    const engine::Size& size = screen.getContentSize();
    gestures.tap({size.width / 2.0f, size.height * kPageTapHeight});
    gestures.wait(kPauseSeconds);
    return true;
}

bool TutorialScreenPlayer::followHand(engine::Node& screen, Autoplay::Gestures& gestures) {
    engine::Node* const hand = screenHand(screen);
    if (hand == nullptr) {
        return false;
    }
    // Counts taps rather than different hands: one still showing on the next turn is tapped and
    // counted again.
    ++handsFollowed_;
    gestures.tap(handPoint(*hand));
    gestures.wait(kStarTapSeconds);
    return true;
}

void TutorialScreenPlayer::tapPlanet(engine::Node& screen, Autoplay::Gestures& gestures) {
    engine::Node* const star = screen.getChildByName("//star");
    const engine::Vec2 centre = star ? ScreenGestures::centre(*star) : handPoint(screen);
    // Each axis is drawn separately, so taps spread over a square of 240 units a side around the
    // centre; draws of 0.5 and -0.25 land 60 right of it and 30 below.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    gestures.tap(centre +
                 engine::Vec2(unit(gestures.random()), unit(gestures.random())) * kStarTapRadius);
    gestures.wait(kStarTapSeconds);
    ++planetTaps_;
}

void TutorialScreenPlayer::playShop(engine::Node& screen, Autoplay::Gestures& gestures) {
    // An open pop-up takes the whole turn, even when neither of its buttons can be pressed yet.
    if (engine::Node* const popup = ScreenGestures::findVisible(screen, "shop_popup_planet")) {
        engine::Node* const purchase = ScreenGestures::findVisible(*popup, "popup_btn_purchase");
        // Whether the grade can be paid is read from the button alone; no star count or price is
        // compared here.
        if (purchase != nullptr && ScreenGestures::isPressable(purchase)) {
            ++gradesBought_;
            engine::log("autoplay: bought the next planet grade in the tutorial's shop at %.0f s",
                        gestures.now());
            gestures.tap(ScreenGestures::centre(*purchase));
            gestures.wait(kPressPauseSeconds);
            return;
        }
        engine::Node* const close = ScreenGestures::findVisible(*popup, "popup_btn_close");
        if (close != nullptr && ScreenGestures::isPressable(close)) {
            // Set only together with the tap on the close button, so leaving the shop begins on a
            // later turn, once the pop-up is gone.
            gradeRefused_ = true;
            engine::log("autoplay: the stars do not cover the next grade yet at %.0f s",
                        gestures.now());
            gestures.tap(ScreenGestures::centre(*close));
        }
        gestures.wait(kPressPauseSeconds);
        return;
    }
    // The flag stays set until the planet button is found. The deadline runs from the press that
    // leaves, not from the refusal: pressed at 100 s, stars are earned until 130 s, the way back
    // included.
    if (gradeRefused_) {
        if (engine::Node* const back = ScreenGestures::findVisible(screen, "btn_planet")) {
            gradeRefused_ = false;
            earnStarsUntil_ = gestures.now() + kEarnStarsSeconds;
            gestures.tap(ScreenGestures::centre(*back));
            gestures.wait(kPressPauseSeconds);
            return;
        }
    }
    // The static cast holds because plan() comes here only after a dynamic cast to the same type
    // has succeeded.
    const auto& shop = static_cast<TutorialShopScene&>(screen);
    const TutorialTap* const hand = shop.getPlanetButtonTap();
    if (hand != nullptr && hand->getCsb()->isVisibleInTree()) {
        ++shopVisits_;
        ++handsFollowed_;
        gestures.tap(handPoint(*hand->getCsb()));
        gestures.wait(kPressPauseSeconds);
        return;
    }
    gestures.wait(kPauseSeconds);
}

std::string TutorialScreenPlayer::summary() const {
    char line[320];
    // Smoke-checked log line (90-tutorial reads "last played at"): keep its words.
    std::snprintf(line, sizeof line,
                  "tutorial: %d pages turned, %d hands followed, %d planet taps for stars, %d "
                  "planet pop-ups opened in the shop, %d grades bought; last played at %.0f s",
                  pagesTurned_, handsFollowed_, planetTaps_, shopVisits_, gradesBought_,
                  lastPlayedAt_);
    return line;
}
