// NewCharaPopup: the arrival of a new resident. A UFO brings it asleep in a small frame with its
// sounds, it wakes, and the full card comes up with the newcomer cheering and the close and share
// buttons, which stay locked until then. A view callback runs once when the card is up.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class NewCharaPopup : public Popup {
public:
    static constexpr const char* kLayoutFile = "csb/chara_popup_NEW.csb";

    static NewCharaPopup* create(const std::string& layoutPath);

    // Replaces any callback set before; it is cleared after its one call.
    virtual void setFuncViewChara(Callback onViewed);
    virtual void setCharaID(int charaId);
    int getCharaID() const { return charaId_; }

    // The whole arrival: start, wake-up, card.
    void show() override;
    void wakeup();
    void showPopup();
    // Stops what is running and plays "chara_new_out"; at its end hides the layout and calls
    // onHidden.
    void hide(Callback onHidden) override;
    // Builds both copies of the newcomer and fills the card.
    void initCharaInfo();

    // Whether the close and share buttons take presses.
    bool areButtonsEnabled() const;

    // A new instance of the resident layout, untouchable, put in `container` in place of its
    // child `placeholderName` and given that name, so filling again replaces it; nullptr when the
    // container or the layout is missing.
    static engine::Node* placeCopy(engine::Node* container, const std::string& placeholderName,
                                   const std::string& charaLayout);

protected:
    NewCharaPopup();

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);

private:
    void setButtonsEnabled(bool enabled);

    Callback onViewed_;
    int charaId_ = 0;
    engine::RefPtr<engine::Node> littleCopy_;
    engine::RefPtr<engine::Node> copy_;
};
