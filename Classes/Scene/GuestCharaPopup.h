// GuestCharaPopup: the farewell of a guest whose stay is over: its name, sex and the farewell
// caption with its name, the guest cheering. The main screen keeps one and fills it again for
// each guest that leaves; it wires the close and share buttons.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class GuestCharaPopup : public Popup {
public:
    static constexpr const char* kLayoutFile = "csb/chara_popup_guest_exit.csb";

    static GuestCharaPopup* create(const std::string& layoutPath, int charaId);

    virtual int getCharaID() const { return charaId_; }
    virtual void setCharaID(int charaId) { charaId_ = charaId; }
    void initCharaInfo();

    // Plays "chara_popup_in", then "popup_loop" with the guest cheering.
    void show() override;
    // Plays "chara_popup_out"; at its end hides the layout, restarts the icon ads and calls
    // onHidden.
    void hide(Callback onHidden) override;

protected:
    explicit GuestCharaPopup(int charaId);

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);

private:
    int charaId_;
    engine::RefPtr<engine::Node> copy_;
};
