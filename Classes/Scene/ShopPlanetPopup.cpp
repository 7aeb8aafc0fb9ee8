// ShopPlanetPopup: the texts come from the model's grade rows each time they are refreshed; the
// shop refreshes them ten times a second while the pop-up exists.
#include "Classes/Scene/ShopPlanetPopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

// A third of full opacity: 85 of 255.
constexpr unsigned char kDimmedOpacity = 85;
const engine::Color4B kCoveredPrice{255, 255, 255, 255};
const engine::Color4B kUncoveredPrice{255, 174, 174, 255};

} // namespace

// Success is judged by whether a layout is present after init. On failure the object is not
// deleted here, because it is already autoreleased.
ShopPlanetPopup* ShopPlanetPopup::create(const std::string& layoutPath) {
    ShopPlanetPopup* const popup = engine::makeAutoreleased<ShopPlanetPopup>();
    popup->init(layoutPath);
    if (!popup->getCsb()) {
        engine::log("ShopPlanetPopup: %s did not load", layoutPath.c_str());
        return nullptr;
    }
    return popup;
}

// Also used by ShopBadgePopup on its own layout, so it relies only on the two node names. The
// button and the price are looked up separately, and a layout lacking one still gets the other
// updated.
void ShopPlanetPopup::showPurchasable(engine::Node* root, bool purchasable) {
    if (!root) {
        return;
    }
    if (auto* button =
            dynamic_cast<engine::ui::Widget*>(root->getChildByName("//popup_btn_purchase"))) {
        // ShopBadgePopup hides the button for a locked badge, and this brings it back. A caller
        // that wants it hidden must therefore hide it after this call.
        button->setVisible(true);
        button->setOpacity(purchasable ? 255 : kDimmedOpacity);
        button->setEnabled(purchasable);
    }
    if (auto* price = dynamic_cast<engine::ui::Text*>(root->getChildByName("//star_price"))) {
        price->setTextColor(purchasable ? kCoveredPrice : kUncoveredPrice);
    }
}

// Fills what describes the next grade, plus the stars held. The lock state and the price are left
// to updatePlanetPopup.
void ShopPlanetPopup::fill() {
    engine::Node* const panel = csb_ ? csb_->getChildByName("shop_popup") : nullptr;
    if (!panel) {
        return;
    }
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    // The picture is chosen by number, the name below by kGradeStatusNext; both mean the grade
    // after the current one, so at grade 3 the picture is that of grade 4.
    NodeUtil::setImage(panel->getChildByName("//shop_planet_sample"),
                       gameData_->getPlanetBtnImage(grade + 1));
    if (engine::Node* const view = panel->getChildByName("planet_view")) {
        TalUtils::setCountInFrame(
            view->getChildByName("text_degital"), gameData_->getNextEarnedStar(),
            gameData_->getWord(GameData::kWordPerTap), TalUtils::kNumberMargin);
    }
    NodeUtil::setText(panel->getChildByName("item_name"),
                      gameData_->getPlanetName(GameData::kGradeStatusNext));
    TalUtils::setCountInFrame(panel->getChildByName("//star_total"), gameData_->getStar(), "",
                              TalUtils::kNumberMargin);
}

// Shows either the lock part with the stars required or the open part with the price. The lock
// compares getStarTotal, not the getStar amount shown as "//star_total": with an unlock value of
// 1000, a total of 999 is locked and 1000 is open.
void ShopPlanetPopup::updatePlanetPopup() {
    if (!csb_) {
        return;
    }
    const long long unlock = gameData_->getPlanetUnlockedStar(GameData::kGradeStatusNext);
    const bool locked = gameData_->getStarTotal() < unlock;
    NodeUtil::setVisible(csb_.get(), "//lock", locked);
    NodeUtil::setVisible(csb_.get(), "//open", !locked);
    if (locked) {
        TalUtils::setCountInFrame(csb_->getChildByName("//star_required"), unlock, "",
                                  TalUtils::kNumberMargin);
        return;
    }
    engine::Node* const price = csb_->getChildByName("//star_price");
    if (!price) {
        return;
    }
    // The price and its star stay centred in the row as one group: the price may take the row
    // less the star's part.
    engine::Node* const group = price->getParent();
    const engine::Node* const row = group != nullptr ? group->getParent() : nullptr;
    const float room = row != nullptr ? row->getContentSize().width - price->getPositionX() -
                                            2.0f * TalUtils::kNumberMargin
                                      : 0.0f;
    // Has to precede the width measurement below, since the new text changes how far the price
    // reaches.
    TalUtils::setCountText(price, gameData_->getPlanetGradeupStar(GameData::kGradeStatusNext), "",
                           room);
    if (group != nullptr) {
        // As wide as the star and the price reach, the gap between them included.
        float width = 0.0f;
        // The furthest right edge wins: a star ending at 50 and a price running from 60 to 180
        // give a width of 180.
        for (const auto& child : group->getChildren()) {
            width = std::max(width, child->getBoundingBox().getMaxX());
        }
        group->setContentSize({width, group->getContentSize().height});
    }
}

// At the highest grade there is no next grade to price, so the button and texts keep their last
// state. Otherwise isGradeup decides the button, separately from the lock shown by
// updatePlanetPopup.
void ShopPlanetPopup::updateGradeupBtn() {
    if (gameData_->isMaxGrade()) {
        return;
    }
    showPurchasable(csb_.get(), gameData_->isGradeup());
    updatePlanetPopup();
}

// Refreshes just the stars held, without the highest-grade check of updateGradeupBtn, so the count
// can go on changing at the last grade.
void ShopPlanetPopup::updateStarTotal() {
    if (csb_) {
        TalUtils::setCountInFrame(csb_->getChildByName("//star_total"), gameData_->getStar(), "",
                                  TalUtils::kNumberMargin);
    }
}

void ShopPlanetPopup::show() {
    if (!csb_) {
        return;
    }
    // Made visible first, or the opening animation would play unseen.
    csb_->setVisible(true);
    playAnimation("shop_popup_in", nullptr);
    putPopupOnBottomIconsWhenSmallScreen();
}

void ShopPlanetPopup::hide(Callback onHidden) {
    hideAfterAnimation("shop_popup_out", std::move(onHidden));
}
