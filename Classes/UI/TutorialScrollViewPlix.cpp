// TutorialScrollViewPlix: the controller whose pan and zoom steps leave the planet where it is.
#include "Classes/UI/TutorialScrollViewPlix.h"

TutorialScrollViewPlix* TutorialScrollViewPlix::create(engine::ui::Widget* mainScrollArea) {
    return engine::makeAutoreleased<TutorialScrollViewPlix>(mainScrollArea);
}

void TutorialScrollViewPlix::onScrollBegan() {
}

void TutorialScrollViewPlix::onScrollMoved(const engine::Vec2& /*location*/) {
}

void TutorialScrollViewPlix::onScrollEnded() {
}

void TutorialScrollViewPlix::onZoom(float /*scale*/) {
}
