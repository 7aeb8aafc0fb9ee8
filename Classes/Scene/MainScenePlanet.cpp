// MainScene's planet: building the main and fever views, turning a tap on the planet into stars,
// an animation, a particle burst with the yield and a sound, the zoom bar, the zoom-100 button and
// the fixed framings of the planet, and the residents on it, created with the screen.
#include "Classes/Module/GameData.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/Planet.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/ScrollViewPlix.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "Classes/UI/TutorialScrollViewPlix.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextBMFont.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Builds the two planet views and drives what the player does on them. initPlanet fits both views
// to the window, creates scrollView_ and connects its touch callbacks, which the slider handlers
// and the tap handlers then rely on. A touch goes from onTapPlanetBegan to onTapStar, which pays
// the stars and draws the effect; a slider move goes through sliderValueToScale to the scroll
// view's zoom. rollbackScale is the one place that puts the planet into a fixed framing.
// resumeChara fills charas_, which the accessors at the end read and replace.
constexpr const char* kMainViewFile = "csb/main_view.csb";
constexpr const char* kFeverViewFile = "csb/main_view_fever.csb";
constexpr const char* kPlanetTapFile = "csb/main_planettap.csb";
constexpr const char* kTapEffectFile = "csb/particle_star_new.csb";
constexpr const char* kFeverTapEffectFile = "csb/particle_star_new_fever.csb";
constexpr int kRaisedChildZOrder = 2;
constexpr int kFeverTapZOrder = 4;
constexpr int kTapEffectZOrder = 7;
constexpr float kTapEffectLifeSeconds = 3.0f;
// The yield over a tap keeps to a width the planet view holds wherever the finger is.
constexpr float kTapEffectTextWidth = 400.0f;
constexpr float kDragThreshold = 20.0f;
constexpr float kFramingSeconds = 0.2f;
// The middle of the zoom bar, which sliderValueToScale turns into the default scale.
constexpr int kDefaultSliderRatio = 50;
constexpr float kFeverFramingDrop = 185.0f;
constexpr float kNewCharaFramingDrop = 160.0f;

engine::ParticleSystem* particleIn(engine::Node* node, const std::string& name) {
    return node ? dynamic_cast<engine::ParticleSystem*>(node->getChildByName("//" + name))
                : nullptr;
}

// The planet views are drawn for the 960 x 1704 screen and scaled to the window's width, while the
// header keeps to the window's top and the card row to its bottom. On a taller window the view's
// background and its sky grow to cover it (the sky centred across); on any other shape the planet
// area moves by half the difference in height, so the planet keeps its place between the header and
// the card row, and the UFO channel and the fever's title keep their distance below the header.
void fitPlanetViewToWindow(engine::Node* view) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A copy of the drawn size, needed because the view's content size may be changed below while
    // the later sums still use the original.
    const engine::Size drawn = view->getContentSize();
    if (window.width <= 0.0f || drawn.width <= 0.0f || drawn.height <= 0.0f) {
        return;
    }
    // The window's height in the view's own units. A 480 x 1065 window and a 960 x 1704 view give
    // 1065 * 960 / 480 = 2130, so extraHeight is 426. The sky is then scaled by 1.25 and shifted
    // to x = -120, the planet area rises by 213 and the nodes below the header by 426. On a
    // shorter window extraHeight is negative: those nodes move down and the sky keeps scale 1.
    const float windowHeight = window.height * drawn.width / window.width;
    const float extraHeight = windowHeight - drawn.height;
    if (extraHeight > 0.0f) {
        view->setContentSize({drawn.width, windowHeight});
    }
    if (engine::Node* const sky = view->getChildByName("sky")) {
        const float cover = std::max(1.0f, windowHeight / drawn.height);
        sky->setScale(cover);
        sky->setPositionX(drawn.width * (1.0f - cover) / 2.0f);
    }
    if (engine::Node* const area = view->getChildByName("scrollView")) {
        area->setPositionY(area->getPositionY() + extraHeight / 2.0f);
    }
    for (const char* const belowHeader : {"UFOch", "fever_title"}) {
        if (engine::Node* const node = view->getChildByName(belowHeader)) {
            node->setPositionY(node->getPositionY() + extraHeight);
        }
    }
}

} // namespace

// ---- building the views

void MainScene::initPlanet() {
    // Order matters here: the views and tap layouts come first, then the scroll view, then the
    // framing and the zoom controls, which need scrollView_. Without the main view nothing is
    // built; without the fever view the rest still is.
    engine::Node* const mainView = initCommonUI(kMainViewFile, kTagMainView, kZOrderMainView);
    if (mainView == nullptr) {
        return;
    }
    fitPlanetViewToWindow(mainView);
    for (const char* raised : {"zoom", "UFOch", "tap"}) {
        if (engine::Node* const child = mainView->getChildByName(raised)) {
            child->setLocalZOrder(kRaisedChildZOrder);
        }
    }
    planet_->setCsb(mainView);
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);

    engine::Node* const mainWrapper = TalUtils::getStarWrapper(mainView);
    if (engine::Node* const tapLayout = engine::LayoutLoader::createNode(kPlanetTapFile)) {
        tapLayout->setTag(kTagPlanetTap);
        if (engine::ActionTimeline* const timeline =
                engine::LayoutLoader::createTimeline(kPlanetTapFile)) {
            tapLayout->runAction(timeline);
        }
        planet_->setPlanetTapAction(NodeUtil::getTimeline(tapLayout));
        tapLayout->setPosition(0.0f, 0.0f);
        tapLayout->setAnchorPoint({0.0f, 0.0f});
        if (mainWrapper != nullptr) {
            mainWrapper->addChild(tapLayout);
        }
    }

    engine::Node* const feverView = initCommonUI(kFeverViewFile, kTagFeverView, kZOrderFeverView);
    if (feverView != nullptr) {
        fitPlanetViewToWindow(feverView);
        engine::Node* const feverWrapper = TalUtils::getStarWrapper(feverView);
        engine::Node* const feverTap = engine::LayoutLoader::createNode(kPlanetTapFile);
        if (feverTap != nullptr && feverWrapper != nullptr) {
            feverWrapper->addChild(feverTap, kFeverTapZOrder, kTagFeverPlanetTap);
            engine::Node* const mainStar =
                mainWrapper ? mainWrapper->getChildByName("//star") : nullptr;
            engine::Node* const feverStar = feverTap->getChildByName("//star");
            // The tap animation in the fever view is a second copy of the same layout, so its star
            // is moved to where the main view's star stands.
            if (mainStar != nullptr && feverStar != nullptr) {
                feverStar->setPosition(mainStar->getPosition());
            }
            if (engine::ActionTimeline* const timeline =
                    engine::LayoutLoader::createTimeline(kPlanetTapFile)) {
                feverTap->runAction(timeline);
                planet_->setFeverPlanetTapAction(timeline);
            }
        }
        planet_->setCsbFever(feverView);
    }
    planet_->show(1);

    auto* const scrollArea =
        dynamic_cast<engine::ui::Widget*>(mainView->getChildByName("//scrollView"));
    // Without the scroll area scrollView_ is not created, so the framing, the grade picture and
    // the zoom controls that follow are skipped too.
    if (scrollArea == nullptr) {
        engine::log("MainScene: %s has no \"scrollView\"", kMainViewFile);
        return;
    }
    scrollView_ = isTutorialMode() ? TutorialScrollViewPlix::create(scrollArea)
                                   : ScrollViewPlix::create(scrollArea);
    scrollView_->setOnTouchBegan([this](engine::Touch* touch, engine::Event* event) {
        return onTapPlanetBegan(touch, event);
    });
    scrollView_->setOnTouchMoved(
        [this](engine::Touch* touch, engine::Event* event) { onTapPlanetMoved(touch, event); });
    scrollView_->setOnTouchEnded(
        [this](engine::Touch* touch, engine::Event* event) { onTapPlanetEnded(touch, event); });

    // With the flag set and grade 4 reached, the planet is drawn as grade 3 until swapInNewPlanet
    // runs. At grade 1 there is no lower grade to show, so it stays 1. The grade-up framing is
    // applied without animation, so the planet is already in place when the celebration starts.
    const bool gradeUpPending = gameData_->getGradeUpFlg();
    // A pending grade-up shows the grade left behind; its presentation switches to the new one.
    const int shownGrade = gradeUpPending && grade - 1 >= 1 ? grade - 1 : grade;
    if (gradeUpPending) {
        rollbackScale(mainView, kRollbackScaleGradeUp, false);
    } else {
        rollbackScale(mainView, kRollbackScaleNormal, true);
    }
    if (auto* const star = dynamic_cast<engine::Sprite*>(
            mainWrapper ? mainWrapper->getChildByName("//star") : nullptr)) {
        star->setTexture(gameData_->getPlanetGradeImage(shownGrade));
    }
    Planet::fitStarFountain(mainView);
    // Uses the same grade as the picture, so that the area map matches the planet on screen;
    // swapInNewPlanet replaces both together.
    planet_->saveAreas(gameData_->getAreaMapTip(shownGrade), 0.0f, 0.0f);

    addSliderEventListener();
    if (engine::Node* const zoom = mainView->getChildByName("zoom")) {
        addButton(kBtnZoom100, zoom, "//zoom_100", screenButton(&MainScene::pushSliderReset));
    }
}

// ---- planet taps

bool MainScene::onTapPlanetBegan(engine::Touch* touch, engine::Event*) {
    // During a fever the screen-wide listener pays every touch, this one included.
    if (!scrollView_->getIsTouchedChara() && !gameData_->isStartedFeverAnim()) {
        // Stars are paid when the finger goes down, before it is known whether the touch becomes a
        // drag, so a scroll that starts on the planet earns a tap as well. A touch on a character
        // does not.
        onTapStar(touch, false);
    }
    scrollView_->setTouchPointBegan(touch->getLocation());
    scrollView_->setIsScroll(false);
    return true;
}

void MainScene::onTapPlanetMoved(engine::Touch* touch, engine::Event*) {
    // Exactly 20 still counts as a tap, anything beyond as a drag. The mark is not taken back if
    // the finger returns; the next touch clears it.
    if (touch->getLocation().distance(scrollView_->getTouchPointBegan()) > kDragThreshold) {
        scrollView_->setIsScroll(true);
    }
}

void MainScene::onTapPlanetEnded(engine::Touch*, engine::Event*) {
    // Only a plain tap gets here: a drag sets the scroll mark, and a slider move sets the zoom
    // mark, which rollbackScale clears.
    if (!scrollView_->getIsScroll() && !scrollView_->getIsZoom() &&
        !gameData_->isStartedFeverAnim()) {
        movingCharacter();
    }
}

// The fever argument only picks which view's timeline plays, for example "planet_tap_3" at grade
// 3; emitTapStar asks the game data itself which view is showing. A missing timeline costs only
// the animation: the stars are still paid, and the header is refreshed after they are added.
void MainScene::onTapStar(engine::Touch* touch, bool fever) {
    engine::ActionTimeline* const timeline =
        fever ? planet_->getFeverPlanetTapAction() : planet_->getPlanetTapAction();
    if (timeline != nullptr) {
        timeline->play("planet_tap_" +
                           std::to_string(gameData_->getPlanetGrade(GameData::kGradeStatusNow)),
                       false);
    }
    emitTapStar(touch);
    gameData_->setTapTotal(gameData_->getTapTotal() + 1);
    gameData_->addStar(gameData_->getEarnedStarCount());
    updateHeaderStars();
}

void MainScene::emitTapStar(engine::Touch* touch) {
    const bool feverShown = gameData_->isStartedFeverAnim();
    engine::Node* const view = feverShown ? getFeverView() : getMainView();
    engine::Node* const tapLayer = view ? view->getChildByName("tap") : nullptr;
    engine::Node* const effect =
        engine::LayoutLoader::createNode(feverShown ? kFeverTapEffectFile : kTapEffectFile);
    if (tapLayer == nullptr || effect == nullptr) {
        engine::log("MainScene: no tap effect (missing \"tap\" layer or effect layout)");
        return;
    }
    if (engine::ParticleSystem* const burst = particleIn(effect, "particle_star_tap_new")) {
        burst->setTotalParticles(gameData_->getTapParticleAmount());
    }
    effect->setAnchorPoint({0.5f, 0.5f});
    // The touch is in screen coordinates, while the effect becomes a child of the tap layer, so
    // the point is converted into that layer's space.
    effect->setPosition(tapLayer->convertToNodeSpace(touch->getLocation()));
    tapLayer->addChild(effect, kTapEffectZOrder);
    // The effect removes itself: the end of a fever stops every action of the screen, which
    // would leave an effect waiting on the screen for good.
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(kTapEffectLifeSeconds),
                                               engine::RemoveSelf::create()));
    // fitText is given the full number and a short form along with the width limit, so that a
    // large yield has a compact spelling available.
    const long long yield = gameData_->getEarnedStarCount();
    TalUtils::fitText(effect->getChildByName("//getstar_degital"), "＋" + std::to_string(yield),
                      "＋" + TalUtils::shortFormat(yield), kTapEffectTextWidth);
    if (engine::ActionTimeline* const timeline =
            engine::LayoutLoader::createTimeline(kTapEffectFile)) {
        effect->runAction(timeline);
        timeline->play("tap_particle", false);
    }
    sound_->playEffect(scene_names::sound::kPlanetTap);
}

// ---- zoom

float MainScene::sliderValueToScale(float value, float minScale, float defScale, float maxScale) {
    // Two straight lines that meet at 50, so the default scale sits in the middle even when it is
    // not halfway between the limits. With limits 0.5 and 2 and default 1, the value 25 gives 0.01
    // * 25 + 0.5 = 0.75, 50 gives 1, 75 gives 0.02 * 75 + 0 = 1.5 and 100 gives 2.
    if (value > 50.0f) {
        return (maxScale - defScale) / 50.0f * value + (2.0f * defScale - maxScale);
    }
    return (defScale - minScale) / 50.0f * value + minScale;
}

engine::ui::Slider* MainScene::getZoomBar() const {
    engine::Node* const view = getMainView();
    engine::Node* const zoom = view ? view->getChildByName("zoom") : nullptr;
    return zoom ? dynamic_cast<engine::ui::Slider*>(zoom->getChildByName("//zoom_bar")) : nullptr;
}

void MainScene::addSliderEventListener() {
    engine::ui::Slider* const slider = getZoomBar();
    if (slider == nullptr) {
        engine::log("MainScene: %s has no \"zoom\" / \"zoom_bar\"", kMainViewFile);
        return;
    }
    slider->addEventListener(
        [this, slider](engine::Ref* sender, engine::ui::Slider::EventType type) {
            onSliderEvent(sender, slider, static_cast<int>(type));
        });
    slider->addTouchEventListener(
        [this](engine::Ref* sender, TouchPhase phase) { onSliderTouch(sender, phase); });
}

// Only value changes are handled. The value is stored in the scroll view as well as applied,
// because onSliderTouch reads it back when the finger lifts.
void MainScene::onSliderEvent(engine::Ref*, engine::ui::Slider* slider, int sliderEventType) {
    if (static_cast<engine::ui::Slider::EventType>(sliderEventType) !=
        engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
        return;
    }
    const int value = slider->getPercent();
    scrollView_->setSliderRatio(value);
    const float scale =
        sliderValueToScale(static_cast<float>(value), gameData_->getPlanetMinScale(),
                           gameData_->getPlanetDefScale(), gameData_->getPlanetMaxScale());
    scrollView_->setIsZoom(true);
    scrollView_->onZoom(scale);
}

void MainScene::onSliderTouch(engine::Ref* sender, TouchPhase phase) {
    // Scroll events are off while the bar is held, so that dragging it does not also move the
    // planet. On release they are turned on and the bar is set to the stored ratio.
    if (phase == TouchPhase::BEGAN) {
        sound_->playEffect(scene_names::sound::kButton);
        scrollView_->setCanDispatchSvEvt(false);
        scrollView_->onZoomBegan();
    } else if (phase == TouchPhase::ENDED) {
        scrollView_->setCanDispatchSvEvt(true);
        if (auto* const slider = dynamic_cast<engine::ui::Slider*>(sender)) {
            slider->setPercent(scrollView_->getSliderRatio());
        }
    }
}

void MainScene::pushSliderReset(engine::Ref*, TouchPhase) {
    scrollView_->setCanDispatchSvEvt(true);
    rollbackScale(getMainView(), kRollbackScaleNormal, true);
    sound_->playEffect(scene_names::sound::kButton);
}

// Sets the planet's scale and position for one of the fixed framings and drops any zoom mark and
// scrolled distance. It does nothing before scrollView_ exists. The sleep icon gets the final
// scale at once, even when the planet itself is animated.
void MainScene::rollbackScale(engine::Node* view, kRollbackScaleType type, bool animated) {
    if (!scrollView_ || view == nullptr) {
        return;
    }
    float scale = gameData_->getPlanetDefScale();
    scrollView_->setIsZoom(false);
    scrollView_->setSwMovedDistance({0.0f, 0.0f});
    engine::Node* const wrapper = TalUtils::getStarWrapper(view);
    if (wrapper == nullptr) {
        return;
    }
    engine::Vec2 target;
    switch (type) {
    case kRollbackScaleNormal:
        target = scrollView_->getPosAfterZoom(scale);
        break;
    // Starts from the normal framing and goes lower: with a default planet Y of 15 the target is
    // 185 + 15 = 200 below it.
    case kRollbackScaleFever:
        target = scrollView_->getPosAfterZoom(scale) +
                 engine::Vec2(0.0f, -kFeverFramingDrop - gameData_->getPlanetDefPosY());
        break;
    case kRollbackScaleNewChara:
        scale = 1.0f;
        target = scrollView_->getSwDefPos() -
                 engine::Vec2(0.0f, gameData_->getPlanetDefPosY() + kNewCharaFramingDrop);
        break;
    // Uses the current grade's offset even while initPlanet still shows the previous picture, so
    // the later swap finds the planet where it belongs.
    case kRollbackScaleGradeUp:
        scale = 1.0f;
        target = scrollView_->getSwDefPos() -
                 engine::Vec2(0.0f, gameData_->getPlanetGradeupPosY(
                                        gameData_->getPlanetGrade(GameData::kGradeStatusNow)));
        break;
    }
    scrollView_->onZoomBegan();
    scrollView_->updateSleepIconScale(scale);
    // The immediate path returns before the slider is touched; only the animated one sets it back
    // to the middle.
    if (!animated) {
        wrapper->setScale(scale);
        wrapper->setPosition(target);
        return;
    }
    // Scale and position change together over 0.2 seconds, and the bar and the stored ratio are
    // set to 50 only after that, so both agree with each other.
    wrapper->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kFramingSeconds, scale),
                              engine::MoveTo::create(kFramingSeconds, target)),
        engine::CallFunc::create([this] {
            if (engine::ui::Slider* const slider = getZoomBar()) {
                slider->setPercent(kDefaultSliderRatio);
            }
            scrollView_->setSliderRatio(kDefaultSliderRatio);
        })));
}

// ---- the residents on the planet

void MainScene::resumeChara() {
    // Creates a character for each id of the current grade and sorts it into one of three cases:
    // living on the planet, waiting to come, or dropped. Guests are gathered apart and appended at
    // the end, so they follow the ordinary residents in charas_.
    const std::vector<int> shown = gameData_->getCharaList(false);
    const std::vector<int> met = gameData_->getCharaListAll();
    const auto hasCome = [&met](int id) {
        return std::find(met.begin(), met.end(), id) != met.end();
    };
    std::vector<engine::RefPtr<Chara>> guests;
    for (const int id : gameData_->getCharaListFromNowGrade()) {
        Chara* const chara = Chara::create(id, this);
        if (chara == nullptr) {
            engine::log("MainScene: resident %d could not be created", id);
            continue;
        }
        chara->setWakeupCallback([this] { onWakeup(); });
        const bool livesHere = std::find(shown.begin(), shown.end(), id) != shown.end();
        // Only those in the shown list are placed on the planet and animated. One sleeper among
        // them is enough to turn on the sleep icon.
        if (livesHere) {
            chara->setArea(planet_.get());
            if (engine::Node* const wrapper = getStarWrapper()) {
                wrapper->addChild(chara->getCsb());
            }
            setCharaInFeverNode(chara);
            chara->startAnimation();
            chara->openContents(true);
            if (chara->getIsSleep()) {
                setSleepIcon(true);
            }
        }
        const int type = chara->getCharaType();
        // A review character not living here is kept only if this version has been reviewed and
        // the character not yet given. Ordinary residents are kept in charas_ even when they are
        // not on the planet.
        if (type == GameData::kCharaTypeReview) {
            if (livesHere ||
                (gameData_->isReviewedThisVersion() && !gameData_->isReviewCharaGiven())) {
                guests.emplace_back(chara);
                startGuestSchedule();
            }
        } else if (type == GameData::kCharaTypeGuest) {
            // A guest who came and went never comes back: no card waits for it.
            if (livesHere || !hasCome(id)) {
                guests.emplace_back(chara);
                startGuestSchedule();
            }
        } else {
            charas_.emplace_back(chara);
        }
    }
    charas_.insert(charas_.end(), guests.begin(), guests.end());
    gameData_->updateProductStars();
    updateHeaderAutoStars();
}

// The pointers are borrowed: charas_ holds the references, so they should not be kept beyond a
// change to it.
std::vector<Chara*> MainScene::getCharalist() const {
    std::vector<Chara*> list;
    list.reserve(charas_.size());
    for (const auto& chara : charas_) {
        list.push_back(chara.get());
    }
    return list;
}

// Replaces the whole list in the given order. Entries must not be null, since getChara calls
// through them without a check.
void MainScene::setCharalist(const std::vector<Chara*>& charas) {
    charas_.assign(charas.begin(), charas.end());
}

Chara* MainScene::getChara(int charaId) const {
    const auto found = std::find_if(charas_.begin(), charas_.end(), [charaId](const auto& chara) {
        return chara->getCharaID() == charaId;
    });
    return found == charas_.end() ? nullptr : found->get();
}

// Three answers: true or false for a character in charas_, and no value when the id is not there,
// so that absent is not mistaken for awake.
std::optional<bool> MainScene::isCharaShownAsleep(int charaId) const {
    if (const Chara* const chara = getChara(charaId)) {
        return chara->getIsSleep();
    }
    return std::nullopt;
}
