// CharaPopup: filling the resident pop-up from the model, its animations, the level-up button's
// look and the touch on the resident's copy.
#include "Classes/Scene/CharaPopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/CharaPopupText.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPriceBaseWidth = 210.0f;
constexpr float kPriceReferenceWidth = 48.0f;
constexpr float kStarIconGap = 30.0f;
constexpr float kPriceMargin = 20.0f;
// A badge's factor keeps to the width of its slot.
constexpr float kBadgeSlotWidth = 112.0f;
const engine::Color3B kPriceAffordable{255, 255, 255};
const engine::Color3B kPriceTooDear{255, 174, 174};

// The badge slot of list position `number` (from 1): "//item_sample_01" and on.
std::string badgeSlotName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "//item_sample_%02d", number);
    return name;
}

} // namespace

CharaPopup::CharaPopup() {
    setCenteringNodeName("chara_popup");
}

CharaPopup::~CharaPopup() {
    // The touch listener set in putCopy captures this pop-up, and the layout may live on after it,
    // so the listener is removed here.
    if (auto* const area =
            csb_ ? csb_->getChildByName<engine::ui::Widget>("//chara_mask") : nullptr) {
        area->addTouchEventListener(nullptr);
    }
}

CharaPopup* CharaPopup::create(const std::string& layoutPath) {
    CharaPopup* const popup = engine::makeAutoreleased<CharaPopup>();
    // A failed init or a missing layout yields null, so callers must test the result. The rejected
    // pop-up is autoreleased and needs no deletion here.
    if (!popup->init(layoutPath) || popup->getCsb() == nullptr) {
        engine::log("CharaPopup::create: the pop-up could not be set up from %s",
                    layoutPath.c_str());
        return nullptr;
    }
    popup->centreOnScreen();
    return popup;
}

// Shows one resident, with the parts of the layout chosen by type: normal residents get price,
// level-up button and badges, guests their stay window, and types that are neither get no such
// extras. charaId_ is set first because the fill methods called from here read it.
void CharaPopup::initUI(engine::Node* charaCopy, int charaId) {
    charaId_ = charaId;
    engine::Node* const root = csb_.get();
    if (root == nullptr) {
        return;
    }
    showIdentity(root, charaId, "CharaPopup");
    const int type = gameData_->getCharaType(charaId);
    fillStarLine(type);
    const bool resident = type == GameData::kCharaTypeNormal;
    const bool guest = GameData::isGuestType(type);
    NodeUtil::setVisible(root, "//icon_guest", guest);
    NodeUtil::setVisible(root, "//popup_btn_close_0", !resident);
    if (resident) {
        NodeUtil::setVisible(root, "//emergence_condition", false);
    }
    NodeUtil::setVisible(root, "//chara_usually", resident);
    NodeUtil::setVisible(root, "//popup_btn_Levelup", resident);
    NodeUtil::setVisible(root, "//popup_line_0", guest);
    NodeUtil::setVisible(root, "//chara_description_guest", guest);
    const std::string levelWord = gameData_->getWord(GameData::kWordContentsLv);
    if (resident) {
        NodeUtil::setLayoutText(root, "//chara_level",
                                levelWord + std::to_string(gameData_->getCharaLv(charaId)),
                                "CharaPopup");
        fillPrice();
        updateLvupBtn();
        fillBadges();
    } else {
        NodeUtil::setLayoutText(root, "//chara_level",
                                levelWord + gameData_->getWord(GameData::kWordNoLevel),
                                "CharaPopup");
        // Slots are numbered without gaps, so the search ends at the first number the layout does
        // not have.
        for (int slot = 1; root->getChildByName(badgeSlotName(slot)); ++slot) {
            NodeUtil::setVisible(root, badgeSlotName(slot), false);
        }
    }
    if (guest) {
        NodeUtil::setLayoutText(
            root, "//chara_description_guest",
            CharaPopupText::stayWindow(gameData_->getCharaLastDate(charaId),
                                       gameData_->getCharaStayInterval(charaId),
                                       gameData_->getWord(GameData::kWordArrivalTime),
                                       gameData_->getWord(GameData::kWordArrivalTimeHour)),
            "CharaPopup");
    }
    putCopy(charaCopy);
}

// A normal resident shows what it produces, without the star icon; every other type shows its rate
// with the icon.
void CharaPopup::fillStarLine(int type) {
    if (type == GameData::kCharaTypeNormal) {
        showStarLine(csb_.get(), false, gameData_->getCharaProductStar(charaId_),
                     gameData_->getWord(GameData::kWordContentsStar));
    } else {
        showStarLine(csb_.get(), true, gameData_->getCharaStarRate(charaId_),
                     gameData_->getWord(GameData::kWordRateUp));
    }
}

// Works only from its arguments and the GameData singleton and touches no member of the pop-up.
// root must not be null, as the gender text is looked up on it directly.
void CharaPopup::showIdentity(engine::Node* root, int charaId, const char* owner) {
    GameData* const gameData = GameData::getInstance();
    NodeUtil::setLayoutText(root, "//chara_name", gameData->getCharaName(charaId), owner);
    const int sex = gameData->getCharaGender(charaId);
    NodeUtil::setLayoutText(root, "//chara_gender", gameData->getCharaGenderText(sex), owner);
    if (auto* const gender = root->getChildByName<engine::ui::Text>("//chara_gender")) {
        const engine::Color3B colour = gameData->getCharaGenderColor(sex);
        gender->setTextColor({colour.r, colour.g, colour.b, 255});
    }
    NodeUtil::setLayoutText(root, "//chara_description", gameData->getCharaNote(charaId), owner);
}

void CharaPopup::showStarLine(engine::Node* root, bool boost, long long count,
                              const std::string& unit) {
    NodeUtil::setVisible(root, "//icon_star_0", boost);
    engine::Node* const text = root ? root->getChildByName("//chara_getstar") : nullptr;
    if (text == nullptr) {
        engine::log("CharaPopup: the layout has no text \"//chara_getstar\"");
        return;
    }
    // The text has to be set before the icon is placed, because the icon's position uses the
    // text's new width. A text at x 200 and 80 wide puts the icon at 200 - 40 - 30 = 130.
    TalUtils::setCountText(text, count, unit);
    engine::Node* const icon = root->getChildByName("//icon_star_0");
    if (boost && icon != nullptr) {
        // The text is centred on its place: the icon goes just left of its first letter.
        icon->setPositionX(text->getPositionX() - text->getContentSize().width / 2 - kStarIconGap);
    }
}

void CharaPopup::fillPrice() {
    // Makes the model work out the price for this resident first: getCharaLevelUpPrice takes no id
    // and returns the price last set.
    gameData_->setCharaLevelUpPrice(charaId_);
    auto* const price = csb_->getChildByName<engine::ui::TextBMFont>("//star_price");
    if (price == nullptr) {
        engine::log("CharaPopup: the layout has no bitmap text \"star_price\"");
        return;
    }
    TalUtils::setCountText(price, gameData_->getCharaLevelUpPrice(), "", priceWidth(*price));
    TalUtils::centerValue(price, kPriceBaseWidth, kPriceReferenceWidth, price->getScale());
}

// The frame the price keeps to: the box holding the star and the price stays centred on the
// level-up button, so the price takes the button's width less the star's part and a margin on
// each side.
float CharaPopup::priceWidth(const engine::Node& price) const {
    const engine::Node* const button = csb_->getChildByName("//popup_btn_Levelup");
    if (button == nullptr || price.getParent() == nullptr) {
        return kPriceReferenceWidth;
    }
    float starPart = price.getPositionX();
    if (const engine::Node* const star = price.getParent()->getChildByName("star_price_icon")) {
        starPart -= star->getPositionX() - star->getContentSize().width * star->getScaleX() / 2;
    }
    return button->getContentSize().width - 2 * kPriceMargin - starPart;
}

// Refreshes what a new level changes: level, production, price and badges. It always uses the form
// for normal residents, so it is not meant for guests, and it leaves the button's look to
// updateLvupBtn.
void CharaPopup::refreshLevelTexts() {
    engine::Node* const root = csb_.get();
    if (root == nullptr) {
        return;
    }
    NodeUtil::setLayoutText(root, "//chara_level",
                            gameData_->getWord(GameData::kWordContentsLv) +
                                std::to_string(gameData_->getCharaLv(charaId_)),
                            "CharaPopup");
    showStarLine(root, false, gameData_->getCharaProductStar(charaId_),
                 gameData_->getWord(GameData::kWordContentsStar));
    fillPrice();
    fillBadges();
}

// The badge at index 0 belongs to slot 1, and the same number selects its factor and its picture.
// A badge without a slot is skipped, and one that is not owned hides its slot. Factors are rounded
// down, so 2.9 is shown as 2.
void CharaPopup::fillBadges() {
    const std::vector<Badge> badges = gameData_->getCharaBadgeList(charaId_);
    const std::string baseName = gameData_->getCharaBadgeBasicPath(charaId_);
    for (std::size_t i = 0; i < badges.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        engine::Node* const slot = csb_->getChildByName(badgeSlotName(number));
        if (slot == nullptr) {
            continue;
        }
        if (!badges[i].isOwned) {
            slot->setVisible(false);
            continue;
        }
        const auto factor =
            static_cast<long long>(std::floor(gameData_->getBadgeFactor(charaId_, number)));
        if (auto* const digits = slot->getChildByName<engine::ui::TextBMFont>("text_digital")) {
            TalUtils::fitText(digits, "×" + TalUtils::commaFormat(factor),
                              "×" + TalUtils::shortFormat(factor), kBadgeSlotWidth);
        }
        if (auto* const image = slot->getChildByName<engine::ui::ImageView>("badge_sample")) {
            image->loadTexture(gameData_->getCharaBadgePath(baseName, number));
        }
        slot->setVisible(true);
    }
}

void CharaPopup::putCopy(engine::Node* charaCopy) {
    engine::Node* const mask = csb_->getChildByName("//chara_mask");
    if (mask == nullptr || charaCopy == nullptr) {
        engine::log("CharaPopup: no resident copy or no \"chara_mask\" for resident %d", charaId_);
        return;
    }
    // Holds a reference while the copy changes parents, since removing it from the old one could
    // otherwise release it for the last time.
    engine::RefPtr<engine::Node> keep(charaCopy);
    if (engine::Node* const placeholder = mask->getChildByName("chara_sample")) {
        // After an earlier call the node named "chara_sample" may be this very copy, which must
        // then stay in the mask. Any other node there, the layout's sample or a previous copy,
        // gives up its position and is removed.
        if (placeholder != charaCopy) {
            charaCopy->setPosition(placeholder->getPosition());
            placeholder->removeFromParent();
        }
    }
    if (charaCopy->getParent() != mask) {
        charaCopy->removeFromParent();
        mask->addChild(charaCopy);
    }
    charaCopy->setName("chara_sample");
    copy_ = charaCopy;
    // Clears whatever animation the copy arrived with, so the walk started below is the only
    // timeline on it and the one onCopyTouched finds by tag.
    charaCopy->stopAllActions();
    if (engine::ActionTimeline* const timeline =
            engine::LayoutLoader::createTimeline(gameData_->getCharaImage(charaId_))) {
        charaCopy->runAction(timeline);
        timeline->play("walk", true);
    }
    if (auto* const area = dynamic_cast<engine::ui::Widget*>(mask)) {
        area->setTouchEnabled(true);
        area->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::BEGAN) {
                onCopyTouched();
            }
        });
    }
}

// A touch makes the resident play "joy" or "action" once, with even odds, and then walk on. A
// touch during such an animation starts a new one, whose callback takes the place of the old.
void CharaPopup::onCopyTouched() {
    if (!copy_) {
        return;
    }
    auto* const timeline =
        dynamic_cast<engine::ActionTimeline*>(copy_->getActionByTag(copy_->getTag()));
    if (timeline == nullptr) {
        return;
    }
    const int frame = timeline->getCurrentFrame();
    for (const char* sleeping : {"sleep", "sleep_loop"}) {
        if (timeline->isAnimationInfoExists(sleeping)) {
            const engine::AnimationInfo range = timeline->getAnimationInfo(sleeping);
            // Both ends of the range count. If "sleep" covers frames 100 to 150, a touch at frame
            // 100, 120 or 150 is ignored and the resident sleeps on.
            if (frame >= range.startIndex && frame <= range.endIndex) {
                return;
            }
        }
    }
    const bool joy = engine::random01() < 0.5;
    timeline->setLastFrameCallFunc([timeline] {
        // Removed before the walk loop starts, or it would fire again at the end of the loop.
        timeline->clearLastFrameCallFunc();
        timeline->play("walk", true);
    });
    timeline->play(joy ? "joy" : "action", false);
}

void CharaPopup::show() {
    show(nullptr);
    centerPopupWhenSmallScreen();
}

void CharaPopup::show(Callback onShown) {
    if (!csb_) {
        return;
    }
    csb_->setVisible(true);
    // When the animation cannot be played, the callback is called directly, so a caller waiting
    // for it is not left hanging. Without a layout nothing happens and the callback is not called.
    if (!playAnimation("chara_popup_in", onShown) && onShown) {
        onShown();
    }
}

void CharaPopup::hide(Callback onHidden) {
    if (csb_) {
        // Stops an opening animation that may still be running, so it does not work against the
        // closing one.
        csb_->stopAllActions();
    }
    hideAfterAnimation("chara_popup_out", std::move(onHidden));
}

void CharaPopup::setLvUpBtnEnable(bool enabled) {
    if (!csb_) {
        return;
    }
    auto* const button = csb_->getChildByName<engine::ui::Button>("//popup_btn_Levelup");
    auto* const price = csb_->getChildByName("//star_price");
    if (button != nullptr) {
        // Enabling also brings back a hidden button. Disabling only dims and locks it and leaves
        // its visibility alone, so a button hidden for a guest does not appear.
        if (enabled) {
            button->setVisible(true);
        }
        button->setOpacity(enabled ? 255 : kDisabledOpacity);
        button->setEnabled(enabled);
    }
    if (price != nullptr) {
        price->setColor(enabled ? kPriceAffordable : kPriceTooDear);
    }
}

void CharaPopup::updateLvupBtn() {
    // Only a resident levels up: a guest's pop-up keeps the button hidden however many stars
    // there are, or it would show under the guest's close button.
    if (gameData_->getCharaType(charaId_) != GameData::kCharaTypeNormal) {
        return;
    }
    setLvUpBtnEnable(gameData_->canLvUp(charaId_));
}
