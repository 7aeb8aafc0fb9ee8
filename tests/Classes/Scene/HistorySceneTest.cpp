// HistorySceneTest: the history run headless and touched: the gallery holds the grades reached
// and its pop-up flips between them within those ends, a drag of the area opens nothing, the
// record's first line follows the star total, and the guest block says when nobody came.
#include "Classes/Scene/HistoryScene.h"

#include "Classes/Scene/HistoryPlanetPopup.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/NodeUtil.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using rulestest::charaRow;

// The helpers read history_, which stays null until enter() has run, so a test calls enter()
// before it uses any of them.
class HistorySceneTest : public scenetest::SceneFixture {
protected:
    HistoryScene& enter(int grade) {
        // The content rows, the resident and the player row are written first, then started() runs
        // and the scene is created, so the history is built from this state. The values 1234 and
        // 56 are the ones the record test looks for later.
        writeContent({charaRow(1)}, 3);
        putResident(1, "normal = 1, stay = 1");
        setPlayer("planetGrade = " + std::to_string(grade) + ", star_total = 1234, tap_total = 56");
        finishTutorial();
        started();
        engine::Scene* const scene = HistoryScene::createScene();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        // The node under tag 2 of the created scene must be a HistoryScene, because the cast's
        // result is dereferenced on return.
        history_ = dynamic_cast<HistoryScene*>(scene->getChildByTag(2));
        return *history_;
    }
    engine::ui::ListView* gallery() const {
        return dynamic_cast<engine::ui::ListView*>(history_->getChildByName("//scroll_area_02"));
    }
    // Asks for the current pop-up on every call instead of keeping a pointer, since a flip can put
    // another pop-up in its place. A planet must be open: before the first tap getPlanetPopup() is
    // null.
    Node* popupButton(const std::string& name) const {
        return history_->getPlanetPopup()->getCsb()->getChildByName("//" + name);
    }
    int shownGrade() const { return history_->getPlanetPopup()->getPlanetGrade(); }

    HistoryScene* history_ = nullptr;
};

TEST_F(HistorySceneTest, AtGradeOneTheGalleryHoldsOnePlanetThatFlipsNowhere) {
    enter(1);
    ASSERT_EQ(gallery()->getItems().size(), 1u);
    tap(gallery()->getItems().front().get());
    ASSERT_NE(history_->getPlanetPopup(), nullptr);
    EXPECT_TRUE(history_->getPlanetPopup()->getCsb()->isVisible());
    for (const char* arrow : {"scroll_left", "scroll_right"}) {
        // The grade alone could not tell an untouched pop-up from a new one built for grade 1, so
        // the pointer is compared as well.
        HistoryPlanetPopup* const before = history_->getPlanetPopup();
        tap(popupButton(arrow));
        stepSeconds(0.3f);
        EXPECT_EQ(history_->getPlanetPopup(), before) << arrow;
        EXPECT_EQ(shownGrade(), 1) << arrow;
    }
}

TEST_F(HistorySceneTest, ThePopupFlipsBetweenTheGradesReached) {
    enter(3);
    ASSERT_EQ(gallery()->getItems().size(), 3u);
    // The items run from grade 1 upwards, so index 1 opens grade 2.
    tap(gallery()->getItems()[1].get());
    EXPECT_EQ(shownGrade(), 2);
    // Starting from grade 2: right gives 3, right again stays at 3, the highest grade reached,
    // then left gives 2 and 1, and a last left stays at 1. Both ends are tried by asking for one
    // flip too many.
    const struct {
        const char* arrow;
        int grade;
    } steps[] = {{"scroll_right", 3},
                 {"scroll_right", 3},
                 {"scroll_left", 2},
                 {"scroll_left", 1},
                 {"scroll_left", 1}};
    for (const auto& step : steps) {
        tap(popupButton(step.arrow));
        stepSeconds(0.3f);
        EXPECT_EQ(shownGrade(), step.grade) << step.arrow;
    }
    // Three of the five taps change the grade (2 to 3, 3 to 2, 2 to 1). If old pop-ups stayed
    // among the children, four would be counted here instead of one.
    int popups = 0;
    for (const auto& child : history_->getChildren()) {
        popups += child->getName() == "history_popup_planet" ? 1 : 0;
    }
    EXPECT_EQ(popups, 1) << "flipped-away pop-ups leave the screen";
}

TEST_F(HistorySceneTest, ADragOfMoreThanTwentyUnitsOpensNoPlanet) {
    enter(3);
    const Node* const item = gallery()->getItems()[0].get();
    const engine::Size& size = item->getContentSize();
    // The touch starts at the middle of the first item, in world coordinates, so without the
    // movement it would be a tap on that planet.
    const engine::Vec2 start = item->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::Director* const director = engine::Director::getInstance();
    director->touchBegan(1, start);
    stepFrames(1);
    // Six moves of 10 units, each followed by a frame, carry the touch 60 units up, well past the
    // twenty of the test's name. The touch then ends at the same 60, so the release adds no
    // movement.
    for (int step = 1; step <= 6; ++step) {
        director->touchMoved(1, start + engine::Vec2(0.0f, 10.0f * static_cast<float>(step)));
        stepFrames(1);
    }
    director->touchEnded(1, start + engine::Vec2(0.0f, 60.0f));
    stepFrames(2);
    EXPECT_EQ(history_->getPlanetPopup(), nullptr);
}

// Needs no scene, as flipTarget is called on the class with plain values. Unlike the planet
// pop-up, which stops at its ends, guests wrap: with 3, 7 and 9 open, left of 3 is 9 and right of
// 9 is 3. A lone guest has nowhere to flip to, and the expected answer is 0 rather than the guest
// itself.
TEST(HistoryGuestFlips, FlipsWrapOverTheEndsOfTheOpenGuests) {
    const std::vector<int> open = {3, 7, 9};
    const struct {
        std::vector<int> open;
        int shown;
        bool left;
        int target;
    } cases[] = {{open, 3, true, 9}, {open, 3, false, 7}, {open, 9, false, 3}, {open, 9, true, 7},
                 {open, 7, true, 3}, {open, 7, false, 9}, {{7}, 7, true, 0},   {{7}, 7, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(HistoryScene::flipTarget(c.open, c.shown, c.left), c.target)
            << "shown " << c.shown << (c.left ? " left" : " right");
    }
}

TEST_F(HistorySceneTest, SharingAPlanetCapturesItAndOpensTheConfirmation) {
    enter(2);
    tap(gallery()->getItems()[1].get());
    stepSeconds(0.3f);
    tap(popupButton("btn_share"));
    // The capture is answered by the test, not by the platform, so the share pop-up is looked for
    // only after answer(true) and one more frame.
    ASSERT_TRUE(capture().isPending()) << "the pop-up is captured first";
    capture().answer(true);
    stepFrames(1);
    EXPECT_FALSE(history_->getPlanetPopup()->getCsb()->isVisible());
    SharePopup* const share = history_->getSharePopup();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->getCsb()->isVisible());
    EXPECT_EQ(share->getSharePlace(), SharePopup::kSharePlaceChara);

    tap(share->getCsb()->getChildByName("//btn_twitter"));
    stepSeconds(0.5f);
    Node* const alert = history_->getChildByName("common_share_alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    tap(alert->getChildByName("//alert_button_send"));
    // Exactly one call is expected after the send button. Had btn_twitter already reached the host
    // before the alert was confirmed, there would be two.
    EXPECT_EQ(host().callsNamed("onShareTwitter").size(), 1u);
}

TEST_F(HistorySceneTest, TheRecordFollowsTheStarTotalAndShowsWhenNoGuestCame) {
    enter(1);
    const std::string before = NodeUtil::getText(history_->getHistoryText());
    EXPECT_EQ(before.substr(0, before.find('\n')), "1,234");
    EXPECT_NE(before.find("\n56\n"), std::string::npos) << before;
    // The stars are added while the scene is open, and one frame later the text must show 1234 +
    // 1000 as 2,234. Comparing both texts from their first line break onwards proves that no other
    // line of the record changed.
    model().addStar(1000);
    stepFrames(1);
    const std::string after = NodeUtil::getText(history_->getHistoryText());
    EXPECT_EQ(after.substr(0, after.find('\n')), "2,234");
    EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n')));

    EXPECT_TRUE(history_->getChildByName("//guest_empty")->isVisible());
    EXPECT_EQ(history_->getGuestList(), nullptr);
}

} // namespace
