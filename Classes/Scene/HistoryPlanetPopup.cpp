// HistoryPlanetPopup: every text comes from the grade's planet row.
#include "Classes/Scene/HistoryPlanetPopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"

HistoryPlanetPopup::HistoryPlanetPopup() {
    setCenteringNodeName("shop_popup");
}

HistoryPlanetPopup* HistoryPlanetPopup::create(const std::string& layoutPath) {
    HistoryPlanetPopup* const popup = engine::makeAutoreleased<HistoryPlanetPopup>();
    popup->init(layoutPath);
    // The new pop-up is autoreleased, so returning early needs no clean-up. Callers get either a
    // pop-up with a layout or nullptr, and can use getCsb() without checking it again.
    if (!popup->getCsb()) {
        engine::log("HistoryPlanetPopup: %s did not load", layoutPath.c_str());
        return nullptr;
    }
    return popup;
}

void HistoryPlanetPopup::initUI(int grade) {
    // The grade is stored before the layout check, so getPlanetGrade() answers with the last grade
    // asked for even when there is nothing to fill. The history's arrows count on from it.
    grade_ = grade;
    if (!csb_) {
        return;
    }
    TalUtils::setCountInFrame(csb_->getChildByName("//text_degital"),
                              gameData_->getEarnedStarCount(grade),
                              gameData_->getWord(GameData::kWordPerTap), TalUtils::kNumberMargin);
    // A node that is absent or is no image view fails the cast, and only the picture is skipped;
    // the texts below are still filled.
    if (auto* image =
            dynamic_cast<engine::ui::ImageView*>(csb_->getChildByName("//shop_planet_sample"))) {
        image->loadTexture(gameData_->getPlanetBtnImage(grade));
    }
    NodeUtil::setText(csb_->getChildByName("//item_name"), gameData_->getPlanetName(grade));
    NodeUtil::setText(csb_->getChildByName("//item_description"),
                      gameData_->getPlanetDescription(grade));
}

void HistoryPlanetPopup::show() {
    if (!csb_) {
        return;
    }
    csb_->setVisible(true);
    // No callback is needed, as nothing waits for the entrance to end.
    playAnimation("shop_popup_in", nullptr);
}

void HistoryPlanetPopup::hide(Callback onHidden) {
    hideAfterAnimation("shop_popup_out", std::move(onHidden));
}
