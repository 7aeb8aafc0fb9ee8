// MainScene: building the screen, the frame loop and its timers, the routing of touches, the
// header and footer buttons, which lead to the shop, the history and the settings, and sharing.
#include "Classes/Scene/MainScene.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/CharaPopup.h"
#include "Classes/Scene/Planet.h"
#include "Classes/Scene/Popup.h"
#include "Classes/Scene/PopupShareAlert.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"

#include <algorithm>

namespace {

// Builds the main screen in init and keeps it running until onExit takes its timers and touch
// listeners down again. initUI stacks the header, footer and card row as tagged layers, which
// later methods find by tag and which may be absent if a layout did not load. Characters falling
// asleep or waking pass through onSleep and onWakeup, which bring the game data, the header and
// the sleep icon into line. Taps on the planet and presses on buttons compete, so button handlers
// switch the planet's touches off and on through setPlanetTouchesEnabled. On the first entry of a
// running app the comeback is delayed by a second; later entries show an interstitial instead.
constexpr const char* kForegroundEvent = "event_come_to_foreground";
constexpr const char* kEarnedMoneyEndEvent = "scene_earned_money_anim_end";
constexpr const char* kComebackKey = "comebackIn";
constexpr const char* kComeToForegroundKey = "comeToForeGround";
constexpr const char* kUfoChannelKey = "updateUFOCh";
constexpr const char* kRemoveGuestDelayKey = "remove_guest_chara_delay";
constexpr float kUfoChannelSeconds = 1.0f;
constexpr float kRemoveGuestDelaySeconds = 1.0f;
constexpr float kComebackDelaySeconds = 1.0f;
constexpr float kMovingCharacterDelaySeconds = 2.0f;
constexpr float kHeaderOtherTopMargin = 30.0f;
constexpr float kCardRowItemMargin = 10.0f;
constexpr int kPlanetTouchPriority = -2;
constexpr int kMainScreenTag = 0;

} // namespace

engine::Scene* MainScene::createScene() {
    return sceneHolding(create(), kMainScreenTag, "MainScene: the main screen");
}

MainScene* MainScene::create() {
    // The object is autoreleased, so a caller has to put it into a scene or retain it to keep it.
    MainScene* const screen = engine::makeAutoreleased<MainScene>();
    if (screen == nullptr) {
        engine::log("MainScene: initialisation failed");
    }
    return screen;
}

MainScene::MainScene() : planet_(Planet::create()) {
}

MainScene::~MainScene() {
    // The screen is left for the shop, the history or the settings and goes; the video-ad service
    // must not call it afterwards.
    ApppPlayVideoAdSDKPlugin::forgetReceiver(this);
}

bool MainScene::init() {
    if (!ScenePlix::init()) {
        return false;
    }
    // The screen's parts come before the timers, because updateUFOCh and star production work on
    // what initUI sets up.
    initUI();
    scheduleUpdate();
    startProduction();
    // Repeats every second under its key; onExit needs the same key to stop it.
    schedule([this](float deltaSeconds) { updateUFOCh(deltaSeconds); }, kUfoChannelKey,
             kUfoChannelSeconds);

    engine::EventDispatcher* const dispatcher =
        engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(
            kForegroundEvent, [this](engine::EventCustom*) { willForegroundAction(); }),
        this);
    // This listener is registered by event name alone, not against this node, and it captures the
    // screen. onExit must therefore remove it, or the event would call into a screen that has
    // gone.
    dispatcher->addCustomEventListener(kEarnedMoneyEndEvent, [this](engine::EventCustom*) {
        scheduleOnce([this](float) { movingCharacter(); }, kComeToForegroundKey,
                     kMovingCharacterDelaySeconds);
    });
    return true;
}

void MainScene::initUI() {
    // The order counts: initCharaScroll adds one card for each entry of charas_, and the search
    // for a sleeper reads the same list, so the characters have to be in place before both.
    initPlanet();
    drawUFOCh();
    initHeader();
    initFooter();
    updateHeaderStars();
    updateHeaderTapStars();
    updateHeaderAutoStars();
    resumeChara();
    initCharaScroll();
    addSceneEventListener();
    // The iterator is compared with the end of charas_ again at setSleepIcon, so nothing in
    // between may add or remove characters.
    const auto firstSleeper = std::find_if(charas_.begin(), charas_.end(),
                                           [](const auto& chara) { return chara->getIsSleep(); });
    // The list is null when its layout could not be loaded; the screen then goes on without a card
    // row.
    if (listView_) {
        listView_->setInitialPosition();
        // The player comes back to wake the sleepers: the first one's card is in view.
        if (firstSleeper != charas_.end()) {
            // Cards are found by tag, which is the character's id added to a base: character 5 has
            // the card tagged kContentsTagBase + 5.
            listView_->showItemOf((*firstSleeper)->getCharaID() + Chara::kContentsTagBase);
        }
    }
    setSleepIcon(firstSleeper != charas_.end());
    setFooterShopNotice();
    checkGradeUp();
}

// ---- layers

engine::Node* MainScene::initCommonUI(const std::string& layoutPath, int tag, int zOrder) {
    // Returns null when the layout does not load, and nothing is added then; callers check this
    // before they look for buttons.
    engine::Node* const layer = engine::LayoutLoader::createNode(layoutPath);
    if (layer == nullptr) {
        engine::log("MainScene: the layer %s could not be loaded", layoutPath.c_str());
        return nullptr;
    }
    // One factor, taken from the width, scales both directions, so proportions are kept: a window
    // twice as wide as the design gives 2, and the layer also becomes twice as high.
    layer->setScale(engine::Director::getInstance()->getWinSize().width /
                    engine::View::kDesignWidth);
    layer->setTag(tag);
    addChild(layer, zOrder);
    return layer;
}

void MainScene::initHeader() {
    if (engine::Node* const header = initCommonUI("csb/header.csb", kTagHeader, kZOrderHeader)) {
        ScenePlix::initHeader(header);
    }
    engine::Node* const other =
        initCommonUI("csb/header_other.csb", kTagHeaderOther, kZOrderHeader);
    if (other == nullptr) {
        return;
    }
    // With the anchor at the top left corner, the position is where the layer's top edge lies. In
    // a window 1000 high that is 1000 - 30 = 970. The margin is in the screen's units and does not
    // grow with the layer's scale.
    other->setAnchorPoint({0.0f, 1.0f});
    other->setPosition(0.0f, engine::Director::getInstance()->getWinSize().height -
                                 kHeaderOtherTopMargin);
    addButton(kBtnCamera, other, "//btn_share",
              screenButton(static_cast<ButtonHandler>(&MainScene::pushCamera)));
    addButton(kBtnSetting, other, "//btn_setting", screenButton(&MainScene::pushSetting));
    addButton(kBtnReview, other, "//btn_review", screenButton(&MainScene::pushReview));
    // Finds the button through the layer's tag, so it can only work once initCommonUI has tagged
    // and added the layer.
    setReviewButtonVisible(gameData_->isReviewable());
}

void MainScene::initFooter() {
    engine::Node* const footer = initCommonUI("csb/footer.csb", kTagFooter, kZOrderFooter);
    if (footer == nullptr) {
        return;
    }
    ScenePlix::initFooter(footer, kSceneTypeMain);
    wireFooter({
        .shop = {kBtnShop, screenButton(&MainScene::pushShopOpen)},
        .history = {kBtnHistory, screenButton(&MainScene::pushHistoryOpen)},
        .wall = {kBtnWall, screenButton(&MainScene::pushWallOpen)},
    });
}

// A press turns the planet's touches off and a cancelled press turns them on again. After a
// completed press neither of these runs, so turning them on is left to the ended handler, as
// pushShopOpen does after starting the move.
ScenePlix::ButtonHandlers MainScene::screenButton(ButtonHandler ended) {
    return {handler(ended), handler(&MainScene::onBtnTapBegan),
            handler(&MainScene::onBtnTapCanceled)};
}

// Differs from screenButton only in the cancelled press: the popup is still open then, so the
// planet's touches stay off.
ScenePlix::ButtonHandlers MainScene::popupButton(ButtonHandler ended) {
    return {handler(ended), handler(&MainScene::onBtnTapBegan),
            handler(&MainScene::onPopupBtnCanceled)};
}

// ---- the card row and the screen's parts

void MainScene::initCharaScroll() {
    engine::Node* const layer = initCommonUI("csb/alien.csb", kTagAlien, kZOrderAlien);
    auto* const templateList =
        layer ? dynamic_cast<engine::ui::ListView*>(layer->getChildByName("//alien_listView"))
              : nullptr;
    // Null covers three cases: the layer did not load, it has no such child, or the child is not a
    // list view. listView_ then stays null, which its users check for.
    if (templateList == nullptr) {
        engine::log("MainScene: csb/alien.csb has no list \"alien_listView\"");
        return;
    }
    listView_ = ListViewPlix::create(templateList, kCardRowItemMargin);
    listView_->setWrapperEventlistener();
    listView_->setMainScene(this);
    for (const auto& chara : charas_) {
        listView_->addItem(chara->getContents(), true);
    }
    listView_->setInfinityLoop(true);
    // Reacts only when the selecting touch ends, not when it begins.
    listView_->addEventListener([this](engine::Ref*, engine::ui::ListView::EventType type) {
        if (type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) {
            onTouchesCharaList();
        }
    });
    // During the tutorial the row cannot be dragged, though its cards are still there and can be
    // selected.
    if (isTutorialMode()) {
        listView_->setScrollEnabled(false);
    }
}

// Returns null when no popup of that kind is registered. The pointer is borrowed: popups_ keeps
// the ownership, so callers should look it up anew instead of storing it.
Popup* MainScene::getPopup(const std::string& kind) const {
    const auto found = popups_.find(kind);
    return found == popups_.end() ? nullptr : found->second.get();
}

engine::Node* MainScene::getMainView() const {
    return getChildByTag(kTagMainView);
}

engine::Node* MainScene::getFeverView() const {
    return getChildByTag(kTagFeverView);
}

engine::Node* MainScene::getStarWrapper() const {
    // Each step may find nothing, and a missing link anywhere gives null, so callers have to check
    // the result.
    engine::Node* const view = getMainView();
    engine::Node* const scrollView = view ? view->getChildByName("//scrollView") : nullptr;
    return scrollView ? scrollView->getChildByName("star_wrapper") : nullptr;
}

// ---- entry, exit and the frame loop

void MainScene::onEnter() {
    ScenePlix::onEnter();
    hideNendIconBottom();
    showNendIconTop();
    // The flag lives in the game data and not in the screen, so it outlasts this object: coming
    // back from the shop builds a new main screen but finds the flag set and takes the other
    // branch.
    if (!gameData_->getIsAppAlive()) {
        scheduleOnce([this](float) { comebackIn(); }, kComebackKey, kComebackDelaySeconds);
        // Marks the second of waiting before comebackIn, so that isComebackAhead already answers
        // true while nothing is visible yet.
        comebackPending_ = true;
        gameData_->setIsAppAlive(true);
    } else {
        showNendInterstitial();
    }
    CommonNativeBridge::sendScreen("MainScene");
    startFeverAfterAd();
}

void MainScene::comebackIn() {
    // Cleared first, since the wait is over on each path below, including the early return for a
    // fever.
    comebackPending_ = false;
    // A fever granted before the game was left comes first; the stars earned meanwhile wait.
    if (gameData_->getStartFeverFlg() && !gameData_->getGradeUpFlg()) {
        startFeverAfterAd();
        // Leaves before the earnings animation and the new phrases; neither is started by this
        // call.
        return;
    }
    // The comeback comes above everything else of the entry: the farewells follow its end.
    if (!animateEarnedMoney()) {
        removeGuestChara();
    }
    updateCharaPhrases();
}

void MainScene::onEnterTransitionDidFinish() {
    ScenePlix::onEnterTransitionDidFinish();
    gameData_->setFirstMainSceneReady(true);
    // Music that is already playing is left alone, and so are both volumes. With music switched
    // off the track is still started, but at volume 0.
    if (!sound_->isBackgroundMusic()) {
        sound_->playBackgroundMusic(scene_names::sound::kMainMusic, true);
        sound_->setBackgroundMusicVolume(gameData_->getBgmMode() ? scene_names::volume::kMusic
                                                                 : 0.0f);
        sound_->setEffectVolume(gameData_->getSeMode() ? scene_names::volume::kEffect : 0.0f);
    }
    removeGuestChara();
}

// True from the moment the comeback is scheduled until it is no longer shown, with no gap between
// waiting and showing as far as the first half is concerned: comebackIn clears the flag itself.
bool MainScene::isComebackAhead() const {
    return comebackPending_ || isComebackShown();
}

void MainScene::onExit() {
    ScenePlix::onExit();
    stopProduction();
    // The timer and the listeners removed here are set up in init, not in onEnter, so entering the
    // same object again would not bring them back. Other screens are reached by replacing this
    // one.
    unschedule(kUfoChannelKey);
    engine::EventDispatcher* const dispatcher =
        engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeCustomEventListeners(kEarnedMoneyEndEvent);
    // The planet listener has a fixed priority and is not tied to a node, so it has to be removed
    // by hand. Resetting the pointer makes a second exit harmless.
    if (planetTouchListener_) {
        dispatcher->removeEventListener(planetTouchListener_.get());
        planetTouchListener_.reset();
    }
    if (comebackTouchListener_) {
        dispatcher->removeEventListener(comebackTouchListener_.get());
        comebackTouchListener_.reset();
    }
}

void MainScene::characterProducesStars(float deltaSeconds) {
    ScenePlix::characterProducesStars(deltaSeconds);
    auto* const popup = dynamic_cast<CharaPopup*>(getPopup(scene_names::popup_key::kChara));
    // Null when no character popup is open or its id matches no character; there is no button to
    // refresh then.
    const Chara* const shown = popup ? getChara(popup->getCharaID()) : nullptr;
    if (shown == nullptr) {
        return;
    }
    // A sleeper cannot be levelled up whatever the player owns. For one awake the popup decides
    // anew after each production step, as the stars have just changed.
    if (shown->getIsSleep()) {
        popup->setLvUpBtnEnable(false);
    } else {
        popup->updateLvupBtn();
    }
}

void MainScene::onSleep(int charaId) {
    // Id 0 stands for no character.
    if (charaId == 0) {
        return;
    }
    Chara* const chara = getChara(charaId);
    // A character already asleep is skipped, which lets willForegroundAction pass its whole list
    // without repeating the effects.
    if (chara == nullptr || chara->getIsSleep()) {
        return;
    }
    // While the grade-up flag is set the character is not put to sleep and the row does not move,
    // but the button, the header and the icon below are still updated.
    if (!gameData_->getGradeUpFlg()) {
        chara->onSleep();
        // Its card comes into view, unless the player is moving the row.
        if (listView_ && !listView_->isDragging()) {
            listView_->showItemOf(charaId + Chara::kContentsTagBase);
        }
    }
    if (auto* const popup = dynamic_cast<CharaPopup*>(getPopup(scene_names::popup_key::kChara));
        popup != nullptr && popup->getCharaID() == charaId) {
        popup->setLvUpBtnEnable(false);
    }
    // The game data is brought up to date before the header is refreshed, here as in onWakeup.
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    setSleepIcon(true);
}

void MainScene::onWakeup() {
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    updateHeaderStars();
    setSleepColorWhenAllSleep();
    updateSleepCount(true);
    // Only sleepers that are also open keep the icon lit: if the last one asleep is not open, the
    // icon goes out. This method never lights it; onSleep and initUI do.
    const bool sleeperShown = std::any_of(charas_.begin(), charas_.end(), [](const auto& chara) {
        return chara->getIsSleep() && chara->getIsOpen();
    });
    if (!sleeperShown) {
        setSleepIcon(false);
    }
}

void MainScene::willForegroundAction() {
    if (gameData_->isReviewedThisVersion() && !gameData_->isReviewCharaGiven()) {
        addReviewGuestCharaSilhouette();
    }
    // The ids are collected into a local list first, so the loop does not depend on game data that
    // onSleep changes.
    std::vector<int> sleepers;
    gameData_->getSleepCharaIdList(sleepers);
    for (const int id : sleepers) {
        onSleep(id);
    }
    // Whether a review may be asked for can have changed while the app was in the background.
    setReviewButtonVisible(gameData_->isReviewable());
}

void MainScene::updateCharaPhrases() {
    for (const auto& chara : charas_) {
        chara->updatePhrase();
    }
}

// ---- touch routing

void MainScene::addSceneEventListener() {
    auto* const listener = engine::EventListenerTouchOneByOne::create();
    // A one-by-one listener hears the end of a touch only if it claimed its beginning, so every
    // touch is claimed here and judged when it ends.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) {
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // Outside a running fever this listener lets the tap pass without effect.
        if (gameData_->isStartedFeverAnim()) {
            onTapStar(touch, true);
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, kPlanetTouchPriority);
    // Kept so that onExit can remove exactly this listener.
    planetTouchListener_ = listener;
}

void MainScene::onBtnTapBegan(engine::Ref*, TouchPhase) {
    setPlanetTouchesEnabled(false);
}

void MainScene::onBtnTapCanceled(engine::Ref*, TouchPhase) {
    setPlanetTouchesEnabled(true);
}

void MainScene::onPopupBtnCanceled(engine::Ref*, TouchPhase) {
    setPlanetTouchesEnabled(false);
}

void MainScene::setPlanetTouchesEnabled(bool enabled) {
    // May be called before there is a scroll view; the request is then dropped, not remembered.
    if (scrollView_) {
        scrollView_->setCanDispatchSvEvt(enabled);
    }
}

// ---- header and footer buttons

void MainScene::pushShopOpen(engine::Ref*, TouchPhase) {
    if (!canMoveToOtherScene()) {
        return;
    }
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeShop);
    setPlanetTouchesEnabled(true);
}

void MainScene::pushHistoryOpen(engine::Ref*, TouchPhase) {
    if (!canMoveToOtherScene()) {
        return;
    }
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeHistory);
    setPlanetTouchesEnabled(true);
}

void MainScene::onMoveScene(int sceneType) {
    switch (sceneType) {
    // This is the main screen already, so there is nothing to replace.
    case kSceneTypeMain:
        return;
    case kSceneTypeShop:
        replaceWithScreen(SceneFactory::Screen::Shop, Transition::CrossFade, kMoveSeconds);
        return;
    case kSceneTypeHistory:
        replaceWithScreen(SceneFactory::Screen::History, Transition::CrossFade, kMoveSeconds);
        return;
    // An unknown type is only logged, and the player stays on this screen.
    default:
        engine::log("assertion failed: MainScene::onMoveScene given unknown screen type %d",
                    sceneType);
    }
}

void MainScene::pushSetting(engine::Ref*, TouchPhase) {
    if (!canMoveToOtherScene()) {
        return;
    }
    sound_->playEffect(scene_names::sound::kButton);
    // The settings have no case in onMoveScene; the screen is replaced directly and slides in from
    // below instead of cross-fading.
    replaceWithScreen(SceneFactory::Screen::Setting, Transition::MoveInFromBottom, kMoveSeconds);
    setPlanetTouchesEnabled(true);
}

void MainScene::pushWallOpen(engine::Ref* sender, TouchPhase phase) {
    ScenePlix::pushWallOpen(sender, phase);
    setPlanetTouchesEnabled(true);
}

void MainScene::pushReview(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    showReviewAlert([this](int choice) { reviewAlertCB(choice); });
}

// Choice 0 opens the review and 2 stops the asking for good and hides the button. Any other
// answer, such as 1, changes nothing, so the button stays.
void MainScene::reviewAlertCB(int choice) {
    if (choice == 0) {
        showReview();
    } else if (choice == 2) {
        gameData_->setNeverShowReview(true);
        setReviewButtonVisible(false);
    }
}

// The argument is only a wish: with visible true the button still stays hidden during a grade-up
// or in request mode. It has to be called again once such a state ends, as nothing here watches
// for that.
void MainScene::setReviewButtonVisible(bool visible) {
    engine::Node* const layer = getChildByTag(kTagHeaderOther);
    engine::Node* const button = layer ? layer->getChildByName("//btn_review") : nullptr;
    if (button != nullptr) {
        button->setVisible(visible && !gameData_->getGradeUpFlg() && !gameData_->isRequestMode());
    }
}

// ---- sharing: the network buttons open the confirmation, where the player edits the text

void MainScene::pushCamera(engine::Ref* sender, TouchPhase phase) {
    ScenePlix::pushCamera(sender, phase);
    // The base class opens the popup first; only then can it be marked as an ordinary share, which
    // openShareAlert reads to choose the callback.
    if (SharePopup* const popup = getSharePopup()) {
        popup->setShareFeverFlg(false);
    }
}

void MainScene::registSharePopupBtn() {
    ScenePlix::registSharePopupBtn();
    // Adds only the press and cancel handlers, leaving the ended one unset here. A cancelled press
    // keeps the planet's touches off because the popup remains open.
    for (const int id : {kBtnShareFacebook, kBtnShareTwitter, kBtnShareSave, kBtnShareClose}) {
        attachButtonHandlers(id, {.began = handler(&MainScene::onBtnTapBegan),
                                  .canceled = handler(&MainScene::onPopupBtnCanceled)});
    }
}

void MainScene::pushShareFB(engine::Ref*, TouchPhase) {
    // The chosen network is recorded before the confirmation opens; the popup gets its own
    // constant for the same choice.
    setShareType(kShareTypeFacebook);
    openShareAlert(PopupShareAlert::kShareTypeFacebook);
}

void MainScene::pushShareTW(engine::Ref*, TouchPhase) {
    setShareType(kShareTypeTwitter);
    openShareAlert(PopupShareAlert::kShareTypeTwitter);
}

void MainScene::openShareAlert(int kind) {
    sound_->playEffect(scene_names::sound::kButton);
    const SharePopup* const popup = getSharePopup();
    if (popup && popup->getShareFeverFlg()) {
        // The counted reference keeps the screen alive for as long as the bridge holds the
        // callback, since the result can arrive after the player has moved on.
        engine::RefPtr<MainScene> self(this);
        ShareNativeBridge::setCallFunc([self](int result) { self->cbShare(result); });
    } else {
        // An ordinary share drops the callback of an earlier fever share whose result never came.
        ShareNativeBridge::setCallFunc({});
    }
    PopupShareAlert::openOn(this, kind, kZOrderShareAlert, shareAlert_);
}

void MainScene::pushCameraClose(engine::Ref* sender, TouchPhase phase) {
    ScenePlix::pushCameraClose(sender, phase);
    // During a grade-up the planet stays deaf to touches even with the popup closed.
    if (!gameData_->getGradeUpFlg()) {
        setPlanetTouchesEnabled(true);
    }
    scheduleOnce([this](float) { removeGuestChara(); }, kRemoveGuestDelayKey,
                 kRemoveGuestDelaySeconds);
    // A share may have lowered the music; it comes back from a low volume.
    if (engine::AudioEngine::getInstance().getBackgroundMusicVolume() !=
        scene_names::volume::kMusic) {
        // Read once and captured by value, so the volumes used after the fade-out match the
        // setting at closing time. With music off both are 0 and the track returns silently.
        const bool musicOn = gameData_->getBgmMode();
        sound_->fadeOutBackgroundMusic(
            [this, musicOn] {
                sound_->fadeInBackgroundMusic(scene_names::sound::kMainMusic, true,
                                              musicOn ? scene_names::volume::kMusicReturn : 0.0f,
                                              musicOn ? scene_names::volume::kMusic : 0.0f);
            },
            0.0f);
    }
}

void MainScene::pushCameraDevice(engine::Ref* sender, TouchPhase phase) {
    ScenePlix::pushCameraDevice(sender, phase);
    // Switched on last, after the base class has dealt with the press.
    setPlanetTouchesEnabled(true);
}
