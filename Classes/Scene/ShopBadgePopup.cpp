// ShopBadgePopup: the badge copied in when the pop-up opens is what the purchase uses; the lock
// texts are the dictionary's words with the badge's name or the resident's name and level put in.
#include "Classes/Scene/ShopBadgePopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/ShopPlanetPopup.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

#include <string>

namespace {

// The price's frame: its width at a price as wide as the reference width.
constexpr float kPriceBaseWidth = 210.0f;
constexpr float kPriceReferenceWidth = 48.0f;

} // namespace

ShopBadgePopup* ShopBadgePopup::create(const std::string& layoutPath) {
    ShopBadgePopup* const popup = engine::makeAutoreleased<ShopBadgePopup>();
    popup->init(layoutPath);
    if (!popup->getCsb()) {
        engine::log("ShopBadgePopup: %s did not load", layoutPath.c_str());
        return nullptr;
    }
    return popup;
}

void ShopBadgePopup::fill(const Badge& badge) {
    badge_ = badge;
    engine::Node* const panel = csb_ ? csb_->getChildByName("shop_popup") : nullptr;
    if (!panel) {
        return;
    }
    const int id = badge.charaId;
    const int number = badge.badgeNumber;
    NodeUtil::setText(panel->getChildByName("item_name"), gameData_->getBadgeName(id, number));
    NodeUtil::setText(panel->getChildByName("item_description"),
                      gameData_->getBadgeNote(id, number));
    if (engine::Node* const view = panel->getChildByName("allien_item_view")) {
        const auto factor = static_cast<long long>(badge.factor);
        engine::Node* const digits = view->getChildByName("text_digital");
        TalUtils::fitText(digits, "×" + TalUtils::commaFormat(factor),
                          "×" + TalUtils::shortFormat(factor),
                          TalUtils::roomInParent(digits, TalUtils::kNumberMargin));
        if (auto* image =
                dynamic_cast<engine::ui::ImageView*>(view->getChildByName("badge_sample"))) {
            image->loadTexture(
                gameData_->getCharaBadgePath(gameData_->getCharaBadgeBasicPath(id), number));
        }
    }
    if (engine::Node* const consumption = panel->getChildByName("//star_consumption")) {
        if (engine::Node* const price = consumption->getChildByName("star_price")) {
            // The price widens its group, which stays centred in the row: the price may take
            // the row less the star's part.
            const engine::Node* const row = consumption->getParent();
            const float room = row != nullptr
                                   ? row->getContentSize().width - price->getPositionX() -
                                         2.0f * TalUtils::kNumberMargin
                                   : 0.0f;
            TalUtils::setCountText(price, badge.price, "", room);
            TalUtils::centerValue(price, kPriceBaseWidth, kPriceReferenceWidth, price->getScale());
        }
    }
    NodeUtil::setVisible(panel, "//open", badge.isLevelReached);
    NodeUtil::setVisible(panel, "//lock", !badge.isLevelReached);
    if (badge.isLevelReached) {
        return;
    }
    // A locked badge cannot be bought: the purchase button goes until a reachable badge is shown.
    ShopPlanetPopup::showPurchasable(csb_.get(), false);
    NodeUtil::setVisible(csb_.get(), "//popup_btn_purchase", false);
    // The words are filled by replacing their markers, never used as printf formats.
    std::string reason;
    if (badge.isPreviousMissing) {
        reason = gameData_->getWord(GameData::kWordLackOfPrevBadge);
        LayoutUtil::strReplace(reason, "%s", gameData_->getBadgeName(id, number - 1));
    } else {
        reason = gameData_->getWord(GameData::kWordLackOfLv);
        LayoutUtil::strReplace(reason, "%s", gameData_->getCharaName(id));
        LayoutUtil::strReplace(reason, "%d", std::to_string(badge.neededLevel));
    }
    NodeUtil::setText(panel->getChildByName("//lock_description"), reason);
}

void ShopBadgePopup::updatePurchaseBtn() {
    if (!badge_.isLevelReached) {
        return;
    }
    ShopPlanetPopup::showPurchasable(csb_.get(), badge_.price <= gameData_->getStar());
}

void ShopBadgePopup::show() {
    if (!csb_) {
        return;
    }
    csb_->setVisible(true);
    playAnimation("shop_popup_in", nullptr);
    putPopupOnBottomIconsWhenSmallScreen();
}

void ShopBadgePopup::hide(Callback onHidden) {
    hideAfterAnimation("shop_popup_out", std::move(onHidden));
}
