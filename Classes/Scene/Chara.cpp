// Chara: construction of the planet layout and the two copies, placement in an area, the walk
// steps, falling asleep and waking with the bonus display, and the card's texts and faces.
#include "Classes/Scene/Chara.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/AlienContents.h"
#include "Classes/Scene/Area.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/PlanetScreen.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <vector>

namespace {

constexpr const char* kTapLayout = "csb/chara_tap.csb";
constexpr const char* kSleepEffectLayout = "csb/chara_sleep_effect.csb";
constexpr const char* kWakeupLayout = "csb/particle_wakeup.csb";
// The action tag of the tap reaction, kept apart from the copy's own timeline (which carries the
// node's tag) so that playing the resident's animations never lands on it.
constexpr int kActionTagTapReaction = 1002;
// The planet layout's size on the planet.
constexpr float kPlanetScale = 0.4f;
// The sleep effect's place in the tap layout and the zoom below which it is counter-scaled.
constexpr float kSleepEffectX = 72.0f;
constexpr float kSleepEffectY = 106.0f;
constexpr float kSleepEffectZoom = 1.5f;
// Draw order of the resident in its area and of its effects above it.
constexpr int kResidentZOrderBase = 2000;
constexpr int kEffectZOrderAbove = 3000;
// How far above the resident the wake bonus rises from.
constexpr float kBonusOffsetY = 100.0f;
// Pauses of a walk step: after the move, and after the "action" animation.
constexpr float kPauseAfterMove = 1.0f;
constexpr float kPauseAfterAction = 0.5f;
// The star icon's right edge is this x less the width of the star text, so the icon sits just
// before a right-aligned star text however long it grows.
constexpr float kStarIconRightEdge = 157.0f;
// The card's star text keeps to the card, its icon before it; the wake bonus to a width the
// planet view holds at any zoom.
constexpr float kCardStarTextWidth = 120.0f;
constexpr float kBonusTextWidth = 400.0f;
const engine::Color3B kStarColorAwake{173, 151, 96};
const engine::Color3B kStarColorAsleep{114, 204, 226};

void setTouchArea(engine::ui::Widget* area, bool active) {
    if (area) {
        area->setVisible(active);
        area->setTouchEnabled(active);
    }
}

} // namespace

Chara* Chara::create(int charaId, PlanetScreen* mainScene) {
    return engine::makeAutoreleased<Chara>(charaId, mainScene);
}

// Only the two arguments are stored here. csb_, the two copies, gameData_ and alienContents_ stay
// null until init has run, and methods such as migration and onSleep dereference them without a
// check. mainScene_ may be null: the scroll view and zoom helpers test for it.
Chara::Chara(int charaId, PlanetScreen* mainScene) : charaId_(charaId), mainScene_(mainScene) {
}

Chara::~Chara() {
    // The layouts may outlive the resident in the scene: nothing of theirs may call back here.
    if (csb_) {
        csb_->unschedule(scheduleKey_);
        stopCharaActions(csb_.get());
    }
    for (engine::Node* copy : {csb_.get(), contentsCsb_.get(), popupCsb_.get()}) {
        if (!copy) {
            continue;
        }
        // The timeline is looked up by tag rather than through getCharaActionTimeline, which would
        // load and start a new one on a copy that has none running. Callbacks set by playOnce
        // capture this object, so they are detached here.
        if (auto* timeline =
                dynamic_cast<engine::ActionTimeline*>(copy->getActionByTag(copy->getTag()))) {
            timeline->clearLastFrameCallFunc();
        }
    }
}

// Order matters: the model fields come first because getCharaImage and initContents depend on
// them, and each copy gets its tag before anything plays on it, since getCharaActionTimeline finds
// a running timeline by the tag of its node. Any layout that fails to load ends the build with
// false.
bool Chara::init() {
    scheduleKey_ = "chara" + std::to_string(charaId_);
    gameData_ = GameData::getInstance();
    charaType_ = gameData_->getCharaType(charaId_);
    isGuest_ = GameData::isGuestType(charaType_);

    csb_ = engine::LayoutLoader::createNode(kTapLayout);
    engine::Node* resident = engine::LayoutLoader::createNode(getCharaImage());
    contentsCsb_ = engine::LayoutLoader::createNode(getCharaImage());
    popupCsb_ = engine::LayoutLoader::createNode(getCharaImage());
    engine::Node* placeholder = csb_ ? csb_->getChildByName("chara_tap/chara") : nullptr;
    if (!placeholder || !resident || !contentsCsb_ || !popupCsb_) {
        engine::log("Chara: resident %d cannot be built: \"%s\" or \"%s\" did not load", charaId_,
                    kTapLayout, charaImage_.c_str());
        return false;
    }
    csb_->setTag(kTagPlanetCsb);
    // The parent and position are read from the placeholder before it is removed, as it may not
    // survive that. The resident then takes over the name "chara", so that getCharaBase finds it
    // under the same path the placeholder had.
    engine::Node* holder = placeholder->getParent();
    resident->setPosition(placeholder->getPosition());
    placeholder->removeFromParent();
    holder->addChild(resident);
    resident->setName("chara");

    // The effect stays hidden until onSleepEnded. Its content size is twice its offset, 144 by
    // 212, with the anchor in the middle, so scaling and mirroring it later happen about its
    // centre.
    if (engine::Node* sleepEffect = getCharaSleepEf()) {
        sleepEffect->setVisible(false);
        sleepEffect->setPosition(kSleepEffectX, kSleepEffectY);
        sleepEffect->setAnchorPoint({0.5f, 0.5f});
        sleepEffect->setContentSize({kSleepEffectX * 2.0f, kSleepEffectY * 2.0f});
    }
    csb_->setScale(kPlanetScale);
    csb_->setAnchorPoint({0.5f, 0.0f});

    contentsCsb_->setTag(kTagContentsCsb);
    alienContents_ = AlienContents::create();
    if (!alienContents_) {
        return false;
    }
    // The card and pop-up copies come from the same resident layout and so bring a collision
    // widget of their own. It is switched off on both, which leaves the planet copy as the one
    // whose widget reports taps to touch().
    if (engine::ui::Widget* area = getCharaTouchArea(contentsCsb_.get())) {
        area->setTouchEnabled(false);
    }
    // Needs contentsCsb_, alienContents_, charaType_ and isGuest_ to be set already, because it
    // mounts the card's copy and picks the star form and icons from them.
    initContents();

    popupCsb_->setTag(kTagPopupCsb);
    if (engine::ui::Widget* area = getCharaTouchArea(popupCsb_.get())) {
        area->setTouchEnabled(false);
    }

    // Only a sleeping resident can be tapped.
    if (engine::ui::Widget* area = getCharaTouchArea(resident)) {
        area->addTouchEventListener(
            [this](engine::Ref* sender, TouchPhase phase) { touch(sender, phase); });
        setTouchArea(area, false);
    }
    return true;
}

// ---- accessors

int Chara::getCharaID() const {
    return charaId_;
}

engine::Node* Chara::getCsb() const {
    return csb_.get();
}

engine::Node* Chara::getPopupCsb() const {
    return popupCsb_.get();
}

bool Chara::getIsSleep() const {
    return isSleep_;
}

bool Chara::getIsOpen() const {
    return isOpen_;
}

int Chara::getCharaType() const {
    return charaType_;
}

engine::Node* Chara::getCsbFever() const {
    return csbFever_.get();
}

void Chara::setCsbFever(engine::Node* feverCsb) {
    csbFever_ = feverCsb;
}

bool Chara::getIsMoving() const {
    return isMoving_;
}

void Chara::setIsMoving(bool moving) {
    isMoving_ = moving;
}

std::string Chara::getScheduleKey() const {
    return scheduleKey_;
}

// The key is also the handle of the scheduled walk. Change it only while the walk is not
// scheduled: setWalkScheduler(false) and the destructor unschedule by the current key and would
// not reach an entry made under the old one.
void Chara::setScheduleKey(const std::string& key) {
    scheduleKey_ = key;
}

AlienContents* Chara::getAlienContents() const {
    return alienContents_.get();
}

// The new card must not be null, since the sleeping, waking and card methods dereference it
// unchecked. Nothing is filled in here; initContents does that.
void Chara::setAlienContents(AlienContents* contents) {
    alienContents_ = contents;
}

// An empty path counts as not read yet, so the model is asked again on the next call until it
// gives a path.
const std::string& Chara::getCharaImage() {
    if (charaImage_.empty()) {
        charaImage_ = GameData::getInstance()->getCharaImage(charaId_);
    }
    return charaImage_;
}

engine::Node* Chara::getCharaBase() const {
    return csb_ ? csb_->getChildByName("chara_tap/chara") : nullptr;
}

engine::Node* Chara::getCharaSleepEf() const {
    return csb_ ? csb_->getChildByName("chara_tap/sleep_effect") : nullptr;
}

engine::ui::Widget* Chara::getCharaTouchArea(engine::Node* copy) {
    return copy ? copy->getChildByName<engine::ui::Widget>("body/collision") : nullptr;
}

Area* Chara::getArea() const {
    return area_.get();
}

// ---- placement and walking

void Chara::setArea(Planet* planet) {
    Area* area = planet ? planet->getAreaInRandom() : nullptr;
    if (!area) {
        engine::log("Chara: the planet has no area for resident %d; it stays where it is",
                    charaId_);
        return;
    }
    area_ = area;
    if (engine::Node* base = getCharaBase()) {
        // An area with z-order 3 gives the resident 2003. onSleepEnded and showBonus add 3000 to
        // that value, giving 5003, so their effects follow the resident's order.
        base->setLocalZOrder(area->getZOrder() + kResidentZOrderBase);
    }
    csb_->setPosition(area->getBasicPosition() + area->getRandPosition());
}

// Chooses between walking and sleeping from the model's sleep time. A value below 1 means no sleep
// is due; a time equal to now already counts as reached. With now at 1000, sleep times 0 and 1001
// lead to walking, 1000 and 999 to sleeping.
void Chara::startAnimation() {
    stopCharaActions(csb_.get());
    const GameTime now = engine::Clock::now();
    const GameTime sleepTime = gameData_->getSleepTime(charaId_);
    if (sleepTime < 1 || sleepTime > now) {
        // Stopping the walk actions also drops the final callback that would have cleared this
        // flag. Left true, it would make walkAround return at once on every tick.
        isMoving_ = false;
        migration();
    } else {
        onSleep();
    }
}

// Starts walking whatever the sleep time says, which startAnimation would check first.
void Chara::startWalkAnimation() {
    isMoving_ = false;
    migration();
}

// All three copies play the walk loop, but only the planet layout changes place, through the
// scheduler. isMoving_ should be false on entry, or walkAround does nothing until the step under
// way clears it.
void Chara::migration() {
    playLoop(csb_.get(), "walk");
    playLoop(contentsCsb_.get(), "walk");
    playLoop(popupCsb_.get(), "walk");
    setWalkScheduler(true);
}

void Chara::setWalkScheduler(bool on) {
    if (!on) {
        csb_->unschedule(scheduleKey_);
        return;
    }
    // The check keeps repeated calls from scheduling the walk a second time under the same key.
    if (!csb_->isScheduled(scheduleKey_)) {
        csb_->schedule([this](float) { walkAround(); }, scheduleKey_);
    }
}

// Runs on each tick of the schedule but starts a new step only when the last one is over.
// isMoving_ stays true through the move, the pause, the "action" animation and the closing pause;
// the last callback clears it. A resident without an area walks on the spot.
void Chara::walkAround() {
    if (isMoving_ || !area_) {
        return;
    }
    const engine::Vec2 current = csb_->getPosition();
    const engine::Vec2 target = area_->getBasicPosition() + area_->getRandPosition();
    const engine::Vec2 delta = target - current;
    // A target to the left mirrors the whole layout by a negative x scale. onSleepEnded reads that
    // sign to turn the sleep effect back.
    csb_->setScaleX(target.x < current.x ? -kPlanetScale : kPlanetScale);
    csb_->setScaleY(kPlanetScale);

    const GameData::CharaMoveInfo move = gameData_->getCharaMoveInfo(charaId_);
    const float distance = gameData_->getCharaMoveDistance();
    const float speed = static_cast<float>(move.a);
    std::vector<engine::FiniteTimeAction*> steps;
    // Durations follow the nominal distance, never the real one: a far target is reached sooner.
    if (speed <= 0.0f || distance <= 0.0f) {
        engine::log("Chara: resident %d has move speed %d over distance %g; it stands still",
                    charaId_, move.a, static_cast<double>(distance));
    } else if (move.type == 1) {
        // Type 1 covers each half of the way at its own pace, with k as the percentage of the
        // nominal distance timed at speed a. For distance 100, k 30, a 10 and b 20, the first half
        // takes 30 / 10 = 3 s and the second 70 / 20 = 3.5 s. If b is not positive, only the first
        // half is walked.
        const float firstStage = distance * static_cast<float>(move.k) / 100.0f;
        const float secondSpeed = static_cast<float>(move.b);
        steps.push_back(engine::MoveBy::create(firstStage / speed, delta * 0.5f));
        if (secondSpeed > 0.0f) {
            steps.push_back(
                engine::MoveBy::create((distance - firstStage) / secondSpeed, delta * 0.5f));
        }
    } else if (move.type == 2) {
        // Type 2 walks a share of the way and then rests. With distance 100, b 40 and a 10 the
        // share is 0.4: the resident covers 40 percent of the way to the target in 100 * 0.4 / 10
        // = 4 s.
        const float share = static_cast<float>(move.b) / distance;
        steps.push_back(engine::MoveBy::create(distance * share / speed, delta * share));
        // The pause is whole seconds: 1999 ms pauses 1 s, 999 ms not at all.
        steps.push_back(engine::DelayTime::create(static_cast<float>(move.k / 1000)));
    } else {
        steps.push_back(engine::MoveBy::create(distance / speed, delta));
    }
    steps.push_back(engine::DelayTime::create(kPauseAfterMove));
    steps.push_back(engine::CallFunc::create([this] {
        playOnce(csb_.get(), "action", [this] {
            playLoop(csb_.get(), "walk");
            engine::Sequence* rest =
                engine::Sequence::create(engine::DelayTime::create(kPauseAfterAction),
                                         engine::CallFunc::create([this] { isMoving_ = false; }));
            rest->setTag(kActionTagWalkPause);
            csb_->runAction(rest);
        });
    }));
    engine::Sequence* walk = engine::Sequence::create(steps);
    walk->setTag(kActionTagWalk);
    csb_->runAction(walk);
    isMoving_ = true;
}

// The planet layout's timeline survives this, so the next animation reuses it, and an end callback
// still attached stays until playOnce or playLoop replaces it. On the other copies the timeline
// goes too, and getCharaActionTimeline loads a new one. isMoving_ is left as it is.
void Chara::stopCharaActions(engine::Node* node) {
    if (!node) {
        return;
    }
    if (node == csb_.get()) {
        node->stopAllActionsByTag(kActionTagWalk);
        node->stopAllActionsByTag(kActionTagWalkPause);
    } else {
        node->stopAllActions();
    }
}

// ---- sleeping and waking

void Chara::onSleep() {
    isSleep_ = true;
    stopCharaActions(csb_.get());
    stopCharaActions(contentsCsb_.get());
    stopCharaActions(popupCsb_.get());
    playOnce(csb_.get(), "sleep", [this] { onSleepEnded(); });
    alienContents_->setCommentVisible(false);
    // The card changes to its sleeping look only when its own copy has finished the animation: the
    // star text drops to zero in the asleep colour and the star icon goes. Until then it shows the
    // waking figures.
    playOnce(contentsCsb_.get(), "sleep", [this] {
        playLoop(contentsCsb_.get(), "sleep_loop");
        alienContents_->setAlienCommentSleepVisible(true);
        setStarTextColor(kStarColorAsleep);
        alienContents_->setAlienContentsBgVisible(false);
        alienContents_->setCharaLockVisible(true);
        clearContentsStar();
        NodeUtil::setVisible(alienContents_->getIconStar(), false);
    });
    playOnce(popupCsb_.get(), "sleep", [this] { playLoop(popupCsb_.get(), "sleep_loop"); });
}

void Chara::onSleepEnded() {
    playLoop(csb_.get(), "sleep_loop");
    setPlanetTouchAreaActive(true);
    isMoving_ = false;
    setWalkScheduler(false);
    if (engine::Node* effect = getCharaSleepEf()) {
        // Ends the effect's timeline from an earlier sleep, so that two never run on the node at
        // once.
        effect->stopAllActions();
        if (engine::ActionTimeline* timeline =
                engine::LayoutLoader::createTimeline(kSleepEffectLayout)) {
            effect->runAction(timeline);
            timeline->play("chara_sleep_effect", true);
        }
        const engine::Node* base = getCharaBase();
        effect->setLocalZOrder((base ? base->getLocalZOrder() : 0) + kEffectZOrderAbove);
        effect->setVisible(true);
        // Below a zoom of 1.5 the effect keeps the size it has on screen at 1.5.
        const float zoom = starWrapperScale();
        // At zoom 1 the factor is 1.5, the effect grows to 1.5 and its height drops from 106 to
        // about 70.7; at zoom 2 the factor is 1 and both stay as they are. The zoom is read once,
        // as the resident falls asleep.
        const float factor = zoom < kSleepEffectZoom ? kSleepEffectZoom / zoom : 1.0f;
        effect->setPositionY(kSleepEffectY / factor);
        effect->setScale(factor);
        // A resident facing left has a negative x scale that its children inherit. A second
        // negative scale cancels it, so the effect is not mirrored. This has to follow setScale,
        // which sets both axes.
        effect->setScaleX(csb_->getScaleX() < 0.0f ? -factor : factor);
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        scene_names::tutorial_event::kSleepDone);
}

// Each finished tap plays the reaction and the sound and is reported to the model, whose answer
// says whether this tap wakes the resident. The scroll view's touched flag is raised on BEGAN and
// must be lowered on both ENDED and CANCELED, or the scroll view would go on treating the resident
// as touched.
void Chara::touch(engine::Ref* /*sender*/, TouchPhase phase) {
    switch (phase) {
    case TouchPhase::BEGAN:
        setTouchedChara(true);
        break;
    case TouchPhase::ENDED:
        // A fresh tap reaction replaces the one of the previous tap.
        csb_->stopAllActionsByTag(kActionTagTapReaction);
        if (engine::ActionTimeline* reaction = engine::LayoutLoader::createTimeline(kTapLayout)) {
            csb_->runAction(reaction);
            reaction->setTag(kActionTagTapReaction);
            reaction->gotoFrameAndPlay(0, false);
        }
        SoundManager::getInstance()->playEffect(scene_names::sound::kResidentRaise);
        if (gameData_->onTouchWakeupChara(charaId_)) {
            onWakeup();
        }
        setTouchedChara(false);
        break;
    case TouchPhase::CANCELED:
        setTouchedChara(false);
        break;
    case TouchPhase::MOVED:
        break;
    }
}

// Starts the waking sequence; the return to normal life follows in onWakeupEnded, when the planet
// copy's animation is over. The touch area is switched off at once, so further taps cannot wake
// the resident again during the animation.
void Chara::onWakeup() {
    isSleep_ = false;
    stopCharaActions(csb_.get());
    stopCharaActions(contentsCsb_.get());
    stopCharaActions(popupCsb_.get());
    if (engine::Node* effect = getCharaSleepEf()) {
        effect->stopAllActions();
        effect->setVisible(false);
    }
    setPlanetTouchAreaActive(false);
    playOnce(csb_.get(), "wakeup", [this] { onWakeupEnded(); });
    SoundManager::getInstance()->playEffect(scene_names::sound::kResidentWakeup);
    // Scroll events stay off while the resident wakes. onWakeupEnded is what turns them on again.
    setScrollEventsEnabled(false);
    showBonus();
    alienContents_->setAlienCommentSleepVisible(false);
    playOnce(contentsCsb_.get(), "wakeup", [this] { alienContents_->setCommentVisible(true); });
    alienContents_->setAlienContentsBgVisible(true);
    alienContents_->setCharaLockVisible(false);
}

// The bonus is added to the planet layout's parent, not to the layout itself. It therefore shares
// the resident's coordinates without taking on its 0.4 scale or its mirroring. With no parent or
// no layout the bonus is skipped and waking goes on.
void Chara::showBonus() {
    engine::Node* parent = csb_->getParent();
    const engine::LayoutLoader::Loaded loaded = engine::LayoutLoader::load(kWakeupLayout);
    if (!parent || !loaded.node) {
        return;
    }
    engine::Node* bonus = loaded.node;
    const long long wakeupBonus = gameData_->getWakeupBonus();
    TalUtils::fitText(bonus->getChildByName("//getstar_degital"),
                      "＋" + std::to_string(wakeupBonus), "＋" + TalUtils::shortFormat(wakeupBonus),
                      kBonusTextWidth);
    bonus->runAction(loaded.timeline);
    loaded.timeline->play("tap_particle", false);
    loaded.timeline->setLastFrameCallFunc([bonus] {
        // Removed on the next action step, not from inside its own timeline's step.
        bonus->runAction(engine::RemoveSelf::create());
    });
    const engine::Node* base = getCharaBase();
    bonus->setGlobalZOrder(
        static_cast<float>((base ? base->getLocalZOrder() : 0) + kEffectZOrderAbove));
    parent->addChild(bonus);
    // The inverse of the zoom cancels it out: at a wrapper scale of 2 the bonus is set to 0.5.
    bonus->setScale(1.0f / starWrapperScale());
    bonus->setPosition(csb_->getPosition() + engine::Vec2(0.0f, kBonusOffsetY));
}

// startAnimation reads the sleep time afresh, so what follows waking depends on the model's
// current value. The wake-up callback runs after that and finds the next animation already chosen.
void Chara::onWakeupEnded() {
    stopCharaActions(csb_.get());
    startAnimation();
    if (wakeupCallback_) {
        wakeupCallback_();
    }
    resumeContentsStar();
    setStarTextColor(kStarColorAwake);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        scene_names::tutorial_event::kWakeupDone);
    alienContents_->setCommentVisible(true);
    updatePhrase();
    setScrollEventsEnabled(true);
}

// Puts the resident and its card in the waking state at once, without the wake animation, sound,
// bonus, callback or tutorial event. It starts no animation itself, so the caller chooses the next
// one, as startJoyAnimation does.
void Chara::onWakeupEnforce() {
    if (engine::Node* effect = getCharaSleepEf()) {
        effect->stopAllActions();
        effect->setVisible(false);
    }
    alienContents_->setAlienCommentSleepVisible(false);
    setPlanetTouchAreaActive(false);
    alienContents_->setCommentVisible(true);
    resumeContentsStar();
    // Must follow resumeContentsStar, because the icon is placed by the width of the star text.
    displayStarWhenNeeded();
    setStarTextColor(kStarColorAwake);
    alienContents_->setAlienContentsBgVisible(true);
    alienContents_->setCharaLockVisible(false);
    isSleep_ = false;
}

// The walk is stopped and unscheduled first, so no step can move the resident or replace "joy"
// with "action". The joy loop then runs until another animation is started.
void Chara::startJoyAnimation() {
    isMoving_ = false;
    stopCharaActions(csb_.get());
    setWalkScheduler(false);
    onWakeupEnforce();
    playLoop(csb_.get(), "joy");
}

void Chara::setWakeupCallback(WakeupCallback callback) {
    wakeupCallback_ = std::move(callback);
}

// ---- the card

void Chara::initContents() {
    alienContents_->getCsb()->setTag(charaId_ + kContentsTagBase);
    NodeUtil::setVisible(alienContents_->getCharaOpen(), false);
    NodeUtil::setVisible(alienContents_->getCharaNon(), true);
    alienContents_->setCharaLockVisible(false);
    alienContents_->setAlienCommentSleepVisible(false);

    // The card's copy takes the place of the sample in the mask, whose position is read before the
    // sample is removed.
    if (engine::Node* mask = alienContents_->getCharaMask()) {
        engine::Node* sample = mask->getChildByName("chara_sample");
        if (sample) {
            contentsCsb_->setPosition(sample->getPosition());
        }
        mask->addChild(contentsCsb_.get());
        if (sample) {
            sample->removeFromParent();
        }
    }
    setContentsName(gameData_->getCharaName(charaId_));
    setContentsLv(gameData_->getCharaLv(charaId_));
    resumeContentsStar();

    NodeUtil::setVisible(alienContents_->getIconGuest(), isGuest_);
    displayStarWhenNeeded();

    NodeUtil::setVisible(alienContents_->getHintText01(), false);
    if (engine::Node* hint = alienContents_->getHintText02()) {
        // The hint may wrap to more lines than the layout allowed for. If its height goes from 40
        // to 100, it has grown by 60 and moves up 30, which keeps the lower edge of a centred text
        // in place; title and icon move by 60 - 36 = 24. With no growth they move down 36.
        const float heightBefore = hint->getContentSize().height;
        NodeUtil::setText(hint, gameData_->getCharaHint(charaId_));
        const float grown = hint->getContentSize().height - heightBefore;
        hint->setPositionY(hint->getPositionY() + grown / 2.0f);
        for (engine::Node* beside :
             {alienContents_->getHintTitle(), alienContents_->getHintIcon()}) {
            if (beside) {
                beside->setPositionY(beside->getPositionY() - 36.0f + grown);
            }
        }
    }
    engine::Node* silhouette = alienContents_->getSilhouette();
    const std::string silhouetteImage = gameData_->getCharaSilhouette(charaId_);
    // The silhouette node may be either an image view or a plain sprite, and each takes its
    // picture through a different call.
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(silhouette)) {
        image->loadTexture(silhouetteImage);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(silhouette)) {
        sprite->setTexture(silhouetteImage);
    }
    updatePhrase();
    alienContents_->setAlienContentsBgVisible(true);
    alienContents_->setCharaLockVisible(false);
    alienContents_->setCommentVisible(true);
}

// Switches the card to its open side. With keepTexts the name, level and star texts stay as they
// are. For a guest the leaving time is remembered now, and zero or a negative value becomes
// kNoLeavingTime, so readers have one value to test. isOpen_ is not set back to false anywhere in
// this class.
void Chara::openContents(bool keepTexts) {
    NodeUtil::setVisible(alienContents_->getCharaOpen(), true);
    NodeUtil::setVisible(alienContents_->getCharaNon(), false);
    alienContents_->setCharaLockVisible(false);
    if (!keepTexts) {
        setContentsName(gameData_->getCharaName(charaId_));
        setContentsLv(gameData_->getCharaLv(charaId_));
        resumeContentsStar();
    }
    if (isGuest_) {
        const GameTime leaving = gameData_->getCharaLastDate(charaId_);
        lastDate_ = leaving > 0 ? leaving : kNoLeavingTime;
    }
    isOpen_ = true;
}

void Chara::setContentsName(const std::string& name) {
    NodeUtil::setText(alienContents_->getAlienName(), name);
}

// Only type 0 shows the number; for every other type the argument is ignored and the model's
// no-level word follows the prefix.
void Chara::setContentsLv(int level) {
    const std::string prefix = gameData_->getWord(GameData::kWordContentsLv);
    NodeUtil::setText(alienContents_->getAlienLv(),
                      charaType_ == 0 ? prefix + std::to_string(level)
                                      : prefix + gameData_->getWord(GameData::kWordNoLevel));
}

void Chara::setContentsStar(long long stars) {
    TalUtils::setCountText(alienContents_->getAlienGetStar(), stars,
                           gameData_->getWord(GameData::kWordContentsStar), kCardStarTextWidth);
}

void Chara::setContentsStarRate(int rate) {
    TalUtils::setCountText(alienContents_->getAlienGetStar(), rate,
                           gameData_->getWord(GameData::kWordRateUp), kCardStarTextWidth);
}

// Zeroes the star text in the form the resident uses: the rate form when its production is 0,
// otherwise the star form. resumeContentsStar makes the same choice, so the unit does not change
// between sleeping and waking.
void Chara::clearContentsStar() {
    if (gameData_->getCharaProductStar(charaId_) == 0) {
        setContentsStarRate(0);
    } else {
        setContentsStar(0);
    }
}

void Chara::resumeContentsStar() {
    const long long production = gameData_->getCharaProductStar(charaId_);
    if (production == 0) {
        setContentsStarRate(gameData_->getCharaStarRate(charaId_));
    } else {
        setContentsStar(production);
    }
}

void Chara::updatePhrase() {
    NodeUtil::setText(alienContents_->getAlienComment(), gameData_->getCharaPhrase(charaId_));
}

// Type 0 has no icon. For the others the anchor is put on the icon's right edge, so x is where the
// icon ends: a text 40 wide puts it at 157 - 40 = 117. Call it after the star text is set, since a
// later change of width does not move the icon.
void Chara::displayStarWhenNeeded() {
    engine::Node* icon = alienContents_->getIconStar();
    if (!icon) {
        return;
    }
    if (charaType_ == 0) {
        icon->setVisible(false);
        return;
    }
    icon->setVisible(true);
    icon->setAnchorPoint({1.0f, 0.5f});
    const engine::Node* text = alienContents_->getAlienGetStar();
    icon->setPositionX(kStarIconRightEdge - (text ? text->getContentSize().width : 0.0f));
}

engine::Node* Chara::getContents() const {
    return alienContents_->getCsb();
}

// ---- timelines and helpers

engine::ActionTimeline* Chara::getCharaActionTimeline(engine::Node* copy) {
    if (auto* running =
            dynamic_cast<engine::ActionTimeline*>(copy->getActionByTag(copy->getTag()))) {
        return running;
    }
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(getCharaImage());
    if (timeline) {
        copy->runAction(timeline);
    }
    return timeline;
}

// Plays an animation a single time and then calls onEnd once. Without onEnd any callback left from
// before is removed. If the copy has no timeline, nothing plays and onEnd is not called, so steps
// chained to it do not run.
void Chara::playOnce(engine::Node* copy, const std::string& animation,
                     std::function<void()> onEnd) {
    engine::ActionTimeline* timeline = copy ? getCharaActionTimeline(copy) : nullptr;
    if (!timeline) {
        return;
    }
    timeline->play(animation, false);
    if (!onEnd) {
        timeline->clearLastFrameCallFunc();
        return;
    }
    timeline->setLastFrameCallFunc([timeline, onEnd = std::move(onEnd)] {
        // The step that follows may attach the next callback; this one is done.
        const std::function<void()> step = onEnd;
        // Clearing may destroy the closure that holds onEnd, hence the local copy. It has to come
        // before step(), as step() may attach a callback of its own that a later clearing would
        // erase.
        timeline->clearLastFrameCallFunc();
        step();
    });
}

void Chara::playLoop(engine::Node* copy, const std::string& animation) {
    engine::ActionTimeline* timeline = copy ? getCharaActionTimeline(copy) : nullptr;
    if (!timeline) {
        return;
    }
    // Without this, the callback of an interrupted one-time animation would still be attached and
    // fire at the end of the loop.
    timeline->clearLastFrameCallFunc();
    timeline->play(animation, true);
}

// In fever mode without a fever copy, and in any other mode, the previous snapshot is kept.
void Chara::setPosition(Planet::kMainMode mode) {
    if (mode == Planet::kMainModeNormal) {
        savedPosition_ = csb_->getPosition();
    } else if (mode == Planet::kMainModeFever && csbFever_) {
        savedPosition_ = csbFever_->getPosition();
    }
}

engine::Vec2 Chara::getPosition() const {
    return savedPosition_;
}

void Chara::setScrollEventsEnabled(bool enabled) {
    if (ScrollViewPlix* controller = mainScene_ ? mainScene_->getScrollView() : nullptr) {
        controller->setCanDispatchSvEvt(enabled);
    }
}

void Chara::setTouchedChara(bool touched) {
    if (ScrollViewPlix* controller = mainScene_ ? mainScene_->getScrollView() : nullptr) {
        controller->setIsTouchedChara(touched);
    }
}

void Chara::setPlanetTouchAreaActive(bool active) {
    setTouchArea(getCharaTouchArea(getCharaBase()), active);
}

// A Text widget takes its colour through setTextColor; other kinds of text node are coloured as
// plain nodes.
void Chara::setStarTextColor(const engine::Color3B& color) {
    engine::Node* text = alienContents_->getAlienGetStar();
    if (auto* ttf = dynamic_cast<engine::ui::Text*>(text)) {
        ttf->setTextColor({color.r, color.g, color.b, 255});
    } else if (text) {
        text->setColor(color);
    }
}

// Falls back to 1 when there is no scene, no wrapper or no positive scale. The result is thus
// always above zero, and callers can divide by it.
float Chara::starWrapperScale() const {
    const engine::Node* wrapper = mainScene_ ? mainScene_->getStarWrapper() : nullptr;
    return wrapper && wrapper->getScale() > 0.0f ? wrapper->getScale() : 1.0f;
}
