// SceneNames: the names the screens, pop-ups and residents share, declared once so that a sender
// and its receiver spell a name the same way: the tutorial's events (a misspelt one would stall
// the tutorial silently), the keys of the screens' pop-up maps, the sounds and the volumes they
// play at. Sound names have no extension; SoundManager adds it.
#pragma once

#include <array>

namespace scene_names {

// Custom events the screens and residents send and the tutorial screens wait for.
namespace tutorial_event {
constexpr const char* kNewCharaPopupShow = "tutorial_new_chara_popup_show";
constexpr const char* kNewCharaPopupClose = "tutorial_new_chara_popup_close";
constexpr const char* kCharaPopupShow = "tutorial_chara_popup_show";
constexpr const char* kCharaPopupClose = "tutorial_chara_popup_close";
constexpr const char* kCharaSharePopupShow = "tutorial_chara_share_popup_show";
constexpr const char* kCharaSharePopupClose = "tutorial_chara_share_popup_close";
constexpr const char* kCharaLevelUpDone = "tutorial_chara_levelup_done";
constexpr const char* kSleepDone = "tutorial_sleep_done";
constexpr const char* kWakeupDone = "tutorial_wakeup_done";
constexpr const char* kFeverDone = "tutorial_fever_done";
constexpr const char* kGradeUpDone = "tutorial_planet_grade_up_done";
// The shop's two, heard by the tutorial's shop.
constexpr const char* kPlanetPopupShow = "tutorial_planet_popup_show";
constexpr const char* kPlanetPopupClose = "tutorial_planet_popup_close";
} // namespace tutorial_event

// Keys of the pop-ups a screen keeps (MainScene::getPopup and the shop's and history's maps).
namespace popup_key {
constexpr const char* kChara = "chara";
constexpr const char* kNewChara = "newChara";
constexpr const char* kGuestExit = "guestExit";
constexpr const char* kUfo = "ufo";
constexpr const char* kPlanet = "planet";
constexpr const char* kBadge = "badge";
} // namespace popup_key

// Music and sound effects.
namespace sound {
constexpr const char* kMainMusic = "sound/bgm/bgm_main";
constexpr const char* kFeverMusic = "sound/bgm/bgm_fever";
constexpr const char* kButton = "sound/se/common_btn";
constexpr const char* kCamera = "sound/se/common_camera";
constexpr const char* kPlanetTap = "sound/se/planet_tap";
constexpr const char* kGradeUp = "sound/se/planet_gradeup";
constexpr const char* kLevelUp = "sound/se/astrim_lvup";
constexpr const char* kResidentRaise = "sound/se/astrim_raise";
constexpr const char* kResidentWakeup = "sound/se/astrim_wakeup";
constexpr const char* kNewcomerMoving = "sound/se/astrim_moving01";
constexpr const char* kNewcomerArrives = "sound/se/astrim_moving02";
constexpr const char* kFeverStart = "sound/se/ufo_ferverstart";
constexpr const char* kFeverOn = "sound/se/se_ferver";
constexpr const char* kUfoIn = "sound/se/ufo_in";
constexpr const char* kUfoOut = "sound/se/ufo_out";
constexpr const char* kUfoMoving = "sound/se/ufo_moving";
constexpr const char* kUfoLight = "sound/se/ufo_light";
constexpr const char* kTalk = "sound/se/se_talk";
// Every sound above, for the content check that the bundle has them all.
inline constexpr std::array kAll = {
    kMainMusic, kFeverMusic,    kButton,         kCamera,         kPlanetTap,       kGradeUp,
    kLevelUp,   kResidentRaise, kResidentWakeup, kNewcomerMoving, kNewcomerArrives, kFeverStart,
    kFeverOn,   kUfoIn,         kUfoOut,         kUfoMoving,      kUfoLight,        kTalk};
} // namespace sound

// Volumes, from 0 to 1.
namespace volume {
constexpr float kMusic = 0.5f;
constexpr float kEffect = 0.7f;
// Where the main music fades in from after an arrival or a share lowered it.
constexpr float kMusicReturn = 0.2f;
// The main music under an arrival's sequence.
constexpr float kArrivalMusic = 0.1f;
constexpr float kFeverMusic = 0.5f;
} // namespace volume

} // namespace scene_names
