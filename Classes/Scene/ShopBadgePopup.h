// ShopBadgePopup: the shop's pop-up for one badge of a resident. It shows the badge's name, note,
// factor and price, or, while the resident's level is short, why the badge is locked; the
// purchase button follows the stars held ten times a second.
#pragma once

#include "Classes/Module/Badge.h"
#include "Classes/Scene/Popup.h"

#include <string>

class ShopBadgePopup : public Popup {
public:
    // Autoreleased; nullptr (logged) when the layout does not load.
    static ShopBadgePopup* create(const std::string& layoutPath);

    void show() override;
    void hide(Callback onHidden) override;
    // For a badge whose level is reached: bright and pressable with a white price when the stars
    // held cover the price, dimmed with a pink price otherwise.
    void updatePurchaseBtn();
    // Copies the badge and fills the texts, the image and the lock or price part.
    void fill(const Badge& badge);

    const Badge& getBadge() const { return badge_; }

private:
    ShopBadgePopup() = default;

    Badge badge_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
