// ShopPlanetPopup: the shop's pop-up for the next planet grade. It shows the next planet, its tap
// yield and name, the stars held, and either the lock with the star total that opens the grade or
// the price with the purchase button, which it keeps dimmed while the stars do not cover it.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class ShopPlanetPopup : public Popup {
public:
    // Autoreleased; nullptr (logged) when the layout does not load.
    static ShopPlanetPopup* create(const std::string& layoutPath);

    // Layout visible, "shop_popup_in" once, above the bottom icons on small screens.
    void show() override;
    // "shop_popup_out" once, the layout hidden at its last frame.
    void hide(Callback onHidden) override;
    // The lock with the star total needed, or the price once the star total has reached it.
    void updatePlanetPopup();
    // Below the highest grade: the purchase button bright and pressable with a white price when
    // the stars cover it, dimmed with a pink price otherwise; then updatePlanetPopup().
    void updateGradeupBtn();
    void updateStarTotal();
    // Fills the planet's image, tap yield, name and the stars held for the next grade.
    void fill();

    // The purchase button "//popup_btn_purchase" and the price "//star_price" below `root`:
    // opacity 255, pressable and a white price, or opacity 85, inert and a pink price.
    static void showPurchasable(engine::Node* root, bool purchasable);

private:
    ShopPlanetPopup() = default;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
