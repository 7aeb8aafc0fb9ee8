// UfoPopup: the UFO channel's offer, shown when the channel is ready and the player taps the UFO:
// watch a video for a fever, or leave it for later. The main screen wires its two buttons.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class UfoPopup : public Popup {
public:
    static UfoPopup* create(const std::string& layoutPath);

    // Makes the layout visible and plays "UFOch_popup_in".
    void show() override;
    // Plays "UFOch_popup_out" and hides the layout at its last frame, then calls onHidden.
    void hide(Callback onHidden) override;

protected:
    UfoPopup();

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
