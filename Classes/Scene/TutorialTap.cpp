// TutorialTap: loading the hand's layout and its looping animation.
#include "Classes/Scene/TutorialTap.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"

#include <algorithm>

TutorialTap* TutorialTap::create(float scale) {
    TutorialTap* const tap = engine::makeAutoreleased<TutorialTap>();
    if (tap == nullptr || !tap->init(scale)) {
        engine::log("TutorialTap: %s could not be loaded", kLayoutFile);
        return nullptr;
    }
    return tap;
}

// Puts the hand at the target's centre in the target's own units: (100, 40) on a node of 200 by
// 80. Scale 1 is enough because a child takes on its parent's scale.
TutorialTap* TutorialTap::createOn(engine::Node& target) {
    TutorialTap* const tap = create(1.0f);
    if (tap != nullptr) {
        const engine::Size& size = target.getContentSize();
        tap->csb_->setPosition(size.width / 2.0f, size.height / 2.0f);
        target.addChild(tap->csb_.get());
    }
    return tap;
}

bool TutorialTap::init(float scale) {
    csb_ = engine::LayoutLoader::createNode(kLayoutFile);
    if (!csb_) {
        return false;
    }
    csb_->setScale(scale);
    csb_->setVisible(false);
    // The timeline is optional; without it the hand still shows, but does not move. It is attached
    // once and waits on frame 0 until show.
    timeline_ = engine::LayoutLoader::createTimeline(kLayoutFile);
    if (timeline_) {
        csb_->runAction(timeline_.get());
        timeline_->gotoFrameAndPause(0);
    }
    return true;
}

void TutorialTap::show() {
    csb_->setVisible(true);
    if (timeline_) {
        // Starts from frame 0 on every call, so a hand shown again begins its loop afresh.
        timeline_->gotoFrameAndPlay(0, true);
    }
}

void TutorialTap::hide() {
    csb_->setVisible(false);
}

void TutorialTap::setPos(const engine::Vec2& designPosition) {
    // Takes design units: at a design scale of 0.5, (800, 600) becomes (400, 300).
    csb_->setPosition(designPosition * engine::Director::getInstance()->getView().getDesignScale());
}

// Needs the hand to have a parent already, since the other node's right edge is converted into
// that parent's coordinates; otherwise the hand stays put.
void TutorialTap::keepRightOf(const engine::Node& other, float gap, float highestX) {
    const engine::Node* const parent = csb_->getParent();
    if (parent == nullptr) {
        return;
    }
    // How far the hand reaches left of the point it points at; its tap only moves it right.
    float reach = 0.0f;
    if (const engine::Node* const hand = csb_->getChildByName("tutorial_hand")) {
        reach = hand->getContentSize().width * hand->getAnchorPoint().x * hand->getScaleX() *
                csb_->getScaleX();
    }
    const engine::Size& size = other.getContentSize();
    const float otherRight =
        parent->convertToNodeSpace(other.convertToWorldSpace({size.width, 0.0f})).x;
    // A hand already far enough right is not pulled back towards the other node. highestX is
    // applied last and wins, even if the hand then overlaps that node.
    const float x = std::min(std::max(csb_->getPositionX(), otherRight + gap + reach), highestX);
    csb_->setPositionX(x);
}

// Goes through world coordinates, so the target may be anywhere in the scene. Call it after the
// hand has its parent: without one the world position is stored as it is.
void TutorialTap::pointAt(const engine::Node& target) {
    const engine::Size& size = target.getContentSize();
    const engine::Vec2 centre = target.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    const engine::Node* const parent = csb_->getParent();
    csb_->setPosition(parent ? parent->convertToNodeSpace(centre) : centre);
}
