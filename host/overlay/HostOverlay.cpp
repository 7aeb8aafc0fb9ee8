// HostOverlay: the parts are rebuilt on every attach, so a restarted application starts with no
// dialog open; the touch listener is registered with the director's dispatcher, which a reset
// empties, and is taken away again when the overlay goes.
#include "host/overlay/HostOverlay.h"

#include "engine/events/Touch.h"

#include <utility>

namespace {

constexpr const char* kAutoAnswerKey = "host_overlay_auto_answer";

} // namespace

HostOverlay::HostOverlay() {
    // The parts exist from the start, so the accessors work before the first attach, though
    // nothing is shown or listening yet.
    build(engine::Director::getInstance()->getWinSize());
}

HostOverlay::~HostOverlay() {
    detach();
}

void HostOverlay::attach(engine::Director& director) {
    // This has to come before build: detach recognises its overlay by comparing it with root_,
    // which build replaces.
    detach();
    director_ = &director;
    build(director.getWinSize());
    director.setOverlay(root_.get());

    listener_ = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan claims goes no further, so the game below does not react to it as
    // well.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    director.getEventDispatcher()->addEventListenerWithFixedPriority(listener_.get(),
                                                                     kTouchPriority);
    // The timer belongs to the root node, and each build makes a new root, so it is scheduled
    // again at every attach.
    root_->schedule([this](float deltaSeconds) { answerWhenDue(deltaSeconds); }, kAutoAnswerKey);
}

bool HostOverlay::isAttached() const {
    // Having a director is not enough, since its overlay may have been cleared or replaced in the
    // meantime.
    return director_ != nullptr && director_->getOverlay() == root_.get();
}

OverlayModal* HostOverlay::frontModal() const {
    // Front to back, the reverse of the order in which build adds the nodes; the two must stay in
    // step, or touches would go to a dialog hidden behind another.
    for (OverlayModal* modal : {static_cast<OverlayModal*>(videoPlayer_.get()),
                                static_cast<OverlayModal*>(reviewDialog_.get()),
                                static_cast<OverlayModal*>(messageBox_.get())}) {
        if (modal->isOpen()) {
            return modal;
        }
    }
    return nullptr;
}

void HostOverlay::build(const engine::Size& screenSize) {
    // Both refer to buttons of the panels about to be replaced; a touch still held down must not
    // end on one of them.
    pressed_.clear();
    answerButton_.reset();
    root_ = engine::Node::create();
    root_->setContentSize(screenSize);
    textField_ = std::make_unique<TextFieldView>();
    notice_ = std::make_unique<NoticeLine>(screenSize);
    messageBox_ = std::make_unique<DialogPanel>(screenSize);
    reviewDialog_ = std::make_unique<DialogPanel>(screenSize);
    videoPlayer_ = std::make_unique<VideoAdPlayer>(screenSize);
    root_->addChild(textField_->getNode());
    root_->addChild(notice_->getNode());
    root_->addChild(messageBox_->getNode());
    root_->addChild(reviewDialog_->getNode());
    root_->addChild(videoPlayer_->getNode());
}

void HostOverlay::detach() {
    if (director_ == nullptr) {
        return;
    }
    // An overlay that someone else has set since then is left in place.
    if (director_->getOverlay() == root_.get()) {
        director_->setOverlay(nullptr);
    }
    engine::EventDispatcher* const dispatcher = director_->getEventDispatcher();
    // The dispatcher may have dropped the listener already, so it is asked before the removal.
    if (listener_ && dispatcher->hasEventListener(listener_.get())) {
        dispatcher->removeEventListener(listener_.get());
    }
    listener_.reset();
    director_ = nullptr;
}

bool HostOverlay::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2& location = touch->getLocation();
    // An open modal claims every touch, even one that misses its buttons, so neither the text
    // field nor the game gets it.
    if (const OverlayModal* modal = frontModal()) {
        textField_->blur();
        engine::ui::Button* const button = modal->buttonAt(location);
        if (button != nullptr && button->onTouchBegan(touch, event)) {
            // Stored by touch id, so that several fingers can each hold their own button, and only
            // when the button accepted the press.
            pressed_[touch->getId()] = button;
        }
        return true;
    }
    if (textField_->isVisible() && textField_->getArea().containsPoint(location)) {
        textField_->focus();
        return true;
    }
    // A touch outside the field ends the typing and still goes on to the game.
    textField_->blur();
    return false;
}

void HostOverlay::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Touches claimed by the backdrop or the text field have no entry here and are ignored.
    if (const auto found = pressed_.find(touch->getId()); found != pressed_.end()) {
        found->second->onTouchMoved(touch, event);
    }
}

void HostOverlay::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (const auto found = pressed_.find(touch->getId()); found != pressed_.end()) {
        // The click may open another dialog, which drops this button, or rebuild the overlay,
        // which clears pressed_. Hence the own reference, and the entry erased before the button
        // is told.
        const engine::RefPtr<engine::ui::Button> button = found->second;
        pressed_.erase(found);
        button->onTouchEnded(touch, event);
    }
}

void HostOverlay::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    if (const auto found = pressed_.find(touch->getId()); found != pressed_.end()) {
        const engine::RefPtr<engine::ui::Button> button = found->second;
        pressed_.erase(found);
        button->onTouchCancelled(touch, event);
    }
}

void HostOverlay::answerWhenDue(float deltaSeconds) {
    const OverlayModal* const modal = autoAnswer_ ? frontModal() : nullptr;
    engine::ui::Button* const button = modal ? modal->defaultButton() : nullptr;
    // A different button, or none, restarts the wait, and the frame that notices the change does
    // not count towards it. With auto-answer off the button is null, so nothing is ever pressed.
    if (button != answerButton_.get()) {
        answerButton_ = button;
        answerWaitedSeconds_ = 0.0f;
        return;
    }
    if (button == nullptr) {
        return;
    }
    answerWaitedSeconds_ += deltaSeconds;
    if (answerWaitedSeconds_ < kAutoAnswerSeconds) {
        return;
    }
    // Clearing answerButton_ makes the next frame begin a new wait, even for the same button. The
    // local reference keeps the button alive while its own click replaces the dialog's buttons.
    const engine::RefPtr<engine::ui::Button> pressing = std::exchange(answerButton_, nullptr);
    // A press and a release at the button's centre, as a player's click would be.
    const engine::Size& size = button->getContentSize();
    const engine::RefPtr<engine::Touch> touch = engine::Touch::create(
        -1, button->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
    // The touch goes straight to the button, past the dispatcher and pressed_, and is released
    // only if the press was accepted.
    if (button->onTouchBegan(touch.get(), nullptr)) {
        button->onTouchEnded(touch.get(), nullptr);
    }
}
