// MainScreenPlayer: a sleeping resident is first, the occasional gestures next, and a planet tap
// otherwise, so residents never stay asleep long and the stars keep coming.
#include "app/vorpel/autoplay/MainScreenPlayer.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/MainScene.h"
#include "app/vorpel/screencheck/LayoutInspector.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Lengths are in world units and periods in seconds of autoplay time. The periods 41, 67, 89, 29
// and 53 have no common factor, so the occasional gestures seldom fall due together; when they do,
// the order of the checks in doOccasionalGesture decides.
constexpr float kPlanetTapRadius = 150.0f;
constexpr float kDragLength = 140.0f;
constexpr float kPinchNarrow = 120.0f;
constexpr float kPinchWide = 360.0f;
constexpr float kCardSwipeLength = 320.0f;
constexpr double kDragEvery = 41.0;
constexpr double kPinchEvery = 67.0;
constexpr double kZoomResetEvery = 89.0;
constexpr double kCardSwipeEvery = 29.0;
constexpr double kCardTapEvery = 53.0;
// Used twice: as the calm needed after the last pop-up before the planet is judged, and as the
// time the planet gets to come to rest after a drag, a pinch or a reset.
constexpr double kSettleSeconds = 4.0;
constexpr float kDisplacedDistance = 40.0f;
constexpr float kFirstCardCentreX = 110.0f;
constexpr float kPopupWaitSeconds = 0.5f;
constexpr float kAfterPressSeconds = 1.0f;
constexpr float kLevelUpSeconds = 1.5f;
// How long a card is read before the player acts on it.
constexpr double kReadSeconds = 3.0;
constexpr double kUfoTapEvery = 10.0;
// The share of the planet that must show when the player looks at it, as the layout check asks.
constexpr float kPlanetShownShare = 0.9f;
// The fever is saved for when a few residents live on the planet to cheer in it.
constexpr std::size_t kResidentsBeforeFever = 3;

// A visible button that takes presses, found by name below `root`.
engine::ui::Button* pressableButton(engine::Node& root, const std::string& name) {
    // A missing, hidden or disabled button gives nullptr alike, so callers need one test before
    // they tap. Visibility is checked through the ancestors as well.
    auto* const button = root.getChildByName<engine::ui::Button>("//" + name);
    return button && button->isVisibleInTree() && button->isEnabled() ? button : nullptr;
}

// The first visible button of the host overlay's tree (its open dialog or end card).
engine::ui::Button* overlayButton(engine::Node& node) {
    // The search goes depth first, a node before its children, and a hidden node cuts off
    // everything below it.
    if (!node.isVisible()) {
        return nullptr;
    }
    if (auto* const button = dynamic_cast<engine::ui::Button*>(&node)) {
        return button;
    }
    for (const auto& child : node.getChildren()) {
        if (engine::ui::Button* const found = overlayButton(*child)) {
            return found;
        }
    }
    return nullptr;
}

// A pop-up layout added to the screen under that root name, when it is shown.
engine::Node* shownPopup(engine::Node& screen, const std::string& rootName) {
    // Direct children alone are searched, and a hidden one of the same name does not end the
    // search.
    for (const auto& child : screen.getChildren()) {
        if (child->getName() == rootName && child->isVisible()) {
            return child.get();
        }
    }
    return nullptr;
}

// Gathers every match, where getChildByName gives one. Matches are appended in tree order, `node`
// itself included, and a hidden node rules out its whole subtree. The pointers are not owned, so
// they are for use within the current call.
void collectVisible(engine::Node& node, const std::string& name,
                    std::vector<engine::Node*>& found) {
    if (!node.isVisible()) {
        return;
    }
    if (node.getName() == name) {
        found.push_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        collectVisible(*child, name, found);
    }
}

// The centre is taken in the node's own space, so the anchor point plays no part: a node of 100 by
// 60 gives (50, 30), which is then converted to the world position a touch needs.
engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

} // namespace

// The node returned is known to be a MainScene, which the static_casts in tapUfo and wakeSleeper
// rely on.
engine::Node* MainScreenPlayer::findScreen(engine::Node& runningScene) const {
    for (const auto& child : runningScene.getChildren()) {
        if (auto* const screen = dynamic_cast<MainScene*>(child.get())) {
            return screen;
        }
    }
    return nullptr;
}

// Each call plans one action, and the next call reads the screen afresh once its touches and waits
// are over. The helpers return true when they have planned something, which ends the call;
// tapPlanet needs no condition and so fills each remaining turn.
void MainScreenPlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    lastStars_ = starsShown(screen);
    // starsShown answers "?" when there is no counter, so this normally happens on the first call
    // alone and firstStars_ keeps the count the run began with.
    if (firstStars_.empty()) {
        firstStars_ = lastStars_;
        // Smoke-checked log line (60-main-screen, 90-tutorial): keep its words.
        engine::log("autoplay: playing the main screen; the header shows %s stars",
                    firstStars_.c_str());
    }
    if (playPopups(screen, gestures)) {
        // Moved forward on each call that deals with a pop-up, so the calm is counted from the
        // last of them.
        calmSince_ = gestures.now();
        return;
    }
    judgePlanet(screen, gestures.now());
    if (wakeSleeper(screen, gestures) || tapUfo(screen, gestures) ||
        doOccasionalGesture(screen, gestures)) {
        return;
    }
    tapPlanet(screen, gestures);
}

// Plans no gesture; it logs whether the planet can be seen, once for each change of grade. The
// check waits until nothing disturbs the view: a pop-up last handled at 100 s puts it off to 104 s
// at the earliest, and a planet more than 40 units from home puts it off until it is back.
void MainScreenPlayer::judgePlanet(engine::Node& screen, double now) {
    auto* const main = dynamic_cast<MainScene*>(&screen);
    GameData* const game = GameData::getInstance();
    const int grade = game->getPlanetGrade(GameData::kGradeStatusNow);
    engine::Node* const wrapper = main ? main->getStarWrapper() : nullptr;
    engine::Node* const star = wrapper ? wrapper->getChildByName("//star") : nullptr;
    // The comeback's plate is read over the planet until it goes.
    if (star == nullptr || grade == judgedGrade_ || game->isStartedFeverAnim() ||
        game->getGradeUpFlg() || shownPopup(screen, "comeback_animation") != nullptr ||
        now < calmSince_ + kSettleSeconds || now < settledAt_ ||
        (homeKnown_ && worldCentre(*star).distance(home_) > kDisplacedDistance)) {
        return;
    }
    // Noted before the inspection, so the verdict is logged once whichever way it goes. While the
    // view is still unsettled the grade stays unjudged and is tried again on the next call.
    judgedGrade_ = grade;
    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    const LayoutInspector inspector(
        window, [](const engine::ui::Text& text) { return text.getContentSize(); });
    const engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    InspectedScreen sight;
    // What the planet's wrapper draws over it while it is played (residents, their wake-up
    // bursts) is its life, not something hiding it.
    sight.mustSee.push_back({star, "the planet", kPlanetShownShare, false, true, wrapper});
    sight.mustSeeOnly = true;
    const std::vector<LayoutFinding> findings =
        scene ? inspector.inspect(*scene, nullptr, sight) : std::vector<LayoutFinding>{};
    if (findings.empty()) {
        engine::log("autoplay: the planet of grade %d is in view at %.0f s", grade, now);
    } else {
        engine::log("autoplay: the planet of grade %d is not in view at %.0f s: %s", grade, now,
                    findings.front().problem.c_str());
    }
}

bool MainScreenPlayer::playPopups(engine::Node& screen, Autoplay::Gestures& gestures) {
    // Comes first so that a waking is counted even while a pop-up is up, and before wakeSleeper
    // can put another resident's effect into sleeper_.
    noteWakeOutcome(gestures.now());
    return handleOverlay(gestures) || handlePopups(screen, gestures);
}

void MainScreenPlayer::noteWakeOutcome(double now) {
    // Waking is inferred from the screen: the tapped sleep effect has been hidden or taken out of
    // the tree. Clearing sleeper_ afterwards makes each waking count once.
    if (sleeper_ && (!sleeper_->isVisibleInTree() || sleeper_->getParent() == nullptr)) {
        ++residentsWoken_;
        // Smoke-checked log line (60-main-screen): keep its words.
        engine::log("autoplay: a resident woke up after its taps at %.0f s (%d woken so far)", now,
                    residentsWoken_);
        sleeper_.reset();
    }
}

// The overlay is handled before the screen's own pop-ups. When it has no visible button the result
// is false and play goes on below it.
bool MainScreenPlayer::handleOverlay(Autoplay::Gestures& gestures) {
    engine::Node* const overlay = engine::Director::getInstance()->getOverlay();
    if (overlay == nullptr) {
        return false;
    }
    if (engine::ui::Button* const button = overlayButton(*overlay)) {
        gestures.tap(worldCentre(*button));
        gestures.wait(kAfterPressSeconds);
        ++endCardsClosed_;
        // The time logged is that of planning: wait() moves the planner's cursor, not now().
        engine::log("autoplay: pressed the host's \"%s\" button at %.0f s",
                    button->getTitleText().c_str(), gestures.now());
        return true;
    }
    return false;
}

// Pop-ups are tried in a fixed order, and the first that can be handled ends the call. Returning
// true without a tap, after a wait alone, still holds back planet taps while a pop-up is being
// read.
bool MainScreenPlayer::handlePopups(engine::Node& screen, Autoplay::Gestures& gestures) {
    const double now = gestures.now();
    for (const char* root : {"chara_popup_NEW_root", "chara_popup_guest_exit_root"}) {
        engine::Node* const popup = shownPopup(screen, root);
        if (popup == nullptr) {
            continue;
        }
        engine::ui::Button* const close = pressableButton(*popup, "popup_btn_close_0");
        if (close == nullptr) {
            // The arrival is still playing: its buttons take no presses yet.
            gestures.wait(kPopupWaitSeconds);
            return true;
        }
        // A negative readUntil_ means no reading is under way. The first call that finds the
        // button pressable starts the clock: seen at 20 s, the pop-up is closed by the first call
        // at or after 23 s. The arrival, farewell and grade-up branches share this field, so each
        // must set it back to -1 when it closes its pop-up.
        if (readUntil_ < 0.0) {
            readUntil_ = now + kReadSeconds;
        }
        if (now < readUntil_) {
            gestures.wait(kPopupWaitSeconds);
            return true;
        }
        readUntil_ = -1.0;
        const bool arrival = std::string(root) == "chara_popup_NEW_root";
        if (arrival) {
            ++arrivalsClosed_;
        } else {
            ++farewellsClosed_;
        }
        // Smoke-checked log line (70-events): keep its words.
        engine::log("autoplay: closed the %s pop-up at %.0f s", arrival ? "arrival" : "farewell",
                    now);
        gestures.tap(worldCentre(*close));
        gestures.wait(kAfterPressSeconds);
        return true;
    }
    engine::Node* const gradeUp = shownPopup(screen, "main_gradeup");
    // Being visible is not enough here: a main_gradeup at local z-order 0 or below is passed over,
    // as is one whose button takes no presses yet.
    if (gradeUp != nullptr && gradeUp->getLocalZOrder() > 0) {
        if (engine::ui::Button* const ok = pressableButton(*gradeUp, "btn_ok")) {
            if (readUntil_ < 0.0) {
                readUntil_ = now + kReadSeconds;
            }
            if (now >= readUntil_) {
                readUntil_ = -1.0;
                engine::log("autoplay: closed the grade-up at %.0f s", now);
                gestures.tap(worldCentre(*ok));
            }
            // The same wait serves while reading and after the tap, so the grade-up is looked at
            // once a second.
            gestures.wait(kAfterPressSeconds);
            return true;
        }
    }
    if (engine::Node* const popup = shownPopup(screen, "chara_popup_root")) {
        return handleCharaPopup(*popup, gestures);
    }
    // Reached when no resident pop-up is shown, so the next one counts as newly opened and gets
    // its own reading time and flip.
    popupOpen_ = false;
    // The offer is accepted at once, with no reading time. If its button cannot be pressed, the
    // call returns false and ordinary play continues.
    if (engine::Node* const popup = shownPopup(screen, "UFOch_popup_root")) {
        if (engine::ui::Button* const ok = pressableButton(*popup, "UFOch_popup_btn_ok")) {
            ++videosAsked_;
            // Smoke-checked log line (70-events): keep its words.
            engine::log("autoplay: accepted the UFO channel's video at %.0f s", now);
            gestures.tap(worldCentre(*ok));
            gestures.wait(kAfterPressSeconds);
            return true;
        }
    }
    return false;
}

// Works through one pop-up over several calls: read it, level up while that is possible, flip
// once, level up again if the page now shown allows it, then close. It returns true in each case,
// so nothing behind the pop-up is tapped.
bool MainScreenPlayer::handleCharaPopup(engine::Node& popup, Autoplay::Gestures& gestures) {
    if (!popupOpen_) {
        popupOpen_ = true;
        popupFlipped_ = false;
        ++popupsSeen_;
        const auto* const name = popup.getChildByName<engine::ui::Text>("//chara_name");
        engine::log("autoplay: the pop-up of %s is open at %.0f s",
                    name ? name->getString().c_str() : "a resident", gestures.now());
        gestures.wait(static_cast<float>(kReadSeconds));
        return true;
    }
    // One level-up is pressed per call and the button is looked up again on the next, so three
    // possible level-ups take three calls, 1.5 s apart, and the pressing ends when the button is
    // hidden or disabled.
    if (engine::ui::Button* const levelUp = pressableButton(popup, "popup_btn_Levelup")) {
        const auto* const level = popup.getChildByName<engine::ui::Text>("//chara_level");
        ++levelUps_;
        engine::log("autoplay: level-up pressed on %s at %.0f s (%d so far)",
                    level ? level->getString().c_str() : "?", gestures.now(), levelUps_);
        gestures.tap(worldCentre(*levelUp));
        gestures.wait(kLevelUpSeconds);
        return true;
    }
    if (!popupFlipped_) {
        // Set before the arrow is looked up, so the flip is tried once per opening. Without it the
        // player would go from resident to resident and not reach the close button.
        popupFlipped_ = true;
        if (engine::ui::Button* const right = pressableButton(popup, "scroll_right")) {
            ++flips_;
            gestures.tap(worldCentre(*right));
            gestures.wait(kAfterPressSeconds);
            return true;
        }
    }
    // The close button can have either of two names. With neither pressable, the player looks
    // again half a second later.
    engine::ui::Button* close = pressableButton(popup, "popup_btn_close_0");
    if (close == nullptr) {
        close = pressableButton(popup, "popup_btn_close");
    }
    if (close == nullptr) {
        gestures.wait(kPopupWaitSeconds);
        return true;
    }
    gestures.tap(worldCentre(*close));
    gestures.wait(kAfterPressSeconds);
    return true;
}

// The conditions are checked before nextUfoTapAt_ is moved, so an attempt that fails costs nothing
// and is repeated on the next call. After a tap at 50 s the next can come at 60 s.
bool MainScreenPlayer::tapUfo(engine::Node& screen, Autoplay::Gestures& gestures) {
    if (gestures.now() < nextUfoTapAt_) {
        return false;
    }
    engine::Node* const balloon = screen.getChildByName("//ufoch_baloon");
    engine::Node* const ufo = screen.getChildByName("//ufoch_icon");
    // The balloon must be showing along with the UFO, although the tap goes to the UFO.
    if (balloon == nullptr || ufo == nullptr || !balloon->isVisibleInTree() ||
        !ufo->isVisibleInTree()) {
        return false;
    }
    std::vector<engine::Node*> residents;
    if (engine::Node* const wrapper = static_cast<MainScene&>(screen).getStarWrapper()) {
        // Residents are counted by their visible chara_tap_root nodes below the planet's wrapper,
        // that is, from what the screen shows and not from the game's data.
        collectVisible(*wrapper, "chara_tap_root", residents);
    }
    if (residents.size() < kResidentsBeforeFever) {
        return false;
    }
    ++ufoTaps_;
    nextUfoTapAt_ = gestures.now() + kUfoTapEvery;
    engine::log("autoplay: tapped the UFO at %.0f s", gestures.now());
    gestures.tap(worldCentre(*ufo));
    gestures.wait(kAfterPressSeconds);
    return true;
}

bool MainScreenPlayer::wakeSleeper(engine::Node& screen, Autoplay::Gestures& gestures) {
    engine::Node* const wrapper = static_cast<MainScene&>(screen).getStarWrapper();
    if (wrapper == nullptr) {
        return false;
    }
    std::vector<engine::Node*> sleepEffects;
    collectVisible(*wrapper, "sleep_effect", sleepEffects);
    if (sleepEffects.empty()) {
        return false;
    }
    // A sleeper already being tapped is kept for as long as its effect is showing, even when
    // another comes first in the tree. Otherwise the taps could be spread over several residents,
    // and noteWakeOutcome would lose track of the one it watches.
    engine::Node* target = sleepEffects.front();
    for (engine::Node* const effect : sleepEffects) {
        if (effect == sleeper_.get()) {
            target = effect;
        }
    }
    sleeper_ = target;
    engine::Node* const resident = target->getParent();
    // The tap is aimed at the resident's collision node when there is one, since the sleep effect
    // may be drawn away from the body; the effect's own centre is the fallback.
    engine::Node* const collision = resident ? resident->getChildByName("//collision") : nullptr;
    gestures.tap(worldCentre(collision ? *collision : *target));
    gestures.wait(kWakeTapSeconds);
    ++wakeTaps_;
    return true;
}

// At most one gesture is planned per call. Putting the planet back comes first, so that the drags
// and pinches below start from a planet near its home.
bool MainScreenPlayer::doOccasionalGesture(engine::Node& screen, Autoplay::Gestures& gestures) {
    const double now = gestures.now();
    engine::Node* const star = screen.getChildByName("//star");
    const engine::Vec2 centre = star ? worldCentre(*star) : engine::Vec2(480, 1020);
    // Home is the planet's centre on the first call that gets this far, before this player has
    // dragged or pinched it. It is not updated later, so small shifts cannot add up unnoticed.
    if (!homeKnown_) {
        home_ = centre;
        homeKnown_ = true;
    }
    // A while after a drag or a pinch has left the planet elsewhere, it is put back with the
    // zoom reset, as a player tidies the view before tapping on.
    if (now >= settledAt_ && centre.distance(home_) > kDisplacedDistance) {
        if (engine::Node* const button = screen.getChildByName("//zoom_100")) {
            gestures.tap(worldCentre(*button));
            gestures.wait(0.5f);
            ++zoomResets_;
            // Gives the reset time to take effect. Without it the next call could still find the
            // planet displaced and press the button again.
            settledAt_ = now + kSettleSeconds;
            return true;
        }
    }
    if (now >= nextDragAt_) {
        settledAt_ = now + kSettleSeconds;
        nextDragAt_ = now + kDragEvery;
        // Out and back, so the planet stays in view.
        const float angle = std::uniform_real_distribution<float>(0.0f, 6.283f)(gestures.random());
        const engine::Vec2 away =
            centre + engine::Vec2(std::cos(angle), std::sin(angle)) * kDragLength;
        // The drag back starts where the first one ended, so the finger picks the planet up at the
        // spot where it let go.
        gestures.drag(centre, away, 8);
        gestures.wait(0.5f);
        gestures.drag(away, centre, 8);
        gestures.wait(0.5f);
        ++drags_;
        return true;
    }
    if (now >= nextPinchAt_) {
        nextPinchAt_ = now + kPinchEvery;
        settledAt_ = now + kSettleSeconds;
        gestures.pinch(centre, kPinchNarrow, kPinchWide, 10);
        gestures.wait(1.5f);
        // The gap opens from 120 to 360 and closes to 180, not 120, so the second pinch does not
        // fully undo the first.
        gestures.pinch(centre, kPinchWide, kPinchNarrow + 60.0f, 10);
        gestures.wait(0.5f);
        ++pinches_;
        return true;
    }
    if (now >= nextZoomResetAt_) {
        // The next time is set before the button is looked up, so a missing button gives up this
        // turn and the checks below still get theirs. The card tap and card swipe do the same.
        nextZoomResetAt_ = now + kZoomResetEvery;
        if (engine::Node* const button = screen.getChildByName("//zoom_100")) {
            gestures.tap(worldCentre(*button));
            gestures.wait(0.5f);
            ++zoomResets_;
            return true;
        }
    }
    if (now >= nextCardTapAt_) {
        nextCardTapAt_ = now + kCardTapEvery;
        if (engine::Node* const cards = screen.getChildByName("//alien_listView")) {
            gestures.tap(cardToTap(*cards));
            gestures.wait(0.5f);
            ++cardTaps_;
            return true;
        }
    }
    if (now >= nextCardSwipeAt_) {
        nextCardSwipeAt_ = now + kCardSwipeEvery;
        if (engine::Node* const cards = screen.getChildByName("//alien_listView")) {
            const engine::Vec2 middle = worldCentre(*cards);
            // Even swipes move the finger left, from 160 right of the middle to 160 left of it,
            // and odd ones move it back, so the list does not stay at one end.
            const float direction = cardSwipes_ % 2 == 0 ? -1.0f : 1.0f;
            const engine::Vec2 offset(direction * kCardSwipeLength / 2, 0.0f);
            gestures.drag(middle - offset, middle + offset, 10);
            gestures.wait(1.0f);
            ++cardSwipes_;
            return true;
        }
    }
    return false;
}

engine::Vec2 MainScreenPlayer::cardToTap(engine::Node& cards) {
    // The card of a resident who lives here, as a player picks a face rather than a silhouette;
    // the first card place when none is in view.
    const engine::Vec2 middle = worldCentre(cards);
    const engine::Size& size = cards.getContentSize();
    // Cards scrolled out of the list still count as visible nodes, so a face is accepted only if
    // its centre lies between the list's left and right edges in world space.
    const float left = cards.convertToWorldSpace({0.0f, 0.0f}).x;
    const float right = cards.convertToWorldSpace({size.width, 0.0f}).x;
    std::vector<engine::Node*> faces;
    collectVisible(cards, "chara_open", faces);
    for (const engine::Node* const face : faces) {
        const engine::Vec2 centre = worldCentre(*face);
        if (centre.x > left && centre.x < right) {
            return {centre.x, middle.y};
        }
    }
    // This x is a world position, not an offset from the list's left edge.
    return {kFirstCardCentreX, middle.y};
}

// The centre is read again for each tap, so the taps follow a planet that has moved. The radius
// stays at 150 world units whatever the zoom.
void MainScreenPlayer::tapPlanet(engine::Node& screen, Autoplay::Gestures& gestures) {
    engine::Node* const star = screen.getChildByName("//star");
    const engine::Vec2 centre = star ? worldCentre(*star) : engine::Vec2(480, 1020);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    engine::Vec2 offset;
    do {
        // Points outside the unit circle are drawn again, which spreads the taps evenly over a
        // disc. (0.9, 0.8) has length 1.2 and is rejected; (0.6, 0.5) has length 0.78 and becomes
        // an offset of (90, 75).
        offset = {unit(gestures.random()), unit(gestures.random())};
    } while (offset.length() > 1.0f);
    gestures.tap(centre + offset * kPlanetTapRadius);
    gestures.wait(kPlanetTapSeconds);
    ++planetTaps_;
}

std::string MainScreenPlayer::starsShown(engine::Node& screen) {
    // The cast gives null both for a missing node and for one of another type, and either case
    // reads as "?".
    const auto* const text = dynamic_cast<const engine::ui::TextBMFont*>(
        screen.getChildByName("//header_text_totalstar"));
    return text ? text->getString() : std::string("?");
}

std::string MainScreenPlayer::summary() const {
    char line[512];
    // snprintf cuts the line at the buffer's size instead of running past it. The star counts are
    // empty if plan() was not called during the run, and are then shown as "?".
    std::snprintf(line, sizeof line,
                  "main screen: %d planet taps, %d taps on sleeping residents, %d residents "
                  "woken, %d drags, %d pinches, %d zoom resets, %d card swipes, %d card taps, "
                  "%d UFO taps, %d videos asked, %d host buttons pressed, %d arrivals and %d "
                  "farewells closed, %d resident pop-ups, %d level-ups, %d flips; stars on the "
                  "header %s -> %s",
                  planetTaps_, wakeTaps_, residentsWoken_, drags_, pinches_, zoomResets_,
                  cardSwipes_, cardTaps_, ufoTaps_, videosAsked_, endCardsClosed_, arrivalsClosed_,
                  farewellsClosed_, popupsSeen_, levelUps_, flips_,
                  firstStars_.empty() ? "?" : firstStars_.c_str(),
                  lastStars_.empty() ? "?" : lastStars_.c_str());
    return line;
}
