// TutorialPopup: the pages, the opening, page-turning and closing animations with their sounds,
// and the listener that turns the pages.
#include "Classes/Scene/TutorialPopup.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/TutorialTap.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {

constexpr const char* kTextPath = "//tutorial_text";
constexpr const char* kInAnimation = "comeback_in";
constexpr const char* kNextPageAnimation = "nextpage";
constexpr const char* kOutAnimation = "comeback_out";
// Where the next-page hand points, in the layout's own units.
const engine::Vec2 kNextPageHintPosition(830.0f, 700.0f);
constexpr float kNextPageHintScale = 1.0f;

} // namespace

TutorialPopup* TutorialPopup::create() {
    TutorialPopup* const popup = engine::makeAutoreleased<TutorialPopup>();
    if (popup == nullptr) {
        engine::log("TutorialPopup: %s could not be loaded", kLayoutFile);
    }
    return popup;
}

TutorialPopup::~TutorialPopup() {
    // The listener is registered by fixed priority and its callbacks capture this object, so it
    // must leave the dispatcher before the pop-up goes. It is still null when init stopped at the
    // layout.
    if (touchListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            touchListener_.get());
    }
}

// The layout is loaded first, so a failure returns before a listener is registered. The hand is
// optional: showTap and hideTap do nothing without one.
bool TutorialPopup::init() {
    csb_ = LayoutUtil::loadScaled(kLayoutFile);
    if (!csb_) {
        return false;
    }
    csb_->setVisible(false);
    if (TutorialTap* const hint = TutorialTap::create(kNextPageHintScale)) {
        hint->getCsb()->setPosition(kNextPageHintPosition);
        csb_->addChild(hint->getCsb());
        // Only the hand's node joins the layout; the TutorialTap object is kept alive by this
        // reference.
        setTutorialTap(hint);
    }
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // Accepts a touch wherever it lands, so a tap anywhere counts. Whether it has an effect is
    // decided at its end, by acceptsTaps_ in onTapEnded.
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) {
        return true;
    };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        onTapEnded();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), kTouchPriority);
    return true;
}

// Starts again at page 0 and keeps the phase for the close callback. Taps stay ignored until the
// opening animation ends and runs `opened`.
void TutorialPopup::show(int phase) {
    page_ = 0;
    phase_ = phase;
    pages_ = GameData::getInstance()->getTutorialMessage(phase);
    // The placeholder keeps pages_ from being empty: front() needs one entry, and the single page
    // can then be closed with one tap like a real one.
    if (pages_.empty()) {
        engine::log("TutorialPopup: the word table has no message for phase %d", phase);
        pages_.emplace_back(kMissingMessage);
    }
    updateText(pages_.front());
    acceptsTaps_ = false;
    hideTap();
    csb_->setVisible(true);
    auto opened = [this] {
        acceptsTaps_ = true;
        showTap();
    };
    // Without its opening animation the window is open at once rather than never.
    if (!LayoutUtil::playAnimationOnce(csb_.get(), kLayoutFile, kInAnimation, opened)) {
        opened();
    }
    SoundManager::getInstance()->playEffect(scene_names::sound::kUfoIn);
}

void TutorialPopup::hide() {
    acceptsTaps_ = false;
    hideTap();
    // The window is hidden before the callback runs, so the callback may call show for another
    // phase. phase_ is read at this moment, not when hide was called.
    auto closed = [this] {
        csb_->setVisible(false);
        if (closeCallback_) {
            closeCallback_(phase_);
        }
    };
    // When the animation does not start, `closed` runs here, so the callback is then called inside
    // hide and before the closing sound.
    if (!LayoutUtil::playAnimationOnce(csb_.get(), kLayoutFile, kOutAnimation, closed)) {
        closed();
    }
    SoundManager::getInstance()->playEffect(scene_names::sound::kUfoOut);
}

// Works in the coordinates of the window's parent, since that is what setPositionY expects; the
// other node may sit in a differently scaled branch. Without a window or its parent nothing moves.
void TutorialPopup::keepAbove(const engine::Node& other, float gap) {
    engine::Node* const window = csb_ ? csb_->getChildByName("tutorial_window") : nullptr;
    engine::Node* const space = window ? window->getParent() : nullptr;
    if (space == nullptr) {
        return;
    }
    const float otherTop =
        space->convertToNodeSpace(other.convertToWorldSpace({0.0f, other.getContentSize().height}))
            .y;
    const float height = window->getContentSize().height;
    // The part of the window under its anchor: height 300 with anchor 0.5 gives 150 below and 150
    // above.
    const float below = window->getAnchorPoint().y * height;
    // The guide stands on the window's top edge.
    float guideHeight = 0.0f;
    if (const engine::Node* const guide = window->getChildByName("tutorial_guide")) {
        guideHeight = guide->getContentSize().height * guide->getScaleY();
    }
    const float screenTop =
        space->convertToNodeSpace({0.0f, engine::Director::getInstance()->getWinSize().height}).y;
    const float highest = screenTop - (height - below) - guideHeight;
    const float lowest = otherTop + gap + below;
    // The upper limit is applied last, so it wins when both cannot be met. With `below` 150, the
    // other node's top at 500 and a gap of 20, lowest is 670: a window at 600 rises to 670, one at
    // 900 stays. If highest were 650, both would end at 650.
    window->setPositionY(std::min(std::max(window->getPositionY(), lowest), highest));
}

void TutorialPopup::updateText(const std::string& text) {
    NodeUtil::setText(csb_->getChildByName(kTextPath), text);
}

void TutorialPopup::setTutorialTap(TutorialTap* tap) {
    tutorialTap_ = tap;
}

void TutorialPopup::showTap() {
    if (tutorialTap_) {
        tutorialTap_->show();
    }
}

void TutorialPopup::hideTap() {
    if (tutorialTap_) {
        tutorialTap_->hide();
    }
}

void TutorialPopup::onTapEnded() {
    if (!acceptsTaps_) {
        return;
    }
    // With three pages, taps on pages 0 and 1 turn the page and the tap on page 2 closes the
    // window.
    if (page_ + 1 < getPageCount()) {
        turnPage();
    } else {
        hide();
    }
}

// Relies on onTapEnded having checked that another page exists; the index is not checked here. The
// text changes before the animation starts, so the page turns even if the animation cannot play.
void TutorialPopup::turnPage() {
    ++page_;
    updateText(pages_[static_cast<std::size_t>(page_)]);
    LayoutUtil::playAnimationOnce(csb_.get(), kLayoutFile, kNextPageAnimation);
    SoundManager::getInstance()->playEffect(scene_names::sound::kButton);
}
