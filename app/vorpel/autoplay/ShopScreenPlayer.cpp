// ShopScreenPlayer: an open pop-up is dealt with first, then the planet, then the badges on offer;
// a visit ends when nothing is left to look at or after a minute.
#include "app/vorpel/autoplay/ShopScreenPlayer.h"

#include "Classes/Scene/ShopScene.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/NodeUtil.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <cstdio>

namespace {

// After this long in the shop the badges are left for the next visit.
constexpr double kLongestVisitSeconds = 60.0;
// Marks every badge as looked at.
constexpr int kAllSeen = -2;
constexpr float kScrollSteps = 12;

bool isShown(engine::Node& root, const char* name) {
    return ScreenGestures::findVisible(root, name) != nullptr;
}

} // namespace

// Dropping the held screen when another scene or another shop runs is what makes plan start a new
// visit, and it lets the old shop go.
engine::Node* ShopScreenPlayer::findScreen(engine::Node& runningScene) const {
    for (const auto& child : runningScene.getChildren()) {
        if (auto* const shop = dynamic_cast<ShopScene*>(child.get())) {
            if (visit_.get() != shop) {
                visit_.reset();
            }
            return shop;
        }
    }
    visit_.reset();
    return nullptr;
}

void ShopScreenPlayer::plan(engine::Node& screen, Autoplay::Gestures& gestures) {
    // The first turn of a visit clears what was learnt in the last one and only waits. The totals
    // for the summary are kept.
    if (visit_.get() != &screen) {
        visit_ = &screen;
        ++visits_;
        visitStartedAt_ = gestures.now();
        planetSeen_ = false;
        reserve_ = 0;
        gradeAffordable_ = false;
        // Besides badge tags the set holds two markers: -1 once the grade's price has been read,
        // and kAllSeen once the time is up.
        badgesSeen_.clear();
        scrolledTo_ = 0;
        engine::log("autoplay: in the shop (visit %d)", visits_);
        gestures.wait(1.0f);
        return;
    }
    if (handlePopup(screen, gestures)) {
        return;
    }
    // Checked only when no pop-up was handled, so an open one is still finished. The marker stops
    // openBadge alone: the grade can still be bought before leaving.
    if (gestures.now() - visitStartedAt_ > kLongestVisitSeconds) {
        badgesSeen_.insert(kAllSeen);
    }
    // At most one of the two plans a gesture per turn, because what it opens has to be read before
    // the next choice.
    if (openPlanet(screen, gestures) || openBadge(screen, gestures)) {
        return;
    }
    if (gradeAffordable_) {
        // Every badge has been looked at: now the grade.
        gradeAffordable_ = false;
        // With nothing held back and -1 already in the set, the reopened grade pop-up goes past
        // the first look and on to the purchase. The flag is cleared above, so this is tried once
        // a visit.
        reserve_ = 0;
        if (engine::Node* const planet = ScreenGestures::findVisible(screen, "shop_btn_planet")) {
            gestures.tap(ScreenGestures::centre(*planet));
            gestures.wait(1.0f);
            return;
        }
    }
    leave(screen, gestures);
}

// Returns true whenever one of the two pop-ups shows, even if no button could be tapped, so plan
// never reaches for the shop behind it.
bool ShopScreenPlayer::handlePopup(engine::Node& screen, Autoplay::Gestures& gestures) {
    for (const char* name : {"shop_popup_planet", "shop_popup_alien"}) {
        engine::Node* const popup = ScreenGestures::findVisible(screen, name);
        if (!popup) {
            continue;
        }
        const bool planet = std::string(name) == "shop_popup_planet";
        engine::Node* const purchase = ScreenGestures::findVisible(*popup, "popup_btn_purchase");
        gestures.wait(1.0f);
        // An enabled button drawn at less than full opacity counts as one that cannot be paid.
        const bool payable = ScreenGestures::isPressable(purchase) && purchase->getOpacity() == 255;
        // The marker is needed beside the zero reserve: a price read as 0 would otherwise make
        // every look the first one.
        if (planet && !ScreenGestures::findVisible(*popup, "lock") && reserve_ == 0 &&
            !badgesSeen_.count(-1)) {
            // The first look at the grade: its price is kept back for it, the badges come first.
            badgesSeen_.insert(-1);
            reserve_ = numberShown(*popup, "star_price");
            // Remembered for the end of the visit. The price is held back even when the grade
            // cannot be paid yet, so badges do not eat into the savings for it.
            gradeAffordable_ = payable;
            if (engine::Node* const close =
                    ScreenGestures::findVisible(*popup, "popup_btn_close_0")) {
                gestures.tap(ScreenGestures::centre(*close));
            }
            gestures.wait(1.0f);
            return true;
        }
        // With 1000 stars and a grade at 800 the surplus is 200: a badge at 150 is bought, one at
        // 250 is closed. With 500 stars it is -300, and no badge is bought.
        const long long surplus = numberShown(screen, "header_text_totalstar") - reserve_;
        const bool withinReserve = planet || numberShown(*popup, "star_price") <= surplus;
        if (payable && withinReserve) {
            gestures.tap(ScreenGestures::centre(*purchase));
            if (planet) {
                ++gradesBought_;
                engine::log("autoplay: the next planet grade is bought");
            } else {
                ++badgesBought_;
                // openBadge stored the tag before its tap. Above the base it holds the resident
                // times ten plus the badge, so 123 reads as resident 12, badge 3.
                engine::log("autoplay: a badge is bought (resident %d, badge %d)",
                            (openedBadgeTag_ - ShopScene::kBadgeTagBase) / 10,
                            (openedBadgeTag_ - ShopScene::kBadgeTagBase) % 10);
            }
        } else if (engine::Node* const close =
                       ScreenGestures::findVisible(*popup, "popup_btn_close_0")) {
            // The badge is already marked as seen, so closing it here does not lead to it being
            // opened again in this visit.
            gestures.tap(ScreenGestures::centre(*close));
        }
        gestures.wait(1.0f);
        return true;
    }
    return false;
}

bool ShopScreenPlayer::openPlanet(engine::Node& screen, Autoplay::Gestures& gestures) {
    if (planetSeen_) {
        return false;
    }
    // Set before the checks, so a locked or finished planet is also looked at only once, and plan
    // goes on to the badges in the same turn.
    planetSeen_ = true;
    engine::Node* const planet = ScreenGestures::findVisible(screen, "shop_btn_planet");
    if (!planet || isShown(*planet, "shop_btn_planet_lock") ||
        isShown(*planet, "shop_btn_planet_max")) {
        return false;
    }
    gestures.tap(ScreenGestures::centre(*planet));
    gestures.wait(1.0f);
    return true;
}

// Takes the first badge not yet seen, locked or owned, and either scrolls towards it or opens it.
// False means none is left, which lets plan turn to the grade or leave.
bool ShopScreenPlayer::openBadge(engine::Node& screen, Autoplay::Gestures& gestures) {
    if (badgesSeen_.count(kAllSeen) != 0) {
        return false;
    }
    // The cast relies on findScreen, which hands out nothing but a ShopScene.
    const ListViewPlix* const list = static_cast<ShopScene&>(screen).getShopList();
    if (!list) {
        return false;
    }
    const engine::Vec2 listBottom = list->convertToWorldSpace({0, 0});
    const engine::Vec2 listTop = list->convertToWorldSpace({0, list->getContentSize().height});
    for (engine::Node* const button : ScreenGestures::findAllVisible(screen, "shop_btn_alien")) {
        const int tag = button->getTag();
        if (badgesSeen_.count(tag) != 0 || isShown(*button, "shop_btn_alien_lock") ||
            isShown(*button, "shop_btn_alien_owned")) {
            continue;
        }
        const engine::Vec2 at = ScreenGestures::centre(*button);
        // Half a badge's height (in window units) within the list's window is enough to tap.
        const float margin = 60.0f * (listTop.y - listBottom.y) / 1264.0f;
        // For a list from y 100 to 732 the margin is 30, so a button centred between 130 and 702
        // can be tapped.
        const bool outside = at.y < listBottom.y + margin || at.y > listTop.y - margin;
        // Compares with the height noted before the last drag for this same badge. Without this
        // check a badge at the end of the list would be dragged at until the visit's time ran out.
        if (outside && scrolledTo_ == tag && std::fabs(at.y - scrolledFromY_) < 1.0f) {
            // The list moved no further towards it: it is out of reach, and skipped.
            badgesSeen_.insert(tag);
            continue;
        }
        if (outside) {
            scrolledTo_ = tag;
            scrolledFromY_ = at.y;
            // Off the list's window: a drag brings it to the middle and the list glides a little.
            const float middle = (listBottom.y + listTop.y) / 2.0f;
            // The drag starts beyond the middle, on the side away from the badge, by a quarter of
            // its distance. With the middle at 400 and the badge at 0 it runs from 500 to 900, a
            // shift of 400.
            const engine::Vec2 from(at.x, middle - (at.y - middle) * 0.25f);
            const float shift = middle - at.y;
            gestures.drag(from, {from.x, from.y + shift}, static_cast<int>(kScrollSteps));
            gestures.wait(1.5f);
            ++scrolls_;
            return true;
        }
        // Marked when opened, not when bought, so each badge gets one look a visit whatever its
        // pop-up shows.
        badgesSeen_.insert(tag);
        openedBadgeTag_ = tag;
        gestures.tap(at);
        gestures.wait(1.0f);
        return true;
    }
    return false;
}

// Keeps the digits and drops everything else, so "1,234" reads as 1234. A label that is missing or
// has no digits gives 0.
long long ShopScreenPlayer::numberShown(engine::Node& root, const char* name) {
    const engine::Node* const label = ScreenGestures::findVisible(root, name);
    long long value = 0;
    for (const char c : label ? NodeUtil::getText(label) : std::string()) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
        }
    }
    return value;
}

// Changes no state: while the shop is still running, the next turn comes back here and presses
// again. The visit ends when findScreen no longer finds this shop.
void ShopScreenPlayer::leave(engine::Node& screen, Autoplay::Gestures& gestures) {
    engine::Node* const back = ScreenGestures::findVisible(screen, "btn_planet");
    if (back) {
        gestures.tap(ScreenGestures::centre(*back));
    }
    gestures.wait(2.0f);
}

// The counts run over all visits, since plan resets only what belongs to a single one.
std::string ShopScreenPlayer::summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "shop: %d visits, %d planet grades bought, %d badges bought, %d scrolls", visits_,
                  gradesBought_, badgesBought_, scrolls_);
    return line;
}
