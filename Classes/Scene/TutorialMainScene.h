// TutorialMainScene: the main screen as a new player first sees it. A sequence of phases, stored in
// the save, each opens a message pop-up and waits for one game event before the next: the first
// planet tap, a resident's arrival, its level-up, the residents falling asleep and one woken, a
// fever, the next planet grade bought in the shop. A pointing hand shows where to tap; planet taps,
// sleep and the move to the shop are held back until their phase. Phase 9 hands over to the
// ordinary main screen; a run left at any phase resumes there.
#pragma once

#include "Classes/Scene/MainScene.h"
#include "Classes/UI/CustomEventListeners.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class EventCustom;
}

class TutorialPopup;
class TutorialTap;

class TutorialMainScene : public MainScene {
public:
    // The phase the tutorial ends in; the stored phase is above the last step from then on.
    static constexpr int kFinishedPhase = 9;
    // Where the screen's hand points in each phase, on a 960-unit-wide screen, when the node it
    // points at is missing: the planet, the resident's card, the level-up button, the shop.
    static inline const engine::Vec2 kPlanetHint{490.0f, 1040.0f};
    static inline const engine::Vec2 kCardHint{200.0f, 500.0f};
    static inline const engine::Vec2 kLevelUpHint{800.0f, 600.0f};
    static inline const engine::Vec2 kShopHint{410.0f, 250.0f};
    // Where the hand sits in a resident's layout.
    static inline const engine::Vec2 kResidentHint{25.0f, 30.0f};
    // Planet taps after this many may bring the first resident in.
    static constexpr int kTapsBeforeArrival = 10;
    // The events of the main screen the tutorial waits for.
    static const std::vector<std::string>& eventNames();

    // A new engine scene holding a new tutorial screen (tag 0); empty, logged, when it fails.
    static engine::Scene* createScene();
    static TutorialMainScene* create();

    void startTutorial();
    void startPhase(int phase);
    // The pop-up of `phase` was closed: the phase's step begins.
    void hideTutorialPopupCallBack(int phase);
    // Every resident falls asleep at once; the first one's animation ends phase 4.
    void forceSleep();
    void addTutorialEventListener();
    void removeTutorialEventListner();
    void eventHandler(engine::EventCustom* event);

    // The main screen's operations the tutorial changes.
    void initUI() override;
    bool onTapPlanetBegan(engine::Touch* touch, engine::Event* event) override;
    void onTapPlanetMoved(engine::Touch* touch, engine::Event* event) override;
    void onTapPlanetEnded(engine::Touch* touch, engine::Event* event) override;
    void onSleep(int charaId) override;
    void onMoveScene(int sceneType) override;
    void onEnter() override;
    void onExit() override;

    TutorialPopup* getTutorialPopup() const { return popup_.get(); }
    TutorialTap* getTutorialTap() const { return tapHint_.get(); }
    TutorialTap* getCharaTutorialTap() const { return residentHint_.get(); }
    TutorialTap* getLevelUpTutorialTap() const { return levelUpHint_.get(); }
    int getTapCount() const { return tapCount_; }
    bool areTapsEnabled() const { return tapsEnabled_; }
    bool isSleepAllowed() const { return sleepAllowed_; }
    bool isShopAllowed() const { return shopAllowed_; }

private:
    TutorialMainScene();
    ~TutorialMainScene() override;

    int phase() const;
    // The screen's hand over `target`, or at `fallback` on a 960-unit-wide screen without one.
    void showTapHint(const engine::Node* target, const engine::Vec2& fallback);
    // Hides the screen's hand and the level-up button's.
    void hideTapHint();
    void showLevelUpHint();
    engine::Node* planetNode() const;
    // The resident the tutorial puts to sleep and has woken: the first one living on the planet.
    Chara* firstResident() const;
    void attachResidentHint();
    void onResidentPopupEvent(const std::string& name);

    engine::RefPtr<TutorialPopup> popup_;
    engine::RefPtr<TutorialTap> tapHint_;
    engine::RefPtr<TutorialTap> residentHint_;
    engine::RefPtr<TutorialTap> levelUpHint_;
    CustomEventListeners eventListeners_;
    int tapCount_ = 0;
    bool tapsEnabled_ = false;
    bool sleepAllowed_ = false;
    bool shopAllowed_ = false;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
