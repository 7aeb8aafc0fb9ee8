// ShopScene: the screen where stars buy the next planet grade and badges for the residents. One
// scrolling list holds the planet title, the planet button, the residents' title and a line per
// ordinary resident with its thumbnail and badge buttons; a tap opens the planet or badge pop-up.
// Ten times a second the screen adds the production and keeps the locks, the dimmed purchase
// buttons and the notices current. A grade bought sets the model's grade-up flag and returns to
// the main screen, which celebrates it.
#pragma once

#include "Classes/Scene/ScenePlix.h"
#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

class ListViewPlix;
class Popup;
class ShopBadgePopup;
class ShopPlanetPopup;
struct Badge;

class ShopScene : public ScenePlix {
public:
    enum kTag {
        kTagShopView = 1,
        kTagShopList = 2,
        kTagPlanetButton = 4,
        kTagHeader = 5,
        kTagFooter = 6,
    };
    enum kButtonId {
        kBtnBadgeClose = 0,
        kBtnBadgePurchase = 1,
        kBtnBadgeClose0 = 2,
        kBtnPlanetClose = 3,
        kBtnPlanetClose0 = 4,
        kBtnPlanetPurchase = 5,
        kBtnPlanet = 8,
        kBtnHistory = 10,
        kBtnWall = 11,
    };
    // List positions: the planet button, and the residents' title (lines come after it).
    static constexpr int kPlanetBtnIndex = 1;
    static constexpr int kCharaTitleIndex = 2;
    // A badge button's tag: resident id × 10 + this + badge number.
    static constexpr int kBadgeTagBase = 800;
    // The node name the scene base recognises the shop by.
    static constexpr const char* kShopSceneName = "shop_scene";

    // A new engine scene holding a new shop (tag 1); an empty scene, logged, when it fails.
    static engine::Scene* createScene();
    // A shop screen, initialised; in tutorial mode the list stays still, badges cannot be
    // bought and no badge notice shows.
    static ShopScene* create(bool tutorialMode = false);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onMoveScene(int sceneType) override;
    void onSleep(int charaId) override;
    long long updateHeaderStars() override;
    void characterProducesStars(float deltaSeconds) override;

    virtual void initUI();
    void updatePlanetBtn();

    // Handlers.
    void pushPlanetBtn(engine::Ref* sender, TouchPhase phase);
    void pushHistoryBtn(engine::Ref* sender, TouchPhase phase);
    void onTouchesShopList(engine::Ref* sender, int eventType);
    void onTouchesShopAlienList(float touchX, int position, int buttonTag);
    void openPlanetPopup();
    void pushPopupPlanetClose(engine::Ref* sender, TouchPhase phase);
    void pushPopupGradeUp(engine::Ref* sender, TouchPhase phase);
    void pushPopupBadgeClose(engine::Ref* sender, TouchPhase phase);
    void pushPopupPurchase(engine::Ref* sender, TouchPhase phase);

    // The column (1 to 5, five per screen width) a window x falls in.
    static int calcButtonPositionNum(float touchX);
    // The badge button of resident `charaId` and badge `index` (below 5), or nullptr.
    engine::Node* getButton(int charaId, int index) const;
    engine::Node* getPlanetBtnNode() const { return planetBtnNode_.get(); }
    void setPlanetBtnNode(engine::Node* node) { planetBtnNode_ = node; }
    ListViewPlix* getShopList() const { return shopList_.get(); }
    ShopPlanetPopup* getPlanetPopup() const;
    ShopBadgePopup* getBadgePopup() const;

protected:
    explicit ShopScene(bool tutorialMode);
    ~ShopScene() override;

private:
    void initShopView();
    void initListItems();
    void initShopLineAlien(int charaId);
    engine::Node* initPlanetButton();
    void updateBadgeNotice(const Badge& badge);
    void showBadgeState(engine::Node* button, const char* animation);

    engine::RefPtr<engine::Node> planetBtnNode_;
    engine::RefPtr<ListViewPlix> shopList_;
    std::vector<engine::RefPtr<ListViewPlix>> lines_;
    std::map<std::string, engine::RefPtr<Popup>> popups_;
    std::vector<engine::RefPtr<engine::Node>> badgeButtons_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
