// ScrollViewPlix: setup over the scroll area, the registration of at most two fingers per event,
// the dispatch of single-finger phases to the owner and of two-finger phases to the pinch, and the
// bounded pan and zoom of the star wrapper.
#include "Classes/UI/ScrollViewPlix.h"

#include "Classes/Module/GameData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace {

// The leading "//" lets getChildByName search at any depth; the sleep effect's name goes without
// it because collectByName compares it with getName directly.
constexpr const char* kStarWrapperName = "//star_wrapper";
constexpr const char* kPlanetName = "//star";
constexpr const char* kSleepEffectName = "sleep_effect";
// The zoom ratio of the planet's default scale, and its top.
constexpr float kDefaultRatio = 50.0f;
constexpr int kMaxRatio = 100;
// Finger travel per step of the zoom ratio.
constexpr float kPinchDistancePerRatio = 10.0f;
// Below this zoom the sleep effects keep the screen size they have at it.
constexpr float kSleepEffectZoom = 1.5f;
// The height of a sleep effect at a counter-scale of 1; updateSleepIconScale divides it by the
// factor.
constexpr float kSleepEffectY = 106.0f;
// How much of the planet image may leave the view on each side.
constexpr float kPlanetMargin = 240.0f + 100.0f;

// Walks the tree depth first and also goes below a match, so nested nodes of that name are found
// too. The RefPtr entries keep the nodes alive until the list is next cleared, even if a resident
// is removed meanwhile.
void collectByName(engine::Node* node, const std::string& name,
                   std::vector<engine::RefPtr<engine::Node>>& found) {
    for (const engine::RefPtr<engine::Node>& child : node->getChildren()) {
        if (child->getName() == name) {
            found.emplace_back(child);
        }
        collectByName(child.get(), name, found);
    }
}

// Only ever sets the flag and never clears it, so a caller can pass one flag for both axes and
// learn whether either was changed. A value exactly on a bound is not a correction.
float clampInto(float value, float low, float high, bool& corrected) {
    if (value < low) {
        corrected = true;
        return low;
    }
    if (value > high) {
        corrected = true;
        return high;
    }
    return value;
}

} // namespace

ScrollViewPlix* ScrollViewPlix::create(engine::ui::Widget* mainScrollArea) {
    return engine::makeAutoreleased<ScrollViewPlix>(mainScrollArea);
}

ScrollViewPlix::ScrollViewPlix(engine::ui::Widget* mainScrollArea)
    : mainScrollArea_(mainScrollArea) {
}

// The listener's lambdas hold a bare pointer to this object, so they must leave the dispatcher
// before it goes. The check covers an init that returned before creating the listener.
ScrollViewPlix::~ScrollViewPlix() {
    if (listener_ && eventDispatcher_) {
        eventDispatcher_->removeEventListener(listener_.get());
    }
}

bool ScrollViewPlix::init() {
    if (!mainScrollArea_) {
        return false;
    }
    starWrapper_ = mainScrollArea_->getChildByName(kStarWrapperName);
    if (!starWrapper_) {
        return false;
    }
    eventDispatcher_ = engine::Director::getInstance()->getEventDispatcher();
    const engine::Size& areaSize = mainScrollArea_->getContentSize();
    // The wrapper takes the area's size and a centred anchor so that setScale works about its
    // middle, which zoomShift counts on.
    starWrapper_->setContentSize(areaSize);
    starWrapper_->setAnchorPoint({0.5f, 0.5f});
    // The wrapper's y from the layout is read before setPosition overwrites it and is kept as an
    // offset from the area's middle. With an area 1000 high, a layout y of 20 and a planet offset
    // of -50, y becomes 500 + 20 - 50 = 470. Running this twice would add the offset twice.
    const engine::Vec2 position(areaSize.width / 2.0f,
                                areaSize.height / 2.0f + starWrapper_->getPositionY() +
                                    GameData::getInstance()->getPlanetDefPosY());
    starWrapper_->setPosition(position);
    swDefPos_ = position;
    swZoomedPos_ = position;

    listener_ = engine::EventListenerTouchAllAtOnce::create();
    listener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches,
                                       engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    listener_->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches,
                                       engine::Event* event) {
        onTouchesMoved(touches, event);
    };
    listener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches,
                                       engine::Event* event) {
        onTouchesEnded(touches, event);
    };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                             mainScrollArea_.get());
    return true;
}

engine::ui::Widget* ScrollViewPlix::getMainScrollArea() const {
    return mainScrollArea_.get();
}

// Swaps the pointer only: the listener stays attached to the earlier area and starWrapper_ still
// points to the wrapper found by init.
void ScrollViewPlix::setMainScrollArea(engine::ui::Widget* area) {
    mainScrollArea_ = area;
}

engine::Vec2 ScrollViewPlix::getTouchPointBegan() const {
    return touchPointBegan_;
}

void ScrollViewPlix::setTouchPointBegan(const engine::Vec2& point) {
    touchPointBegan_ = point;
}

engine::Vec2 ScrollViewPlix::getSwDefPos() const {
    return swDefPos_;
}

void ScrollViewPlix::setSwDefPos(const engine::Vec2& position) {
    swDefPos_ = position;
}

engine::Vec2 ScrollViewPlix::getSwZoomedPos() const {
    return swZoomedPos_;
}

void ScrollViewPlix::setSwZoomedPos(const engine::Vec2& position) {
    swZoomedPos_ = position;
}

engine::Vec2 ScrollViewPlix::getSwMovedDistance() const {
    return swMovedDistance_;
}

void ScrollViewPlix::setSwMovedDistance(const engine::Vec2& distance) {
    swMovedDistance_ = distance;
}

int ScrollViewPlix::getSliderRatio() const {
    return sliderRatio_;
}

// Stores the ratio without scaling anything; the caller applies it through scaleOfRatio and
// onZoom. The next pinch starts from this value.
void ScrollViewPlix::setSliderRatio(int ratio) {
    sliderRatio_ = ratio;
}

bool ScrollViewPlix::getIsScroll() const {
    return isScroll_;
}

void ScrollViewPlix::setIsScroll(bool scrolling) {
    isScroll_ = scrolling;
}

bool ScrollViewPlix::getIsZoom() const {
    return isZoom_;
}

void ScrollViewPlix::setIsZoom(bool zooming) {
    isZoom_ = zooming;
}

bool ScrollViewPlix::getCanDispatchSvEvt() const {
    return canDispatchSvEvt_;
}

// Switching this off during a gesture keeps its start points until the next touch end, which
// clears them without calling the owner.
void ScrollViewPlix::setCanDispatchSvEvt(bool canDispatch) {
    canDispatchSvEvt_ = canDispatch;
}

bool ScrollViewPlix::getIsTouchedChara() const {
    return isTouchedChara_;
}

void ScrollViewPlix::setIsTouchedChara(bool touched) {
    isTouchedChara_ = touched;
}

ScrollViewPlix::TouchBeganCallback ScrollViewPlix::getOnTouchBegan() const {
    return onTouchBegan_;
}

void ScrollViewPlix::setOnTouchBegan(TouchBeganCallback callback) {
    onTouchBegan_ = std::move(callback);
}

ScrollViewPlix::TouchCallback ScrollViewPlix::getOnTouchMoved() const {
    return onTouchMoved_;
}

void ScrollViewPlix::setOnTouchMoved(TouchCallback callback) {
    onTouchMoved_ = std::move(callback);
}

ScrollViewPlix::TouchCallback ScrollViewPlix::getOnTouchEnded() const {
    return onTouchEnded_;
}

void ScrollViewPlix::setOnTouchEnded(TouchCallback callback) {
    onTouchEnded_ = std::move(callback);
}

// Two straight lines that meet at 50, so the default sits mid-scale even when the ranges on its
// two sides differ. With scales 0.5, 1 and 3, ratio 25 gives 0.5 / 50 * 25 + 0.5 = 0.75 and ratio
// 75 gives 2 / 50 * 75 + (2 - 3) = 2. A ratio outside 0 to 100 runs on along its line, so callers
// clamp the result.
float ScrollViewPlix::scaleOfRatio(float ratio) {
    GameData* gameData = GameData::getInstance();
    const float minimum = gameData->getPlanetMinScale();
    const float standard = gameData->getPlanetDefScale();
    const float maximum = gameData->getPlanetMaxScale();
    if (ratio > kDefaultRatio) {
        return (maximum - standard) / kDefaultRatio * ratio + (2.0f * standard - maximum);
    }
    return (standard - minimum) / kDefaultRatio * ratio + minimum;
}

// Leaves the list empty for an event with more than two touches or with no finger of id 0 or 1,
// and the handlers take an empty list as an event to ignore. They clear it again when done, so the
// bare touch pointers are not kept between events.
void ScrollViewPlix::registerTouches(const std::vector<engine::Touch*>& touches) {
    registeredTouches_.clear();
    if (touches.empty() || touches.size() > 2) {
        return;
    }
    for (engine::Touch* touch : touches) {
        if (touch->getId() == 0 || touch->getId() == 1) {
            registeredTouches_.push_back(touch);
        }
    }
}

void ScrollViewPlix::onTouchesBegan(const std::vector<engine::Touch*>& touches,
                                    engine::Event* event) {
    if (!canDispatchSvEvt_) {
        return;
    }
    registerTouches(touches);
    if (registeredTouches_.empty()) {
        return;
    }
    // The number of start points decides the kind of gesture: one is a drag, two a pinch. Two
    // fingers landing in one event fill both at once, while a second finger landing later adds its
    // point to the first.
    if (beganPoints_.empty()) {
        for (const engine::Touch* touch : registeredTouches_) {
            beganPoints_.push_back(touch->getLocation());
        }
    } else if (beganPoints_.size() == 1 || registeredTouches_.front()->getId() == 1) {
        if (beganPoints_.size() < 2) {
            beganPoints_.push_back(registeredTouches_.front()->getLocation());
        }
    }
    // Stores where the wrapper stands before the owner hears of the touch. The finger's own start
    // is not stored here: onScrollMoved reads touchPointBegan_, which has to come through
    // setTouchPointBegan.
    onScrollBegan();
    dispatch(Phase::Began, event);
    // Stays on until forgetGesture, so when one finger of a pinch lifts, the other does not
    // suddenly drag the planet.
    if (beganPoints_.size() == 2) {
        pinchMode_ = true;
    }
    registeredTouches_.clear();
}

void ScrollViewPlix::onTouchesMoved(const std::vector<engine::Touch*>& touches,
                                    engine::Event* event) {
    if (!canDispatchSvEvt_) {
        return;
    }
    registerTouches(touches);
    if (registeredTouches_.empty()) {
        return;
    }
    if (pinchMode_) {
        // An event carrying just one of the two fingers changes no scale, since onPinchMoved needs
        // both positions.
        dispatch(Phase::Moved, event);
        isZoom_ = true;
    } else {
        // The wrapper is moved first, so the owner's callback already sees the new position.
        onScrollMoved(registeredTouches_.front()->getLocation());
        // The owner hears the move too, so it can tell a drag from a tap.
        dispatch(Phase::Moved, event);
    }
    registeredTouches_.clear();
}

void ScrollViewPlix::onTouchesEnded(const std::vector<engine::Touch*>& touches,
                                    engine::Event* event) {
    // A gesture that began on a resident ends here without reaching the owner, so it is not taken
    // for a tap on the planet. The flag holds for one touch end and is then reset.
    if (!canDispatchSvEvt_ || isTouchedChara_) {
        forgetGesture();
        isTouchedChara_ = false;
        return;
    }
    registerTouches(touches);
    if (registeredTouches_.empty()) {
        return;
    }
    onScrollEnded();
    // Must come before the start points are changed, because dispatch picks the receiver by their
    // number.
    dispatch(Phase::Ended, event);
    if (beganPoints_.size() == 2) {
        isZoom_ = false;
        if (registeredTouches_.size() == 2) {
            // Both fingers lifted together: the gesture is over.
            forgetGesture();
        } else {
            // With one point left, the remaining finger's moves and its end go to the owner's
            // callbacks.
            beganPoints_.pop_back();
        }
    } else if (beganPoints_.size() == 1) {
        forgetGesture();
    }
    registeredTouches_.clear();
}

// Resets the gesture alone; the pan offset, the zoom ratio and isInside_ carry over to the next
// one.
void ScrollViewPlix::forgetGesture() {
    isScroll_ = false;
    isZoom_ = false;
    pinchMode_ = false;
    beganPoints_.clear();
    registeredTouches_.clear();
}

// Expects at least one registered touch, as front() on an empty list is undefined; the handlers
// return early to ensure this. A move with no start point stored takes the pinch path, where
// onPinchMoved drops it.
void ScrollViewPlix::dispatch(Phase phase, engine::Event* event) {
    if (beganPoints_.size() == 1) {
        engine::Touch* touch = registeredTouches_.front();
        switch (phase) {
        case Phase::Began:
            if (onTouchBegan_) {
                // The returned bool is not read, so the owner cannot turn a touch down through it.
                onTouchBegan_(touch, event);
            }
            break;
        case Phase::Moved:
            if (onTouchMoved_) {
                onTouchMoved_(touch, event);
            }
            break;
        case Phase::Ended:
            if (onTouchEnded_) {
                onTouchEnded_(touch, event);
            }
            break;
        }
        return;
    }
    switch (phase) {
    case Phase::Began:
        onPinchBegan();
        break;
    case Phase::Moved:
        onPinchMoved();
        break;
    case Phase::Ended:
        onPinchEnded();
        break;
    }
}

// The ratio is frozen at the start because each move is measured from the start distance, not from
// the previous move.
void ScrollViewPlix::onPinchBegan() {
    onZoomBegan();
    pinchStartRatio_ = sliderRatio_;
}

void ScrollViewPlix::onPinchMoved() {
    if (beganPoints_.size() != 2 || registeredTouches_.size() != 2) {
        return;
    }
    isZoom_ = true;
    const float startDistance = beganPoints_[0].distance(beganPoints_[1]);
    const float distance =
        registeredTouches_[0]->getLocation().distance(registeredTouches_[1]->getLocation());
    // Starting at ratio 50, fingers that go from 200 to 350 apart give 50 + 150 / 10 = 65.
    const float ratio =
        static_cast<float>(pinchStartRatio_) + (distance - startDistance) / kPinchDistancePerRatio;
    GameData* gameData = GameData::getInstance();
    // Fingers can travel past either end of the ratio range, so the scale is held between the
    // planet's minimum and maximum.
    const float scale = std::clamp(scaleOfRatio(ratio), gameData->getPlanetMinScale(),
                                   gameData->getPlanetMaxScale());
    onZoom(scale);
    // The scale uses the fraction but the stored ratio drops it: 65.7 is kept as 65, and the next
    // pinch starts from there.
    sliderRatio_ = ratio > static_cast<float>(kMaxRatio) ? kMaxRatio : static_cast<int>(ratio);
}

// The zoom bar is looked up from the scroll area's parent and is set once the pinch ends, not on
// each move. A layout without the bar is left as it is.
void ScrollViewPlix::onPinchEnded() {
    engine::Node* parent = mainScrollArea_ ? mainScrollArea_->getParent() : nullptr;
    if (auto* slider =
            parent ? parent->getChildByName<engine::ui::Slider>("//zoom_bar") : nullptr) {
        slider->setPercent(sliderRatio_);
    }
}

void ScrollViewPlix::onZoomBegan() {
    // Collected anew for each pinch, since residents may have come or gone since the last one.
    sleepEffects_.clear();
    if (mainScrollArea_) {
        collectByName(mainScrollArea_.get(), kSleepEffectName, sleepEffects_);
    }
}

void ScrollViewPlix::updateSleepIconScale(float scale) {
    if (scale >= kSleepEffectZoom) {
        return;
    }
    // At a zoom of 0.75 the factor is 2, so an effect appears at 2 * 0.75 = 1.5 times its size,
    // and its y becomes 106 / 2 = 53.
    const float factor = kSleepEffectZoom / scale;
    for (const engine::RefPtr<engine::Node>& effect : sleepEffects_) {
        // A negative x scale is a mirrored effect; setScale would turn it back, so the sign is
        // kept and y is set apart.
        if (effect->getScaleX() < 0.0f) {
            effect->setScaleX(-factor);
            effect->setScaleY(factor);
        } else {
            effect->setScale(factor);
        }
        effect->setPositionY(kSleepEffectY / factor);
    }
}

engine::Vec2 ScrollViewPlix::getPosAfterZoom(float scale) {
    swZoomedPos_ = swDefPos_ + zoomShift(scale);
    return swZoomedPos_;
}

engine::Vec2 ScrollViewPlix::zoomShift(float scale) const {
    // The wrapper scales about its centre; it moves so that the planet's centre stays where it is
    // at scale 1. Keeping a point near the wrapper's bottom instead sends a planet whose default
    // zoom is below 1 up under the header, and off the screen at the highest grades.
    const engine::Node* const star = starWrapper_->getChildByName(kPlanetName);
    if (star == nullptr || star->getParent() == nullptr) {
        return {0.0f, 0.0f};
    }
    // Going through world space gives the planet's centre in the wrapper's own coordinates,
    // however many nodes lie between them. The wrapper's current scale cancels out, so this works
    // before or after setScale.
    const engine::Vec2 centre = starWrapper_->convertToNodeSpace(
        star->getParent()->convertToWorldSpace(star->getPosition()));
    const engine::Size& size = starWrapper_->getContentSize();
    const engine::Vec2 fromMiddle(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f);
    // For a centre 100 below the middle, scale 2 would put it 200 below; the shift of -100 * (1 -
    // 2) = +100 brings it back to 100 below.
    return fromMiddle * (1.0f - scale);
}

engine::Rect ScrollViewPlix::boundsAt(float scale) const {
    const engine::Node* star = starWrapper_->getChildByName(kPlanetName);
    const float starWidth = star ? star->getContentSize().width : 0.0f;
    // With a planet 1340 wide at scale 1 the margin is (1340 - 340) / 2 = 500, so in an area 640
    // wide x may run from -500 to 1140. The range grows with the scale.
    const float margin = (starWidth - kPlanetMargin) * scale / 2.0f;
    const engine::Size& areaSize = mainScrollArea_->getContentSize();
    // Vertically the range is centred on the zoomed position rather than on the area, so
    // swZoomedPos_ has to match the scale passed in.
    const float zoomedY = swZoomedPos_.y;
    return {-margin, zoomedY - areaSize.height / 2.0f - margin, areaSize.width + 2.0f * margin,
            areaSize.height + 2.0f * margin};
}

void ScrollViewPlix::onZoom(float scale) {
    updateSleepIconScale(scale);
    starWrapper_->setScale(scale);
    // getPosAfterZoom also stores swZoomedPos_, which boundsAt reads, so it has to run first.
    // Adding the pan offset keeps the player's drag across a zoom.
    const engine::Vec2 target = getPosAfterZoom(scale) + swMovedDistance_;
    const engine::Rect bounds = boundsAt(scale);
    bool corrected = false;
    const float x = clampInto(target.x, bounds.getMinX(), bounds.getMaxX(), corrected);
    const float y = clampInto(target.y, bounds.getMinY(), bounds.getMaxY(), corrected);
    // The pan offset is left as it was, so zooming back can return the planet to where it had been
    // dragged. The cleared flag is taken up by the next drag step.
    if (corrected) {
        isInside_ = false;
    }
    starWrapper_->setPosition(x, y);
}

void ScrollViewPlix::onScrollBegan() {
    isScroll_ = true;
    panStartPosition_ = starWrapper_->getPosition();
}

void ScrollViewPlix::onScrollMoved(const engine::Vec2& location) {
    const float scale = starWrapper_->getScale();
    // From a wrapper at (320, 480), a finger going from (100, 100) to (130, 90) gives (350, 470).
    const engine::Vec2 position = panStartPosition_ + location - touchPointBegan_;
    const bool inBounds = boundsAt(scale).containsPoint(position);
    if (inBounds && isInside_) {
        starWrapper_->setPosition(position);
        // Stored relative to the unpanned position at this scale, so that onZoom can add it to the
        // unpanned position at another one.
        swMovedDistance_ = position - (swDefPos_ + zoomShift(scale));
        return;
    }
    // A drag beyond a bound holds the planet, and so does the first drag after a corrected zoom.
    isInside_ = true;
}

// Nothing is left to settle: each move has already placed the wrapper and stored the offset. It
// remains as a virtual step that onTouchesEnded calls.
void ScrollViewPlix::onScrollEnded() {
}
