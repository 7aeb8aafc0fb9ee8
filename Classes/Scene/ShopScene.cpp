// ShopScene: building the list, the ten-times-a-second refresh of the planet button and the open
// pop-ups, the taps on the list (told from drags by the list), and the purchases.
#include "Classes/Scene/ShopScene.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/ShopBadgePopup.h"
#include "Classes/Scene/ShopPlanetPopup.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPlanetButtonLayout = "csb/shop_btn_planet.csb";
constexpr const char* kBadgeButtonLayout = "csb/shop_btn_alien.csb";
constexpr float kShopListMargin = 10.0f;
constexpr float kLineMargin = 5.0f;
// The tag createScene gives the shop when it hands it to the scene that holds it.
constexpr int kShopScreenTag = 1;
constexpr int kHeaderZOrder = 2;
constexpr int kFooterZOrder = 3;
// Draw order, lowest first: the list's view 1, the header 2, the footer 3, the pop-ups 4. A pop-up
// therefore covers the header and the footer, and the list passes beneath both.
constexpr int kViewZOrder = 1;
constexpr int kPopupZOrder = 4;
// A line has five columns: the thumbnail takes the first and the badge buttons the rest, so a
// badge's place in its list is its column minus two.
constexpr int kColumnsPerScreen = 5;
// pushPopupPurchase looks for a following badge only below this number, and getButton refuses an
// index of 5 or more. The two limits have to change together.
constexpr int kHighestBadgeNumber = 4;

engine::Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

} // namespace

// create() is called with its default argument, so this is the ordinary shop and not the tutorial
// one.
engine::Scene* ShopScene::createScene() {
    return sceneHolding(create(), kShopScreenTag, "ShopScene: the shop");
}

ShopScene* ShopScene::create(bool tutorialMode) {
    return engine::makeAutoreleased<ShopScene>(tutorialMode);
}

// The mode is set in the constructor because the list and the badge notices read it while initUI
// builds them. Setting it after init would leave the list scrollable and the notices showing.
ShopScene::ShopScene(bool tutorialMode) {
    setTutorialMode(tutorialMode);
}

// Defined here because the header only forward-declares ListViewPlix and Popup, and destroying the
// RefPtr members needs their full definitions.
ShopScene::~ShopScene() = default;

bool ShopScene::init() {
    if (!ScenePlix::init()) {
        return false;
    }
    setName(kShopSceneName);
    initUI();
    scheduleUpdate();
    // Production starts after initUI because each of its ticks refreshes the planet button and any
    // pop-up, which work on the nodes built there.
    startProduction();
    return true;
}

void ShopScene::onEnter() {
    ScenePlix::onEnter();
    hideNendIconTop();
    showNendIconBottom();
    CommonNativeBridge::sendScreen("ShopScene");
}

void ShopScene::onExit() {
    ScenePlix::onExit();
    stopProduction();
}

void ShopScene::initUI() {
    ScenePlix::initHeader(LayoutUtil::loadLayer(this, "csb/header.csb", kTagHeader, kHeaderZOrder));
    engine::Node* const footer =
        LayoutUtil::loadLayer(this, "csb/footer.csb", kTagFooter, kFooterZOrder);
    ScenePlix::initFooter(footer, kSceneTypeShop);
    initShopView();
    // This calls the shop's own override. No pop-up exists yet, so getPlanetPopup gives nullptr
    // and only the header is filled.
    updateHeaderStars();
    updateHeaderTapStars();
    updateHeaderAutoStars();
    wireFooter({
        .planet = {kBtnPlanet, {handler(&ShopScene::pushPlanetBtn)}},
        .history = {kBtnHistory, {handler(&ShopScene::pushHistoryBtn)}},
        .wall = {kBtnWall, {handler(&ScenePlix::pushWallOpen)}},
    });
    setSleepIcon(gameData_->isCharaSleep());
    setFooterShopNotice();
    // Sets the first lock state straight away, so that the button need not wait for the first
    // production tick.
    updatePlanetBtn();
}

// Loads the view, turns its template list into the shop's list and fills it. If the layout or its
// list is missing, shopList_ stays null and the screen runs on with the header and the footer
// alone.
void ShopScene::initShopView() {
    engine::Node* const view = engine::LayoutLoader::createNode("csb/shop_view.csb");
    if (!view) {
        engine::log("ShopScene: csb/shop_view.csb did not load");
        return;
    }
    view->setTag(kTagShopView);
    view->setScale(engine::Director::getInstance()->getView().getDesignScale());
    // Anchored by its top left corner and placed at the window's full height, so the view hangs
    // from the top edge whatever its scaled height is.
    view->setAnchorPoint({0.0f, 1.0f});
    view->setPosition(0.0f, winSize().height);
    auto* const templateList =
        dynamic_cast<engine::ui::ListView*>(view->getChildByName("//scroll_area"));
    if (!templateList) {
        engine::log("ShopScene: csb/shop_view.csb has no list \"scroll_area\"");
        addChild(view, kViewZOrder);
        return;
    }
    LayoutUtil::keepAboveFooter(templateList, winSize().height, view->getScale());
    // shopList_ has to be set before initListItems, since the planet button reads its width and
    // each line is added to it.
    shopList_ = ListViewPlix::create(templateList, kShopListMargin);
    shopList_->setTag(kTagShopList);
    shopList_->setShopScene(this);
    initListItems();
    shopList_->setInfinityLoop(false);
    shopList_->setLazyDisplay(false);
    // In the tutorial the list stays still, so the planet button keeps the place it was built in.
    if (isTutorialMode()) {
        shopList_->setScrollEnabled(false);
    }
    // The callback captures this, and the shop holds the list in shopList_. The event type passes
    // on as a plain int, which onTouchesShopList compares with a cast of ON_SELECTED_ITEM_END.
    shopList_->addEventListener([this](engine::Ref* sender, engine::ui::ListView::EventType type) {
        onTouchesShopList(sender, static_cast<int>(type));
    });
    addChild(view, kViewZOrder);
}

// Adds the items in a fixed order: planet title at 0, planet button at 1, residents' title at 2,
// then one line per resident from 3. onTouchesShopList tells the items apart by these positions
// through kPlanetBtnIndex and kCharaTitleIndex, so an item added or moved here means changing
// those constants too.
void ShopScene::initListItems() {
    if (engine::Node* const title = engine::LayoutLoader::createNode("csb/shop_title.csb")) {
        // One layout carries both captions, and each title hides the one that is not its own.
        NodeUtil::setVisible(title, "shop_title_alien", false);
        shopList_->addItem(title, false);
    }
    if (engine::Node* const planet = initPlanetButton()) {
        shopList_->addItem(planet, false);
    }
    if (engine::Node* const title = engine::LayoutLoader::createNode("csb/shop_title.csb")) {
        NodeUtil::setVisible(title, "shop_title_planet", false);
        shopList_->addItem(title, false);
    }
    for (const int id : gameData_->getCharaList(true)) {
        initShopLineAlien(id);
    }
}

// Builds the planet item for the next grade, or for the present one when it is the highest, as
// there is no grade + 1 to show then. At grade 3 of more it shows the image of grade 4 and the
// next tap yield. It reads shopList_, so the list must exist first.
engine::Node* ShopScene::initPlanetButton() {
    engine::Node* const item = engine::LayoutLoader::createNode(kPlanetButtonLayout);
    if (!item) {
        return nullptr;
    }
    item->setTag(kTagPlanetButton);
    setPlanetBtnNode(item);
    if (auto* const button =
            dynamic_cast<engine::ui::Widget*>(item->getChildByName("shop_btn_planet"))) {
        // The button takes no touches of its own: a tap reaches the shop as the list's selection
        // event, and openPlanetPopup follows from there.
        button->setTouchEnabled(false);
    }
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    const bool highest = gameData_->isMaxGrade();
    TalUtils::setCountInFrame(item->getChildByName("//text_degital"),
                              highest ? gameData_->getEarnedStarCount(grade)
                                      : gameData_->getNextEarnedStar(),
                              gameData_->getWord(GameData::kWordPerTap), TalUtils::kNumberMargin);
    NodeUtil::setImage(item->getChildByName("//shop_planet_sample"),
                       gameData_->getPlanetBtnImage(highest ? grade : grade + 1));
    NodeUtil::setVisible(item, "//icon_noti", gameData_->getGradeUpConfirmFlg() == 1);
    // Centred in the list's width, whatever the width the layout gives the button.
    const float listWidth = shopList_->getContentSize().width;
    // Shifts the item by half the spare width: in a list 640 wide, a button 600 wide moves 20 to
    // the right of its layout position.
    item->setPositionX(item->getPositionX() + (listWidth - item->getContentSize().width) / 2.0f);
    return item;
}

// Builds one resident's line as a list of its own, holding the thumbnail and then the badges in
// the model's order. onTouchesShopAlienList works out the tapped badge from the column alone, so
// this order must stay the same as that of getCharaBadgeList.
void ShopScene::initShopLineAlien(int charaId) {
    engine::Node* const line =
        engine::LayoutLoader::createNode("csb/shop_line_allien_scroll_area.csb");
    auto* const templateList =
        line ? dynamic_cast<engine::ui::ListView*>(line->getChildByName("line_allien_scroll_area"))
             : nullptr;
    if (!templateList) {
        engine::log("ShopScene: csb/shop_line_allien_scroll_area.csb has no list "
                    "\"line_allien_scroll_area\"");
        return;
    }
    line->setTag(charaId);
    ListViewPlix* const badges = ListViewPlix::create(templateList, kLineMargin);
    badges->changeTouchEnabledState(false);
    // The shop's list takes the touches on a line; the line itself neither scrolls nor claims.
    badges->setTouchEnabled(false);
    badges->setShopScene(this);
    lines_.emplace_back(badges);
    if (engine::Node* const thumbnail =
            engine::LayoutLoader::createNode("csb/shop_tmb_allien.csb")) {
        NodeUtil::setImage(thumbnail->getChildByName("shop_tmb_sample"),
                           gameData_->getCharaThumbnailImage(charaId));
        NodeUtil::setText(thumbnail->getChildByName("tmb_name"), gameData_->getCharaName(charaId));
        badges->addItem(thumbnail, false);
    }
    const std::string basePath = gameData_->getCharaBadgeBasicPath(charaId);
    for (const Badge& badge : gameData_->getCharaBadgeList(charaId)) {
        engine::Node* const root = engine::LayoutLoader::createNode(kBadgeButtonLayout);
        engine::Node* const button = root ? root->getChildByName("shop_btn_alien") : nullptr;
        if (!button) {
            continue;
        }
        // Resident 12 and badge 3 give 120 + 800 + 3 = 923. Taking 800 off and dividing by 10 as
        // integers gives 12 back, which holds as long as badge numbers stay below 10.
        const int tag = charaId * 10 + kBadgeTagBase + badge.badgeNumber;
        // The tag goes on both nodes because each has its own reader: getButton compares the
        // root's tag, while the tap handler in onTouchesShopList reads the inner button's.
        root->setTag(tag);
        button->setTag(tag);
        // The cast drops any fraction, so the label shows a whole multiplier. Two spellings are
        // prepared, and fitText gets the width available beside them.
        const auto factor = static_cast<long long>(badge.factor);
        engine::Node* const digits = button->getChildByName("text_digital");
        TalUtils::fitText(digits, "×" + TalUtils::commaFormat(factor),
                          "×" + TalUtils::shortFormat(factor),
                          TalUtils::roomInParent(digits, TalUtils::kNumberMargin));
        NodeUtil::setImage(button->getChildByName("badge_sample"),
                           gameData_->getCharaBadgePath(basePath, badge.badgeNumber));
        // A badge is on offer when its level is reached and it is not yet bought. The unconfirmed
        // flag below is kept per resident, so it applies to each offered badge of the line alike.
        const bool offered = badge.isLevelReached && !badge.isOwned;
        NodeUtil::setVisible(button, "icon_noti",
                             !isTutorialMode() && offered &&
                                 gameData_->isCharaBadgeUnConfirmed(charaId));
        // The lock is tested first, so a badge whose level is not reached shows locked whatever
        // its owned flag says.
        showBadgeState(root, !badge.isLevelReached ? "shop_btn_alien_lock"
                             : badge.isOwned       ? "shop_btn_alien_off"
                                                   : "shop_btn_alien_on");
        badges->addItem(root, false);
        // Kept so that getButton can find the badge by its tag later, when a purchase or an opened
        // pop-up changes its look.
        badgeButtons_.emplace_back(root);
    }
    badges->setInfinityLoop(false);
    badges->setLazyDisplay(false);
    badges->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    badges->setScrollEnabled(false);
    shopList_->addItem(line, false);
}

void ShopScene::showBadgeState(engine::Node* button, const char* animation) {
    NodeUtil::showAnimationStart(button, kBadgeButtonLayout, animation);
}

// Picks one of three looks: off at the highest grade, locked while the star total is below what
// the next grade needs, on otherwise. With 500 needed, 499 shows the lock and 500 opens it. The
// highest grade is tested first because it has no next grade to ask about.
void ShopScene::updatePlanetBtn() {
    engine::Node* const item = planetBtnNode_.get();
    if (!item) {
        return;
    }
    const char* animation = "shop_btn_planet_on";
    if (gameData_->isMaxGrade()) {
        animation = "shop_btn_planet_off";
    } else if (gameData_->getStarTotal() <
               gameData_->getPlanetUnlockedStar(GameData::kGradeStatusNext)) {
        animation = "shop_btn_planet_lock";
    }
    NodeUtil::showAnimationStart(item, kPlanetButtonLayout, animation);
}

// The base adds the tick's production first, so the checks that follow compare against the new
// star counts. Pop-ups stay in popups_ once opened, so they are refreshed here even while hidden.
void ShopScene::characterProducesStars(float deltaSeconds) {
    ScenePlix::characterProducesStars(deltaSeconds);
    if (ShopBadgePopup* const badge = getBadgePopup()) {
        badge->updatePurchaseBtn();
    }
    if (ShopPlanetPopup* const planet = getPlanetPopup()) {
        planet->updateGradeupBtn();
        planet->updateStarTotal();
    }
    updatePlanetBtn();
}

// Passes on the base's star count and writes the same number into the planet pop-up, if one has
// been made, so that the header and the pop-up agree.
long long ShopScene::updateHeaderStars() {
    const long long stars = ScenePlix::updateHeaderStars();
    if (ShopPlanetPopup* const planet = getPlanetPopup()) {
        if (engine::Node* const total =
                planet->getCsb() ? planet->getCsb()->getChildByName("//star_total") : nullptr) {
            TalUtils::setCountInFrame(total, stars, "", TalUtils::kNumberMargin);
        }
        if (gameData_->getGradeUpConfirmFlg() != 0) {
            NodeUtil::setVisible(planetBtnNode_.get(), "//icon_noti", true);
        }
    }
    return stars;
}

void ShopScene::onSleep(int charaId) {
    // Id 0 stands for no resident, and nothing changes for it.
    if (charaId == 0) {
        return;
    }
    // The model's production is updated before the header shows it, the same order as after a
    // badge purchase.
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    setSleepIcon(true);
}

void ShopScene::onMoveScene(int sceneType) {
    switch (sceneType) {
    case kSceneTypeMain:
        replaceWithScreen(SceneFactory::Screen::Main, Transition::CrossFade, kMoveSeconds);
        return;
    case kSceneTypeHistory:
        replaceWithScreen(SceneFactory::Screen::History, Transition::CrossFade, kMoveSeconds);
        return;
    case kSceneTypeShop:
        // The shop is already on screen, so there is nothing to replace.
        return;
    default:
        engine::log("assertion failed: ShopScene::onMoveScene given unknown screen type %d",
                    sceneType);
    }
}

// This serves the footer's planet button, which leads to the main screen. The planet button in the
// list goes through onTouchesShopList and openPlanetPopup instead.
void ShopScene::pushPlanetBtn(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeMain);
}

void ShopScene::pushHistoryBtn(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeHistory);
}

// Acts only at the end of a selection and does not open a pop-up itself: it leaves a callback with
// the list, which decides whether the touch was a tap. The two titles, at 0 and 2, set no
// callback, and neither does the planet button at the highest grade.
void ShopScene::onTouchesShopList(engine::Ref*, int eventType) {
    if (eventType != static_cast<int>(engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) ||
        !shopList_) {
        return;
    }
    const int position = static_cast<int>(shopList_->getCurSelectedIndex());
    if (position > kCharaTitleIndex) {
        shopList_->setShowPopupFlg(true);
        // The position is captured by value and the item looked up again when the callback runs,
        // so no item pointer is kept in between.
        shopList_->setShowPopupCb([this, position] {
            engine::ui::Widget* const item = shopList_->getItem(position);
            // This finds one badge button of the line, not necessarily the tapped one. That is
            // enough, because its tag only serves to recover the resident; the badge comes from
            // the touch's x.
            engine::Node* const button = item ? item->getChildByName("//shop_btn_alien") : nullptr;
            if (!button) {
                return;
            }
            onTouchesShopAlienList(item->getTouchBeganPosition().x, position, button->getTag());
        });
    } else if (position == kPlanetBtnIndex && !gameData_->isMaxGrade()) {
        shopList_->setShowPopupFlg(true);
        shopList_->setShowPopupCb([this] { openPlanetPopup(); });
    }
}

// Divides the window's width into five equal columns and rounds up. In a window 640 wide a column
// is 128, so x = 300 gives 2.34 and column 3. An x of 0 is raised to 1. There is no upper limit
// here; the caller checks the result against the badge list.
int ShopScene::calcButtonPositionNum(float touchX) {
    const float column = winSize().width / kColumnsPerScreen;
    if (column <= 0.0f) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::ceil(touchX / column)));
}

// Turns a tap on a resident's line into a badge and opens its pop-up. Badges already owned are
// ignored, while those whose level is not reached still open it. The pop-up is built on the first
// use and refilled on later ones.
void ShopScene::onTouchesShopAlienList(float touchX, int, int buttonTag) {
    if (isTutorialMode()) {
        return;
    }
    const int column = calcButtonPositionNum(touchX);
    // Column 1 is the thumbnail, which opens nothing. It also has to be ruled out before the
    // subtraction below, which would go negative and turn into a huge index.
    if (column <= 1) {
        return;
    }
    const int charaId = (buttonTag - kBadgeTagBase) / 10;
    const std::vector<Badge> badges = gameData_->getCharaBadgeList(charaId);
    // Column 2 is entry 0 and column 5 is entry 3. A line with fewer badges leaves columns empty,
    // and the size check catches a tap there.
    const std::size_t entry = static_cast<std::size_t>(column - 2);
    if (entry >= badges.size()) {
        return;
    }
    const Badge& badge = badges[entry];
    if (badge.isOwned) {
        return;
    }
    // Only a reachable badge carries a notice, so a locked one leaves the confirmed state as it
    // is.
    if (badge.isLevelReached) {
        updateBadgeNotice(badge);
        setFooterShopNotice();
    }
    ShopBadgePopup* popup = getBadgePopup();
    if (!popup) {
        popup = ShopBadgePopup::create("csb/shop_popup_alien.csb");
        if (!popup) {
            return;
        }
        engine::Node* const layout = popup->getCsb();
        const ButtonHandlers close{handler(&ShopScene::pushPopupBadgeClose)};
        addButton(kBtnBadgeClose, layout, "//popup_btn_close", close);
        addButton(kBtnBadgePurchase, layout, "//popup_btn_purchase",
                  {handler(&ShopScene::pushPopupPurchase)});
        addButton(kBtnBadgeClose0, layout, "//popup_btn_close_0", close);
        addChild(layout, kPopupZOrder);
        // The map holds the reference that keeps the autoreleased pop-up alive; adding its layout
        // to the screen does not hold the pop-up object itself.
        popups_[scene_names::popup_key::kBadge] = popup;
    }
    popup->fill(badge);
    popup->updatePurchaseBtn();
    popup->show();
    sound_->playEffect(scene_names::sound::kButton);
}

// Opening a badge counts as having seen it. The model is told only when the notice was showing, so
// a badge without one causes no write.
void ShopScene::updateBadgeNotice(const Badge& badge) {
    engine::Node* const button = getButton(badge.charaId, badge.badgeNumber);
    engine::Node* const notice = button ? button->getChildByName("//icon_noti") : nullptr;
    if (notice && notice->isVisible()) {
        notice->setVisible(false);
        gameData_->updateCharaBadgeConfirmedState(badge.charaId, true);
    }
}

// Opens the planet pop-up, building it and wiring its buttons only the first time. The contents
// are set on every opening because the stars change in between. If the layout does not load, it
// returns before the confirm flag is cleared, so the notice stays.
void ShopScene::openPlanetPopup() {
    ShopPlanetPopup* popup = getPlanetPopup();
    if (!popup) {
        popup = ShopPlanetPopup::create("csb/shop_popup_planet.csb");
        if (!popup) {
            return;
        }
        engine::Node* const layout = popup->getCsb();
        const ButtonHandlers close{handler(&ShopScene::pushPopupPlanetClose)};
        addButton(kBtnPlanetClose, layout, "//popup_btn_close", close);
        addButton(kBtnPlanetClose0, layout, "//popup_btn_close_0", close);
        addButton(kBtnPlanetPurchase, layout, "//popup_btn_purchase",
                  {handler(&ShopScene::pushPopupGradeUp)});
        addChild(layout, kPopupZOrder);
        popups_[scene_names::popup_key::kPlanet] = popup;
    }
    popup->updatePlanetPopup();
    popup->fill();
    popup->updateGradeupBtn();
    // The flag is cleared before the planet button's notice and the footer's are refreshed, so
    // that both follow the new state.
    gameData_->setGradeUpConfirmFlg(0);
    NodeUtil::setVisible(planetBtnNode_.get(), "//icon_noti",
                         gameData_->getGradeUpConfirmFlg() == 1);
    setFooterShopNotice();
    popup->show();
    sound_->playEffect(scene_names::sound::kButton);
    // Sent last, when the pop-up has been filled and shown, so a listener finds it ready.
    dispatchTutorialEvent(scene_names::tutorial_event::kPlanetPopupShow);
}

void ShopScene::pushPopupPlanetClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (ShopPlanetPopup* const popup = getPlanetPopup()) {
        popup->hide(nullptr);
    }
    dispatchTutorialEvent(scene_names::tutorial_event::kPlanetPopupClose);
}

void ShopScene::pushPopupGradeUp(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    // The button is pressable only while the stars cover the price; the check guards a press
    // that arrives in the same frame the stars fell short.
    if (gameData_->isMaxGrade() || !gameData_->isGradeup() ||
        gameData_->getStarTotal() < gameData_->getPlanetUnlockedStar(GameData::kGradeStatusNext)) {
        return;
    }
    // The price is taken before the grade is raised, because "next" is relative to the present
    // grade. At grade 3 this pays for grade 4; after setPlanetGrade it would read the price of
    // grade 5.
    gameData_->addStar(-gameData_->getPlanetGradeupStar(GameData::kGradeStatusNext));
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    gameData_->setPlanetGrade(grade + 1);
    // This flag carries the purchase over to the next screen. TutorialMainScene::startTutorial,
    // for one, reads it to let the grade-up presentation run instead of starting a phase.
    gameData_->setGradeUpFlg(1);
    gameData_->setGradeUpConfirmFlg(0);
    // Called after setPlanetGrade, so that it works with the new grade.
    gameData_->updateEarnedStarCount();
    // Smoke-checked log line (80-shop, 90-tutorial): keep its words.
    engine::log("ShopScene: the planet grows to grade %d", grade + 1);
    if (ShopPlanetPopup* const popup = getPlanetPopup()) {
        popup->hide(nullptr);
    }
    moveScene(kSceneTypeMain);
    hideNendIconBottom();
}

void ShopScene::pushPopupBadgeClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (ShopBadgePopup* const popup = getBadgePopup()) {
        popup->hide(nullptr);
    }
}

// Buys the badge the pop-up was last filled with, marks its button as owned, and then offers the
// next badge of the same resident if its level is reached.
void ShopScene::pushPopupPurchase(engine::Ref*, TouchPhase) {
    ShopBadgePopup* const popup = getBadgePopup();
    if (!popup) {
        return;
    }
    // A copy, so the id and number used below do not depend on the pop-up, which is hidden at the
    // end.
    const Badge badge = popup->getBadge();
    // The button is pressable only for a reachable badge the stars cover.
    if (!badge.isLevelReached || badge.price > gameData_->getStar()) {
        return;
    }
    const int id = badge.charaId;
    const int number = badge.badgeNumber;
    sound_->playEffect(scene_names::sound::kLevelUp);
    gameData_->purchaseCharaBadge(id, number);
    // Smoke-checked log line (80-shop): keep its words.
    engine::log("ShopScene: badge %d of resident %d bought", number, id);
    showBadgeState(getButton(id, number), "shop_btn_alien_off");
    if (number < kHighestBadgeNumber) {
        if (engine::Node* const next = getButton(id, number + 1)) {
            // The badge list is read again after the purchase, so isLevelReached is the state that
            // follows it. Buying badge 2 looks for badge 3 here; buying badge 4 never gets this
            // far.
            for (const Badge& candidate : gameData_->getCharaBadgeList(id)) {
                if (candidate.badgeNumber == number + 1 && candidate.isLevelReached) {
                    showBadgeState(next, "shop_btn_alien_on");
                    NodeUtil::setVisible(next, "//icon_noti", true);
                    // Marks the resident as unconfirmed again, the opposite of what
                    // updateBadgeNotice does, and does so before the footer's notice is refreshed.
                    gameData_->updateCharaBadgeConfirmedState(id, false);
                    setFooterShopNotice();
                }
            }
        }
    }
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    popup->hide(nullptr);
}

// Rebuilds the tag given in initShopLineAlien and searches the kept buttons for it. It returns the
// root of the badge's layout, or nullptr when that badge has no button.
engine::Node* ShopScene::getButton(int charaId, int index) const {
    // Keeps the badge number within one resident's range of tags: a number of 10 would give the
    // tag of the next resident's badge 0.
    if (index >= 5) {
        return nullptr;
    }
    const int tag = charaId * 10 + index + kBadgeTagBase;
    for (const auto& button : badgeButtons_) {
        if (button->getTag() == tag) {
            return button.get();
        }
    }
    return nullptr;
}

// Gives nullptr until openPlanetPopup has first succeeded. The static_cast relies on that method
// being the one that stores under this key, so nothing but a ShopPlanetPopup may be put there.
ShopPlanetPopup* ShopScene::getPlanetPopup() const {
    const auto found = popups_.find(scene_names::popup_key::kPlanet);
    return found == popups_.end() ? nullptr : static_cast<ShopPlanetPopup*>(found->second.get());
}

// The same rule holds for this key, which onTouchesShopAlienList fills with a ShopBadgePopup. In
// the tutorial that method returns early, so this stays nullptr.
ShopBadgePopup* ShopScene::getBadgePopup() const {
    const auto found = popups_.find(scene_names::popup_key::kBadge);
    return found == popups_.end() ? nullptr : static_cast<ShopBadgePopup*>(found->second.get());
}
