// ScrollViewPlix: the drag and pinch controller of the planet view. Attached to the view's scroll
// area, it moves and scales the area's "star_wrapper" within bounds, keeps the residents' sleep
// effects readable while zooming, keeps the zoom as a ratio of 0 to 100 for the zoom bar (50 is
// the planet's default scale), and hands single-finger touches to its owner, who tells taps
// from drags. It is not a node; the owner keeps it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class Event;
class EventDispatcher;
class Touch;
} // namespace engine

class ScrollViewPlix : public engine::Ref {
public:
    using TouchBeganCallback = std::function<bool(engine::Touch*, engine::Event*)>;
    using TouchCallback = std::function<void(engine::Touch*, engine::Event*)>;

    // A controller over `mainScrollArea`, whose first descendant "star_wrapper" it moves.
    static ScrollViewPlix* create(engine::ui::Widget* mainScrollArea);
    ~ScrollViewPlix() override;

    virtual engine::ui::Widget* getMainScrollArea() const;
    virtual void setMainScrollArea(engine::ui::Widget* area);
    virtual engine::Vec2 getTouchPointBegan() const;
    virtual void setTouchPointBegan(const engine::Vec2& point);
    virtual engine::Vec2 getSwDefPos() const;
    virtual void setSwDefPos(const engine::Vec2& position);
    virtual engine::Vec2 getSwZoomedPos() const;
    virtual void setSwZoomedPos(const engine::Vec2& position);
    virtual engine::Vec2 getSwMovedDistance() const;
    virtual void setSwMovedDistance(const engine::Vec2& distance);
    virtual int getSliderRatio() const;
    virtual void setSliderRatio(int ratio);
    virtual bool getIsScroll() const;
    virtual void setIsScroll(bool scrolling);
    virtual bool getIsZoom() const;
    virtual void setIsZoom(bool zooming);
    virtual bool getCanDispatchSvEvt() const;
    virtual void setCanDispatchSvEvt(bool canDispatch);
    virtual bool getIsTouchedChara() const;
    virtual void setIsTouchedChara(bool touched);
    virtual TouchBeganCallback getOnTouchBegan() const;
    virtual void setOnTouchBegan(TouchBeganCallback callback);
    virtual TouchCallback getOnTouchMoved() const;
    virtual void setOnTouchMoved(TouchCallback callback);
    virtual TouchCallback getOnTouchEnded() const;
    virtual void setOnTouchEnded(TouchCallback callback);

    // The pan steps and the applying of a scale (the tutorial's controller does none of them).
    virtual void onScrollBegan();
    virtual void onScrollMoved(const engine::Vec2& location);
    virtual void onScrollEnded();
    virtual void onZoom(float scale);

    // Collects every "sleep_effect" below the scroll area, to be counter-scaled while zooming.
    void onZoomBegan();
    // Below a zoom of 1.5 gives the collected sleep effects the size they have at 1.5.
    void updateSleepIconScale(float scale);
    // The wrapper position for `scale` without panning; also stored as the zoomed position.
    engine::Vec2 getPosAfterZoom(float scale);
    // The planet scale of a zoom ratio: 0 the minimum, 50 the default, 100 the maximum.
    static float scaleOfRatio(float ratio);

    // The multi-touch listener's handlers.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    engine::Node* getStarWrapper() const { return starWrapper_.get(); }
    bool isPinchMode() const { return pinchMode_; }

protected:
    explicit ScrollViewPlix(engine::ui::Widget* mainScrollArea);
    bool init();

private:
    enum class Phase { Began, Moved, Ended };

    void registerTouches(const std::vector<engine::Touch*>& touches);
    void dispatch(Phase phase, engine::Event* event);
    void onPinchBegan();
    void onPinchMoved();
    void onPinchEnded();
    void forgetGesture();
    // The bounds of the wrapper position at `scale`: x in [min.x, max.x], y in [min.y, max.y].
    engine::Rect boundsAt(float scale) const;
    // How far the wrapper moves from its default position at `scale` so that the planet's centre
    // keeps its place.
    engine::Vec2 zoomShift(float scale) const;

    engine::RefPtr<engine::ui::Widget> mainScrollArea_;
    engine::Vec2 touchPointBegan_;
    engine::Vec2 swDefPos_;
    engine::Vec2 swZoomedPos_;
    engine::Vec2 swMovedDistance_;
    int sliderRatio_ = 50;
    bool isScroll_ = false;
    bool isZoom_ = false;
    bool canDispatchSvEvt_ = true;
    bool isTouchedChara_ = false;
    TouchBeganCallback onTouchBegan_;
    TouchCallback onTouchMoved_;
    TouchCallback onTouchEnded_;
    engine::EventDispatcher* eventDispatcher_ = nullptr;
    engine::RefPtr<engine::Node> starWrapper_;
    bool isInside_ = true;
    bool pinchMode_ = false;
    engine::Vec2 panStartPosition_;
    std::vector<engine::Touch*> registeredTouches_;
    std::vector<engine::Vec2> beganPoints_;
    std::vector<engine::RefPtr<engine::Node>> sleepEffects_;
    int pinchStartRatio_ = 50;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener_;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
