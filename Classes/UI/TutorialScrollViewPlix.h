// TutorialScrollViewPlix: the planet view's controller during the tutorial. Taps reach the owner
// as with ScrollViewPlix, and pinches still move the zoom ratio and the zoom bar, but the planet
// is never panned or scaled.
#pragma once

#include "Classes/UI/ScrollViewPlix.h"

class TutorialScrollViewPlix : public ScrollViewPlix {
public:
    static TutorialScrollViewPlix* create(engine::ui::Widget* mainScrollArea);

    void onScrollBegan() override;
    void onScrollMoved(const engine::Vec2& location) override;
    void onScrollEnded() override;
    void onZoom(float scale) override;

private:
    using ScrollViewPlix::ScrollViewPlix;

    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);
};
