// HistoryScene: the player's collection. A record of the game so far (its first line, the star
// total, follows the stars while the screen is open), a gallery of every planet grade reached with
// a pop-up that flips to the neighbouring grades and shares the planet as a picture, and the
// cards of the guests that have visited.
#pragma once

#include "Classes/Scene/ScenePlix.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

class Chara;
class CharaPopup;
class HistoryPlanetPopup;
class ListViewPlix;
class Popup;
class PopupShareAlert;

class HistoryScene : public ScenePlix {
public:
    enum kTag {
        kTagHistoryView = 1,
        kTagHeader = 2,
        kTagFooter = 3,
        kTagGuest = 4,
    };
    enum kButtonId {
        kBtnCharaClose = 4,
        kBtnCharaShare = 5,
        kBtnCharaLeft = 6,
        kBtnCharaRight = 7,
        kBtnPlanet = 8,
        kBtnShop = 9,
        kBtnWall = 11,
        kBtnPlanetClose = 12,
        kBtnPlanetShare = 13,
        kBtnPlanetLeft = 14,
        kBtnPlanetRight = 15,
    };
    // Which way a flip moves the pop-up: left brings the lower grade in from the left.
    enum kPopupMove {
        kPopupMoveLeft = 1,
        kPopupMoveRight = -1,
    };
    // How far a touch on the screen's scroll area may move and still open a planet.
    static constexpr float kTapSlop = 20.0f;

    // A new engine scene holding a new history screen (tag 2); empty, logged, when it fails.
    static engine::Scene* createScene();
    static HistoryScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float deltaSeconds) override;
    void onMoveScene(int sceneType) override;
    void onSleep(int charaId) override;
    void registSharePopupBtn() override;
    void pushCameraClose(engine::Ref* sender, TouchPhase phase) override;
    // The network buttons open the share confirmation, as on the main screen.
    void pushShareFB(engine::Ref* sender, TouchPhase phase) override;
    void pushShareTW(engine::Ref* sender, TouchPhase phase) override;

    virtual void initUI();
    void updateHistoryText();
    // The footer's screen buttons: the button sound, then the move.
    void pushPlanetBtn(engine::Ref* sender, TouchPhase phase);
    void pushShopBtn(engine::Ref* sender, TouchPhase phase);

    // The touches of the scroll area: a tap (20 units or less) opens the planet last selected.
    void onTouchPlanetList(engine::Ref* sender, TouchPhase phase);
    void onTouchPlanetBtnList(engine::Ref* sender, int eventType);
    void openPlanetPopup(int grade);
    void pushPlanetLeft(engine::Ref* sender, TouchPhase phase);
    void pushPlanetRight(engine::Ref* sender, TouchPhase phase);
    void pushPlanetClose(engine::Ref* sender, TouchPhase phase);
    void pushPlanetShare(engine::Ref* sender, TouchPhase phase);
    // The guests' cards and pop-up.
    void onTouchesCharaList(engine::Ref* sender, int eventType);
    void openCharaPopup(int charaId);
    void pushCharaLeft(engine::Ref* sender, TouchPhase phase);
    void pushCharaRight(engine::Ref* sender, TouchPhase phase);
    void pushCharaClose(engine::Ref* sender, TouchPhase phase);
    void pushCharaShare(engine::Ref* sender, TouchPhase phase);
    // The guest a flip shows: among the open guests other than the one shown, left takes the
    // highest id below it, else the highest above (wrapping); right the lowest above, else the
    // lowest below. 0 when there is no other.
    static int flipTarget(const std::vector<int>& openGuests, int shown, bool left);

    engine::Node* getHistoryText() const { return historyText_; }
    void setHistoryText(engine::Node* text) { historyText_ = text; }
    HistoryPlanetPopup* getPlanetPopup() const;
    CharaPopup* getCharaPopup() const;
    int getSelectedPlanet() const { return selectedPlanet_; }
    std::vector<Chara*> getCharalist() const;
    ListViewPlix* getGuestList() const { return guestList_.get(); }

protected:
    HistoryScene() = default;
    ~HistoryScene() override;

private:
    void initHistoryView();
    void initPlanetGallery();
    void initCharaScroll();
    void initHistoryText();
    HistoryPlanetPopup* makePlanetPopup(int grade);
    CharaPopup* makeCharaPopup(int charaId);
    // Slides a fresh pop-up of the kind ("planet" or "chara") in for the target and the old one
    // out the other way.
    void movePopup(int direction, const std::string& kind, int target);
    void flipChara(bool left);
    void sharePopup(Popup* popup, engine::Ref* sender, TouchPhase phase);
    bool isPopupOpen() const;

    engine::RefPtr<engine::Node> view_;
    std::map<std::string, engine::RefPtr<Popup>> popups_;
    engine::RefPtr<PopupShareAlert> shareAlert_;
    int selectedPlanet_ = 1;
    // Plain: the text lives in the view this screen holds.
    engine::Node* historyText_ = nullptr;
    std::string historyTail_;
    std::vector<engine::RefPtr<Chara>> charas_;
    engine::RefPtr<ListViewPlix> guestList_;
    // The touch under way began on the guests' cards.
    bool touchOnGuests_ = false;
    // A flip under way: the arrows wait until its panels have arrived.
    bool flipping_ = false;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
