// ButtonPlix: press handling with the class-wide one-press-at-a-time state, the pressed and
// released looks, the release lock and the lock looks. The button is found again by name whenever
// it is needed, so a button taken out of its layout is simply skipped.
#include "Classes/UI/ButtonPlix.h"

#include "Classes/UI/SoundManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLoader.h"

#include <functional>
#include <utility>

namespace {

// How far a button pressed by look sinks.
constexpr float kPressedDrop = 10.0f;

// The lock after a release: waits on the button's root and frees the press when it ends, at its
// time or stopped early (the root cleaned up or destroyed), so no ending leaves the lock on.
class ReleaseLock : public engine::ActionInterval {
public:
    static ReleaseLock* create(float seconds, std::function<void()> onEnd) {
        return engine::makeAutoreleased<ReleaseLock>(seconds, std::move(onEnd));
    }
    ReleaseLock* clone() const override { return create(getDuration(), onEnd_); }
    void stop() override {
        engine::ActionInterval::stop();
        onEnd_();
    }

private:
    ReleaseLock(float seconds, std::function<void()> onEnd)
        : engine::ActionInterval(seconds), onEnd_(std::move(onEnd)) {}

    std::function<void()> onEnd_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};

// Calls a copy, since a handler may wire the button again and so destroy itself mid-call.
void run(const ButtonPlix::Callback& handler, engine::Ref* sender, ButtonPlix::TouchPhase phase) {
    const ButtonPlix::Callback call = handler;
    call(sender, phase);
}

} // namespace

std::uintptr_t ButtonPlix::pushID_ = 0;
bool ButtonPlix::pushEnded_ = false;

ButtonPlix* ButtonPlix::create() {
    return engine::makeAutoreleased<ButtonPlix>();
}

ButtonPlix::~ButtonPlix() {
    detachFromButton();
}

bool ButtonPlix::setBaseProc(engine::Node* root, const std::string& buttonName,
                             const std::string& actionFile, const std::string& pushAction,
                             const std::string& releaseAction, bool pressedLook, bool exclusive) {
    detachFromButton();
    const bool isPath = buttonName.rfind("//", 0) == 0;
    engine::Node* found =
        root ? (isPath ? root->getChildByName(buttonName) : root->findDescendant(buttonName))
             : nullptr;
    auto* button = dynamic_cast<engine::ui::Widget*>(found);
    if (!button) {
        root_.reset();
        buttonName_.clear();
        return false;
    }
    button->addTouchEventListener(
        [this](engine::Ref* sender, TouchPhase phase) { pushBtn(sender, phase); });
    attached_ = button;
    root_ = root;
    buttonName_ = buttonName;
    actionFile_ = actionFile;
    pushAction_ = pushAction;
    releaseAction_ = releaseAction;
    pressedLook_ = pressedLook;
    exclusive_ = exclusive;
    opacity_ = button->getOpacity();
    color_ = button->getColor();
    baseY_ = button->getPositionY();
    return true;
}

void ButtonPlix::detachFromButton() {
    if (attached_) {
        attached_->addTouchEventListener(nullptr);
        attached_.reset();
    }
}

engine::ui::Widget* ButtonPlix::getButton() const {
    if (!root_ || buttonName_.empty()) {
        return nullptr;
    }
    const bool isPath = buttonName_.rfind("//", 0) == 0;
    engine::Node* found =
        isPath ? root_->getChildByName(buttonName_) : root_->findDescendant(buttonName_);
    return dynamic_cast<engine::ui::Widget*>(found);
}

void ButtonPlix::setPushSE(const std::string& soundName) {
    pushSE_ = soundName;
    if (!sound_) {
        sound_ = SoundManager::getInstance();
    }
    sound_->preloadEffect(soundName);
}

void ButtonPlix::setCallFunc(Callback began, Callback moved, Callback ended, Callback cancelled) {
    began_ = std::move(began);
    moved_ = std::move(moved);
    ended_ = std::move(ended);
    cancelled_ = std::move(cancelled);
}

void ButtonPlix::attachCallafunc(TouchPhase phase, Callback callback) {
    switch (phase) {
    case TouchPhase::BEGAN:
        began_ = std::move(callback);
        break;
    case TouchPhase::MOVED:
        moved_ = std::move(callback);
        break;
    case TouchPhase::ENDED:
        ended_ = std::move(callback);
        break;
    case TouchPhase::CANCELED:
        cancelled_ = std::move(callback);
        break;
    }
}

void ButtonPlix::setReleaseInterval(float seconds) {
    releaseInterval_ = seconds;
}

std::uintptr_t ButtonPlix::idOf(const engine::Ref* sender) {
    return reinterpret_cast<std::uintptr_t>(sender);
}

bool ButtonPlix::isHeldByOther(const engine::Ref* sender) const {
    return exclusive_ && pushID_ != idOf(sender);
}

void ButtonPlix::pushBtn(engine::Ref* sender, TouchPhase phase) {
    // The handler may replace this button's callbacks or drop the last reference to it.
    const engine::RefPtr<ButtonPlix> keepAlive(this);
    switch (phase) {
    case TouchPhase::BEGAN:
        if (exclusive_ && pushID_ != 0) {
            return;
        }
        pushID_ = idOf(sender);
        action(kPushTypePush);
        if (began_) {
            run(began_, sender, phase);
        }
        break;
    case TouchPhase::MOVED:
        if (isHeldByOther(sender)) {
            return;
        }
        if (moved_) {
            run(moved_, sender, phase);
        }
        break;
    case TouchPhase::ENDED:
        action(kPushTypeRelease);
        if (pushEnded_ || isHeldByOther(sender)) {
            return;
        }
        pushEnded_ = true;
        if (!pushSE_.empty() && sound_) {
            sound_->playEffect(pushSE_);
        }
        if (ended_) {
            run(ended_, sender, phase);
        }
        releaseBtn();
        break;
    case TouchPhase::CANCELED:
        action(kPushTypeRelease);
        if (pushEnded_ || isHeldByOther(sender)) {
            return;
        }
        if (cancelled_) {
            run(cancelled_, sender, phase);
        }
        releaseBtn();
        break;
    }
}

void ButtonPlix::action(kPushType type) {
    engine::ui::Widget* button = getButton();
    if (!button) {
        return;
    }
    const bool push = type == kPushTypePush;
    if (pressedLook_) {
        button->setOpacity(push ? static_cast<std::uint8_t>(opacity_ / 2) : opacity_);
        button->setPositionY(push ? baseY_ - kPressedDrop : baseY_);
        return;
    }
    const std::string& animation = push ? pushAction_ : releaseAction_;
    if (actionFile_.empty() || animation.empty()) {
        return;
    }
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(actionFile_)) {
        root_->runAction(timeline);
        timeline->play(animation, false);
    }
}

void ButtonPlix::clearPress() {
    pushID_ = 0;
    pushEnded_ = false;
}

void ButtonPlix::releaseBtn() {
    // A root off the screen (the ended handler may have taken it away) would hold the lock's
    // delay, and with it every exclusive button, until the next scene entry.
    if (releaseInterval_ <= 0.0f || !root_ || !root_->isRunning()) {
        clearPress();
        return;
    }
    root_->runAction(ReleaseLock::create(releaseInterval_, [] { clearPress(); }));
}

void ButtonPlix::initBtn() {
    clearPress();
}

void ButtonPlix::lock(bool dim) {
    engine::ui::Widget* button = getButton();
    if (!button) {
        return;
    }
    button->setColor({static_cast<std::uint8_t>(color_.r / 2),
                      static_cast<std::uint8_t>(color_.g / 2),
                      static_cast<std::uint8_t>(color_.b / 2)});
    button->setEnabled(false);
    if (dim) {
        button->setBright(false);
        button->setTouchEnabled(false);
    }
}

void ButtonPlix::unlock() {
    engine::ui::Widget* button = getButton();
    if (!button) {
        return;
    }
    button->setColor(color_);
    button->setEnabled(true);
    button->setBright(true);
    button->setTouchEnabled(true);
}
