// TutorialShopScene: the shop as the tutorial shows it. A pointing hand leads to the planet button
// and, once the planet pop-up is open, to its purchase button; the list stays still and badges
// cannot be bought. Leaving it returns to the tutorial's main screen.
#pragma once

#include "Classes/Scene/ShopScene.h"
#include "Classes/UI/CustomEventListeners.h"
#include "engine/base/Ref.h"

#include <vector>

namespace engine {
class EventCustom;
}

class TutorialTap;

class TutorialShopScene : public ShopScene {
public:
    // Which hand setTapAnimation shows.
    enum kTapAnimType {
        kTapAnimPlanetButton = 0,
        kTapAnimPopup = 1,
    };
    // Where the pop-up's hand points, on a 960-unit-wide screen, when its button is missing.
    static inline const engine::Vec2 kPopupHint{800.0f, 600.0f};

    // A new engine scene holding a new tutorial shop (tag 0); empty, logged, when it fails.
    static engine::Scene* createScene();
    static TutorialShopScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onMoveScene(int sceneType) override;

    void setTapAnimation(int kind);
    void addTutorialEventListener();
    void removeTutorialEventListner();
    void eventHandler(engine::EventCustom* event);

    TutorialTap* getPlanetButtonTap() const { return planetButtonTap_.get(); }
    TutorialTap* getPopupTap() const { return popupTap_.get(); }

private:
    TutorialShopScene();
    ~TutorialShopScene() override;
    // The hand over the planet pop-up's purchase button.
    TutorialTap* createPopupTap();

    engine::RefPtr<TutorialTap> planetButtonTap_;
    engine::RefPtr<TutorialTap> popupTap_;
    CustomEventListeners eventListeners_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
