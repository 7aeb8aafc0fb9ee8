// MainScene's grade-up and comeback: the celebration of a planet grade bought in the shop, which
// swaps the planet for the new grade's, shares it or closes back to the screen; and the comeback
// UFO that shows the stars earned while away until the player taps it.
#include "Classes/Module/GameData.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/Planet.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

// Runs two presentations over the planet screen, each built from a layout that is loaded on first
// use and kept for later. While one is up, the scroll view's event dispatch is off, and the
// closing step turns it on again. The grade-up runs from checkGradeUp through the timed
// swapInNewPlanet to the share or close button, and closeGradeUp clears its flag in the game data.
// The comeback runs from animateEarnedMoney to a touch listener that calls closeComeback once
// comebackClosable_ is set.
constexpr const char* kGradeUpFile = "csb/main_gradeup.csb";
constexpr const char* kComebackFile = "csb/main_comeback.csb";
constexpr float kComebackPlateMargin = 20.0f;
constexpr const char* kComebackName = "comeback_animation";
constexpr const char* kEarnedMoneyEndEvent = "scene_earned_money_anim_end";
constexpr float kGradeUpSwapSeconds = 25.0f / 12.0f;
constexpr float kComebackInDelaySeconds = 1.5f;
// Follows the first delay instead of running beside it, so a tap can close the comeback 1.5 + 7/6,
// about 2.67 seconds, after it is shown.
constexpr float kComebackOutDelaySeconds = 7.0f / 6.0f;
constexpr float kComebackHideDelaySeconds = 2.0f / 3.0f;
// Before the planet's and the screen's own touch handlers.
constexpr int kComebackTouchPriority = -50;

} // namespace

// ---- the grade-up

void MainScene::checkGradeUp() {
    // The flag is the only trigger: with none pending the call changes nothing, and closeGradeUp
    // clears it so that the same grade is not celebrated twice.
    if (!gameData_->getGradeUpFlg()) {
        return;
    }
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    engine::log("MainScene: the planet grows to grade %d", grade);
    scrollView_->setCanDispatchSvEvt(false);
    setGradeUpChromeVisible(false);
    setReviewButtonVisible(false);

    engine::Node* layer = getChildByTag(kTagGradeUp);
    // Buttons are added only on the first load. closeGradeUp keeps the layer and lowers it to
    // order 0, so a later grade-up finds it by tag and only has to raise it again.
    if (layer == nullptr) {
        layer = LayoutUtil::loadLayer(this, kGradeUpFile, kTagGradeUp, kZOrderGradeUp);
        if (layer == nullptr) {
            return;
        }
        addButton(kBtnGradeUpShare, layer, "//btn_share",
                  popupButton(&MainScene::pushGradeUpShare));
        addButton(kBtnGradeUpClose, layer, "//btn_ok", popupButton(&MainScene::pushGradeUpClose));
    }
    layer->setLocalZOrder(kZOrderGradeUp);
    layer->setVisible(true);
    if (auto* const description = layer->getChildByName<engine::ui::Text>("//planet_description")) {
        description->setString(gameData_->getPlanetDescription(GameData::kGradeStatusNow));
    }
    if (engine::Node* const balloon = layer->getChildByName("//share_baloon")) {
        balloon->setVisible(!isTutorialMode());
    }
    engine::Node* const keptLayer = layer;
    LayoutUtil::playAnimationOnce(layer, kGradeUpFile, "gradeup", [this, keptLayer] {
        // The loop gets a timeline of its own once the opening animation has ended; the tutorial
        // event goes out even if that timeline cannot be created.
        if (engine::ActionTimeline* const timeline =
                engine::LayoutLoader::createTimeline(kGradeUpFile)) {
            keptLayer->runAction(timeline);
            timeline->play("gradeup_loop", true);
        }
        dispatchTutorialEvent(scene_names::tutorial_event::kGradeUpDone);
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(kGradeUpSwapSeconds),
                                       engine::CallFunc::create([this] { swapInNewPlanet(); })));
    CommonNativeBridge::sendEvent("Grade" + std::to_string(grade), "Arrival", "", 1);
}

// Moves the picture, the area map and the residents to the current grade while the celebration
// plays. The map is saved before setArea hands the planet to the residents, so they get the new
// grade's areas. The header figures are refreshed after updateProductStars so that they show its
// result.
void MainScene::swapInNewPlanet() {
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    sound_->playEffect(scene_names::sound::kGradeUp);
    engine::Node* const wrapper = getStarWrapper();
    if (wrapper != nullptr) {
        // The same position as rollbackScale's kRollbackScaleGradeUp framing for this grade, so a
        // planet already framed that way stays put while its picture changes. A default Y of 900
        // and a grade offset of 150 give 750.
        wrapper->setPosition(scrollView_->getSwDefPos() -
                             engine::Vec2(0.0f, gameData_->getPlanetGradeupPosY(grade)));
        if (auto* const star = wrapper->getChildByName<engine::Sprite>("//star")) {
            star->setTexture(gameData_->getPlanetGradeImage(grade));
        }
    }
    Planet::fitStarFountain(getMainView());
    planet_->saveAreas(gameData_->getAreaMapTip(grade), 0.0f, 0.0f);
    for (const auto& chara : charas_) {
        chara->setArea(planet_.get());
        chara->startJoyAnimation();
    }
    gameData_->onWakeupCharaAll();
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    updateHeaderTapStars();
    setSleepIcon(false);
}

void MainScene::setGradeUpChromeVisible(bool visible) {
    if (engine::Node* const cards = getChildByTag(kTagAlien)) {
        cards->setVisible(visible);
    }
    if (engine::Node* const view = getMainView()) {
        for (const char* name : {"UFOch", "zoom"}) {
            if (engine::Node* const node = view->getChildByName(name)) {
                node->setVisible(visible);
            }
        }
    }
}

// The layer stays a child of the scene at the lowest order used here, ready for the next grade-up.
void MainScene::closeGradeUp() {
    if (engine::Node* const layer = getChildByTag(kTagGradeUp)) {
        layer->setLocalZOrder(0);
    }
    setGradeUpChromeVisible(true);
    gameData_->setTimeToGradeUpFlg(false);
    gameData_->setGradeUpFlg(0);
}

void MainScene::pushGradeUpClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    engine::Node* const layer = getChildByTag(kTagGradeUp);
    scrollView_->setCanDispatchSvEvt(true);
    // Shared by both ways out: it runs when the closing animation ends, or at once if the layer is
    // missing or the animation does not play, so the flag is cleared and the normal framing
    // restored either way.
    auto finish = [this] {
        closeGradeUp();
        for (const auto& chara : charas_) {
            if (chara->getIsOpen()) {
                chara->startAnimation();
            }
        }
        setReviewButtonVisible(gameData_->isReviewable());
        rollbackScale(getMainView(), kRollbackScaleNormal, true);
        engine::log("MainScene: the grade-up is closed");
    };
    if (layer == nullptr ||
        !LayoutUtil::playAnimationOnce(layer, kGradeUpFile, "gradeuo_out", finish)) {
        finish();
    }
}

// The celebration stays up behind the share, since neither its layer nor its flag is touched. The
// share place is set after pushCamera, on the popup that getSharePopup finds by then.
void MainScene::pushGradeUpShare(engine::Ref* sender, TouchPhase phase) {
    sound_->playEffect(scene_names::sound::kButton);
    ScenePlix::pushCamera(sender, phase, true, true);
    if (SharePopup* const share = getSharePopup()) {
        share->setSharePlace(SharePopup::kSharePlaceGradeUp);
    }
    scrollView_->setCanDispatchSvEvt(false);
    hideNendIconTop();
}

// ---- the comeback

bool MainScene::animateEarnedMoney() {
    // Returns true only when the comeback has been put up. The tutorial, an amount of 0 and a
    // layout that fails to load all give false, the last after turning the scroll view's events
    // back on.
    if (isTutorialMode()) {
        return false;
    }
    const long long earned = gameData_->getEarnedStarInBg();
    if (earned == 0) {
        return false;
    }
    // Smoke-checked log line (70-events): keep its words.
    engine::log("MainScene: welcome back: %lld stars were earned while away", earned);
    scrollView_->setCanDispatchSvEvt(false);
    engine::Node* layer = getChildByName(kComebackName);
    if (layer == nullptr) {
        layer = engine::LayoutLoader::createNode(kComebackFile);
        if (layer == nullptr) {
            scrollView_->setCanDispatchSvEvt(true);
            return false;
        }
        layer->setName(kComebackName);
        layer->setScale(engine::Director::getInstance()->getWinSize().width /
                        engine::View::kDesignWidth);
        addChild(layer, kZOrderComeback);
    }
    layer->setVisible(true);
    if (auto* const digits = layer->getChildByName<engine::ui::TextBMFont>("//star_degital")) {
        // The amount starts left on its plate and keeps to what is left of the plate.
        const engine::Node* const plate = digits->getParent();
        // With a plate 500 wide and digits starting at 100, 500 - 100 - 20 leaves 380 for the
        // number. Without a parent the room is just the margin, 20.
        const float room = plate != nullptr ? plate->getContentSize().width -
                                                  digits->getPositionX() - kComebackPlateMargin
                                            : kComebackPlateMargin;
        TalUtils::setCountText(digits, earned, "", room);
    }
    listenToComeback();
    // On the layer, not the scene: a fever's end stops the scene's actions, and would leave the
    // comeback up for good.
    layer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kComebackInDelaySeconds), engine::CallFunc::create([this, layer] {
            LayoutUtil::playAnimationOnce(layer, kComebackFile, "comeback_in");
            sound_->playEffect(scene_names::sound::kUfoIn);
        }),
        engine::DelayTime::create(kComebackOutDelaySeconds),
        engine::CallFunc::create([this] { comebackClosable_ = true; })));
    return true;
}

bool MainScene::isComebackShown() const {
    // Closing hides the layer without removing it, so its presence alone does not mean that the
    // comeback is up.
    const engine::Node* const layer = getChildByName(kComebackName);
    return layer != nullptr && layer->isVisible();
}

void MainScene::listenToComeback() {
    if (comebackTouchListener_) {
        return;
    }
    auto* const listener = engine::EventListenerTouchOneByOne::create();
    // Above everything that opens at entry: nothing under it takes a touch while it is up.
    listener->setSwallowTouches(true);
    // Claiming a touch depends on visibility, not on comebackClosable_, so a tap made too early is
    // swallowed without effect.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        return isComebackShown();
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (comebackClosable_) {
            closeComeback();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, kComebackTouchPriority);
    comebackTouchListener_ = listener;
}

void MainScene::closeComeback() {
    // Cleared first because the listener stays registered during the closing animation: a second
    // tap in those 2/3 seconds would otherwise start the close again.
    comebackClosable_ = false;
    engine::Node* const layer = getChildByName(kComebackName);
    if (layer == nullptr) {
        return;
    }
    engine::log("MainScene: the comeback is closed");
    LayoutUtil::playAnimationOnce(layer, kComebackFile, "comeback_out");
    sound_->playEffect(scene_names::sound::kUfoOut);
    layer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kComebackHideDelaySeconds),
        engine::CallFunc::create([this, layer] {
            layer->setVisible(false);
            scrollView_->setCanDispatchSvEvt(true);
            // Removal needs the pointer, so the reset comes after it; the empty pointer then lets
            // listenToComeback register a new listener next time.
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
                comebackTouchListener_.get());
            comebackTouchListener_.reset();
            // The guests who left while the player was away say goodbye now it is read.
            removeGuestChara();
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                kEarnedMoneyEndEvent);
        })));
}
