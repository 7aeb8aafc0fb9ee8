// TutorialMainScene: the phases, the events that end them, the hands, the held-back planet taps
// and sleep, and the hand-over to the main screen.
#include "Classes/Scene/TutorialMainScene.h"

#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/Popup.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/TutorialPopup.h"
#include "Classes/Scene/TutorialTap.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kStartKey = "tutorialStart";
constexpr const char* kDelayKey = "tutorialDelay";
constexpr const char* kCloseResidentKey = "tutorialCloseResident";
constexpr float kStartDelaySeconds = 1.0f;
constexpr float kPopupDelaySeconds = 0.5f;
constexpr float kForceSleepDelaySeconds = 1.0f;
constexpr float kMainFadeSeconds = 2.0f;
constexpr float kShopFadeSeconds = 0.25f;
constexpr float kResidentHintScale = 1.0f;
// The room the guide's window leaves above a text it must not cover.
constexpr float kGuideGap = 16.0f;
constexpr int kScreenTag = 0;
// A screen type no footer leads to; moving there does nothing, as to the history.
constexpr int kSceneTypeUnused = 3;
// Above the pop-ups of the main screen, below the share pop-up.
constexpr int kZOrderTutorial = 14;

float designScale() {
    return engine::Director::getInstance()->getView().getDesignScale();
}

} // namespace

const std::vector<std::string>& TutorialMainScene::eventNames() {
    namespace event = scene_names::tutorial_event;
    static const std::vector<std::string> names = {
        event::kNewCharaPopupShow, event::kNewCharaPopupClose,  event::kCharaPopupShow,
        event::kCharaPopupClose,   event::kCharaSharePopupShow, event::kCharaSharePopupClose,
        event::kCharaLevelUpDone,  event::kSleepDone,           event::kWakeupDone,
        event::kFeverDone,         event::kGradeUpDone};
    return names;
}

engine::Scene* TutorialMainScene::createScene() {
    return sceneHolding(create(), kScreenTag, "TutorialMainScene: the tutorial screen");
}

TutorialMainScene* TutorialMainScene::create() {
    return engine::makeAutoreleased<TutorialMainScene>();
}

TutorialMainScene::TutorialMainScene() {
    // Set during construction, so the mode is already on when initUI runs.
    setTutorialMode(true);
}

TutorialMainScene::~TutorialMainScene() {
    // The listener holds a plain pointer to this scene. onExit normally removes it first; this
    // covers a scene destroyed without one.
    removeTutorialEventListner();
}

int TutorialMainScene::phase() const {
    // Read from the game data on each call and not cached, so a phase stored a moment ago counts
    // for the very next event or tap.
    return gameData_->getTutorialPhase();
}

// ---- entry and exit

void TutorialMainScene::initUI() {
    // The base must run first, because the nodes hidden below are looked up in the view it builds.
    MainScene::initUI();
    if (engine::Node* const view = getMainView()) {
        for (const char* name : {"UFOch", "zoom"}) {
            if (engine::Node* const node = view->getChildByName(name)) {
                node->setVisible(false);
            }
        }
    }
}

void TutorialMainScene::onEnter() {
    // The main screen's own entry (the comeback, the interstitial, a fever after an advert) has no
    // place in the tutorial: only the base's runs.
    ScenePlix::onEnter();
    hideNendIconBottom();
    showNendIconTop();
    // Listening starts before startTutorial, so an event raised early in the grade-up presentation
    // still reaches eventHandler.
    addTutorialEventListener();
    // Pop-up and hand are created once and reused if the scene is entered again. The scene keeps a
    // reference to each wrapper object, while its layout is what joins the node tree.
    if (!popup_) {
        popup_ = TutorialPopup::create();
        if (popup_) {
            popup_->setCloseCallback([this](int closed) { hideTutorialPopupCallBack(closed); });
            addChild(popup_->getCsb(), kZOrderTutorial);
        }
    }
    if (!tapHint_) {
        tapHint_ = TutorialTap::create(designScale());
        if (tapHint_) {
            addChild(tapHint_->getCsb(), kZOrderTutorial);
        }
    }
    startTutorial();
}

void TutorialMainScene::onExit() {
    MainScene::onExit();
    removeTutorialEventListner();
}

void TutorialMainScene::addTutorialEventListener() {
    eventListeners_.listen(eventNames(),
                           [this](engine::EventCustom* event) { eventHandler(event); });
}

void TutorialMainScene::removeTutorialEventListner() {
    eventListeners_.removeAll();
}

// ---- phases

void TutorialMainScene::startTutorial() {
    // Smoke-checked log line (90-tutorial, window_play.py): keep its words.
    engine::log("TutorialMainScene: the tutorial starts at phase %d", phase());
    if (gameData_->getGradeUpFlg()) {
        // Back from the shop with the grade bought: the grade-up presentation runs, and its end
        // moves the tutorial on.
        tapsEnabled_ = true;
        return;
    }
    // The phase is read when the timer fires. Phase 4 skips its message and goes straight to the
    // forced sleep; other phases replay theirs. A run left during the fever has 7 stored, for
    // example, so it resumes at the shop message without a second fever.
    scheduleOnce(
        [this](float) {
            if (phase() == 4) {
                forceSleep();
            } else {
                startPhase(phase());
            }
        },
        kStartKey, kStartDelaySeconds);
}

// First half of a phase: hands hidden, taps blocked, phase stored, message opened half a second
// later. Storing before the delay lets a run left in between resume at this phase. Taps stay
// blocked until hideTutorialPopupCallBack runs, which is why it is called directly when there is
// no pop-up: otherwise the step would never begin.
void TutorialMainScene::startPhase(int phase) {
    hideTapHint();
    tapsEnabled_ = false;
    gameData_->setTutuorialPahse(phase);
    scheduleOnce(
        [this, phase](float) {
            if (popup_) {
                popup_->show(phase);
            } else {
                hideTutorialPopupCallBack(phase);
            }
        },
        kDelayKey, kPopupDelaySeconds);
}

void TutorialMainScene::hideTutorialPopupCallBack(int phase) {
    tapsEnabled_ = false;
    // Smoke-checked log line (window_play.py): keep its words.
    engine::log("TutorialMainScene: the pop-up of phase %d is closed", phase);
    switch (phase) {
    case 1:
    case 2:
        showTapHint(planetNode(), kPlanetHint);
        tapsEnabled_ = true;
        return;
    case 3:
        showTapHint(firstResident() ? firstResident()->getContents() : nullptr, kCardHint);
        tapsEnabled_ = true;
        return;
    case 4:
        scheduleOnce([this](float) { forceSleep(); }, kDelayKey, kForceSleepDelaySeconds);
        return;
    case 5:
        tapsEnabled_ = true;
        attachResidentHint();
        return;
    case 6:
        gameData_->setTutuorialPahse(7);
        startFever();
        return;
    case 7:
        tapsEnabled_ = true;
        shopAllowed_ = true;
        showTapHint(getFooter() ? getFooter()->getChildByName("//btn_shop") : nullptr, kShopHint);
        return;
    case 8:
        gameData_->setTutuorialPahse(kFinishedPhase);
        // Smoke-checked log line (90-tutorial): keep its words.
        engine::log("TutorialMainScene: the tutorial is complete");
        moveScene(kSceneTypeMain);
        FoxPlugin::sendLtv(build_settings::kLtvPointTutorialDone);
        return;
    default:
        engine::log("assertion failed: TutorialMainScene has no phase %d", phase);
    }
}

void TutorialMainScene::forceSleep() {
    // Must come before the onSleep call below, since this class's override drops the call while
    // the flag is false. The game data puts everyone to sleep, but onSleep runs for one resident,
    // whose finished animation raises the event that leads to phase 5.
    sleepAllowed_ = true;
    gameData_->onSleepCharaAll();
    gameData_->updateProductStars();
    if (Chara* const resident = firstResident()) {
        onSleep(resident->getCharaID());
    } else {
        engine::log("TutorialMainScene: nobody lives on the planet to fall asleep");
    }
}

// Ids below 1 are skipped, an open resident wins, and the first one listed is the fallback. With
// ids 0, 3 (not open) and 5 (open) the result is 5; if 5 were not open either, it would be 3. The
// result is null when no id qualifies, so callers check it.
Chara* TutorialMainScene::firstResident() const {
    // The list also holds the residents of this grade who have not moved in; one of those would
    // fall asleep and wake where nobody sees it.
    Chara* firstListed = nullptr;
    for (Chara* const chara : getCharalist()) {
        if (chara->getCharaID() < 1) {
            continue;
        }
        if (chara->getIsOpen()) {
            return chara;
        }
        if (firstListed == nullptr) {
            firstListed = chara;
        }
    }
    return firstListed;
}

void TutorialMainScene::attachResidentHint() {
    // A second call keeps the existing hand instead of adding another to the layout.
    if (residentHint_) {
        return;
    }
    Chara* const resident = firstResident();
    engine::Node* const layout = resident ? resident->getCsb() : nullptr;
    if (layout == nullptr) {
        return;
    }
    residentHint_ = TutorialTap::create(kResidentHintScale);
    if (!residentHint_) {
        return;
    }
    // A child of the resident's layout walks and turns with it.
    residentHint_->getCsb()->setPosition(kResidentHint);
    layout->addChild(residentHint_->getCsb());
    residentHint_->show();
}

// One shared hand moves from target to target. Callers may pass null for a node they could not
// find, and the fixed position is used instead.
void TutorialMainScene::showTapHint(const engine::Node* target, const engine::Vec2& fallback) {
    if (!tapHint_) {
        return;
    }
    if (target != nullptr) {
        tapHint_->pointAt(*target);
    } else {
        tapHint_->setPos(fallback);
    }
    tapHint_->show();
}

// The resident's hand is left alone here; eventHandler hides it when the resident wakes.
void TutorialMainScene::hideTapHint() {
    if (tapHint_) {
        tapHint_->hide();
    }
    if (levelUpHint_) {
        levelUpHint_->hide();
    }
}

void TutorialMainScene::showLevelUpHint() {
    hideTapHint();
    Popup* const popup = getPopup(scene_names::popup_key::kChara);
    engine::Node* const button =
        popup && popup->getCsb() ? popup->getCsb()->getChildByName("//popup_btn_Levelup") : nullptr;
    if (button == nullptr) {
        showTapHint(nullptr, kLevelUpHint);
        return;
    }
    if (!levelUpHint_) {
        // A child of the button, so the hand opens and closes with the pop-up.
        levelUpHint_ = TutorialTap::createOn(*button);
    }
    if (levelUpHint_) {
        levelUpHint_->show();
    }
}

engine::Node* TutorialMainScene::planetNode() const {
    engine::Node* const wrapper = getStarWrapper();
    return wrapper ? wrapper->getChildByName("//star") : nullptr;
}

// ---- events

void TutorialMainScene::eventHandler(engine::EventCustom* event) {
    const std::string& name = event->getEventName();
    const int current = phase();
    if (name == scene_names::tutorial_event::kNewCharaPopupShow && current <= 2) {
        hideTapHint();
        gameData_->setTutuorialPahse(3);
    } else if (name == scene_names::tutorial_event::kNewCharaPopupClose && current == 3) {
        startPhase(3);
    } else if (current == 3 && (name == scene_names::tutorial_event::kCharaPopupShow ||
                                name == scene_names::tutorial_event::kCharaSharePopupShow ||
                                name == scene_names::tutorial_event::kCharaPopupClose ||
                                name == scene_names::tutorial_event::kCharaSharePopupClose)) {
        onResidentPopupEvent(name);
    } else if (name == scene_names::tutorial_event::kCharaLevelUpDone && current == 3) {
        startPhase(4);
        // The guide's window would sit over the resident pop-up: the pop-up shows the new level
        // until the guide opens, and closes as it does.
        scheduleOnce([this](float) { pushCharaClose(nullptr, TouchPhase::ENDED); },
                     kCloseResidentKey, kPopupDelaySeconds);
    } else if (name == scene_names::tutorial_event::kSleepDone && current == 4) {
        sleepAllowed_ = false;
        startPhase(5);
    } else if (name == scene_names::tutorial_event::kWakeupDone && current == 5) {
        if (residentHint_) {
            residentHint_->hide();
        }
        startPhase(6);
    } else if (name == scene_names::tutorial_event::kFeverDone && current == 7) {
        startPhase(7);
    } else if (name == scene_names::tutorial_event::kGradeUpDone && current == 7) {
        gameData_->setTimeToGradeUpFlg(false);
        gameData_->setGradeUpFlg(0);
        startPhase(8);
        // The new planet's description stays readable beside the guide's message.
        engine::Node* const layer = getChildByTag(kTagGradeUp);
        engine::Node* const description =
            layer ? layer->getChildByName("//planet_description") : nullptr;
        if (popup_ && description) {
            popup_->keepAbove(*description, kGuideGap);
        }
    }
}

void TutorialMainScene::onResidentPopupEvent(const std::string& name) {
    if (name == scene_names::tutorial_event::kCharaPopupShow) {
        showLevelUpHint();
    } else if (name == scene_names::tutorial_event::kCharaSharePopupShow) {
        hideTapHint();
    } else {
        hideTutorialPopupCallBack(3);
    }
}

// ---- what the tutorial holds back

bool TutorialMainScene::onTapPlanetBegan(engine::Touch* touch, engine::Event* event) {
    // A blocked tap is neither counted nor passed to the main screen.
    if (!tapsEnabled_) {
        return false;
    }
    MainScene::onTapPlanetBegan(touch, event);
    ++tapCount_;
    const int current = phase();
    if (current == 1 || current == 2) {
        // Tap 1 opens phase 2's message, which blocks taps until it is closed. Taps 2 to 10 just
        // count, and from tap 11 each one calls movingCharacter while the phase is still 1 or 2.
        // The count belongs to the scene, not the save, so a resumed run starts again from 0.
        if (tapCount_ == 1) {
            startPhase(2);
        } else if (tapCount_ > kTapsBeforeArrival) {
            movingCharacter();
        }
    }
    return true;
}

// Deliberately empty, like the ended handler below: the main screen's versions are not called, and
// a tap does its work when it begins.
void TutorialMainScene::onTapPlanetMoved(engine::Touch*, engine::Event*) {
}

void TutorialMainScene::onTapPlanetEnded(engine::Touch*, engine::Event*) {
}

void TutorialMainScene::onSleep(int charaId) {
    // Sleep requests are dropped unless forceSleep has opened the gate, so nobody dozes off in an
    // earlier phase.
    if (sleepAllowed_) {
        MainScene::onSleep(charaId);
    }
}

void TutorialMainScene::onMoveScene(int sceneType) {
    switch (sceneType) {
    case kSceneTypeMain:
        replaceWithScreen(SceneFactory::Screen::Main, Transition::Fade, kMainFadeSeconds);
        return;
    case kSceneTypeShop:
        if (shopAllowed_) {
            replaceWithScreen(SceneFactory::Screen::TutorialShop, Transition::Fade,
                              kShopFadeSeconds);
        } else {
            cancelMoveScene();
        }
        return;
    case kSceneTypeHistory:
    case kSceneTypeUnused:
        // Nothing to move to; the guard is opened again so the shop stays reachable later.
        cancelMoveScene();
        return;
    default:
        engine::log("assertion failed: TutorialMainScene::onMoveScene given unknown screen type %d",
                    sceneType);
    }
}
