// CharaPopup: the resident details pop-up the main screen opens from the card row: name, sex,
// description, production, level, the level-up price and button, owned badges and, for guests,
// their stay window. It shows the resident's own pop-up copy, which cheers when touched. The main
// screen keeps one and fills it again for every resident it shows; it wires the buttons.
#pragma once

#include "Classes/Scene/Popup.h"

#include <string>

class CharaPopup : public Popup {
public:
    static constexpr const char* kLayoutFile = "csb/chara_popup.csb";
    // Level-up button colours: affordable, and not.
    static constexpr unsigned char kDisabledOpacity = 85;

    static CharaPopup* create(const std::string& layoutPath);

    virtual int getCharaID() const { return charaId_; }
    // Fills every text for the resident and moves its pop-up copy into the "chara_mask" frame.
    virtual void initUI(engine::Node* charaCopy, int charaId);

    void show() override;
    // Makes the layout visible and plays "chara_popup_in"; onShown runs at its end.
    void show(Callback onShown);
    // Plays "chara_popup_out"; at its end hides the layout and calls onHidden.
    void hide(Callback onHidden) override;

    void setLvUpBtnEnable(bool enabled);
    // The button follows GameData::canLvUp for the resident shown.
    void updateLvupBtn();
    // After a level-up: the level, production and next price texts for the resident shown.
    void refreshLevelTexts();

    // The name, the gender in its colour and the description of the resident `charaId` below
    // `root`, shared with the arrival pop-up; a missing text is logged under `owner`.
    static void showIdentity(engine::Node* root, int charaId, const char* owner);
    // The star line of the resident pop-ups below `root`, shared with the arrival pop-up: an
    // ordinary resident's production with its unit and no icon, or anyone else's production boost
    // with the star icon just left of the centred text.
    static void showStarLine(engine::Node* root, bool boost, long long count,
                             const std::string& unit);

protected:
    CharaPopup();
    // The layout can outlive the pop-up (a flip slides it away after the pop-up is replaced), so
    // the copy frame's touch handling, which calls back into the pop-up, is taken off it here.
    ~CharaPopup() override;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);

private:
    void fillStarLine(int type);
    void fillPrice();
    float priceWidth(const engine::Node& price) const;
    void fillBadges();
    void putCopy(engine::Node* charaCopy);
    void onCopyTouched();

    int charaId_ = 0;
    engine::RefPtr<engine::Node> copy_;
};
