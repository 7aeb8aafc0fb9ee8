// ButtonPlix: gives a button found in a layout a uniform press behaviour: a pressed look, one
// press at a time across every exclusive button of the game, a click sound, one callback per touch
// phase and a short lock after each release. It is not drawn; it controls the button it names.
// The scene base makes one per registered button id.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>

class SoundManager;

class ButtonPlix : public engine::Node {
public:
    enum kPushType {
        kPushTypePush = 0,
        kPushTypeRelease = 1,
    };
    using TouchPhase = engine::ui::TouchEventType;
    using Callback = std::function<void(engine::Ref* sender, TouchPhase phase)>;

    static ButtonPlix* create();

    // Finds the button `buttonName` below `root` and routes its touches here, remembering its
    // opacity, colour and y as set up; false, leaving the button unset, when it is not found.
    bool setBaseProc(engine::Node* root, const std::string& buttonName,
                     const std::string& actionFile, const std::string& pushAction,
                     const std::string& releaseAction, bool pressedLook, bool exclusive);
    // The click sound played when a press ends; empty plays nothing.
    void setPushSE(const std::string& soundName);
    void setCallFunc(Callback began, Callback moved, Callback ended, Callback cancelled);
    void attachCallafunc(TouchPhase phase, Callback callback);
    void setReleaseInterval(float seconds);

    // The touch handler of the button.
    void pushBtn(engine::Ref* sender, TouchPhase phase);
    void action(kPushType type);
    void releaseBtn();

    // Darkens and disables the button; with dim it also shows its dark look and stops touches.
    void lock(bool dim);
    void unlock();

    // The button this object controls, found again by name; nullptr when it is gone.
    engine::ui::Widget* getButton() const;

    // Class-wide reset of the press state, run on entering every scene.
    static void initBtn();
    // The id of the button holding the current press (0 = none) and whether it has ended.
    static std::uintptr_t getPushID() { return pushID_; }
    static bool isPushEnded() { return pushEnded_; }

private:
    ButtonPlix() = default;
    ~ButtonPlix() override;
    // Detaches this object from the button it controls, so the button never calls a gone object.
    void detachFromButton();
    static std::uintptr_t idOf(const engine::Ref* sender);
    bool isHeldByOther(const engine::Ref* sender) const;
    static void clearPress();

    // The root is kept, so the button can be found again by name as long as this object lives.
    engine::RefPtr<engine::Node> root_;
    std::string buttonName_;
    // The widget whose touches come here, detached when this object is re-targeted or goes, even
    // if the widget has since moved out from under the root.
    engine::RefPtr<engine::ui::Widget> attached_;
    bool pressedLook_ = true;
    std::string pushSE_;
    std::string actionFile_;
    std::string pushAction_;
    std::string releaseAction_;
    engine::Color3B color_ = engine::Color3B::WHITE;
    std::uint8_t opacity_ = 255;
    float baseY_ = 0.0f;
    bool exclusive_ = true;
    float releaseInterval_ = 0.0f;
    SoundManager* sound_ = nullptr;
    Callback began_;
    Callback moved_;
    Callback ended_;
    Callback cancelled_;

    static std::uintptr_t pushID_;
    static bool pushEnded_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
