// TutorialShopScene: the two hands and the events of the planet pop-up that move them.
#include "Classes/Scene/TutorialShopScene.h"

#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/ShopPlanetPopup.h"
#include "Classes/Scene/TutorialTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kDelayKey = "tutorialDelay";
constexpr float kBackToButtonSeconds = 0.3f;
constexpr float kMainFadeSeconds = 0.25f;
constexpr int kScreenTag = 0;
// Above the shop's pop-ups.
constexpr int kZOrderPopupTap = 104;
// The room the pop-up hand leaves between itself and the price, and inside the button's end.
constexpr float kHandGap = 8.0f;
constexpr int kSceneTypeUnused = 3;

} // namespace

engine::Scene* TutorialShopScene::createScene() {
    return sceneHolding(create(), kScreenTag, "TutorialShopScene: the tutorial shop");
}

TutorialShopScene* TutorialShopScene::create() {
    return engine::makeAutoreleased<TutorialShopScene>();
}

TutorialShopScene::TutorialShopScene() : ShopScene(true) {
}

TutorialShopScene::~TutorialShopScene() {
    // The listeners call back into this object, so they are dropped here too, in case it is
    // destroyed without onExit.
    removeTutorialEventListner();
}

bool TutorialShopScene::init() {
    if (!ShopScene::init()) {
        return false;
    }
    // Comes after the base init because the hand is attached to the planet button's node, and is
    // not created while that node is null.
    setTapAnimation(kTapAnimPlanetButton);
    return true;
}

void TutorialShopScene::onEnter() {
    // Calls ScenePlix::onEnter directly, so ShopScene's own entry step is bypassed, whereas onExit
    // does go through ShopScene.
    ScenePlix::onEnter();
    addTutorialEventListener();
    hideNendIconTop();
    showNendIconBottom();
}

void TutorialShopScene::onExit() {
    ShopScene::onExit();
    removeTutorialEventListner();
}

void TutorialShopScene::addTutorialEventListener() {
    eventListeners_.listen({scene_names::tutorial_event::kPlanetPopupShow,
                            scene_names::tutorial_event::kPlanetPopupClose},
                           [this](engine::EventCustom* event) { eventHandler(event); });
}

void TutorialShopScene::removeTutorialEventListner() {
    eventListeners_.removeAll();
}

// Opening the planet pop-up moves the hand to it at once. Closing it hides that hand immediately
// and brings back the planet button's after 0.3 seconds.
void TutorialShopScene::eventHandler(engine::EventCustom* event) {
    const std::string& name = event->getEventName();
    if (name == scene_names::tutorial_event::kPlanetPopupShow) {
        setTapAnimation(kTapAnimPopup);
    } else if (name == scene_names::tutorial_event::kPlanetPopupClose) {
        if (popupTap_) {
            popupTap_->hide();
        }
        scheduleOnce([this](float) { setTapAnimation(kTapAnimPlanetButton); }, kDelayKey,
                     kBackToButtonSeconds);
    }
}

// Hides one hand before showing the other, so the two are not visible together. Each hand is
// created when first needed and then reused; if creation fails the pointer stays null and the next
// call tries again.
void TutorialShopScene::setTapAnimation(int kind) {
    if (kind == kTapAnimPlanetButton) {
        if (popupTap_) {
            popupTap_->hide();
        }
        if (!planetButtonTap_ && getPlanetBtnNode() != nullptr) {
            planetButtonTap_ = TutorialTap::createOn(*getPlanetBtnNode());
        }
        if (planetButtonTap_) {
            planetButtonTap_->show();
        }
    } else if (kind == kTapAnimPopup) {
        if (planetButtonTap_) {
            planetButtonTap_->hide();
        }
        if (!popupTap_) {
            popupTap_ = createPopupTap();
        }
        if (popupTap_) {
            popupTap_->show();
        }
    } else {
        engine::log("assertion failed: TutorialShopScene has no hand of kind %d", kind);
    }
}

// Prefers a hand attached to the purchase button. Without that button, the hand becomes a child of
// the scene at a fixed design position.
TutorialTap* TutorialShopScene::createPopupTap() {
    ShopPlanetPopup* const popup = getPlanetPopup();
    engine::Node* const button = popup && popup->getCsb()
                                     ? popup->getCsb()->getChildByName("//popup_btn_purchase")
                                     : nullptr;
    if (button != nullptr) {
        // A child of the purchase button, so the hand opens and closes with the pop-up; it points
        // at the button right of the price, which it would otherwise cover.
        TutorialTap* const tap = TutorialTap::createOn(*button);
        const engine::Node* const price = popup->getCsb()->getChildByName("//star_price_group");
        if (tap != nullptr && price != nullptr) {
            // Both limits are in the button's units, as the hand is its child. On a button 300
            // wide the hand starts at x 150 and may go no further than 292. A price ending at 200
            // and a hand reaching 20 to the left put it at 200 + 8 + 20 = 228.
            tap->keepRightOf(*price, kHandGap, button->getContentSize().width - kHandGap);
        }
        return tap;
    }
    // Outside the pop-up's layout the hand has to be given the design scale itself; setPos applies
    // the same factor to the position.
    TutorialTap* const tap =
        TutorialTap::create(engine::Director::getInstance()->getView().getDesignScale());
    if (tap != nullptr) {
        addChild(tap->getCsb(), kZOrderPopupTap);
        tap->setPos(kPopupHint);
    }
    return tap;
}

// Only the move to the main screen is carried out, and it leads to the tutorial's version. The
// other known types are ignored silently, so the player stays in the shop; an unknown type is
// logged.
void TutorialShopScene::onMoveScene(int sceneType) {
    switch (sceneType) {
    case kSceneTypeMain:
        replaceWithScreen(SceneFactory::Screen::TutorialMain, Transition::Fade, kMainFadeSeconds);
        return;
    case kSceneTypeShop:
    case kSceneTypeHistory:
    case kSceneTypeUnused:
        return;
    default:
        engine::log("assertion failed: TutorialShopScene::onMoveScene given unknown screen type %d",
                    sceneType);
    }
}
