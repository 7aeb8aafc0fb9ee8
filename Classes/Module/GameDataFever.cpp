// GameData's fever state and UFO channel clock: the two fever phases and what starting and ending
// them does to the yields and the sleep plan, when the channel opens next, and the stored flags
// that carry a granted fever and the first watched video across restarts.
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"

#include <cstdlib>
#include <string>

int GameData::getFeverTime() {
    return CountConversion::intOfText(masterSettingsText(SettingsColumn::kFeverLength));
}

int GameData::getFeverInterval() {
    return CountConversion::intOfText(masterSettingsText(SettingsColumn::kUfoInterval));
}

GameTime GameData::getNextUfoChFeverTime() {
    return nextUfoChFeverTime_;
}

void GameData::setNextUfoChFeverTime(GameTime time) {
    nextUfoChFeverTime_ = time;
}

void GameData::resetNextUfoChFeverTime() {
    const GameTime opensAt = engine::Clock::now() + getFeverInterval();
    playerDAO_->updateData(PlayerDAO::nextUfoChFeverTime, std::to_string(opensAt));
    setNextUfoChFeverTime(opensAt);
}

void GameData::startFeverAnim() {
    feverAnimStarted_ = true;
    onWakeupCharaAll();
    // The fever length read as a time lies far in the past, so the first check after the fever
    // plans a new sleeper at once.
    sleepOnsetTime_ = getFeverTime();
    nextSleepCheckTime_ = getFeverTime();
}

bool GameData::isStartedFeverAnim() {
    return feverAnimStarted_;
}

void GameData::startFever() {
    feverOn_ = true;
    updateProductStars();
    updateEarnedStarCount();
}

void GameData::exitFever() {
    feverOn_ = false;
    feverAnimStarted_ = false;
    updateProductStars();
    updateEarnedStarCount();
}

bool GameData::getStartFeverFlg() {
    return std::atoi(playerText(PlayerDAO::canStartFever).c_str()) == 1;
}

void GameData::setStartFeverFlg(bool on) {
    playerDAO_->updateData(PlayerDAO::canStartFever, on ? "1" : "0");
}

bool GameData::getDoneWatchingFirstUfoAdFlg() {
    return std::atoi(playerText(PlayerDAO::done_watching_first_ufo_ad).c_str()) == 1;
}

void GameData::setDoneWatchingFirstUfoAdFlg(bool on) {
    playerDAO_->updateData(PlayerDAO::done_watching_first_ufo_ad, on ? "1" : "0");
}
