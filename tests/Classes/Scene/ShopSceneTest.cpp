// ShopSceneTest: the shop run headless on the scene fixture, played through touches on its list:
// the highest grade's inert planet button, the planet pop-up's lock and dimmed price following the
// stars live, a grade-up, the badge chain and the lock texts, and the tutorial mode.
#include "Classes/Scene/ShopScene.h"

#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/ShopBadgePopup.h"
#include "Classes/Scene/ShopPlanetPopup.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/NodeUtil.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "tests/Classes/Scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using rulestest::charaRow;
using rulestest::planetRow;

// The id also stands as a literal "1" in the badge and resident word rows of startModel, so
// changing it here means changing it there too, or the texts no longer belong to this resident.
constexpr int kResident = 1;

// A test calls startModel first and enter second, because the shop is built from the rows and the
// player state written before it. The pointers it then keeps to buttons and pop-ups are read again
// after each step, so they show live changes rather than a freshly built screen.
class ShopSceneTest : public scenetest::SceneFixture {
protected:
    // One ordinary resident at `level` with badges needing levels 1, 3 and 5 (prices 100, 200 and
    // 300), three planets: grade 2 opens at a star total of 100 and costs 80.
    void startModel(int level, const std::string& ownedBadges, long long stars, long long starTotal,
                    int grade = 1, const std::string& gradeTwoPrice = "80") {
        // The first list holds the levels. The second multiplies the base price of 100, so badge 2
        // costs 100 × 2 = 200. The third holds the effect: badge 2's 3 is what its button shows as
        // "×3".
        rulestest::Cells cells = rulestest::withBadges(
            {{rulestest::kPriceBase, "100"}, {rulestest::kBadgeImage, "badge_001"}}, {1, 3, 5, -1},
            {1, 2, 3, 1}, {2, 3, 5, 1});
        writeContent({charaRow(kResident, cells)});
        // Grade 3 is the last row, which is what makes a start with grade 3 a start at the highest
        // grade. Grade 2's price is a parameter so that a test can try a very long number.
        writeMaster(
            sqliteDAO::kTablePlanet,
            {planetRow(1, {{rulestest::kUnlockStar, "0"}, {rulestest::kGradeUpPrice, "0"}}),
             planetRow(
                 2, {{rulestest::kUnlockStar, "100"}, {rulestest::kGradeUpPrice, gradeTwoPrice}}),
             planetRow(3, {{rulestest::kUnlockStar, "500"}, {rulestest::kGradeUpPrice, "400"}})});
        // The second cell is the resident and the third the badge's number: "Glow" is badge 2, the
        // name that the lock text of badge 3 quotes.
        writeMaster(sqliteDAO::kTableWordBadge, {{"1", "1", "1", "Spark", "First"},
                                                 {"2", "1", "2", "Glow", "Second"},
                                                 {"3", "1", "3", "Flare", "Third"}});
        writeMaster(sqliteDAO::kTableWordChara, {{"1", "Pip", "", ""}});
        // The badges go in as one quoted, comma-separated text, such as '1,2'; an empty text means
        // none is owned.
        putResident(kResident, "normal = 1, stay = 1, lv = " + std::to_string(level) +
                                   ", badge = '" + ownedBadges + "'");
        // Stars held and the star total are set apart because they decide different things: the
        // total opens a planet's lock, the stars held pay its price.
        setPlayer("star = " + std::to_string(stars) + ", star_total = " +
                  std::to_string(starTotal) + ", planetGrade = " + std::to_string(grade));
        finishTutorial();
        started();
    }

    // The shop is added to a bare scene and one frame is run before the test looks at it. The
    // returned reference is of use only while this scene runs; after a purchase that changes the
    // screen it must not be used.
    ShopScene& enter(bool tutorialMode = false) {
        engine::Scene* const scene = engine::Scene::create();
        shop_ = ShopScene::create(tutorialMode);
        scene->addChild(shop_);
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        return *shop_;
    }

    // The "//" prefix searches the whole tree below root. False covers three cases: no root, no
    // node of that name, and a node hidden by itself or by a parent.
    bool shown(const Node* root, const std::string& name) const {
        const Node* const node = root ? root->getChildByName("//" + name) : nullptr;
        return node && node->isVisibleInTree();
    }
    // Unlike shown, this follows root without a check, so a test has to assert the pointer first.
    static std::string text(const Node* root, const std::string& name) {
        return NodeUtil::getText(root->getChildByName("//" + name));
    }
    // Reads the layout's own flag and leaves its parents out of account.
    bool popupShown(const Node* layout) const { return layout && layout->isVisible(); }

    // Null until enter sets it; it does not own the shop.
    ShopScene* shop_ = nullptr;
};

TEST_F(ShopSceneTest, AtTheHighestGradeThePlanetButtonIsOffAndOpensNothing) {
    // The total of 1000 is past even the 500 of grade 3, so the button is off because no grade is
    // left and not for want of stars.
    startModel(1, "", 0, 1000, 3);
    ShopScene& shop = enter();
    Node* const planet = shop.getPlanetBtnNode();
    ASSERT_NE(planet, nullptr);
    EXPECT_TRUE(shown(planet, "shop_btn_planet_max")) << "the off look";
    EXPECT_FALSE(shown(planet, "shop_btn_planet_lock"));
    EXPECT_EQ(text(planet, "text_degital"), "1/Tap") << "the current grade's tap yield";

    tap(planet);
    // The wait gives a pop-up time to appear; the null pointer afterwards shows that none was made
    // at all, not merely that it is hidden.
    stepSeconds(0.5f);
    EXPECT_EQ(shop.getPlanetPopup(), nullptr);
}

TEST_F(ShopSceneTest, ThePlanetPopupGoesFromLockToDimmedToBuyableAsStarsCome) {
    // Stars held and total run 10/50, then 70/110 after the first gift, then 90/130 after the
    // second. Against a price of 80 and an unlock total of 100 that gives locked, open but too
    // dear, and buyable.
    startModel(1, "", 10, 50);
    ShopScene& shop = enter();
    EXPECT_TRUE(shown(shop.getPlanetBtnNode(), "shop_btn_planet_lock"));
    tap(shop.getPlanetBtnNode());
    ShopPlanetPopup* const popup = shop.getPlanetPopup();
    ASSERT_NE(popup, nullptr);
    Node* const layout = popup->getCsb();
    EXPECT_TRUE(popupShown(layout));
    EXPECT_TRUE(shown(layout, "lock"));
    EXPECT_FALSE(shown(layout, "open"));
    EXPECT_EQ(text(layout, "star_required"), "100");

    // The total reaches the unlock star, the stars held do not reach the price.
    model().addStar(60);
    // The pop-up catches up as time is stepped, so the labels are read after a short wait and not
    // straight after addStar. It stays open throughout; nothing reopens it.
    stepSeconds(0.15f);
    EXPECT_FALSE(shown(layout, "lock"));
    EXPECT_TRUE(shown(layout, "open"));
    EXPECT_EQ(text(layout, "star_price"), "80");
    const auto* const purchase =
        dynamic_cast<engine::ui::Widget*>(layout->getChildByName("//popup_btn_purchase"));
    const auto* const price =
        dynamic_cast<engine::ui::Text*>(layout->getChildByName("//star_price"));
    ASSERT_NE(purchase, nullptr);
    ASSERT_NE(price, nullptr);
    // 85 is a third of the full 255. The look and the enabled flag are checked separately, since a
    // dimmed button could still take taps.
    EXPECT_EQ(purchase->getOpacity(), 85);
    EXPECT_FALSE(purchase->isEnabled());
    EXPECT_EQ(price->getTextColor(), (engine::Color4B{255, 174, 174, 255}));
    EXPECT_FALSE(shown(shop.getPlanetBtnNode(), "shop_btn_planet_lock")) << "the button is on";

    // 70 + 20 = 90 covers the price of 80, so the same button and label must return to full
    // opacity and white.
    model().addStar(20);
    stepSeconds(0.15f);
    EXPECT_EQ(purchase->getOpacity(), 255);
    EXPECT_TRUE(purchase->isEnabled());
    EXPECT_EQ(price->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(text(layout, "star_total"), "90");
}

// With the stars at the cap and a price of 10^17 every number of the planet pop-up stays inside
// its row: grouped where that fits, shortened where it does not.
TEST_F(ShopSceneTest, ThePlanetPopupsNumbersKeepToTheirRowsUpToTheCap) {
    // Eighteen nines, one below 10^18, which still fits a long long.
    const long long cap = 999999999999999999;
    startModel(1, "", cap, cap, 1, "100000000000000000");
    ShopScene& shop = enter();
    tap(shop.getPlanetBtnNode());
    ASSERT_NE(shop.getPlanetPopup(), nullptr);
    Node* const layout = shop.getPlanetPopup()->getCsb();
    // Both numbers have 18 digits, yet one is shortened and the other grouped, so the room in the
    // row decides and not the length alone. The shortening cuts off: 999.99… Qa stays 999 and is
    // not rounded up to 1000.
    EXPECT_EQ(text(layout, "star_total"), "999Qa");
    EXPECT_EQ(text(layout, "star_price"), "100,000,000,000,000,000");
    const struct {
        const char* number;
        const char* row;
    } placed[] = {{"star_total", "star_total_row"}, {"star_price", "open"}};
    for (const auto& [number, row] : placed) {
        const Node* const label = layout->getChildByName(std::string("//") + number);
        const Node* const frame = layout->getChildByName(std::string("//") + row);
        // Label and frame sit at different depths of the layout, so both edges are taken to world
        // space before they are compared.
        const float left = label->convertToWorldSpace({0.0f, 0.0f}).x;
        const float right = label->convertToWorldSpace({label->getContentSize().width, 0.0f}).x;
        EXPECT_GE(left, frame->convertToWorldSpace({0.0f, 0.0f}).x) << number;
        EXPECT_LE(right, frame->convertToWorldSpace({frame->getContentSize().width, 0.0f}).x)
            << number;
    }
}

TEST_F(ShopSceneTest, AGradeUpSpendsThePriceRaisesTheGradeAndReturnsToTheMainScreen) {
    startModel(1, "", 100, 200);
    // The notice flag is raised by hand before the shop is built, so the icon is there on the
    // first look and its going can be tied to the opening of the pop-up.
    model().setGradeUpConfirmFlg(1);
    ShopScene& shop = enter();
    EXPECT_TRUE(shown(shop.getPlanetBtnNode(), "icon_noti"));
    tap(shop.getPlanetBtnNode());
    Node* const layout = shop.getPlanetPopup()->getCsb();
    EXPECT_EQ(model().getGradeUpConfirmFlg(), 0) << "opening the pop-up sees the notice";
    EXPECT_FALSE(shown(shop.getPlanetBtnNode(), "icon_noti"));
    stepSeconds(0.2f);

    tap(layout->getChildByName("//popup_btn_purchase"));
    // 100 − 80 leaves 20. The model and the stored row are both checked before any more time is
    // stepped, so the purchase has to be complete and saved within the tap, ahead of the change of
    // screen.
    EXPECT_EQ(model().getStar(), 20);
    EXPECT_EQ(model().getPlanetGrade(GameData::kGradeStatusNow), 2);
    EXPECT_TRUE(model().getGradeUpFlg());
    EXPECT_EQ(playerCell(PlayerDAO::planetGrade), "2");
    stepSeconds(0.5f);
    engine::Scene* const running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The screen is the child with tag 0 of the running scene; the cast gives null for a screen of
    // another type, so this also proves which screen it is.
    EXPECT_NE(dynamic_cast<MainScene*>(running->getChildByTag(0)), nullptr);
}

TEST_F(ShopSceneTest, BuyingABadgeOpensTheNextOneWhoseLevelIsReached) {
    // Level 5: badge 1 owned, badge 2 on offer, badge 3's level reached but badge 2 missing.
    startModel(5, "1", 250, 250);
    ShopScene& shop = enter();
    // Buttons are looked up by resident and badge number. These two pointers are kept across the
    // purchase, so the buttons have to change their look in place.
    Node* const badge2 = shop.getButton(kResident, 2);
    Node* const badge3 = shop.getButton(kResident, 3);
    ASSERT_NE(badge2, nullptr);
    ASSERT_NE(badge3, nullptr);
    EXPECT_TRUE(shown(shop.getButton(kResident, 1), "shop_btn_alien_owned"));
    EXPECT_FALSE(shown(badge2, "shop_btn_alien_lock"));
    EXPECT_TRUE(shown(badge3, "shop_btn_alien_lock"));
    EXPECT_EQ(text(badge2, "text_digital"), "×3");

    // The owned badge and the thumbnail open nothing.
    tap(shop.getButton(kResident, 1));
    EXPECT_EQ(shop.getBadgePopup(), nullptr);

    // The locked badge tells what is missing.
    tap(badge3);
    ShopBadgePopup* const popup = shop.getBadgePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shown(popup->getCsb(), "lock"));
    // Level 5 is reached, so the text names the missing badge and not a level.
    EXPECT_EQ(text(popup->getCsb(), "lock_description"), "Get the badge \"Glow\" first.");
    EXPECT_FALSE(shown(popup->getCsb(), "popup_btn_purchase"));
    tap(popup->getCsb()->getChildByName("//popup_btn_close_0"));
    // The closing has to finish before the next tap. The same pop-up object is then read again for
    // badge 2, so its contents must change from the lock to the offer.
    stepSeconds(0.5f);

    tap(badge2);
    stepSeconds(0.15f);
    EXPECT_TRUE(shown(popup->getCsb(), "open"));
    EXPECT_EQ(text(popup->getCsb(), "item_name"), "Glow");
    tap(popup->getCsb()->getChildByName("//popup_btn_purchase"));
    // 250 − 200 = 50, and the stored list grows from "1" to "1,2". Badge 3 now meets both
    // conditions, level and predecessor, and is announced as new.
    EXPECT_EQ(model().getStar(), 50);
    EXPECT_EQ(residentCell(kResident, PlayerCharaDAO::badge), "1,2");
    EXPECT_TRUE(shown(badge2, "shop_btn_alien_owned"));
    EXPECT_FALSE(shown(badge3, "shop_btn_alien_lock")) << "badge 3 is on offer now";
    EXPECT_TRUE(shown(badge3, "icon_noti"));
    EXPECT_TRUE(model().isCharaBadgeUnConfirmed(kResident));
}

TEST_F(ShopSceneTest, ABadgeShortOfItsLevelNamesTheResidentAndTheLevel) {
    // Badges 1 and 2 are owned, so the chain is complete and level 3 against the needed 5 is the
    // one thing missing; the lock text must then name the level.
    startModel(3, "1,2", 1000, 1000);
    ShopScene& shop = enter();
    tap(shop.getButton(kResident, 3));
    ASSERT_NE(shop.getBadgePopup(), nullptr);
    EXPECT_EQ(text(shop.getBadgePopup()->getCsb(), "lock_description"),
              "Raise Pip to Lv.5 to unlock this badge.");
}

TEST_F(ShopSceneTest, InTutorialModeTheListStaysStillAndBadgesNeitherOpenNorNotify) {
    startModel(5, "1", 1000, 1000);
    // Badge 2 is on offer, affordable and marked as not yet seen, so a missing icon and a dead tap
    // can come only from the tutorial mode.
    model().updateCharaBadgeConfirmedState(kResident, false);
    ShopScene& shop = enter(true);
    EXPECT_FALSE(shop.getShopList()->getScrollEnabled());
    EXPECT_FALSE(shown(shop.getButton(kResident, 2), "icon_noti"));
    tap(shop.getButton(kResident, 2));
    EXPECT_EQ(shop.getBadgePopup(), nullptr);
}

// This test runs without the fixture, so it resets the director and sets the width itself. 960 / 5
// gives columns 192 wide.
TEST(ShopSceneColumns, FiveColumnsPerScreenWidth) {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setWinSize({960.0f, 1704.0f});
    const struct {
        float x;
        int column;
    } cases[] = {{0, 1}, {192, 1}, {193, 2}, {500, 3}, {959, 5}};
    // A column includes its right edge: 192 is still column 1 and 193 begins column 2. At 0 plain
    // rounding up would give 0, but the answer must be 1.
    for (const auto& c : cases) {
        EXPECT_EQ(ShopScene::calcButtonPositionNum(c.x), c.column) << "x " << c.x;
    }
}

} // namespace
