// SharePopup: the pop-up that shows the latest screenshot with the share, save and close buttons.
// The scene base builds one per camera press and wires its buttons; the pop-up only shows the
// picture, the fever balloon and its own animations.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class SharePopup : public Popup {
public:
    // Where the share was started: the main screen, the grade-up presentation, a resident pop-up.
    enum kSharePlace {
        kSharePlaceMain = 0,
        kSharePlaceGradeUp = 1,
        kSharePlaceChara = 2,
    };

    // Autoreleased; nullptr (logged) when the pop-up cannot be set up.
    static SharePopup* create(const std::string& layoutPath);

    // Shows the fever balloon when the share grants a fever, loads the screenshot into
    // "//capture_sample" and makes the layout visible.
    void show() override;
    // Plays "share_popup_out" and hides the layout at its last frame.
    void hide(Callback onHidden) override;
    // The balloon ("//share_baloon", "//UFO") telling that this share starts a fever.
    void setFeverVisible(bool visible);

    virtual bool getNeedCaptureFlg() const { return needCapture_; }
    virtual void setNeedCaptureFlg(bool on) { needCapture_ = on; }
    virtual kSharePlace getSharePlace() const { return sharePlace_; }
    virtual void setSharePlace(kSharePlace place) { sharePlace_ = place; }
    virtual bool getShareFeverFlg() const { return shareFever_; }
    virtual void setShareFeverFlg(bool on) { shareFever_ = on; }

private:
    SharePopup();

    bool needCapture_ = true;
    kSharePlace sharePlace_ = kSharePlaceMain;
    bool shareFever_ = false;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
