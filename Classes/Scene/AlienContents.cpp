// AlienContents: loads one card layout and reaches its parts by their paths from the root.
#include "Classes/Scene/AlienContents.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"

// Wraps one loaded card layout: init() stores its root in csb_, and each part getter looks its
// node up through part() at the moment of the call. No part is cached, so a getter reflects the
// tree as it is then, and callers must expect nullptr for a missing part. The visibility setters
// build on the same lookups and do nothing when the part is absent.
AlienContents* AlienContents::create() {
    return engine::makeAutoreleased<AlienContents>();
}

AlienContents::~AlienContents() = default;

bool AlienContents::init() {
    csb_ = engine::LayoutLoader::createNode(kLayoutPath);
    // A card without a root is refused here, which is what lets part() use csb_ without a check.
    if (!csb_) {
        engine::log("AlienContents: the card layout \"%s\" did not load", kLayoutPath);
        return false;
    }
    return true;
}

engine::Node* AlienContents::getCsb() const {
    return csb_.get();
}

engine::Node* AlienContents::part(const char* path) const {
    // Needs a successful init(), since csb_ is used unchecked. The path starts below the root, so
    // it does not contain the root's own name.
    return csb_->getChildByName(path);
}

engine::Node* AlienContents::getCharaOpen() const {
    return part("chara_open");
}

engine::Node* AlienContents::getCharaLock() const {
    return part("chara_open/chara_lock");
}

engine::Node* AlienContents::getCharaMask() const {
    return part("chara_open/chara_mask");
}

engine::Node* AlienContents::getAlienComment() const {
    // The path has to match the node names letter for letter, "coment" included. This is the label
    // inside the balloon; setCommentVisible switches the balloon node around it.
    return part("chara_open/alien_coment/alien_coment_text");
}

engine::Node* AlienContents::getAlienCommentSleep() const {
    return part("chara_open/alien_coment_sleep");
}

engine::Node* AlienContents::getAlienName() const {
    return part("chara_open/alien_name");
}

engine::Node* AlienContents::getAlienLv() const {
    return part("chara_open/alien_lv");
}

engine::Node* AlienContents::getAlienContentsBg() const {
    return part("chara_open/alien_contents_bg");
}

engine::Node* AlienContents::getAlienGetStar() const {
    return part("chara_open/alien_getstar");
}

engine::Node* AlienContents::getIconGuest() const {
    return part("chara_open/icon_guest");
}

engine::Node* AlienContents::getIconStar() const {
    return part("chara_open/icon_guest/icon_star");
}

engine::Node* AlienContents::getCharaNon() const {
    return part("chara_non");
}

engine::Node* AlienContents::getHintText01() const {
    return part("chara_non/hint_text_01");
}

engine::Node* AlienContents::getHintText02() const {
    return part("chara_non/hint_text_02");
}

engine::Node* AlienContents::getHintTitle() const {
    return part("chara_non/hint");
}

engine::Node* AlienContents::getHintIcon() const {
    return part("chara_non/icon_hint");
}

engine::Node* AlienContents::getCharaNonMask() const {
    return part("chara_non/chara_non_mask");
}

engine::Node* AlienContents::getSilhouette() const {
    // The silhouette sits inside the mask node, so its path runs through the part that
    // getCharaNonMask returns.
    return part("chara_non/chara_non_mask/chara_sample_02");
}

void AlienContents::setCharaLockVisible(bool visible) {
    // The lookup runs on each call, and a layout without this part leaves the call without effect.
    if (engine::Node* node = getCharaLock()) {
        node->setVisible(visible);
    }
}

void AlienContents::setAlienContentsBgVisible(bool visible) {
    if (engine::Node* node = getAlienContentsBg()) {
        node->setVisible(visible);
    }
}

void AlienContents::setAlienCommentSleepVisible(bool visible) {
    if (engine::Node* node = getAlienCommentSleep()) {
        node->setVisible(visible);
    }
}

void AlienContents::setCommentVisible(bool visible) {
    // Switches the label's parent, for which there is no getter, so the path is spelled out here
    // and must change together with the one in getAlienComment.
    if (engine::Node* node = part("chara_open/alien_coment")) {
        node->setVisible(visible);
    }
}
