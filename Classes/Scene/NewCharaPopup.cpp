// NewCharaPopup: the staged arrival (timeline ends drive each step, the sounds are timed on the
// layout so stopping it drops the ones still waiting) and the filling of the newcomer's card.
#include "Classes/Scene/NewCharaPopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/AdstirNativeBridge.h"
#include "Classes/Scene/CharaPopup.h"
#include "Classes/Scene/CharaPopupText.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

// Stages a newcomer's arrival as a chain in which each animation's end starts the next step.
// show() fills the card and plays the start, wakeup() wakes the little copy, and showPopup()
// raises the card, enables the buttons and reports to the callback from setFuncViewChara(). A step
// whose animation cannot be played passes straight on, so the chain still reaches the enabled
// buttons. The id has to be set before show(), which reads the resident's layout and texts by it.
constexpr float kUfoLightSeconds = 10.0f / 3.0f;
constexpr float kMovingSeconds = 4.0f;

// Plays a resident's animation on its copy. A one-shot that cannot start, or a missing copy, runs
// onEnd at once so the arrival does not stall. A loop has no end and does not call onEnd when it
// starts.
void playOn(engine::Node* copy, const std::string& layout, const std::string& animation, bool loop,
            std::function<void()> onEnd = {}) {
    if (copy == nullptr) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    if (loop) {
        // Clears the earlier timeline, which would otherwise go on running beside the new loop.
        copy->stopAllActions();
        if (engine::ActionTimeline* const timeline = engine::LayoutLoader::createTimeline(layout)) {
            copy->runAction(timeline);
            timeline->play(animation, true);
        }
        return;
    }
    if (!LayoutUtil::playAnimationOnce(copy, layout, animation, onEnd) && onEnd) {
        onEnd();
    }
}

} // namespace

NewCharaPopup::NewCharaPopup() {
    setCenteringNodeName("chara_popup_new");
}

// The result is autoreleased, so the caller has to keep a reference, as MainScene does in popups_.
// If the layout cannot be set up the result is null.
NewCharaPopup* NewCharaPopup::create(const std::string& layoutPath) {
    NewCharaPopup* const popup = engine::makeAutoreleased<NewCharaPopup>();
    if (!popup->init(layoutPath) || popup->getCsb() == nullptr) {
        engine::log("NewCharaPopup::create: the pop-up could not be set up from %s",
                    layoutPath.c_str());
        return nullptr;
    }
    popup->centreOnScreen();
    return popup;
}

// Good for one arrival only, because showPopup() clears it. A reused pop-up needs it set again for
// each newcomer.
void NewCharaPopup::setFuncViewChara(Callback onViewed) {
    onViewed_ = std::move(onViewed);
}

void NewCharaPopup::setCharaID(int charaId) {
    charaId_ = charaId;
}

// Puts the resident's own layout where the placeholder stands, with the same position and scale.
// Returns null and leaves the container unchanged when either is missing.
engine::Node* NewCharaPopup::placeCopy(engine::Node* container, const std::string& placeholderName,
                                       const std::string& charaLayout) {
    engine::Node* const placeholder =
        container ? container->getChildByName(placeholderName) : nullptr;
    engine::Node* const copy = engine::LayoutLoader::createNode(charaLayout);
    if (placeholder == nullptr || copy == nullptr) {
        engine::log("NewCharaPopup: no \"%s\" to put %s in", placeholderName.c_str(),
                    charaLayout.c_str());
        return nullptr;
    }
    if (auto* const collision = copy->getChildByName<engine::ui::Widget>("//collision")) {
        // The copy is only a picture here, so its collision area must not take touches.
        collision->setTouchEnabled(false);
    }
    // Position and scale are read before the placeholder is removed, since the removal may destroy
    // it.
    copy->setPosition(placeholder->getPosition());
    copy->setScale(placeholder->getScale());
    placeholder->removeFromParent();
    container->addChild(copy);
    // Taking over the placeholder's name lets the next show() find this copy and replace it with
    // the next newcomer's, at the same place and size.
    copy->setName(placeholderName);
    return copy;
}

void NewCharaPopup::initCharaInfo() {
    engine::Node* const root = csb_.get();
    if (root == nullptr) {
        return;
    }
    const std::string layout = gameData_->getCharaImage(charaId_);
    littleCopy_ =
        placeCopy(root->getChildByName("//chara_mask_little"), "chara_sample_little", layout);
    copy_ = placeCopy(root->getChildByName("//chara_mask"), "chara_sample", layout);

    CharaPopup::showIdentity(root, charaId_, "NewCharaPopup");

    const int type = gameData_->getCharaType(charaId_);
    // A normal resident shows its stars, the other types show a rate with its own wording.
    if (type == GameData::kCharaTypeNormal) {
        CharaPopup::showStarLine(root, false, gameData_->getCharaStar(charaId_),
                                 gameData_->getWord(GameData::kWordContentsStar));
    } else {
        CharaPopup::showStarLine(root, true, gameData_->getCharaStarRate(charaId_),
                                 gameData_->getWord(GameData::kWordRateUp));
    }
    const bool guest = GameData::isGuestType(type);
    // Types that are neither normal nor guest leave this node as the layout has it.
    if (type == GameData::kCharaTypeNormal) {
        NodeUtil::setVisible(root, "//chara_guest", false);
    } else if (guest) {
        NodeUtil::setVisible(root, "//chara_guest", true);
    }
    if (type == GameData::kCharaTypeSpecial) {
        NodeUtil::setVisible(root, "//icon_guest", false);
    }
    NodeUtil::setVisible(root, "//popup_line_0", guest);
    NodeUtil::setVisible(root, "//chara_description_guest", guest);
    // Only normal residents have a level to show, so the others get the no-level wording after the
    // label.
    if (type != GameData::kCharaTypeNormal) {
        NodeUtil::setLayoutText(root, "//chara_level",
                                gameData_->getWord(GameData::kWordContentsLv) +
                                    gameData_->getWord(GameData::kWordNoLevel),
                                "NewCharaPopup");
    }
    if (guest) {
        NodeUtil::setLayoutText(
            root, "//chara_description_guest",
            CharaPopupText::stayWindow(gameData_->getCharaLastDate(charaId_),
                                       gameData_->getCharaStayInterval(charaId_),
                                       gameData_->getWord(GameData::kWordArrivalTime),
                                       gameData_->getWord(GameData::kWordArrivalTimeHour)),
            "NewCharaPopup");
    }
    NodeUtil::setLayoutText(root, "//emergence_condition",
                            gameData_->getWord(GameData::kWordNewCharaCaption), "NewCharaPopup");
}

// Needs a layout, which show() checks first. A button the layout lacks is passed over.
void NewCharaPopup::setButtonsEnabled(bool enabled) {
    for (const char* name : {"//popup_btn_close_0", "//btn_share"}) {
        if (auto* const button = csb_->getChildByName<engine::ui::Button>(name)) {
            button->setEnabled(enabled);
        }
    }
}

// True only if both buttons exist and are enabled, so a missing layout or button counts as not
// ready.
bool NewCharaPopup::areButtonsEnabled() const {
    for (const char* name : {"//popup_btn_close_0", "//btn_share"}) {
        const auto* const button = csb_ ? csb_->getChildByName<engine::ui::Button>(name) : nullptr;
        if (button == nullptr || !button->isEnabled()) {
            return false;
        }
    }
    return true;
}

void NewCharaPopup::show() {
    if (!csb_) {
        return;
    }
    // The player can neither close nor share before the card has risen. showPopup() enables the
    // buttons again.
    setButtonsEnabled(false);
    AdstirNativeBridge::stopIconAd();
    csb_->setVisible(true);
    initCharaInfo();
    const std::string layout = gameData_->getCharaImage(charaId_);
    playOn(littleCopy_.get(), layout, "sleep_loop", true);
    // Without the start animation the arrival goes straight to the waking, and the sounds timed to
    // it are left out.
    if (!playAnimation("chara_new_start", [this] { wakeup(); })) {
        wakeup();
        return;
    }
    SoundManager* const sound = SoundManager::getInstance();
    sound->playEffect(scene_names::sound::kUfoMoving);
    // The two waits run side by side, so the sounds come about 3.3 and 4 seconds after the start,
    // not one wait after the other.
    csb_->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::DelayTime::create(kUfoLightSeconds),
                                 engine::CallFunc::create([sound] {
                                     sound->playEffect(scene_names::sound::kUfoLight);
                                 })),
        engine::Sequence::create(engine::DelayTime::create(kMovingSeconds),
                                 engine::CallFunc::create([sound] {
                                     sound->playEffect(scene_names::sound::kNewcomerMoving);
                                 }))));
    centerPopupWhenSmallScreen();
}

void NewCharaPopup::wakeup() {
    csb_->stopAllActions();
    if (littleCopy_) {
        // Ends the endless sleep loop, which would otherwise run on beside the waking animation.
        littleCopy_->stopAllActions();
    }
    playOn(littleCopy_.get(), gameData_->getCharaImage(charaId_), "wakeup", false,
           [this] { showPopup(); });
}

void NewCharaPopup::showPopup() {
    SoundManager::getInstance()->playEffect(scene_names::sound::kNewcomerArrives);
    // Shared by both paths: it runs at the end of the rising animation, or directly if that cannot
    // be played.
    auto onUp = [this] {
        setButtonsEnabled(true);
        if (engine::ActionTimeline* const timeline =
                engine::LayoutLoader::createTimeline(layoutPath_)) {
            csb_->runAction(timeline);
            timeline->play("chara_new_loop", true);
        }
        if (onViewed_) {
            const Callback onViewed = std::move(onViewed_);
            // The member is emptied before the call, so the callback runs once and may itself set
            // a new one.
            onViewed_ = nullptr;
            onViewed();
        }
        playOn(copy_.get(), gameData_->getCharaImage(charaId_), "joy", true);
    };
    if (!playAnimation("chara_new_popup", onUp)) {
        onUp();
    }
}

void NewCharaPopup::hide(Callback onHidden) {
    if (csb_) {
        // Stops the endless loop started in showPopup() before the closing animation plays on the
        // same layout.
        csb_->stopAllActions();
    }
    hideAfterAnimation("chara_new_out", std::move(onHidden));
}
