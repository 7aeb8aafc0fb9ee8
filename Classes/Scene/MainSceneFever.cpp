// MainScene's UFO channel and fevers: the channel's countdown and button, its offer, the video
// service's answers, and the fever show: the residents' copies lining up in front of the planet
// and cheering in waves by rows, the fever music, the header's fever icons and the return to the
// walk when the fever ends.
#include "BuildSettings.h"
#include "Classes/Module/GameData.h"
#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/Planet.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/Scene/UfoPopup.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Carries a fever from its trigger to its end. A tap on the ready channel opens the offer, and its
// OK button asks for a video. The completed video sets a start flag, which is checked half a
// second after the end card closes, while a share starts the fever directly. startFever readies
// the residents' copies, then timed actions on the scene switch the factors on and finally call
// endFever. The points generated at the start are filled into feverLine_ by doCharaStandInLine and
// read back in the same order by doCharaWave, so these steps must keep their order.
constexpr const char* kUfoChannelFile = "csb/UFOch.csb";
constexpr const char* kUfoPopupFile = "csb/UFOch_popup.csb";
constexpr const char* kFeverViewFile = "csb/main_view_fever.csb";
constexpr const char* kMovieFeverDelayKey = "movieFeverDelay";
constexpr float kMovieFeverDelaySeconds = 0.5f;
// Distance the card row is moved down for the fever and up again after it. Both moves are
// relative, so they must stay equal and paired, or the row ends up away from its place.
constexpr float kCardRowSlide = 2000.0f;
constexpr float kCardRowSlideSeconds = 1.0f;
constexpr float kFeverCopyScale = 0.4f;
constexpr float kFeverWalkSpeed = 2.0f;
constexpr float kWaveStepSeconds = 0.2f;
constexpr int kWaveZOrderBase = 14;
// Frames cut from the end of "joy" when a resident waves; the animation has to be longer than
// this.
constexpr int kJoyTailFrames = 10;
// Rows with more places than this go back to walking after their cheer; rows of one or two places
// do not.
constexpr std::size_t kRowWalksAfterJoy = 2;

// The timeline running on a resident copy, or a new one from its layout, started there.
engine::ActionTimeline* copyTimeline(engine::Node* copy, const std::string& layout) {
    // Reusing the running timeline keeps two of them from driving the same copy. startFever stops
    // the copy's actions first and so gets a new one, while waveChara picks up the one already
    // walking. The result is nullptr when the layout yields no timeline, which both callers check.
    if (engine::ActionTimeline* const running = NodeUtil::getTimeline(copy)) {
        return running;
    }
    engine::ActionTimeline* const timeline = engine::LayoutLoader::createTimeline(layout);
    if (timeline != nullptr) {
        copy->runAction(timeline);
    }
    return timeline;
}

} // namespace

// ---- timing rules of the channel and the fever

long long MainScene::ufoMinutesLeft(std::int64_t nextFeverTime, std::int64_t now) {
    // The division is done in double so that a started minute counts in full: 61 seconds left give
    // 2, 60 give 1 and 1 gives 1. At 0 or below the result is 0 or negative, which callers read as
    // ready.
    return static_cast<long long>(std::ceil(static_cast<double>(nextFeverTime - now) / 60.0));
}

// All three times count from the start of the show, not from one another. For a fever of 30
// seconds the factors come on at about 3.42, "fever_end" plays at about 34.08 and the end comes at
// about 35.42, so the factors stay on for 32 seconds, two more than the setting.
MainScene::FeverTimes MainScene::feverTimes(int feverSeconds) {
    FeverTimes times;
    times.factorsOn = kFeverFactorsOnSeconds;
    times.feverEnd = static_cast<float>(feverSeconds) + kFeverEndLeadSeconds;
    times.end = times.feverEnd + kFeverEndTailSeconds;
    return times;
}

// ---- the UFO channel

void MainScene::drawUFOCh() {
    engine::Node* const view = getMainView();
    engine::Node* const channel = view ? view->getChildByName("UFOch") : nullptr;
    engine::Node* const content = engine::LayoutLoader::createNode(kUfoChannelFile);
    if (channel == nullptr || content == nullptr) {
        engine::log("MainScene: no UFO channel (\"UFOch\" or %s missing)", kUfoChannelFile);
        return;
    }
    channel->addChild(content);
    // Called once by hand, after the content is attached, so that the channel already shows the
    // right state when it appears. The children it looks up exist only from the line above on.
    updateUFOCh(0.0f);
    if (engine::ActionTimeline* const timeline =
            engine::LayoutLoader::createTimeline(kUfoChannelFile)) {
        channel->runAction(timeline);
        timeline->play("UFOch_on", true);
    }
    auto* const icon = channel->getChildByName<engine::ui::Button>("//ufoch_icon");
    if (icon == nullptr) {
        engine::log("MainScene: %s has no button \"ufoch_icon\"", kUfoChannelFile);
        return;
    }
    // A press holds the planet's touches back, so the same finger cannot drag the planet. On
    // release onUfoTapped takes over and must settle that state on each of its paths; a release
    // elsewhere gives the touches back here.
    icon->addTouchEventListener([this](engine::Ref*, TouchPhase phase) {
        switch (phase) {
        case TouchPhase::BEGAN:
            scrollView_->setCanDispatchSvEvt(false);
            break;
        case TouchPhase::ENDED:
            onUfoTapped();
            break;
        case TouchPhase::CANCELED:
            scrollView_->setCanDispatchSvEvt(true);
            break;
        case TouchPhase::MOVED:
            break;
        }
    });
}

void MainScene::onUfoTapped() {
    const long long minutes =
        ufoMinutesLeft(gameData_->getNextUfoChFeverTime(), engine::Clock::now());
    // While a minute or more is left the tap opens nothing, but the press has already switched the
    // planet's touches off, so they must come back before returning.
    if (minutes >= 1) {
        scrollView_->setCanDispatchSvEvt(true);
        return;
    }
    sound_->playEffect(scene_names::sound::kButton);
    // The pop-up is built on the first tap and kept in popups_; later taps only show it again.
    // That way its layout is added and its two buttons are registered once.
    if (getPopup(scene_names::popup_key::kUfo) == nullptr) {
        UfoPopup* const popup = UfoPopup::create(kUfoPopupFile);
        if (popup == nullptr) {
            scrollView_->setCanDispatchSvEvt(true);
            return;
        }
        popups_[scene_names::popup_key::kUfo] = popup;
        engine::Node* const layout = popup->getCsb();
        addButton(kBtnUfoOk, layout, "//UFOch_popup_btn_ok", popupButton(&MainScene::pushUfoOK));
        addButton(kBtnUfoClose, layout, "//UFOch_popup_btn_close",
                  popupButton(&MainScene::pushUfoClose));
        addChild(layout, kZOrderPopup);
    }
    getPopup(scene_names::popup_key::kUfo)->show();
    hideNendIconTop();
    // The planet stays out of reach while the offer is up. pushUfoClose, which both buttons go
    // through, switches its touches on again.
    scrollView_->setCanDispatchSvEvt(false);
}

// The elapsed time is ignored: the wait is worked out anew from the clock on each call, so late or
// skipped calls cannot make the countdown drift.
void MainScene::updateUFOCh(float) {
    engine::Node* const view = getMainView();
    engine::Node* const channel = view ? view->getChildByName("UFOch") : nullptr;
    if (channel == nullptr) {
        return;
    }
    engine::Node* const off = channel->getChildByName("//UFOch_off");
    engine::Node* const balloon = channel->getChildByName("//ufoch_baloon");
    long long minutes = ufoMinutesLeft(gameData_->getNextUfoChFeverTime(), engine::Clock::now());
    if (minutes < 1) {
        if (off != nullptr) {
            off->setVisible(false);
        }
        if (balloon != nullptr) {
            balloon->setVisible(true);
        }
        return;
    }
    // The interval is in seconds, the countdown in minutes. With an interval of 3600 the limit is
    // 60, so a wait that works out at 75 minutes is reset and shown as 60.
    const long long limit = gameData_->getFeverInterval() / 60;
    if (limit < minutes) {
        // The clock went back, or the interval shrank: the wait never shows more than one
        // interval.
        gameData_->resetNextUfoChFeverTime();
        minutes = limit;
    }
    if (off != nullptr) {
        off->setVisible(true);
    }
    if (auto* const countdown = channel->getChildByName<engine::ui::Text>("//ufoch_countdown")) {
        countdown->setString(TalUtils::commaFormat(minutes));
    }
    if (balloon != nullptr) {
        balloon->setVisible(false);
    }
}

void MainScene::pushUfoClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (Popup* const popup = getPopup(scene_names::popup_key::kUfo)) {
        popup->hide(nullptr);
    }
    showNendIconTop();
    scrollView_->setCanDispatchSvEvt(true);
}

void MainScene::pushUfoOK(engine::Ref* sender, TouchPhase phase) {
    // The offer is closed first, through the same path as its close button, so the planet can be
    // touched again while the video is being requested.
    pushUfoClose(sender, phase);
    // The flag lets the measurement point for the first video be sent once; later requests skip
    // it.
    if (!gameData_->getDoneWatchingFirstUfoAdFlg()) {
        FoxPlugin::sendLtv(build_settings::kLtvPointFirstUfoVideo);
        gameData_->setDoneWatchingFirstUfoAdFlg(true);
    }
    engine::log("MainScene: the UFO channel asks for a video");
    ApppPlayVideoAdSDKPlugin::loadTrigger(build_settings::kVideoAdTriggerId,
                                          build_settings::kVideoAdSecondTriggerId, this);
}

// ---- the video service's answers

void MainScene::triggerSuccess(const std::string& text1, const std::string& text2,
                               const std::string& text3) {
    engine::log("success trigger");
    sound_->stopBackgroundMusic();
    triggerTexts_[0] = text1;
    triggerTexts_[1] = text2;
    triggerTexts_[2] = text3;
    // The receiver for the end card's events is set before the click is passed on, so that
    // closeVideoLP or failVideoLP can reach this screen for the video about to play.
    ApppPlayVideoAdSDKPlugin::setLPEventDelegate(this);
    ApppPlayVideoAdSDKPlugin::onTriggerClick(build_settings::kHostActivityClass, text2, text3,
                                             "null", "null", build_settings::kVideoAdClickId,
                                             build_settings::kVideoAdSecondClickId, this);
}

void MainScene::triggerFailure(const std::string&, const std::string& text2) {
    engine::log("トリガーエラー　%s", text2.c_str());
}

void MainScene::prepareAdSuccess() {
}

void MainScene::prepareAdFailure(const std::string& message) {
    engine::log("prepareAdFailure %s", message.c_str());
}

void MainScene::conversion(const std::string&, const std::string&, const std::string&) {
    // Smoke-checked log line (70-events): keep its words.
    engine::log("Movie playing is done");
    // The fever does not start here, as the end card may still be up; the flag carries the reward
    // over to startFeverAfterAd. The channel's wait is reset at this point, before the fever
    // itself begins.
    gameData_->setStartFeverFlg(true);
    gameData_->resetNextUfoChFeverTime();
}

void MainScene::conversionError(const std::string& message) {
    engine::log("error => %s", message.c_str());
}

void MainScene::closeVideoLP() {
    engine::Director::getInstance()->startAnimation();
    engine::log("エンドカードを閉じました。");
    ApppPlayVideoAdSDKPlugin::prepareAdDelegate(this);
    // Closing the card alone earns nothing: the callback starts a fever only if conversion has set
    // the flag. The half second also leaves room for a conversion that is reported just after the
    // close.
    scheduleOnce([this](float) { startFeverAfterAd(); }, kMovieFeverDelayKey,
                 kMovieFeverDelaySeconds);
}

void MainScene::failVideoLP() {
    engine::Director::getInstance()->startAnimation();
    engine::log("エンドカード表示に失敗しました");
}

void MainScene::startFeverAfterAd() {
    if (gameData_->getStartFeverFlg()) {
        startFever();
        gameData_->setStartFeverFlg(false);
    }
}

void MainScene::cbShare(int) {
    SharePopup* const share = getSharePopup();
    if (share == nullptr) {
        return;
    }
    // The place the share was opened from decides what follows. From the grade-up, the celebration
    // is closed before the fever starts, so its layer and flags are out of the way of the show.
    // Other places start no fever.
    switch (share->getSharePlace()) {
    case SharePopup::kSharePlaceMain:
        share->hide(nullptr);
        startFever();
        break;
    case SharePopup::kSharePlaceGradeUp:
        closeGradeUp();
        share->hide(nullptr);
        startFever();
        break;
    default:
        break;
    }
}

// ---- the fever show

void MainScene::setCharaInFeverNode(Chara* chara) {
    engine::Node* const feverView = getFeverView();
    engine::Node* const wrapper = feverView ? TalUtils::getStarWrapper(feverView) : nullptr;
    engine::Node* const copy = engine::LayoutLoader::createNode(chara->getCharaImage());
    if (wrapper == nullptr || copy == nullptr) {
        return;
    }
    copy->setScale(kFeverCopyScale);
    copy->setPosition(chara->getPosition());
    // The old copy is taken off the fever view before the pointer to it is replaced, otherwise it
    // would stay there beside the new one. As this runs only once the new copy exists, a layout
    // that fails to load leaves the old copy in use.
    if (chara->getCsbFever() != nullptr) {
        chara->getCsbFever()->removeFromParent();
    }
    chara->setCsbFever(copy);
    wrapper->addChild(copy);
}

void MainScene::startFever() {
    // In the tutorial the planet's touches are left as they are, so a fever does not release a
    // hold that is in force there.
    if (!isTutorialMode()) {
        scrollView_->setCanDispatchSvEvt(true);
    }
    // Smoke-checked log line (90-tutorial): keep its words.
    engine::log("MainScene: a fever starts");
    // This comes at the start of the show; the factors follow later, with gameData_->startFever in
    // manageFeverAnimation.
    gameData_->startFeverAnim();
    planet_->show(Planet::kMainModeFever);
    setSleepIcon(false);

    engine::Node* const feverView = getFeverView();
    engine::Node* const feverWrapper = feverView ? TalUtils::getStarWrapper(feverView) : nullptr;
    engine::Node* const mainWrapper = getStarWrapper();
    if (feverView == nullptr || feverWrapper == nullptr || mainWrapper == nullptr) {
        engine::log("MainScene: the fever view is missing; the fever runs without its show");
    } else {
        if (auto* const star = feverView->getChildByName<engine::Sprite>("//star")) {
            star->setTexture(gameData_->getPlanetGradeImage(
                gameData_->getPlanetGrade(GameData::kGradeStatusNow)));
        }
        Planet::fitStarFountain(feverView);
        if (engine::Node* const parent = feverWrapper->getParent()) {
            feverWrapper->setContentSize(parent->getContentSize());
        }
        feverWrapper->setAnchorPoint({0.5f, 0.5f});
        // The fever view first takes over the scale and position of the main view, and only then
        // does rollbackScale move it to the fever framing. Without this the picture would jump
        // when the views change.
        feverWrapper->setScale(mainWrapper->getScale());
        feverWrapper->setPosition(mainWrapper->getPosition());
        rollbackScale(feverView, kRollbackScaleFever, true);
        engine::Node* const feverStar = feverWrapper->getChildByName("//star");
        const engine::Vec2 centre(scrollView_->getSwDefPos().x,
                                  feverStar ? feverStar->getPositionY() : 0.0f);
        // The places for the line-up are computed here around the star's height and the default
        // horizontal centre. doCharaStandInLine and doCharaWave read them later in this call, so
        // this has to come first.
        planet_->generateFeverPoints(centre);
    }

    for (const auto& chara : charas_) {
        if (!chara->getIsOpen()) {
            continue;
        }
        // Sleeping residents are woken and the walk scheduler is stopped, so that it does not work
        // against the line-up. Residents that have not moved in are passed over and take no part.
        chara->onWakeupEnforce();
        chara->setWalkScheduler(false);
        chara->setPosition(Planet::kMainModeNormal);
        engine::Node* const copy = chara->getCsbFever();
        if (copy == nullptr) {
            continue;
        }
        // Clears what an earlier fever left running on the copy. The copy then starts from its
        // resident's current position, and the positive X scale leaves it unmirrored.
        copy->stopAllActions();
        copy->setPosition(chara->getPosition());
        copy->setScaleX(kFeverCopyScale);
        if (engine::ActionTimeline* const timeline = copyTimeline(copy, chara->getCharaImage())) {
            timeline->setTimeSpeed(kFeverWalkSpeed);
            timeline->play("walk", true);
        }
    }
    manageFeverAnimation();
    doCharaStandInLine();
    doCharaWave();
}

void MainScene::manageFeverAnimation() {
    const FeverTimes times = feverTimes(gameData_->getFeverTime());
    const bool musicOn = gameData_->getBgmMode();

    // The music setting is read once for the whole start. With music off the fever track still
    // plays, at volume 0, instead of being left out.
    auto begin = engine::CallFunc::create([this, musicOn] {
        if (engine::Node* const cards = getChildByTag(kTagAlien)) {
            cards->runAction(engine::MoveBy::create(kCardRowSlideSeconds, {0.0f, -kCardRowSlide}));
        }
        if (engine::Node* const feverView = getFeverView()) {
            if (engine::ActionTimeline* const timeline =
                    engine::LayoutLoader::createTimeline(kFeverViewFile)) {
                feverView->runAction(timeline);
                // Kept so that "fever_end" can be played later on the same timeline. It stays
                // empty when the layout has no timeline, and the later step then does nothing.
                feverTimeline_ = timeline;
                timeline->play("fever_start", false);
            }
        }
        sound_->stopBackgroundMusic();
        sound_->setBackgroundMusicVolume(musicOn ? scene_names::volume::kFeverMusic : 0.0f);
        sound_->playBackgroundMusic(scene_names::sound::kFeverMusic, true);
        sound_->playEffect(scene_names::sound::kFeverStart);
    });
    auto factorsOn = engine::Sequence::create(
        engine::DelayTime::create(times.factorsOn), engine::CallFunc::create([this] {
            engine::Node* const feverView = getFeverView();
            if (auto* const burst = feverView ? feverView->getChildByName<engine::ParticleSystem>(
                                                    "//fever_effect_02")
                                              : nullptr) {
                burst->resetSystem();
            }
            // The factors are switched on before the header's star figures are refreshed, so the
            // refresh comes after the change it is meant to show.
            gameData_->startFever();
            // Smoke-checked log line (70-events): keep its words.
            engine::log("MainScene: fever factors on");
            sound_->playEffect(scene_names::sound::kFeverOn);
            updateHeaderTapStars();
            updateHeaderAutoStars();
            setFeverIconsVisible(true);
        }));
    auto feverEnd = engine::Sequence::create(engine::DelayTime::create(times.feverEnd),
                                             engine::CallFunc::create([this] {
                                                 if (feverTimeline_) {
                                                     feverTimeline_->play("fever_end", false);
                                                 }
                                             }));
    auto end = engine::Sequence::create(engine::DelayTime::create(times.end),
                                        engine::CallFunc::create([this] { endFever(); }));
    // The four parts run side by side from the same moment, which is why each carries its own
    // delay from the start. Put in sequence, the delays would add up.
    runAction(engine::Spawn::create(begin, factorsOn, feverEnd, end));
}

void MainScene::setFeverIconsVisible(bool fever) {
    engine::Node* const header = getChildByTag(kTagHeader);
    if (header == nullptr) {
        return;
    }
    for (const char* icon : {"//icon_fever_01", "//icon_fever_02"}) {
        if (engine::Node* const node = header->getChildByName(icon)) {
            node->setVisible(fever);
        }
    }
    // The sleep icon is only ever hidden here. Ending the fever does not bring it back.
    if (fever) {
        if (engine::Node* const sleep = header->getChildByName("//icon_sleep")) {
            sleep->setVisible(false);
        }
    }
}

void MainScene::endFever() {
    // The wave repeats forever as an action of the scene, so this is what ends it. Other actions
    // run on the scene itself stop too, while those on its children, such as the card row's slide,
    // are untouched.
    stopAllActions();
    feverTimeline_.reset();
    planet_->show(Planet::kMainModeNormal);
    setFeverIconsVisible(false);
    if (engine::Node* const cards = getChildByTag(kTagAlien)) {
        cards->runAction(engine::MoveBy::create(kCardRowSlideSeconds, {0.0f, kCardRowSlide}));
    }
    for (const auto& chara : charas_) {
        if (!chara->getIsOpen()) {
            continue;
        }
        if (engine::Node* const copy = chara->getCsbFever()) {
            copy->stopAllActions();
            // The resident takes over the place its copy reached, so it walks on from the line
            // instead of jumping back to where it stood before the fever.
            chara->getCsb()->setPosition(copy->getPosition());
        }
        chara->startAnimation();
        chara->updatePhrase();
    }
    gameData_->exitFever();
    // Smoke-checked log line (70-events): keep its words.
    engine::log("MainScene: the fever ends");
    updateHeaderTapStars();
    updateHeaderAutoStars();
    dispatchTutorialEvent(scene_names::tutorial_event::kFeverDone);
    // Read again instead of reusing the value from the start, since the setting may have changed
    // during the fever. The main track is started in the fade-out's callback, after the fever
    // track has been stopped.
    const bool musicOn = gameData_->getBgmMode();
    sound_->fadeOutBackgroundMusic(
        [this, musicOn] {
            sound_->stopBackgroundMusic();
            sound_->fadeInBackgroundMusic(scene_names::sound::kMainMusic, true, 0.0f,
                                          musicOn ? scene_names::volume::kFeverMusic : 0.0f);
        },
        0.0f);
    rollbackScale(getMainView(), kRollbackScaleNormal, false);
}

// Gives each point in turn to the nearest resident still free, row by row. The choice is greedy,
// not the best overall: with residents at x 0 and 10 and points at 4 and then 0, the first point
// takes the one at 0 and the other walks from 10 to 0. On a tie the earlier resident in the list
// wins.
void MainScene::doCharaStandInLine() {
    feverLine_.clear();
    std::vector<Chara*> candidates = getCharalist();
    for (const Planet::FeverRow& row : planet_->getFeverPoints()) {
        for (const engine::Vec2& point : row) {
            // The list also holds residents that have not moved in, so they are dropped before a
            // point is given out.
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                            [](Chara* chara) { return !chara->getIsOpen(); }),
                             candidates.end());
            // With fewer residents than points the later places stay empty and feverLine_ is
            // shorter than the points. With more residents than points, those left over get no
            // place and do not wave.
            if (candidates.empty()) {
                return;
            }
            auto nearest = candidates.begin();
            float best = std::numeric_limits<float>::max();
            for (auto it = candidates.begin(); it != candidates.end(); ++it) {
                const float distance = (*it)->getPosition().distance(point);
                if (distance < best) {
                    best = distance;
                    nearest = it;
                }
            }
            Chara* const chara = *nearest;
            if (engine::Node* const copy = chara->getCsbFever()) {
                copy->runAction(engine::MoveTo::create(kLineUpSeconds, point));
            }
            chara->setPosition(Planet::kMainModeFever);
            candidates.erase(nearest);
            feverLine_.emplace_back(chara);
        }
    }
}

void MainScene::waveChara(Chara* chara, bool walkAfter) {
    engine::Node* const copy = chara->getCsbFever();
    engine::ActionTimeline* const timeline =
        copy ? copyTimeline(copy, chara->getCharaImage()) : nullptr;
    // A copy without a "joy" animation is left as it is and keeps walking through the waves.
    if (timeline == nullptr || !timeline->isAnimationInfoExists("joy")) {
        return;
    }
    const engine::AnimationInfo joy = timeline->getAnimationInfo("joy");
    // The walk runs at double speed on this same timeline, so the speed has to be set back for the
    // cheer.
    timeline->setTimeSpeed(1.0f);
    if (walkAfter) {
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->setTimeSpeed(kFeverWalkSpeed);
            timeline->play("walk", true);
        });
    } else {
        timeline->clearLastFrameCallFunc();
    }
    // Plays "joy" once without its last 10 frames: a range of 40 to 100 runs from 40 to 90.
    timeline->gotoFrameAndPlay(joy.startIndex, joy.endIndex - kJoyTailFrames, false);
}

void MainScene::doCharaWave() {
    if (feverLine_.empty()) {
        return;
    }
    std::vector<engine::FiniteTimeAction*> rows;
    // Runs through feverLine_ across all rows, since the line was filled in the order of the
    // points. With rows of 2, 3 and 4 places and six residents, the rows get two, three and one.
    std::size_t next = 0;
    int rowIndex = 0;
    for (const Planet::FeverRow& row : planet_->getFeverPoints()) {
        std::vector<engine::FiniteTimeAction*> steps;
        // Judged by the places in the row, not by the residents standing there, so a single
        // resident in a row of four still walks on after cheering.
        const bool walkAfter = row.size() > kRowWalksAfterJoy;
        for (std::size_t i = 0; i < row.size() && next < feverLine_.size(); ++i, ++next) {
            Chara* const chara = feverLine_[next].get();
            if (engine::Node* const copy = chara->getCsbFever()) {
                // The first row gets 14, the next 15 and so on, so the copies of later rows are
                // drawn over those of earlier ones.
                copy->setLocalZOrder(rowIndex + kWaveZOrderBase);
            }
            // The step holds a plain pointer and is repeated for the whole fever; feverLine_ keeps
            // the resident referenced meanwhile.
            steps.push_back(engine::CallFunc::create(
                [this, chara, walkAfter] { waveChara(chara, walkAfter); }));
            // Spaces the cheers within a row: the third resident starts 0.4 seconds after the
            // first.
            steps.push_back(engine::DelayTime::create(kWaveStepSeconds));
        }
        if (!steps.empty()) {
            rows.push_back(engine::Sequence::create(steps));
        }
        ++rowIndex;
        if (next >= feverLine_.size()) {
            break;
        }
    }
    if (rows.empty()) {
        return;
    }
    // The rows wave side by side; the whole wave comes round again every kWaveRepeatSeconds.
    runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::Spawn::create(rows), engine::DelayTime::create(kWaveRepeatSeconds))));
}
