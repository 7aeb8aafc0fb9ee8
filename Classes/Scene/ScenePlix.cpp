// ScenePlix: the scene base's life cycle, the move guard, the production tick, the button
// registry, the store review and the advertisement calls. The header and footer refreshes live in
// ScenePlixHeader.cpp and the share pop-up flow in ScenePlixShare.cpp.
#include "Classes/Scene/ScenePlix.h"

#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Native/ApppPlayNativeBridge.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/NendIconModule.h"
#include "Classes/Native/NendInterstitialModule.h"
#include "Classes/Native/NendModule.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/ButtonPlix.h"
#include "Classes/UI/SoundManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionCrossFade.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionMoveInB.h"

#include <algorithm>
#include <utility>

namespace {

// startProduction and stopProduction must both use this key, because unschedule finds the tick by
// it.
constexpr const char* kProductionKey = "characterProducesStars";
// Must stay the inverse of kTicksPerSecond. With 0.2 s here and ten ticks still assumed there, a
// production of 50 would add 5 stars five times a second, half of what is due.
constexpr float kProductionSeconds = 0.1f;
constexpr float kSaveIntervalSeconds = 10.0f;
constexpr float kRegisteredReleaseIntervalSeconds = 0.01f;
constexpr int kTopIconCount = 1;
constexpr int kBottomIconCount = 5;
// Tutorial phases above this mean the tutorial is over.
constexpr int kLastTutorialPhase = 8;
// Production ticks a second: the production tick adds a tenth of the production each time.
constexpr long long kTicksPerSecond = 10;

} // namespace

ScenePlix::ScenePlix() : gameData_(GameData::getInstance()), sound_(SoundManager::getInstance()) {
}

// Defined here, where ButtonPlix and SharePopup are complete types; the header only
// forward-declares these classes, which its RefPtr members hold.
ScenePlix::~ScenePlix() = default;

// The timer calls updateDataSave through the virtual method, so a subclass that overrides it
// changes what each interval does.
bool ScenePlix::init() {
    schedule([this](float deltaSeconds) { updateDataSave(deltaSeconds); }, "updateDataSave",
             kSaveIntervalSeconds);
    scheduleUpdate();
    setName(kSceneName);
    return true;
}

// The shortcut is armed on the bar found below the stored header, so initHeader has to run before
// the screen is entered. With no header yet the lookup yields null and the bar stays without its
// listener.
void ScenePlix::onEnter() {
    engine::Scene::onEnter();
    moving_ = false;
    ButtonPlix::initBtn();
    armProgressBarShortcut();
}

void ScenePlix::onExit() {
    engine::Scene::onExit();
}

void ScenePlix::cleanup() {
    // Clearing may drop the last hold on this scene, so it is kept until the end of the call.
    const engine::RefPtr<ScenePlix> keepAlive(this);
    engine::Scene::cleanup();
    buttons_.clear();
}

void ScenePlix::update(float) {
    onSleep(gameData_->getSleepID());
}

engine::Node* ScenePlix::getHeader() {
    return header_.get();
}

engine::Node* ScenePlix::getFooter() {
    return footer_.get();
}

void ScenePlix::pushWallOpen(engine::Ref*, TouchPhase) {
    ApppPlayNativeBridge::startApppPlay();
}

void ScenePlix::onSleep(int) {
}

void ScenePlix::updateDataSave(float) {
    gameData_->save();
}

void ScenePlix::cancelMoveScene() {
    moving_ = false;
}

void ScenePlix::cbShare(int) {
}

void ScenePlix::characterProducesStars(float) {
    // A tick adds a tenth of the production in whole stars and carries the tenths left over, in
    // integers: exact for every production, where a float tick rounds large ones by thousands.
    const long long perSecond = std::max(0LL, gameData_->getProductStars());
    // With 25 stars a second, the first tick adds 2 and carries 5 tenths; the second reaches 10
    // tenths, adds 2 + 1 and carries 0. Ten ticks add exactly 25. The remainder and the carry are
    // each at most 9, so a tick gains at most one extra star.
    starTenthsCarried_ += perSecond % kTicksPerSecond;
    const long long carried = starTenthsCarried_ / kTicksPerSecond;
    starTenthsCarried_ %= kTicksPerSecond;
    gameData_->addStar(perSecond / kTicksPerSecond + carried);
    // updateHeaderStars copes with a missing header itself, but it is virtual; the check here also
    // keeps an override from running without one.
    if (header_) {
        updateHeaderStars();
    }
}

void ScenePlix::startProduction() {
    schedule([this](float deltaSeconds) { characterProducesStars(deltaSeconds); }, kProductionKey,
             kProductionSeconds);
}

void ScenePlix::stopProduction() {
    unschedule(kProductionKey);
}

// This checks just the guard. Whether a grade-up or fever animation forbids leaving is for the
// caller to ask with canMoveToOtherScene first, as onProgressBarTouched does.
void ScenePlix::moveScene(int sceneType) {
    if (moving_) {
        return;
    }
    // Saved before the hand-over, so the stars earned since the last timed save are not left to
    // the next one.
    gameData_->save();
    // Set before onMoveScene, because a move that fails inside it clears the guard through
    // cancelMoveScene. Setting it afterwards would close the guard again on a screen that stayed.
    moving_ = sceneType != kSceneTypeMain;
    onMoveScene(sceneType);
}

bool ScenePlix::canMoveToOtherScene() {
    return !gameData_->getGradeUpFlg() && !gameData_->isStartedFeverAnim();
}

void ScenePlix::replaceWithScreen(SceneFactory::Screen screen, Transition transition,
                                  float seconds) {
    // The new screen is made before the running one is touched, so a failed creation leaves the
    // player where they were.
    engine::Scene* const next = SceneFactory::createScreen(screen);
    if (next == nullptr) {
        engine::log("ScenePlix: no %s is registered; staying on this screen",
                    SceneFactory::screenName(screen));
        // Without this the guard set by moveScene would stay closed and later requests would be
        // ignored until the screen is entered again.
        cancelMoveScene();
        return;
    }
    engine::Scene* shown = nullptr;
    // Each Transition value needs its own case, since a value without one would pass null to
    // replaceScene.
    switch (transition) {
    case Transition::CrossFade:
        shown = engine::TransitionCrossFade::create(seconds, next);
        break;
    case Transition::Fade:
        shown = engine::TransitionFade::create(seconds, next);
        break;
    case Transition::MoveInFromBottom:
        shown = engine::TransitionMoveInB::create(seconds, next);
        break;
    }
    engine::Director::getInstance()->replaceScene(shown);
}

// The screen becomes a child of a plain scene, so a scene run this way is the wrapper and the
// screen has to be looked up below it, by tag or by name.
engine::Scene* ScenePlix::sceneHolding(ScenePlix* screen, int tag, const char* what) {
    engine::Scene* const scene = engine::Scene::create();
    if (screen != nullptr) {
        screen->setTag(tag);
        scene->addChild(screen);
    } else {
        engine::log("%s could not be built; showing an empty scene", what);
    }
    return scene;
}

// Outside tutorial mode the event is dropped, so senders can call this without checking the mode.
void ScenePlix::dispatchTutorialEvent(const std::string& eventName) {
    if (tutorialMode_) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
    }
}

// One button object serves an id for as long as the registry holds it. A second call with the same
// id points that object at the new path, and pointers handed out earlier then refer to the
// re-targeted button.
ButtonPlix* ScenePlix::addBtnDefaultInfo(int id, engine::Node* parent, const std::string& path) {
    auto found = buttons_.find(id);
    if (found == buttons_.end()) {
        found = buttons_.emplace(id, ButtonPlix::create()).first;
    }
    ButtonPlix* button = found->second.get();
    button->setBaseProc(parent, path, "", "", "", true, true);
    button->setPushSE("");
    // A reused button may still carry the handlers of its former target, so they are cleared
    // before new ones are attached.
    button->setCallFunc(nullptr, nullptr, nullptr, nullptr);
    button->setReleaseInterval(kRegisteredReleaseIntervalSeconds);
    return button;
}

ButtonPlix* ScenePlix::addButton(int id, engine::Node* parent, const std::string& path,
                                 const ButtonHandlers& handlers) {
    ButtonPlix* const button = addBtnDefaultInfo(id, parent, path);
    // Must follow addBtnDefaultInfo, which registers the id that getBtn looks up and wipes the
    // handlers; in the other order the new ones would be lost.
    attachButtonHandlers(id, handlers);
    return button;
}

void ScenePlix::attachButtonHandlers(int id, const ButtonHandlers& handlers) {
    ButtonPlix* const button = getBtn(id);
    if (button == nullptr) {
        return;
    }
    if (handlers.began) {
        button->attachCallafunc(TouchPhase::BEGAN, handlers.began);
    }
    if (handlers.canceled) {
        button->attachCallafunc(TouchPhase::CANCELED, handlers.canceled);
    }
    if (handlers.ended) {
        button->attachCallafunc(TouchPhase::ENDED, handlers.ended);
    }
}

// The lookup never inserts. An empty entry left for an unknown id would be taken by
// addBtnDefaultInfo for a registered button and dereferenced. The registry keeps ownership of the
// result, and cleanup releases it.
ButtonPlix* ScenePlix::getBtn(int id) const {
    const auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second.get();
}

void ScenePlix::showReviewAlert(ReviewCallback callback) {
    // There is one slot for the callback. If a second dialog is requested before the first is
    // answered, the first answer goes to the newer callback and the next one finds the slot empty.
    reviewCallback_ = std::move(callback);
    // The dialog may be answered after the screen has been left; the callback keeps it alive.
    engine::RefPtr<ScenePlix> self(this);
    CommonNativeBridge::showReview([self](int choice) { self->cbReviewAlert(choice); },
                                   gameData_->getWord(GameData::kWordReviewTitle),
                                   gameData_->getWord(GameData::kWordReviewMessage),
                                   gameData_->getWord(GameData::kWordReviewButton1),
                                   gameData_->getWord(GameData::kWordReviewButton2),
                                   gameData_->getWord(GameData::kWordReviewButton3));
}

// An answer that arrives with no callback waiting is ignored, so one stored callback runs at most
// once.
void ScenePlix::cbReviewAlert(int choice) {
    if (!reviewCallback_) {
        return;
    }
    // Cleared before the call, so a handler that opens the dialog again keeps its new callback.
    const ReviewCallback callback = std::exchange(reviewCallback_, nullptr);
    callback(choice);
}

void ScenePlix::showReview() {
    const std::string url = gameData_->getWord(GameData::kWordReviewPage);
    // The version is recorded before the browser is asked to open, and the outcome of opening is
    // not examined.
    gameData_->updateReviewVersion();
    CommonNativeBridge::launchBrowser(url);
}

void ScenePlix::showLicense() {
    CommonNativeBridge::launchBrowser(gameData_->getWord(GameData::kWordLicensePage));
}

void ScenePlix::loadNendAdvertisement() {
    NendModule::createNADViewBottom(build_settings::kNendBannerApiKey,
                                    build_settings::kNendBannerSpotId);
    NendInterstitialModule::createNADInterstitial(build_settings::kNendInterstitialApiKey,
                                                  build_settings::kNendInterstitialSpotId);
    NendIconModule::createNADIconLoader(build_settings::kNendIconApiKey,
                                        build_settings::kNendIconSpotId);
    NendIconModule::createNADIconViewTop(kTopIconCount);
    NendIconModule::createNADIconViewBottom(kBottomIconCount);
    NendIconModule::load();
    // Both icon rows are created and loaded up front, then hidden, so they wait for
    // showNendIconTop or showNendIconBottom.
    NendIconModule::hideNADIconViewTop();
    NendIconModule::hideNADIconViewBottom();
}

void ScenePlix::showNendBanner() {
    NendModule::showNADView();
}

void ScenePlix::hideNendBanner() {
    NendModule::hideNADView();
}

// Resume and pause name no row, unlike show and hide, so these calls address the icon module as a
// whole. The bottom row's methods follow the same order.
void ScenePlix::showNendIconTop() {
    NendIconModule::resume();
    NendIconModule::showNADIconViewTop();
}

void ScenePlix::hideNendIconTop() {
    NendIconModule::pause();
    NendIconModule::hideNADIconViewTop();
}

void ScenePlix::showNendIconBottom() {
    NendIconModule::resume();
    NendIconModule::showNADIconViewBottom();
}

void ScenePlix::hideNendIconBottom() {
    NendIconModule::pause();
    NendIconModule::hideNADIconViewBottom();
}

void ScenePlix::showNendInterstitial() {
    // Phase 8 still counts as the tutorial, so phase 9 is the first that can show the
    // advertisement.
    if (gameData_->getTutorialPhase() <= kLastTutorialPhase ||
        !gameData_->canShowInterstitialAd() || gameData_->getGradeUpFlg()) {
        return;
    }
    NendInterstitialModule::showNADInterstitialView();
    // The time is stored just for a request that passed the checks above; a refused one leaves the
    // previous time in place.
    gameData_->setLastAdDisplayedAt(engine::Clock::now());
}

// This pauses the icon module as well as dismissing the interstitial; showNendIconTop and
// showNendIconBottom resume it.
void ScenePlix::hideNendInterstitial() {
    NendIconModule::pause();
    NendInterstitialModule::dismissNADInterstitialView();
}
