// HistoryScreenPlayer: one visit is a short fixed round; each step reads the screen again.
#include "app/vorpel/autoplay/HistoryScreenPlayer.h"

#include "Classes/Scene/HistoryScene.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cstdio>

// The visit ends here: when the history is absent or is another instance than the one held, visit_
// is dropped, so the next plan() sees a new visit. Holding the reference keeps the old node's
// address from being reused, which makes the pointer comparison reliable.
engine::Node* HistoryScreenPlayer::findScreen(engine::Node& runningScene) const {
    for (const auto& child : runningScene.getChildren()) {
        if (auto* const history = dynamic_cast<HistoryScene*>(child.get())) {
            if (visit_.get() != history) {
                visit_.reset();
            }
            return history;
        }
    }
    visit_.reset();
    return nullptr;
}

// One call plans at most one step of the round, and step_ remembers the place between calls. A
// step whose nodes are not on the screen is skipped after a short wait, not retried, so a missing
// pop-up or button cannot stall the round.
void HistoryScreenPlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    if (visit_.get() != &screen) {
        visit_ = &screen;
        ++visits_;
        step_ = 0;
        guestScrolled_ = false;
        // Smoke-checked log line (80-shop): keep its words.
        engine::log("autoplay: in the history (visit %d)", visits_);
        gestures.wait(1.5f);
        return;
    }
    engine::Node* const popup = ScreenGestures::findVisible(screen, "shop_popup");
    engine::Node* const area = ScreenGestures::findVisible(screen, "scroll_all");
    // The step is used up before it is known whether it can be done; step 5 alone takes it back,
    // to look again after scrolling.
    const int step = step_++;
    if (step == 0 && area) {
        // Down to the guests and back up to the record, letting each drag glide.
        const engine::Vec2 middle = ScreenGestures::centre(*area);
        gestures.drag(middle, {middle.x, middle.y + 500.0f}, 10);
        gestures.wait(2.0f);
        // This drag covers 600 units against the first one's 500, starting 200 above the middle
        // and ending 400 below it, so it pulls back further than the first drag pushed.
        gestures.drag({middle.x, middle.y + 200.0f}, {middle.x, middle.y - 400.0f}, 10);
        gestures.wait(2.0f);
        return;
    }
    if (step == 1 && !popup) {
        if (engine::Node* const planet =
                ScreenGestures::findVisible(screen, "history_btn_planet")) {
            gestures.tap(ScreenGestures::centre(*planet));
            gestures.wait(1.5f);
            ++planetsOpened_;
            return;
        }
    }
    if ((step == 2 || step == 3) && popup) {
        // The arrow is looked up below the planet's pop-up because the guest's card uses the name
        // scroll_right too. Right and then left ends on the planet first opened.
        engine::Node* const arrow =
            ScreenGestures::findVisible(*popup, step == 2 ? "scroll_right" : "scroll_left");
        if (arrow) {
            gestures.tap(ScreenGestures::centre(*arrow));
            gestures.wait(1.5f);
            ++flips_;
            return;
        }
    }
    if (step == 4 && popup) {
        if (engine::Node* const close = ScreenGestures::findVisible(*popup, "popup_btn_close_0")) {
            gestures.tap(ScreenGestures::centre(*close));
            gestures.wait(1.0f);
            return;
        }
    }
    engine::Node* const guest = ScreenGestures::findVisible(screen, "chara_popup");
    if (step == 5) {
        // A guest's card, when a guest has come by.
        engine::Node* const guests = ScreenGestures::findVisible(screen, "history_guest");
        engine::Node* const card =
            guests ? ScreenGestures::findVisible(*guests, "alien_contents") : nullptr;
        const engine::Vec2 bottom = area ? area->convertToWorldSpace({0, 0}) : engine::Vec2();
        // 160 units of the area's own space measured in world units, so the margin follows the
        // area's scale.
        const float reach = area ? area->convertToWorldSpace({0, 160.0f}).y - bottom.y : 0.0f;
        if (card && area && ScreenGestures::centre(*card).y < bottom.y + reach && !guestScrolled_) {
            // The guests are below the gallery: the area is pushed up to bring them in.
            guestScrolled_ = true;
            // step_ goes from 6 back to 5, so the next call looks for the card again. As
            // guestScrolled_ is now set, that call taps the card wherever it is instead of
            // scrolling forever.
            --step_;
            const engine::Vec2 middle = ScreenGestures::centre(*area);
            // The lift aims the card's centre at two reaches above the area's bottom. With bottom
            // 100, reach 160 and the card at 50, it is 100 + 320 - 50 = 370, which takes the card
            // to 420, past the limit of 260.
            const float lift = bottom.y + 2.0f * reach - ScreenGestures::centre(*card).y;
            gestures.drag(middle, {middle.x, middle.y + lift}, 12);
            gestures.wait(2.0f);
            return;
        }
        if (card) {
            gestures.tap(ScreenGestures::centre(*card));
            gestures.wait(1.5f);
            ++guestsOpened_;
            return;
        }
    }
    if (step == 6 && guest) {
        if (engine::Node* const arrow = ScreenGestures::findVisible(*guest, "scroll_right")) {
            gestures.tap(ScreenGestures::centre(*arrow));
            gestures.wait(1.5f);
            ++flips_;
            return;
        }
    }
    if (step == 7 && guest) {
        if (engine::Node* const close = ScreenGestures::findVisible(screen, "popup_btn_close_0")) {
            gestures.tap(ScreenGestures::centre(*close));
            gestures.wait(1.0f);
            return;
        }
    }
    if (step < 8) {
        gestures.wait(0.5f);
        return;
    }
    // A pop-up still open is closed before leaving.
    for (engine::Node* const open : {popup, guest}) {
        engine::Node* const close =
            open ? ScreenGestures::findVisible(*open, "popup_btn_close_0") : nullptr;
        if (close) {
            gestures.tap(ScreenGestures::centre(*close));
            gestures.wait(1.0f);
            return;
        }
    }
    // From step 8 on, each call comes through here until the screen changes, so a press that did
    // not take is repeated after the two-second wait.
    if (engine::Node* const back = ScreenGestures::findVisible(screen, "btn_planet")) {
        gestures.tap(ScreenGestures::centre(*back));
    }
    gestures.wait(2.0f);
}

std::string HistoryScreenPlayer::summary() const {
    char line[128];
    std::snprintf(line, sizeof line,
                  "history: %d visits, %d planets opened, %d guests opened, %d flips", visits_,
                  planetsOpened_, guestsOpened_, flips_);
    return line;
}
