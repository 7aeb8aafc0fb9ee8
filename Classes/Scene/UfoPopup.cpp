// UfoPopup: the in and out animations of the UFO channel's offer.
#include "Classes/Scene/UfoPopup.h"

#include "engine/base/Log.h"

// Binds the Popup base to this offer's node names and its in and out animations; the closing, with
// its callback, is left to the base.
UfoPopup::UfoPopup() {
    setName("UFOch_popup");
    setCenteringNodeName("UFOch_popup_panel");
}

UfoPopup* UfoPopup::create(const std::string& layoutPath) {
    UfoPopup* const popup = engine::makeAutoreleased<UfoPopup>();
    // An init that succeeds but leaves no layout also counts as a failure.
    if (!popup->init(layoutPath) || popup->getCsb() == nullptr) {
        engine::log("UfoPopup::create: the pop-up could not be set up from %s", layoutPath.c_str());
        return nullptr;
    }
    return popup;
}

void UfoPopup::show() {
    if (!csb_) {
        return;
    }
    csb_->setVisible(true);
    playAnimation("UFOch_popup_in", nullptr);
    centerPopupWhenSmallScreen();
}

void UfoPopup::hide(Callback onHidden) {
    hideAfterAnimation("UFOch_popup_out", std::move(onHidden));
}
