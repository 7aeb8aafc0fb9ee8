// Tests of the resident card against the bundled card layout: every part the resident fills is
// where the card looks for it, texts are labels, and the visibility switches reach their parts.
#include "Classes/Scene/AlienContents.h"

#include "engine/ui/Text.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

class AlienContentsTest : public scenetest::SceneFixture {};

TEST_F(AlienContentsTest, BundledCardHasEveryPart) {
    // The RefPtr keeps the card alive for the whole test; the getters below hand out raw pointers
    // into it.
    const engine::RefPtr<AlienContents> card = AlienContents::create();
    ASSERT_TRUE(card);
    ASSERT_NE(card->getCsb(), nullptr);
    // Pairs each getter with the name its node must have in the layout, so a getter that returns a
    // neighbouring part fails too.
    const std::vector<std::pair<const char*, engine::Node*>> parts = {
        {"chara_open", card->getCharaOpen()},
        {"chara_lock", card->getCharaLock()},
        {"chara_mask", card->getCharaMask()},
        {"alien_coment_sleep", card->getAlienCommentSleep()},
        {"alien_contents_bg", card->getAlienContentsBg()},
        {"icon_guest", card->getIconGuest()},
        {"icon_star", card->getIconStar()},
        {"chara_non", card->getCharaNon()},
        {"hint", card->getHintTitle()},
        {"icon_hint", card->getHintIcon()},
        {"chara_non_mask", card->getCharaNonMask()},
        {"chara_sample_02", card->getSilhouette()},
    };
    for (const auto& [name, node] : parts) {
        // Stops the test here, because the next line dereferences the node.
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->getName(), name);
    }
    // The sample is a placeholder: a resident's card puts its own copy in the mask in its place.
    EXPECT_NE(card->getCharaMask()->getChildByName("chara_sample"), nullptr);
    const std::vector<std::pair<const char*, engine::Node*>> texts = {
        {"alien_coment_text", card->getAlienComment()},
        {"alien_name", card->getAlienName()},
        {"alien_lv", card->getAlienLv()},
        {"alien_getstar", card->getAlienGetStar()},
        {"hint_text_01", card->getHintText01()},
        {"hint_text_02", card->getHintText02()},
    };
    for (const auto& [name, node] : texts) {
        // The cast gives null both for a missing node and for one of another type, so one check
        // covers both.
        EXPECT_NE(dynamic_cast<engine::ui::Text*>(node), nullptr) << name;
    }
}

TEST_F(AlienContentsTest, VisibilitySwitchesReachTheirParts) {
    const engine::RefPtr<AlienContents> card = AlienContents::create();
    ASSERT_TRUE(card);
    // The balloon is looked up by its path in the layout, since setCommentVisible has to act on it
    // and not just on the text inside.
    engine::Node* balloon = card->getCsb()->getChildByName("chara_open/alien_coment");
    ASSERT_NE(balloon, nullptr);
    // Trying both values means that a switch without effect fails in one of the passes, whatever
    // visibility the layout starts with.
    for (const bool visible : {true, false}) {
        card->setCharaLockVisible(visible);
        card->setAlienContentsBgVisible(visible);
        card->setAlienCommentSleepVisible(visible);
        card->setCommentVisible(visible);
        EXPECT_EQ(card->getCharaLock()->isVisible(), visible);
        EXPECT_EQ(card->getAlienContentsBg()->isVisible(), visible);
        EXPECT_EQ(card->getAlienCommentSleep()->isVisible(), visible);
        EXPECT_EQ(balloon->isVisible(), visible);
        // The comment text goes with its balloon.
        EXPECT_EQ(card->getAlienComment()->getParent(), balloon);
    }
}

} // namespace
