// HistoryPlanetPopup: the history's pop-up for one planet grade reached: its image, tap yield,
// name and description, with the arrows to the neighbouring grades and the share button.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class HistoryPlanetPopup : public Popup {
public:
    // Autoreleased; nullptr (logged) when the layout does not load.
    static HistoryPlanetPopup* create(const std::string& layoutPath);

    // Fills the pop-up for `grade` and remembers it.
    void initUI(int grade);
    // Layout visible and "shop_popup_in" once.
    void show() override;
    // "shop_popup_out" once, the layout hidden at its last frame.
    void hide(Callback onHidden) override;
    int getPlanetGrade() const { return grade_; }

private:
    HistoryPlanetPopup();

    int grade_ = 0;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
