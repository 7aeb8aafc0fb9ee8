// SettingScene: the view stretched to the screen's height, the buttons registered by tag with
// the scene base, the press rule (a press counts only when it ends on the button it began on),
// the settings written through the model, and the credits.
#include "Classes/Scene/SettingScene.h"

#include "Classes/Module/GameData.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

namespace {

// Height of the layout in its own units, before scaling. initSettingView multiplies it by the
// width scale to find how much of the screen's height the view covers.
constexpr float kDesignHeight = 1704.0f;
constexpr float kMainFadeSeconds = 0.25f;
constexpr float kTutorialFadeSeconds = 1.0f;
constexpr int kSettingScreenTag = 3;
constexpr int kViewZOrder = 1;
// initCredit uses this count to index creditCharaIds() without a bounds check, so that list must
// hold at least as many ids.
constexpr int kCreditSlots = 6;
// Tutorial phases above this mean the tutorial is over.
constexpr int kLastTutorialPhase = 8;

} // namespace

// The position in the list picks the slot: 8 unlocks slot 1, 18 slot 2 and 23 slot 6. Reordering
// the ids moves the unlocks to other credits.
const std::vector<int>& SettingScene::creditCharaIds() {
    static const std::vector<int> ids = {8, 18, 7, 15, 19, 23};
    return ids;
}

engine::Scene* SettingScene::createScene() {
    return sceneHolding(create(), kSettingScreenTag, "SettingScene: the settings");
}

SettingScene* SettingScene::create() {
    return engine::makeAutoreleased<SettingScene>();
}

SettingScene::~SettingScene() = default;

// Only a failure of the base's init makes this one fail. A layout that does not load is logged
// further down, and the screen still opens without the parts that layout holds.
bool SettingScene::init() {
    if (!ScenePlix::init()) {
        return false;
    }
    initUI();
    hideNendIconTop();
    scheduleUpdate();
    // The matching stopProduction is in onExit, so a change to one of the two calls has to
    // consider the other.
    startProduction();
    return true;
}

void SettingScene::onEnter() {
    ScenePlix::onEnter();
    CommonNativeBridge::sendScreen("SettingScene");
}

void SettingScene::onExit() {
    ScenePlix::onExit();
    stopProduction();
}

// The order matters: initSettingView sets view_, which the next two steps search, and initScroll
// sets contents_, which initCredit fills. A step that finds its node missing returns early, so the
// later ones need no result passed to them.
void SettingScene::initUI() {
    initSettingView();
    addSceneEventListener();
    initScroll();
    initCredit();
}

void SettingScene::initSettingView() {
    engine::Node* const view = engine::LayoutLoader::createNode("csb/setting_view.csb");
    if (!view) {
        engine::log("SettingScene: csb/setting_view.csb did not load");
        return;
    }
    view_ = view;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The width alone decides the scale, so the view always spans the screen from side to side and
    // any difference is left in the height.
    const float scale = win.width / 960.0f;
    view->setTag(kTagSettingView);
    view->setScale(scale);
    view->setAnchorPoint({0.0f, 1.0f});
    view->setPosition(0.0f, win.height);
    addChild(view, kViewZOrder);
    // The view hangs from the screen's top, so the height a screen has beyond the design (or
    // lacks) lies below the view: the footer moves down to the screen's bottom, and the list
    // keeps its top under the title and grows down to the footer (raising the list by that
    // height instead would push it over the title and leave a gap above the footer).
    const float extra = (win.height - kDesignHeight * scale) / scale;
    // Children are placed in the view's unscaled units, hence the division by scale above. On a
    // 1920 by 3600 screen the scale is 2, the design covers 3408, and the 192 left over become 96
    // units. On a screen shorter than the design the value is negative, so the list shrinks and
    // the footer moves up.
    if (engine::Node* const area = view->getChildByName("scroll_area")) {
        area->setContentSize({area->getContentSize().width, area->getContentSize().height + extra});
        area->setPositionY(area->getPositionY() - extra);
    }
    for (const char* name : {"footer_bg", "footer_logo"}) {
        if (engine::Node* const node = view->getChildByName(name)) {
            node->setPositionY(node->getPositionY() - extra);
        }
    }
}

void SettingScene::addSceneEventListener() {
    engine::Node* const footer = view_ ? view_->getChildByName("//footer_bg") : nullptr;
    if (!footer) {
        return;
    }
    addButton(kBtnClose, footer, "//btn_close", {handler(&SettingScene::pushCloseBtn)});
}

// Loads the list's contents into the scroll view, then wires the buttons and shows the stored
// settings on them. Both layouts must be there; otherwise contents_ stays null and initCredit does
// nothing.
void SettingScene::initScroll() {
    auto* const scroll =
        view_ ? dynamic_cast<engine::ui::ScrollView*>(view_->getChildByName("//scroll_area"))
              : nullptr;
    if (!scroll) {
        engine::log("SettingScene: csb/setting_view.csb has no scroll view \"scroll_area\"");
        return;
    }
    engine::Node* const contents = engine::LayoutLoader::createNode("csb/setting_contents.csb");
    if (!contents) {
        engine::log("SettingScene: csb/setting_contents.csb did not load");
        return;
    }
    contents->setTag(kTagContents);
    // Must come before registerSettingButton, which uses contents_ without a null check.
    setContentsNode(contents);
    scroll->addChild(contents);
    // The inner size is set before the jump, so that the top jumped to is the top of the whole
    // contents.
    scroll->setInnerContainerSize(contents->getContentSize());
    scroll->jumpToTop();
    registerSettingButton();
    // The highlights find their buttons through buttonTags_, which registerSettingButton has just
    // filled. Run earlier, they would find no button and change nothing.
    setHighlightedBgmMode();
    setHighlightedSeMode();
    setHighlightedPushSleepMode();
    setHighlightedPushStarMode();
    setHighlightedPushUfoMode();
}

// Each slot has two nodes, of which exactly one is set visible: suffix 1 for a resident who has
// been met, suffix 2 for one who has not. If 18 is in the list of met residents, slot 2 shows
// "//setting_credit_02_1" and hides "//setting_credit_02_2".
void SettingScene::initCredit() {
    if (!contents_) {
        return;
    }
    const std::vector<int> met = gameData_->getCharaListAll();
    for (int slot = 1; slot <= kCreditSlots; ++slot) {
        // Slots count from 1 as in the node names, the vector from 0.
        const int id = creditCharaIds()[static_cast<std::size_t>(slot - 1)];
        const bool unlocked = std::find(met.begin(), met.end(), id) != met.end();
        char name[40];
        std::snprintf(name, sizeof name, "//setting_credit_%02d_%d", slot, 1);
        NodeUtil::setVisible(contents_.get(), name, unlocked);
        std::snprintf(name, sizeof name, "//setting_credit_%02d_%d", slot, 2);
        NodeUtil::setVisible(contents_.get(), name, !unlocked);
    }
}

void SettingScene::registerSettingButton() {
    buttonTags_ = {{kBtnTagBgmOff, "bgm_btn_off"},
                   {kBtnTagBgmOn, "bgm_btn_on"},
                   {kBtnTagSeOff, "se_btn_off"},
                   {kBtnTagSeOn, "se_btn_on"},
                   {kBtnTagSleepOff, "sleep_btn_off"},
                   {kBtnTagSleepOnAll, "sleep_btn_on_all"},
                   {kBtnTagSleepOnOne, "sleep_btn_on_one"},
                   {kBtnTagStarOff, "star_btn_off"},
                   {kBtnTagStarOn, "star_btn_on"},
                   {kBtnTagUfoOff, "ufo_btn_off"},
                   {kBtnTagUfoOn, "ufo_btn_on"},
                   {kBtnTagReview, "btn_review"},
                   {kBtnTagLicense, "btn_license"}};
    // A button missing from the layout is logged and skipped but keeps its entry in buttonTags_;
    // getSettingButton then returns nullptr for it and highlight passes over it.
    for (const auto& [tag, name] : buttonTags_) {
        auto* const button =
            dynamic_cast<engine::ui::Widget*>(contents_->getChildByName("//" + name));
        if (!button) {
            engine::log("SettingScene: csb/setting_contents.csb has no button \"%s\"",
                        name.c_str());
            continue;
        }
        // The list scrolls under a finger that starts on a button.
        button->setSwallowTouches(false);
        // pushSettingBtn knows the pressed button only by this tag, and updateSetting switches on
        // it.
        button->setTag(tag);
        // The handler follows every phase: the highlight comes on at the press.
        const ButtonCallback onPhase = handler(&SettingScene::pushSettingBtn);
        addButton(tag, contents_.get(), "//" + name, {onPhase, onPhase, onPhase});
    }
}

// Searches the contents anew at each call, so no button pointer is kept that could outlive the
// layout. An unknown tag, missing contents or a node that is not a widget gives nullptr.
engine::ui::Widget* SettingScene::getSettingButton(int tag) const {
    for (const auto& [buttonTag, name] : buttonTags_) {
        if (buttonTag == tag && contents_) {
            return dynamic_cast<engine::ui::Widget*>(contents_->getChildByName("//" + name));
        }
    }
    return nullptr;
}

// One handler serves all the setting buttons and allows one press at a time. Pressing 1002 stores
// 1002 in targetButtonTag_, lifting the finger on it calls updateSetting(1002), and the field goes
// back to -1, which means no press is under way.
void SettingScene::pushSettingBtn(engine::Ref* sender, TouchPhase phase) {
    auto* const button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) {
        return;
    }
    switch (phase) {
    case TouchPhase::BEGAN:
        // The first button pressed keeps the claim; a second finger going down on another button
        // does not replace it.
        if (targetButtonTag_ == -1) {
            targetButtonTag_ = button->getTag();
        }
        break;
    case TouchPhase::ENDED: {
        // Played at every release, including one that turns out not to count.
        sound_->playEffect(scene_names::sound::kButton);
        // The press counts only when the finger is lifted on the button it went down on.
        const bool onButton = button->hitTest(button->getTouchEndPosition());
        const int tag = button->getTag();
        if (tag == targetButtonTag_ && onButton) {
            if (tag == kBtnTagReview) {
                showReview();
            } else if (tag == kBtnTagLicense) {
                showLicense();
            } else {
                updateSetting(tag);
            }
        }
        targetButtonTag_ = -1;
        break;
    }
    case TouchPhase::CANCELED:
        // A press the list took over for a drag ends without an action.
        targetButtonTag_ = -1;
        break;
    case TouchPhase::MOVED:
        break;
    }
}

// Each case writes the choice to the model first and then reads it back for the volume and the
// highlight, so the sound and the buttons follow what the model holds. The review and licence tags
// never get here from pushSettingBtn, which handles them itself.
void SettingScene::updateSetting(int tag) {
    switch (tag) {
    case kBtnTagBgmOff:
    case kBtnTagBgmOn:
        gameData_->setBgmMode(tag == kBtnTagBgmOn);
        // Off means volume zero; this call does not stop the track.
        sound_->setBackgroundMusicVolume(gameData_->getBgmMode() ? scene_names::volume::kMusic
                                                                 : 0.0f);
        engine::log("SettingScene: music %s", gameData_->getBgmMode() ? "on" : "off");
        setHighlightedBgmMode();
        break;
    case kBtnTagSeOff:
    case kBtnTagSeOn:
        gameData_->setSeMode(tag == kBtnTagSeOn);
        sound_->setEffectVolume(gameData_->getSeMode() ? scene_names::volume::kEffect : 0.0f);
        setHighlightedSeMode();
        break;
    case kBtnTagSleepOff:
    case kBtnTagSleepOnAll:
    case kBtnTagSleepOnOne:
        // The distance from the first sleep tag is the mode: 1005 gives 0, 1006 gives 1 and 1007
        // gives 2. The three tags must stay consecutive and in the order of the kPushSleep values.
        gameData_->setPushSleepMode(static_cast<UserSettingDAO::kPushSleep>(tag - kBtnTagSleepOff));
        engine::log("SettingScene: sleep notifications %d", tag - kBtnTagSleepOff);
        setHighlightedPushSleepMode();
        break;
    case kBtnTagStarOff:
    case kBtnTagStarOn:
        gameData_->setPushStarMode(tag == kBtnTagStarOn);
        setHighlightedPushStarMode();
        break;
    case kBtnTagUfoOff:
    case kBtnTagUfoOn:
        gameData_->setPushUfo(tag == kBtnTagUfoOn);
        setHighlightedPushUfoMode();
        break;
    default:
        break;
    }
}

// The group must list every button of the setting, since the one chosen before is only made
// pressable again by being visited here.
void SettingScene::highlight(const std::vector<int>& group, int chosen) {
    for (const int tag : group) {
        if (engine::ui::Widget* const button = getSettingButton(tag)) {
            // The chosen button takes no presses, so the current choice cannot be picked again.
            // Its highlighted look is the widget's not-bright state, which is why both calls use
            // the same condition.
            button->setEnabled(tag != chosen);
            button->setBright(tag != chosen);
        }
    }
}

void SettingScene::setHighlightedBgmMode() {
    highlight({kBtnTagBgmOff, kBtnTagBgmOn},
              gameData_->getBgmMode() ? kBtnTagBgmOn : kBtnTagBgmOff);
}

void SettingScene::setHighlightedSeMode() {
    highlight({kBtnTagSeOff, kBtnTagSeOn}, gameData_->getSeMode() ? kBtnTagSeOn : kBtnTagSeOff);
}

void SettingScene::setHighlightedPushStarMode() {
    highlight({kBtnTagStarOff, kBtnTagStarOn},
              gameData_->getPushStarMode() ? kBtnTagStarOn : kBtnTagStarOff);
}

// Reverses the subtraction in updateSetting: mode 2 highlights tag 1007.
void SettingScene::setHighlightedPushSleepMode() {
    highlight({kBtnTagSleepOff, kBtnTagSleepOnAll, kBtnTagSleepOnOne},
              kBtnTagSleepOff + static_cast<int>(gameData_->getPushSleepMode()));
}

void SettingScene::setHighlightedPushUfoMode() {
    highlight({kBtnTagUfoOff, kBtnTagUfoOn},
              gameData_->getPushUfoMode() ? kBtnTagUfoOn : kBtnTagUfoOff);
}

void SettingScene::pushCloseBtn(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeMain);
}

// Leaves only for the main screen; another type is logged and the settings stay on display.
void SettingScene::onMoveScene(int sceneType) {
    if (sceneType != kSceneTypeMain) {
        engine::log("assertion failed: SettingScene::onMoveScene given unknown screen type %d",
                    sceneType);
        return;
    }
    // The same test picks both the screen and the fade: phase 8 goes back to TutorialMain over 1
    // second, phase 9 to Main over 0.25 seconds.
    const bool inTutorial = gameData_->getTutorialPhase() <= kLastTutorialPhase;
    replaceWithScreen(inTutorial ? SceneFactory::Screen::TutorialMain : SceneFactory::Screen::Main,
                      Transition::Fade, inTutorial ? kTutorialFadeSeconds : kMainFadeSeconds);
}
