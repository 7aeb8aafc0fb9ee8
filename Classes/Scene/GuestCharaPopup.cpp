// GuestCharaPopup: filling the farewell card and its animations.
#include "Classes/Scene/GuestCharaPopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/AdstirNativeBridge.h"
#include "Classes/Scene/CharaPopupText.h"
#include "Classes/Scene/NewCharaPopup.h"
#include "Classes/UI/LayoutUtil.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Text.h"

// Shows a single guest's farewell card. The id is given to the constructor because create() fills
// the card at once; to reuse the card for another guest, setCharaID() has to be followed by
// initCharaInfo(), as setting the id changes no text. show() chains the opening animation into a
// loop and makes the copy placed by initCharaInfo() cheer, and hide() ends with the layout hidden
// and the icon ads running again.
GuestCharaPopup::GuestCharaPopup(int charaId) : charaId_(charaId) {
    setCenteringNodeName("chara_popup");
}

GuestCharaPopup* GuestCharaPopup::create(const std::string& layoutPath, int charaId) {
    GuestCharaPopup* const popup = engine::makeAutoreleased<GuestCharaPopup>(charaId);
    if (!popup->init(layoutPath) || popup->getCsb() == nullptr) {
        engine::log("GuestCharaPopup::create: the pop-up could not be set up from %s",
                    layoutPath.c_str());
        return nullptr;
    }
    popup->initCharaInfo();
    return popup;
}

void GuestCharaPopup::initCharaInfo() {
    engine::Node* const root = csb_.get();
    if (root == nullptr) {
        return;
    }
    // The copy is kept as a member because show() later swaps its animation.
    copy_ = NewCharaPopup::placeCopy(root->getChildByName("//chara_mask"), "chara_sample",
                                     gameData_->getCharaImage(charaId_));
    const std::string name = gameData_->getCharaName(charaId_);
    const int sex = gameData_->getCharaGender(charaId_);
    // The name is given twice, so the caption may mention the guest once or twice; with a single
    // place the second value is ignored.
    const std::string caption =
        CharaPopupText::fillPlaces(gameData_->getWord(GameData::kWordGuestCaption), {name, name});
    const std::pair<const char*, std::string> texts[] = {
        {"//chara_name", name},
        {"//chara_gender", gameData_->getCharaGenderText(sex)},
        {"//chara_description", caption},
    };
    // Each text is set on its own, so one missing from the layout is logged and the others are
    // still filled.
    for (const auto& [path, value] : texts) {
        if (auto* const text = root->getChildByName<engine::ui::Text>(path)) {
            text->setString(value);
        } else {
            engine::log("GuestCharaPopup: the layout has no text \"%s\"", path);
        }
    }
    if (auto* const gender = root->getChildByName<engine::ui::Text>("//chara_gender")) {
        const engine::Color3B colour = gameData_->getCharaGenderColor(sex);
        gender->setTextColor({colour.r, colour.g, colour.b, 255});
    }
}

void GuestCharaPopup::show() {
    if (!csb_) {
        return;
    }
    // Fixed when show() is called, so the cheering below loads the layout of the guest whose card
    // was opened, even if the id is changed while the opening animation runs.
    const std::string charaLayout = gameData_->getCharaImage(charaId_);
    playAnimation("chara_popup_in", [this, charaLayout] {
        playAnimation("popup_loop", nullptr);
        // The cheering starts only after the card has opened. The timeline is created before the
        // old actions are stopped, so a copy whose timeline fails to load keeps its current
        // animation.
        if (copy_) {
            if (engine::ActionTimeline* const timeline =
                    engine::LayoutLoader::createTimeline(charaLayout)) {
                copy_->stopAllActions();
                copy_->runAction(timeline);
                timeline->play("joy", true);
            }
        }
    });
    csb_->setVisible(true);
    centerPopupWhenSmallScreen();
}

void GuestCharaPopup::hide(Callback onHidden) {
    if (!csb_) {
        return;
    }
    // Stops the opening animation or the loop before the closing one starts.
    csb_->stopAllActions();
    engine::Node* const layout = csb_.get();
    GameData* const gameData = gameData_;
    // Captures the layout and the game data directly, so the closing step reads no member of the
    // pop-up. onHidden comes last, when the layout is already hidden and the ads have been
    // restarted.
    auto hideLayout = [layout, gameData, onHidden = std::move(onHidden)] {
        layout->setVisible(false);
        AdstirNativeBridge::startIconAd(0, gameData->getSdkValue("adstir", "media"));
        if (onHidden) {
            onHidden();
        }
    };
    // hideLayout is passed as a copy and stays usable here, so when the animation cannot start the
    // same closing steps run at once.
    if (!playAnimation("chara_popup_out", hideLayout)) {
        hideLayout();
    }
}
