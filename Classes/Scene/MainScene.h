// MainScene: the home screen. The planet with its residents in the middle, the header on top, the
// endless row of resident cards and the footer at the bottom, the zoom slider and the UFO channel
// on the planet view. It builds its layers, runs the production tick and the per-frame sleep check,
// routes the planet's touches into taps, drags and zooms, and puts the planet into fixed framings.
// Its behaviours live in five files, each section below naming its own: the screen
// (MainScene.cpp), the planet (MainScenePlanet.cpp), the fever (MainSceneFever.cpp), the
// residents' events (MainSceneResidents.cpp) and the grade-up with the comeback
// (MainSceneGradeUp.cpp).
#pragma once

#include "Classes/Native/ApppCloseEventDelegate.h"
#include "Classes/Native/ApppVideoOnClickTriggerDelegate.h"
#include "Classes/Native/ApppVideoPrepareAdDelegate.h"
#include "Classes/Native/ApppVideoTriggerDelagate.h"
#include "Classes/Scene/ScenePlix.h"
#include "Classes/UI/PlanetScreen.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/timeline/ActionTimeline.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListener;
class EventTouch;
class Touch;
namespace ui {
class Slider;
}
} // namespace engine

class Chara;
class CharaPopup;
class ListViewPlix;
class Planet;
class Popup;
class PopupShareAlert;
class ScrollViewPlix;

class MainScene : public ScenePlix,
                  public ApppVideoOnClickTriggerDelegate,
                  public ApppVideoTriggerDelagate,
                  public ApppCloseEventDelegate,
                  public ApppVideoPrepareAdDelegate,
                  public PlanetScreen {
public:
    // Layer tags; the layers are found again on the scene by these.
    enum kTag {
        kTagMainView = 1,
        kTagFeverView = 2,
        kTagHeader = 5,
        kTagHeaderOther = 6,
        kTagPlanetTap = 8,
        kTagFeverPlanetTap = 9,
        kTagAlien = 10,
        kTagFooter = 12,
        kTagGradeUp = 13,
    };
    // Z-orders of the layers and of what is shown above them.
    enum kZOrder {
        kZOrderMainView = 1,
        kZOrderFeverView = 3,
        kZOrderAlien = 8,
        kZOrderGradeUp = 10,
        kZOrderFooter = 11,
        kZOrderHeader = 12,
        kZOrderPopup = 13,
        kZOrderComeback = 100,
        kZOrderSharePopup = 100,
        kZOrderShareAlert = 101,
    };
    // Button ids of the screen's registry (0 to 3 are the share pop-up's, see ScenePlix).
    enum kButtonId {
        kBtnUfoOk = 4,
        kBtnUfoClose = 5,
        kBtnGuestExitClose = 6,
        kBtnGuestExitShare = 7,
        kBtnNewCharaClose = 8,
        kBtnNewCharaShare = 9,
        kBtnCharaClose = 10,
        kBtnCharaClose0 = 11,
        kBtnCharaLvup = 12,
        kBtnCharaShare = 13,
        kBtnCharaLeft = 14,
        kBtnCharaRight = 15,
        kBtnZoom100 = 16,
        kBtnCamera = 17,
        kBtnSetting = 18,
        kBtnReview = 19,
        kBtnShop = 21,
        kBtnHistory = 22,
        kBtnWall = 23,
        kBtnGradeUpShare = 24,
        kBtnGradeUpClose = 25,
    };
    // The direction of a flip between resident pop-ups: to the previous resident or the next.
    enum kPopupMove {
        kPopupMoveLeft = 1,
        kPopupMoveRight = -1,
    };
    // The framings rollbackScale puts the planet into.
    enum kRollbackScaleType {
        kRollbackScaleNormal = 0,
        kRollbackScaleFever = 1,
        kRollbackScaleNewChara = 2,
        kRollbackScaleGradeUp = 3,
    };

    // ---- The screen: its layers, frame loop, touch routing, header, footer and sharing
    // (MainScene.cpp)

    // A new engine scene holding a new, initialised main screen (tag 0). When the screen cannot
    // be built the scene is returned empty, with a log line, since callers expect a scene.
    static engine::Scene* createScene();
    // A new main screen, initialised; nullptr (with a log line) when initialisation fails.
    static MainScene* create();

    // Builds the screen: planet, header, footer, residents, card row, touch routing.
    virtual void initUI();
    // Parts of initUI.
    engine::Node* initCommonUI(const std::string& layoutPath, int tag, int zOrder);
    void initHeader();
    void initFooter();
    void initCharaScroll();
    void addSceneEventListener();

    // The engine's node callbacks.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The production tick, then the level-up button of an open resident pop-up.
    void characterProducesStars(float deltaSeconds) override;
    void onSleep(int charaId) override;
    // The wake callback every resident gets.
    void onWakeup();
    // Work on return to the foreground: residents that fell asleep meanwhile, the review button.
    void willForegroundAction();
    void updateCharaPhrases();

    // Buttons switch the planet's touches off while pressed and on when let go elsewhere.
    void onBtnTapBegan(engine::Ref* sender, TouchPhase phase);
    void onBtnTapCanceled(engine::Ref* sender, TouchPhase phase);
    void onPopupBtnCanceled(engine::Ref* sender, TouchPhase phase);

    // Header and footer buttons, and the moves they lead to.
    void pushShopOpen(engine::Ref* sender, TouchPhase phase);
    void pushHistoryOpen(engine::Ref* sender, TouchPhase phase);
    void pushSetting(engine::Ref* sender, TouchPhase phase);
    void pushWallOpen(engine::Ref* sender, TouchPhase phase) override;
    void onMoveScene(int sceneType) override;
    void pushReview(engine::Ref* sender, TouchPhase phase);
    void reviewAlertCB(int choice);
    void setReviewButtonVisible(bool visible);

    // Sharing: the network buttons open the share confirmation.
    void pushShareFB(engine::Ref* sender, TouchPhase phase) override;
    void pushShareTW(engine::Ref* sender, TouchPhase phase) override;
    using ScenePlix::pushCamera;
    void pushCamera(engine::Ref* sender, TouchPhase phase) override;
    void registSharePopupBtn() override;
    void pushCameraClose(engine::Ref* sender, TouchPhase phase) override;
    void pushCameraDevice(engine::Ref* sender, TouchPhase phase) override;

    // What the residents, the card row and the tutorial reach; getScrollView and getStarWrapper
    // are what the residents and the card row know of the screen (PlanetScreen).
    ScrollViewPlix* getScrollView() const override { return scrollView_.get(); }
    // The "star_wrapper" of the main view, which carries the planet and the residents.
    engine::Node* getStarWrapper() const override;
    ListViewPlix* getListView() const { return listView_.get(); }
    engine::Node* getMainView() const;
    engine::Node* getFeverView() const;
    // The pop-up of that kind ("chara", "newChara", "guestExit", "ufo"), or nullptr.
    Popup* getPopup(const std::string& kind) const;
    // Whether the comeback is up or still to come at this entry.
    bool isComebackAhead() const;

    // ---- The planet, its taps and zoom, and the residents on it (MainScenePlanet.cpp)

    void initPlanet();
    // The planet view's single-finger touches, forwarded by the scroll controller.
    virtual bool onTapPlanetBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTapPlanetMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTapPlanetEnded(engine::Touch* touch, engine::Event* event);
    void onTapStar(engine::Touch* touch, bool fever);
    void emitTapStar(engine::Touch* touch);

    // Zoom slider, the zoom-100 button and the fixed framings.
    void addSliderEventListener();
    void pushSliderReset(engine::Ref* sender, TouchPhase phase);
    void rollbackScale(engine::Node* view, kRollbackScaleType type, bool animated);
    // The scale a zoom-bar value (0 to 100, 50 the default) stands for on the current planet.
    static float sliderValueToScale(float value, float minScale, float defScale, float maxScale);

    // The residents: every resident of the current grade, moved in or not, then the guests.
    virtual std::vector<Chara*> getCharalist() const;
    virtual void setCharalist(const std::vector<Chara*>& charas);
    // The resident with that id, or nullptr.
    Chara* getChara(int charaId) const;
    std::optional<bool> isCharaShownAsleep(int charaId) const override;
    Planet* getPlanet() const { return planet_.get(); }

    // ---- The UFO channel and the fever (MainSceneFever.cpp)

    // The fever show's timing, in seconds from its start: the factors come on, "fever_end" plays,
    // the residents walk again.
    static constexpr float kFeverFactorsOnSeconds = 41.0f / 12.0f;
    static constexpr float kFeverEndLeadSeconds = 49.0f / 12.0f;
    static constexpr float kFeverEndTailSeconds = 1.0f / 3.0f + 1.0f;
    static constexpr float kLineUpSeconds = 49.0f / 24.0f;
    static constexpr float kWaveRepeatSeconds = 49.0f / 12.0f;
    struct FeverTimes {
        float factorsOn = 0.0f;
        float feverEnd = 0.0f;
        float end = 0.0f;
    };
    static FeverTimes feverTimes(int feverSeconds);
    // Whole minutes until the UFO channel is ready, rounded up (below 1: ready).
    static long long ufoMinutesLeft(std::int64_t nextFeverTime, std::int64_t now);

    void drawUFOCh();
    void updateUFOCh(float deltaSeconds);
    void pushUfoOK(engine::Ref* sender, TouchPhase phase);
    void pushUfoClose(engine::Ref* sender, TouchPhase phase);
    // The video-ad service's receivers.
    void triggerSuccess(const std::string& text1, const std::string& text2,
                        const std::string& text3) override;
    void triggerFailure(const std::string& text1, const std::string& text2) override;
    void prepareAdSuccess() override;
    void prepareAdFailure(const std::string& message) override;
    void conversion(const std::string& text1, const std::string& text2,
                    const std::string& text3) override;
    void conversionError(const std::string& message) override;
    void closeVideoLP() override;
    void failVideoLP() override;
    // A share that grants a fever has completed.
    void cbShare(int result) override;
    void startFeverAfterAd();
    void startFever();
    void manageFeverAnimation();
    void doCharaStandInLine();
    void doCharaWave();
    void setCharaInFeverNode(Chara* chara);
    // The residents lined up for the fever, front row first.
    const std::vector<engine::RefPtr<Chara>>& getFeverLine() const { return feverLine_; }

    // ---- The residents' events: arrivals, guests and the resident pop-up
    // (MainSceneResidents.cpp)

    // The resident a flip from `current` shows among the open, awake ids: to the left the largest
    // id below, else the largest above; to the right the smallest above, else the smallest
    // below; 0 when there is no other.
    static int flipTarget(const std::vector<int>& openAwakeIds, int current, int direction);
    // Seconds until the first guest check, from the seconds field of the wall clock: the next
    // minute's start, or one second when the minute starts now.
    static float firstGuestCheckDelay(int wallClockSeconds);

    void pushNewCharaClose(engine::Ref* sender, TouchPhase phase);
    void pushNewCharaShare(engine::Ref* sender, TouchPhase phase);
    void startGuestSchedule();
    void updateGuest(float deltaSeconds);
    void removeGuestChara();
    void pushGuestExitClose(engine::Ref* sender, TouchPhase phase);
    void pushGuestExitShare(engine::Ref* sender, TouchPhase phase);
    // After a review: the review guest's card joins the row (it moves in when the model picks
    // it); nothing when it is already in the list.
    void addReviewGuestCharaSilhouette();
    // The card row's selection ended: the resident pop-up opens when the selection settles.
    void onTouchesCharaList();
    // Opens the resident pop-up on an awake, moved-in resident; anyone else opens nothing.
    void openCharaPopup(int charaId);
    void setPopupBtn(engine::Node* layout);
    void pushCharaClose(engine::Ref* sender, TouchPhase phase);
    void pushCharaShare(engine::Ref* sender, TouchPhase phase);
    void pushCharaLvup(engine::Ref* sender, TouchPhase phase);
    void pushCharaLeft(engine::Ref* sender, TouchPhase phase);
    void pushCharaRight(engine::Ref* sender, TouchPhase phase);
    void movePopup(kPopupMove direction, Chara* chara);

    // ---- The grade-up celebration and the comeback (MainSceneGradeUp.cpp)

    void checkGradeUp();
    void pushGradeUpClose(engine::Ref* sender, TouchPhase phase);
    void pushGradeUpShare(engine::Ref* sender, TouchPhase phase);
    // Shows the stars earned while away until the player taps, once it is in; false when there
    // is nothing to show. The farewells and arrivals of the entry wait for its end.
    bool animateEarnedMoney();
    // Whether the comeback is up, taking every touch.
    bool isComebackShown() const;

protected:
    MainScene();
    ~MainScene() override;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);

    // MainScene.cpp: the step run once, 1 s after the first entry of an application run.
    virtual void comebackIn();
    // MainScenePlanet.cpp: creates the residents of the collection list and puts the moved-in
    // ones on the planet.
    virtual void resumeChara();
    // MainSceneResidents.cpp: a new resident moves in with its arrival pop-up, when the model
    // picks one.
    virtual void movingCharacter();

private:
    // MainScene.cpp.
    using ButtonHandler = void (MainScene::*)(engine::Ref*, TouchPhase);
    // The handlers of a button of the screen (a let-go elsewhere turns the planet's touches back
    // on) or of a pop-up (a let-go elsewhere keeps them off while the pop-up is up), for
    // addButton: a press holds the planet's touches back until then.
    ButtonHandlers screenButton(ButtonHandler ended);
    ButtonHandlers popupButton(ButtonHandler ended);
    // Lets the planet's zoom and drag controller take touches again, or holds them back.
    void setPlanetTouchesEnabled(bool enabled);
    // Opens the share confirmation for Twitter or Facebook (PopupShareAlert::kShareType).
    void openShareAlert(int kind);

    // MainScenePlanet.cpp: the zoom bar's value changes and its ball's press and release.
    void onSliderEvent(engine::Ref* sender, engine::ui::Slider* slider, int sliderEventType);
    void onSliderTouch(engine::Ref* sender, TouchPhase phase);
    engine::ui::Slider* getZoomBar() const;

    // MainSceneFever.cpp.
    void onUfoTapped();
    void setFeverIconsVisible(bool fever);
    void endFever();
    void waveChara(Chara* chara, bool walkAfter);

    // MainSceneResidents.cpp.
    void shareFromPopup(Popup* popup, engine::Ref* sender, TouchPhase phase);
    void removeCardOf(int charaId);
    CharaPopup* getCharaPopup();
    std::vector<int> openAwakeIds() const;
    void flipCharaPopup(int direction);

    // MainSceneGradeUp.cpp.
    // The comeback's touches, and its end once the player has read it.
    void listenToComeback();
    void closeComeback();
    void swapInNewPlanet();
    void setGradeUpChromeVisible(bool visible);
    // The grade-up layer goes behind the planet, the screen's parts come back, the flags clear.
    void closeGradeUp();

    engine::RefPtr<Planet> planet_;
    engine::RefPtr<ScrollViewPlix> scrollView_;
    engine::RefPtr<ListViewPlix> listView_;
    std::vector<engine::RefPtr<Chara>> feverLine_;
    std::map<std::string, engine::RefPtr<Popup>> popups_;
    engine::RefPtr<PopupShareAlert> shareAlert_;
    engine::RefPtr<engine::EventListener> planetTouchListener_;
    // Takes every touch while the comeback is up; a tap once it is in closes it.
    engine::RefPtr<engine::EventListener> comebackTouchListener_;
    bool comebackClosable_ = false;
    // The first entry's comeback step is still to run.
    bool comebackPending_ = false;
    std::vector<engine::RefPtr<Chara>> charas_;
    std::string triggerTexts_[3];
    // The timeline of the fever view's show while a fever runs.
    engine::RefPtr<engine::ActionTimeline> feverTimeline_;
};
