// MainScene's residents' events: a newcomer moving in with its arrival pop-up, guests leaving on
// the wall-clock minute with their farewell, and the resident pop-up opened from the card row with
// its level-up, flip and share buttons.
#include "Classes/Module/GameData.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/CharaPopup.h"
#include "Classes/Scene/GuestCharaPopup.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/NewCharaPopup.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/ParticleSystem.h"

#include <algorithm>

namespace {

// Handles residents arriving, leaving and being viewed, and keeps charas_, gameData_, the card row
// in listView_ and the nodes on the planet in step. A newcomer is put on the planet when its
// arrival pop-up reports that the card is up, and that also starts the guest schedule. The
// schedule takes departed guests out of all four places and cancels itself when none are left.
// Pop-ups are built on first use, kept in popups_ and refilled later, while a flip swaps the
// resident pop-up for a new one. Scroll events are switched off for a pop-up and back on by its
// close button.
constexpr const char* kGuestScheduleKey = "guest_chara";
constexpr float kFlipSeconds = 0.2f;
constexpr float kFlipDistance = 960.0f;
constexpr float kSmallScreenPanelY = 900.0f;
constexpr float kGuestCheckSeconds = 60.0f;

} // namespace

// ---- rules the events follow

int MainScene::flipTarget(const std::vector<int>& openAwakeIds, int current, int direction) {
    // Zero stands for "none found yet", so ids have to be positive. One pass finds the nearest id
    // on each side of the current one as well as the lowest and highest of the others, so the list
    // needs no particular order.
    int below = 0;
    int above = 0;
    int lowest = 0;
    int highest = 0;
    for (const int id : openAwakeIds) {
        if (id == current) {
            continue;
        }
        if (id < current && (below == 0 || id > below)) {
            below = id;
        }
        if (id > current && (above == 0 || id < above)) {
            above = id;
        }
        if (lowest == 0 || id < lowest) {
            lowest = id;
        }
        if (highest == 0 || id > highest) {
            highest = id;
        }
    }
    if (direction == kPopupMoveLeft) {
        // Past either end the flip wraps round. With ids 2, 5 and 9 and 5 current, left gives 2
        // and right gives 9. From 2, left finds nothing below and gives 9. With no other id in the
        // list the result is 0.
        return below != 0 ? below : highest;
    }
    return above != 0 ? above : lowest;
}

// Lines the first check up with the next full minute: at 45 seconds past, the delay is 15. At
// exactly 0 seconds the formula would give 60, so 1 second is used instead and the check for the
// minute that has just begun is not put off by a whole minute.
float MainScene::firstGuestCheckDelay(int wallClockSeconds) {
    return wallClockSeconds == 0 ? 1.0f : static_cast<float>(60 - wallClockSeconds);
}

// ---- a newcomer moves in

void MainScene::movingCharacter() {
    const int id = gameData_->createChara();
    // An id of 0 ends the event here, before the music, the view or any pop-up is touched.
    if (id == 0) {
        return;
    }
    Chara* const chara = getChara(id);
    if (chara == nullptr) {
        engine::log("MainScene: resident %d moved in but has no resident object", id);
        return;
    }
    // Smoke-checked log line (90-tutorial): keep its words.
    engine::log("MainScene: resident %d moves in", id);
    const bool musicOn = gameData_->getBgmMode();
    // With the music switched off the fade goes to 0, so the arrival cannot make it audible.
    sound_->fadeOutBackgroundMusic(nullptr, musicOn ? scene_names::volume::kArrivalMusic : 0.0f);
    scrollView_->setCanDispatchSvEvt(false);
    rollbackScale(getMainView(), kRollbackScaleNewChara, true);
    setFooterShopNotice();

    auto* popup = dynamic_cast<NewCharaPopup*>(getPopup(scene_names::popup_key::kNewChara));
    // The cast gives null for a missing entry too, so the first newcomer builds the pop-up. Later
    // ones reuse it with its buttons already attached and only change the id.
    if (popup == nullptr) {
        popup = NewCharaPopup::create(NewCharaPopup::kLayoutFile);
        if (popup == nullptr) {
            return;
        }
        popups_[scene_names::popup_key::kNewChara] = popup;
        engine::Node* const layout = popup->getCsb();
        addButton(kBtnNewCharaClose, layout, "//popup_btn_close_0",
                  popupButton(&MainScene::pushNewCharaClose));
        addButton(kBtnNewCharaShare, layout, "//btn_share",
                  popupButton(&MainScene::pushNewCharaShare));
        if (isTutorialMode()) {
            if (engine::Node* const balloon = layout->getChildByName("//share_baloon")) {
                balloon->setVisible(false);
            }
        }
        addChild(layout, kZOrderPopup);
        // Sent only when the pop-up is built, not when a kept one is shown again.
        dispatchTutorialEvent(scene_names::tutorial_event::kNewCharaPopupShow);
    }
    popup->setCharaID(id);
    popup->show();
    hideNendIconTop();
    // The callback below captures this reference, which keeps the resident alive until the staged
    // arrival is over.
    engine::RefPtr<Chara> newcomer(chara);
    // NewCharaPopup runs this once, when the card has risen and its buttons work. Until then the
    // newcomer is not added to the star wrapper, so it does not walk about behind its own arrival.
    popup->setFuncViewChara([this, newcomer] {
        if (engine::Node* const wrapper = getStarWrapper()) {
            wrapper->addChild(newcomer->getCsb());
        }
        newcomer->setArea(planet_.get());
        newcomer->startAnimation();
        newcomer->openContents(false);
        gameData_->updateProductStars();
        updateHeaderAutoStars();
        // Started whatever the newcomer's type: a check that finds no guest in charas_ cancels the
        // schedule again.
        startGuestSchedule();
        engine::log("MainScene: resident %d is on the planet", newcomer->getCharaID());
    });
    setCharaInFeverNode(chara);
    scrollView_->setCanDispatchSvEvt(false);
}

void MainScene::pushNewCharaClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (Popup* const popup = getPopup(scene_names::popup_key::kNewChara)) {
        // Read at the press and carried into the callback, so both volumes below follow the same
        // setting.
        const bool musicOn = gameData_->getBgmMode();
        // The tutorial event, the zoom back and the main music wait until the pop-up is hidden.
        // Scrolling does not wait and is switched on at the end of this method.
        popup->hide([this, musicOn] {
            if (engine::Node* const view = getMainView()) {
                if (auto* const fountain =
                        view->getChildByName<engine::ParticleSystem>("//particle_star")) {
                    fountain->setTotalParticles(gameData_->getAutoParticleAmount());
                }
            }
            dispatchTutorialEvent(scene_names::tutorial_event::kNewCharaPopupClose);
            showNendIconTop();
            rollbackScale(getMainView(), kRollbackScaleNormal, true);
            sound_->fadeInBackgroundMusic(scene_names::sound::kMainMusic, true,
                                          musicOn ? scene_names::volume::kMusicReturn : 0.0f,
                                          musicOn ? scene_names::volume::kMusic : 0.0f);
        });
    }
    scrollView_->setCanDispatchSvEvt(true);
}

// The common path of the three share buttons. The pop-up has to be visible while the screen is
// captured, so hiding it, opening the camera and naming the share place all happen in the capture
// callback.
void MainScene::shareFromPopup(Popup* popup, engine::Ref* sender, TouchPhase phase) {
    if (popup == nullptr) {
        return;
    }
    // Held by the callback, so the pop-up still exists when the capture ends even if popups_ has
    // let go of it by then.
    engine::RefPtr<Popup> keep(popup);
    popup->captureScreen([this, keep, sender, phase] {
        if (engine::Node* const layout = keep->getCsb()) {
            layout->setVisible(false);
        }
        ScenePlix::pushCamera(sender, phase, false, false);
        if (SharePopup* const share = getSharePopup()) {
            share->setSharePlace(SharePopup::kSharePlaceChara);
        }
    });
}

void MainScene::pushNewCharaShare(engine::Ref* sender, TouchPhase phase) {
    sound_->playEffect(scene_names::sound::kButton);
    shareFromPopup(getPopup(scene_names::popup_key::kNewChara), sender, phase);
    scrollView_->setCanDispatchSvEvt(true);
}

// ---- guests

void MainScene::startGuestSchedule() {
    // One timer serves all guests, so a second arrival leaves the running one and its rhythm
    // alone.
    if (isScheduled(kGuestScheduleKey)) {
        return;
    }
    const std::tm local = engine::Clock::localTime(engine::Clock::now());
    // Started at 12:00:45, the check first runs after 15 seconds and then every 60, close to each
    // full minute.
    schedule([this](float) { updateGuest(0.0f); }, kGuestScheduleKey, kGuestCheckSeconds,
             kRepeatForever, firstGuestCheckDelay(local.tm_sec));
}

void MainScene::updateGuest(float) {
    removeGuestChara();
}

void MainScene::removeGuestChara() {
    // No farewell before or over the comeback: its end says the goodbyes.
    if (isComebackAhead()) {
        return;
    }
    const GameTime now = engine::Clock::now();
    // Leavers are collected first and erased from charas_ later, because erasing inside the loop
    // would invalidate its iterators. The references also keep these guests alive until the method
    // ends.
    std::vector<engine::RefPtr<Chara>> leavers;
    for (const auto& chara : charas_) {
        if (!GameData::isGuestType(chara->getCharaType())) {
            continue;
        }
        // The leaving time the guest's card remembered: a guest the player has not met yet has
        // none, so it waits for its arrival instead of saying goodbye.
        const GameTime leaving = chara->getLastDate();
        // The comparison is strict, so a guest whose time equals now stays until a later check. A
        // guest that canShowChara() rejects leaves whatever its date, even when it has no leaving
        // time.
        if ((leaving < now && leaving != Chara::kNoLeavingTime) ||
            !gameData_->canShowChara(chara->getCharaID())) {
            leavers.push_back(chara);
        }
    }
    std::vector<int> farewells;
    for (const auto& chara : leavers) {
        const int id = chara->getCharaID();
        // Each leaver goes from the planet, the card row and the game data here. Its entry in
        // charas_ goes after the loop.
        chara->getCsb()->removeFromParent();
        if (listView_) {
            removeCardOf(id);
        }
        gameData_->removeChara(id);
        // A guest without a leaving time goes quietly: it is removed like the others but gets no
        // farewell pop-up.
        if (chara->getLastDate() != Chara::kNoLeavingTime) {
            farewells.push_back(id);
        }
        engine::log("MainScene: guest %d leaves", id);
    }
    // Compares the objects themselves, not their ids, so exactly the collected guests are erased.
    charas_.erase(std::remove_if(charas_.begin(), charas_.end(),
                                 [&leavers](const auto& chara) {
                                     return std::any_of(leavers.begin(), leavers.end(),
                                                        [&chara](const auto& leaver) {
                                                            return leaver.get() == chara.get();
                                                        });
                                 }),
                  charas_.end());
    // Without a farewell no pop-up opens whose close button would switch scrolling on again, so it
    // is left as it is.
    if (!farewells.empty()) {
        scrollView_->setCanDispatchSvEvt(false);
    }
    for (const int id : farewells) {
        gameData_->updateProductStars();
        updateHeaderAutoStars();
        auto* popup = dynamic_cast<GuestCharaPopup*>(getPopup(scene_names::popup_key::kGuestExit));
        // The farewell pop-up is built for the first guest who needs it and then kept, so its
        // buttons are attached only once.
        if (popup == nullptr) {
            popup = GuestCharaPopup::create(GuestCharaPopup::kLayoutFile, id);
            if (popup == nullptr) {
                break;
            }
            popups_[scene_names::popup_key::kGuestExit] = popup;
            engine::Node* const layout = popup->getCsb();
            addButton(kBtnGuestExitClose, layout, "//popup_btn_close_0",
                      popupButton(&MainScene::pushGuestExitClose));
            addButton(kBtnGuestExitShare, layout, "//btn_share",
                      popupButton(&MainScene::pushGuestExitShare));
            addChild(layout, kZOrderPopup);
        }
        // A kept pop-up may still hold an earlier guest, so the id and the card are renewed before
        // it shows.
        popup->setCharaID(id);
        popup->initCharaInfo();
        popup->show();
        engine::log("MainScene: the farewell of guest %d shows", id);
        hideNendIconTop();
    }
    const bool guestLeft = std::any_of(charas_.begin(), charas_.end(), [](const auto& chara) {
        return GameData::isGuestType(chara->getCharaType());
    });
    // The timer ends with the last guest. startGuestSchedule() sets it up again, lined up with the
    // clock, when the next one comes.
    if (!guestLeft) {
        unschedule(kGuestScheduleKey);
    }
}

// Looks the card up by tag, because positions in the row shift as cards come and go. The card root
// is a child of the item frame, so the children are searched and the whole frame is removed.
void MainScene::removeCardOf(int charaId) {
    const int cardTag = charaId + Chara::kContentsTagBase;
    const auto& items = listView_->getItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (const auto& child : items[i]->getChildren()) {
            if (child->getTag() == cardTag) {
                listView_->removeItem(static_cast<int>(i));
                // Leaves at once, since the removal may change the list being walked.
                return;
            }
        }
    }
}

void MainScene::pushGuestExitClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (Popup* const popup = getPopup(scene_names::popup_key::kGuestExit)) {
        // Once the farewell is hidden the guests are checked again, so one whose time ran out
        // meanwhile does not have to wait for the next minute.
        popup->hide([this] {
            setReviewButtonVisible(gameData_->isReviewable());
            removeGuestChara();
        });
    }
    scrollView_->setCanDispatchSvEvt(true);
    showNendIconTop();
}

void MainScene::pushGuestExitShare(engine::Ref* sender, TouchPhase phase) {
    shareFromPopup(getPopup(scene_names::popup_key::kGuestExit), sender, phase);
    scrollView_->setCanDispatchSvEvt(true);
    setReviewButtonVisible(gameData_->isReviewable());
}

void MainScene::addReviewGuestCharaSilhouette() {
    const bool present = std::any_of(charas_.begin(), charas_.end(), [](const auto& chara) {
        return chara->getCharaType() == GameData::kCharaTypeReview;
    });
    // A review guest already in charas_ means there is nothing to add, so the row is not rebuilt
    // either.
    if (present) {
        return;
    }
    for (const int id : gameData_->getCharaListFromNowGrade()) {
        if (gameData_->getCharaType(id) != GameData::kCharaTypeReview) {
            continue;
        }
        Chara* const chara = Chara::create(id, this);
        if (chara == nullptr) {
            engine::log("MainScene: review guest %d could not be created", id);
            continue;
        }
        chara->setWakeupCallback([this] { onWakeup(); });
        startGuestSchedule();
        charas_.emplace_back(chara);
        engine::log("MainScene: the review guest %d joins the card row", id);
    }
    // Without a card row the new guest still stands in charas_. Only the rebuilding of the cards
    // is skipped.
    if (!listView_) {
        return;
    }
    // The row is built again in list order, the guest's silhouette last.
    for (auto index = static_cast<int>(listView_->getItems().size()) - 1; index >= 0; --index) {
        // Removing from the last index down keeps the remaining indexes valid. In an empty row the
        // index starts at -1 and the loop does not run.
        listView_->removeItem(index);
    }
    for (const auto& chara : charas_) {
        // A card may still hang in its former item frame, and a node can have only one parent, so
        // it is detached before it is added again.
        chara->getContents()->removeFromParent();
        listView_->addItem(chara->getContents(), true);
    }
}

// ---- the resident pop-up

void MainScene::onTouchesCharaList() {
    if (!listView_ || !listView_->getShowPopupFlg()) {
        return;
    }
    listView_->setShowPopupFlg(true);
    // The selected index is read when the callback runs, not when it is set, so the pop-up belongs
    // to the card chosen at that moment.
    listView_->setShowPopupCb([this] {
        const engine::Node* const item = listView_->getItem(listView_->getCurSelectedIndex());
        // The item frame holds the card root, tagged with the resident id plus kContentsTagBase.
        if (item != nullptr && !item->getChildren().empty()) {
            openCharaPopup(item->getChildren().front()->getTag() - Chara::kContentsTagBase);
        }
    });
}

// Gives the pop-up kept in popups_ or builds one, and returns null if that fails. A new layout is
// hidden before it is added to the scene, so nothing is seen until openCharaPopup() has filled it
// and called show().
CharaPopup* MainScene::getCharaPopup() {
    if (auto* const popup = dynamic_cast<CharaPopup*>(getPopup(scene_names::popup_key::kChara))) {
        return popup;
    }
    CharaPopup* const popup = CharaPopup::create(CharaPopup::kLayoutFile);
    if (popup == nullptr) {
        return nullptr;
    }
    popups_[scene_names::popup_key::kChara] = popup;
    popup->centerPopupWhenSmallScreen();
    setPopupBtn(popup->getCsb());
    popup->getCsb()->setVisible(false);
    addChild(popup->getCsb(), kZOrderPopup);
    return popup;
}

void MainScene::openCharaPopup(int charaId) {
    Chara* const chara = getChara(charaId);
    // A sleeping resident, or one that is not open, gets no pop-up. openAwakeIds() applies the
    // same test, so flipping cannot reach such a resident either.
    if (chara == nullptr || chara->getIsSleep() || !chara->getIsOpen()) {
        return;
    }
    CharaPopup* const popup = getCharaPopup();
    if (popup == nullptr) {
        return;
    }
    // The kept pop-up may still hold another resident, so it is filled before it is shown.
    popup->initUI(chara->getPopupCsb(), charaId);
    popup->show([this] { scrollView_->setCanDispatchSvEvt(false); });
    hideNendIconTop();
    sound_->playEffect(scene_names::sound::kButton);
    engine::log("MainScene: the pop-up of resident %d opens", charaId);
    dispatchTutorialEvent(scene_names::tutorial_event::kCharaPopupShow);
}

// Has to run for each new layout: getCharaPopup() calls it for the one it builds and movePopup()
// for each replacement, whose buttons would otherwise do nothing. Both close buttons share one
// handler.
void MainScene::setPopupBtn(engine::Node* layout) {
    addButton(kBtnCharaClose, layout, "//popup_btn_close", popupButton(&MainScene::pushCharaClose));
    addButton(kBtnCharaClose0, layout, "//popup_btn_close_0",
              popupButton(&MainScene::pushCharaClose));
    addButton(kBtnCharaLvup, layout, "//popup_btn_Levelup", popupButton(&MainScene::pushCharaLvup));
    addButton(kBtnCharaShare, layout, "//btn_share", popupButton(&MainScene::pushCharaShare));
    addButton(kBtnCharaLeft, layout, "//scroll_left", popupButton(&MainScene::pushCharaLeft));
    addButton(kBtnCharaRight, layout, "//scroll_right", popupButton(&MainScene::pushCharaRight));
}

void MainScene::pushCharaClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (Popup* const popup = getPopup(scene_names::popup_key::kChara)) {
        // The interstitial and the icon wait until the pop-up is hidden, while scrolling and the
        // tutorial event follow the press directly.
        popup->hide([this] {
            showNendInterstitial();
            showNendIconTop();
        });
    }
    scrollView_->setCanDispatchSvEvt(true);
    dispatchTutorialEvent(scene_names::tutorial_event::kCharaPopupClose);
}

void MainScene::pushCharaShare(engine::Ref* sender, TouchPhase phase) {
    sound_->playEffect(scene_names::sound::kButton);
    shareFromPopup(getPopup(scene_names::popup_key::kChara), sender, phase);
    dispatchTutorialEvent(scene_names::tutorial_event::kCharaSharePopupShow);
}

// The residents a flip may turn to. They come in the order of charas_, which need not be sorted by
// id because flipTarget() does not rely on it.
std::vector<int> MainScene::openAwakeIds() const {
    std::vector<int> ids;
    for (const auto& chara : charas_) {
        if (chara->getIsOpen() && !chara->getIsSleep()) {
            ids.push_back(chara->getCharaID());
        }
    }
    return ids;
}

void MainScene::flipCharaPopup(int direction) {
    sound_->playEffect(scene_names::sound::kButton);
    auto* const popup = dynamic_cast<CharaPopup*>(getPopup(scene_names::popup_key::kChara));
    if (popup == nullptr) {
        return;
    }
    const int target = flipTarget(openAwakeIds(), popup->getCharaID(), direction);
    // A target of 0 means that no other resident is open and awake, and the pop-up then stays as
    // it is.
    if (Chara* const chara = target != 0 ? getChara(target) : nullptr) {
        movePopup(static_cast<kPopupMove>(direction), chara);
    }
}

void MainScene::pushCharaLeft(engine::Ref*, TouchPhase) {
    flipCharaPopup(kPopupMoveLeft);
}

void MainScene::pushCharaRight(engine::Ref*, TouchPhase) {
    flipCharaPopup(kPopupMoveRight);
}

void MainScene::movePopup(kPopupMove direction, Chara* chara) {
    // Keeps the outgoing pop-up alive through this method, since replacing its entry in popups_
    // below may drop the last other reference while its layout is still being used.
    engine::RefPtr<Popup> old(getPopup(scene_names::popup_key::kChara));
    engine::Node* const oldLayout = old ? old->getCsb() : nullptr;
    CharaPopup* const fresh = CharaPopup::create(CharaPopup::kLayoutFile);
    // Leaves before popups_ changes, so a failed creation keeps the current pop-up in place.
    if (fresh == nullptr || oldLayout == nullptr) {
        return;
    }
    popups_[scene_names::popup_key::kChara] = fresh;
    // The value of the direction serves as a factor, so its sign decides which way both panels
    // slide.
    const float d = static_cast<float>(direction);
    const bool small = TalUtils::isSmallScreen();

    engine::Node* const layout = fresh->getCsb();
    engine::Node* const mask = layout->getChildByName("//chara_popup_mask");
    if (mask != nullptr) {
        // The outgoing layout stays on screen during the slide, so the new mask is held back to
        // keep two from lying over each other.
        mask->setVisible(false);
    }
    if (engine::Node* const panel = layout->getChildByName("//chara_popup")) {
        engine::Vec2 target = panel->getPosition();
        if (small) {
            // The starting point below uses this height too, so the new panel moves only sideways.
            target.y = kSmallScreenPanelY;
        }
        // Both panels travel 960 the same way. With d at 1 and a target x of 320, the new one
        // starts at -640 and slides to 320, while an old one at 320 slides to 1280.
        panel->setPosition(target.x - kFlipDistance * d, target.y);
        addChild(layout, kZOrderPopup);
        fresh->initUI(chara->getPopupCsb(), chara->getCharaID());
        panel->runAction(engine::MoveTo::create(kFlipSeconds, target));
    } else {
        // Without the panel there is nothing to slide, but the layout still has to be added and
        // filled.
        addChild(layout, kZOrderPopup);
        fresh->initUI(chara->getPopupCsb(), chara->getCharaID());
    }
    if (engine::Node* const oldPanel = oldLayout->getChildByName("//chara_popup")) {
        engine::Vec2 away = oldPanel->getPosition() + engine::Vec2(kFlipDistance * d, 0.0f);
        if (small) {
            away.y = kSmallScreenPanelY;
        }
        oldPanel->runAction(engine::MoveTo::create(kFlipSeconds, away));
    }
    // The end of the slide runs on the outgoing layout, so closing the new pop-up (which stops
    // the new layout's actions) still takes the old one off the screen.
    engine::RefPtr<engine::Node> keepMask(mask);
    // The delay is as long as the slide. The new mask comes on directly before the old layout is
    // removed, so the change leaves no pause without a mask.
    oldLayout->runAction(engine::Sequence::create(engine::DelayTime::create(kFlipSeconds),
                                                  engine::CallFunc::create([keepMask] {
                                                      if (keepMask) {
                                                          keepMask->setVisible(true);
                                                      }
                                                  }),
                                                  engine::RemoveSelf::create()));
    setPopupBtn(layout);
    engine::log("MainScene: the pop-up turns to resident %d", chara->getCharaID());
}

void MainScene::pushCharaLvup(engine::Ref*, TouchPhase) {
    auto* const popup = dynamic_cast<CharaPopup*>(getPopup(scene_names::popup_key::kChara));
    if (popup == nullptr) {
        return;
    }
    const int id = popup->getCharaID();
    if (!gameData_->canLvUp(id)) {
        return;
    }
    const int level = gameData_->getCharaLv(id) + 1;
    // The price is an argument, so it is fetched before updateLv() runs and is the one that
    // applied before this level-up.
    gameData_->updateLv(id, level, gameData_->getCharaLevelUpPrice());
    // Smoke-checked log line (70-events): keep its words.
    engine::log("MainScene: resident %d levels up to %d", id, level);
    engine::Node* const layout = popup->getCsb();
    LayoutUtil::playAnimationOnce(layout, CharaPopup::kLayoutFile, "levelup");
    if (engine::Node* const copy = layout->getChildByName("//chara_sample")) {
        Chara* const chara = getChara(id);
        const std::string charaLayout = chara ? chara->getCharaImage() : std::string();
        // The joy animation plays once, and its end sets the copy walking in a loop. Its actions
        // are stopped first so that two timelines do not drive the same node.
        LayoutUtil::playAnimationOnce(copy, charaLayout, "joy", [copy, charaLayout] {
            if (engine::ActionTimeline* const timeline =
                    engine::LayoutLoader::createTimeline(charaLayout)) {
                copy->stopAllActions();
                copy->runAction(timeline);
                timeline->play("walk", true);
            }
        });
    }
    sound_->playEffect(scene_names::sound::kLevelUp);
    popup->refreshLevelTexts();

    // Relies on the list rising by neededLevel. At new level 10 with badges at 5, 10 and 20, the 5
    // is passed over and the 10 is examined. If it counts as reached the loop ends there,
    // otherwise the 20 ends it.
    for (const Badge& badge : gameData_->getCharaBadgeList(id)) {
        if (badge.neededLevel < 1 || badge.neededLevel < level) {
            continue;
        }
        if (badge.neededLevel > level) {
            break;
        }
        if (badge.isLevelReached) {
            gameData_->updateCharaBadgeConfirmedState(id, false);
            // The badge state changes in the tutorial as well, but the footer's shop notice is
            // left alone there.
            if (!isTutorialMode()) {
                setFooterShopNotice();
            }
            break;
        }
    }
    // Comes after updateLv(), so the recalculation works with the new level.
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    if (Chara* const chara = getChara(id)) {
        chara->openContents(false);
    }
    popup->updateLvupBtn();
    dispatchTutorialEvent(scene_names::tutorial_event::kCharaLevelUpDone);
}
