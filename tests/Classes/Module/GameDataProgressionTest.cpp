// Tests of the progression rules: grade prices and the highest grade, the badge list and buying
// badges, level-up prices and spending, the collection statistics, the review rule and the pacing
// of interstitial advertisements.
#include "Classes/Module/GameTime.h"
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Clock.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

namespace {

using namespace rulestest;

// Tests write master rows with writeContent, whose second argument sets the highest grade where a
// test depends on it, and then work on the object started() returns. Residents and clock may still
// change afterwards, because the rules under test read them anew. Many checks look at the stored
// cell as well as the getter, to prove that a change was saved and not just held in memory.
class GameDataProgressionTest : public RulesFixture {};

TEST_F(GameDataProgressionTest, GradeReadsItsPricesAndStopsAtTheHighest) {
    writeContent({}, 5);
    GameData& game = started();
    // From grade 4 the reads for the next grade use the row of grade 5, the highest one here. The
    // price boundary is inclusive: 2499 stars do not buy the grade and 2500 do.
    game.setPlanetGrade(4);
    EXPECT_EQ(playerCell(PlayerDAO::planetGrade), "4");
    EXPECT_EQ(game.getPlanetGrade(GameData::kGradeStatusNow), 4);
    EXPECT_FALSE(game.isMaxGrade());
    EXPECT_EQ(game.getPlanetUnlockedStar(GameData::kGradeStatusNext), 5000);
    EXPECT_EQ(game.getPlanetGradeupStar(GameData::kGradeStatusNext), 2500);
    game.setStar(2499);
    EXPECT_FALSE(game.isGradeup());
    game.setStar(2500);
    EXPECT_TRUE(game.isGradeup());

    // At the highest grade there is no next row to read, so the progress bar needs a value from
    // the settings, and isGradeup must refuse however many stars are held.
    game.setPlanetGrade(5);
    EXPECT_TRUE(game.isMaxGrade());
    EXPECT_EQ(game.getPlanetUnlockedStar(GameData::kGradeStatusNext), 1000000)
        << "the highest grade's bar ends at the settings' value";
    EXPECT_FALSE(game.isGradeup()) << "there is no grade above the highest to buy";
}

TEST_F(GameDataProgressionTest, GradeFlagsAreStored) {
    writeContent({});
    GameData& game = started();
    game.setGradeUpFlg(1);
    game.setGradeUpConfirmFlg(1);
    game.setTimeToGradeUpFlg(true);
    EXPECT_TRUE(game.getGradeUpFlg());
    EXPECT_EQ(game.getGradeUpConfirmFlg(), 1);
    EXPECT_EQ(playerCell(PlayerDAO::gradeUp), "1");
    EXPECT_TRUE(game.getTimeToGradeUpFlg());
    game.setGradeUpFlg(0);
    EXPECT_FALSE(game.getGradeUpFlg());
}

// One expected entry of the badge list. The flags are independent of each other: a badge may be
// within reach by level and still be unaffordable or lack its predecessor.
struct BadgeExpectation {
    int number;
    bool levelReached, owned, affordable, previousMissing;
};

// A needed level of -1 means the badge does not exist and is left out of the list, so both
// residents get three entries. Position and number can therefore differ, and callers must go by
// badgeNumber.
TEST_F(GameDataProgressionTest, BadgeListFollowsLevelsAndTheBadgesBefore) {
    // Price base 100 and rates 1, 2, 3, 4: badge prices 100, 200, 300, 400.
    writeContent({charaRow(1, withBadges({}, {1, 5, 10, -1}, {1, 2, 3, 4}, {1, 1.5f, 2, 3})),
                  charaRow(2, withBadges({}, {1, -1, 1, 1}))});
    putResident(1, "lv = 5, badge = '1'");
    putResident(2, "lv = 9, badge = '1'");
    GameData& game = started();
    game.setStar(200);
    const std::vector<Badge> badges = game.getCharaBadgeList(1);
    // With level 5 and 200 stars, badge 2 is just reached and just affordable. Badge 1 costs 100
    // but is not reported as affordable, because it is already owned. Badge 3 needs level 10,
    // costs 300 and waits for badge 2.
    const BadgeExpectation expected[] = {{1, true, true, false, false},
                                         {2, true, false, true, false},
                                         {3, false, false, false, true}};
    ASSERT_EQ(badges.size(), 3u);
    for (std::size_t i = 0; i < badges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(badges[i].badgeNumber, expected[i].number);
        EXPECT_EQ(badges[i].isLevelReached, expected[i].levelReached);
        EXPECT_EQ(badges[i].isOwned, expected[i].owned);
        EXPECT_EQ(badges[i].isAffordable, expected[i].affordable);
        EXPECT_EQ(badges[i].isPreviousMissing, expected[i].previousMissing);
    }
    EXPECT_EQ(badges[1].price, 200);
    EXPECT_FLOAT_EQ(badges[1].factor, 1.5f);
    game.setStar(199);
    EXPECT_FALSE(game.getCharaBadgeList(1)[1].isAffordable);

    const std::vector<Badge> afterGap = game.getCharaBadgeList(2);
    ASSERT_EQ(afterGap.size(), 3u) << "badge 2 does not exist";
    EXPECT_EQ(afterGap[1].badgeNumber, 3);
    EXPECT_TRUE(afterGap[1].isPreviousMissing)
        << "a badge after a missing one lacks its predecessor";
}

// Badge 2 costs 100 x 2 = 200, taking 500 stars to 300. The second purchase finds the badge owned
// and returns the same list without charging again.
TEST_F(GameDataProgressionTest, BuyingABadgeTwiceStoresAndChargesOnce) {
    writeContent({charaRow(1, withBadges({}, {1, 1, 1, 1}, {1, 2, 3, 4}))});
    putResident(1, "badge = '1'");
    GameData& game = started();
    game.setStar(500);
    EXPECT_EQ(game.purchaseCharaBadge(1, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(game.getStar(), 300);
    EXPECT_EQ(playerCell(PlayerDAO::star), "300") << "spending saves at once";
    EXPECT_EQ(game.purchaseCharaBadge(1, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(game.getStar(), 300);
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::badge), "1,2");

    // Badge 4 costs 400 and badge 3 is not owned, yet the badge is stored and the 10 stars stay.
    // The purchase itself checks neither price nor order; the flags of the badge list carry that
    // information for the caller.
    game.setStar(10);
    EXPECT_EQ(game.purchaseCharaBadge(1, 4), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(game.getStar(), 10) << "an uncovered price spends nothing";
}

// The base of 150.9 becomes 150 before the rate applies: 150 x 2 = 300, not 301, and 150 x 0.5 =
// 75. Badge 9 has no rate and costs the plain base, and badge 0 has the neutral factor 1. File
// names pad the number to two digits.
TEST_F(GameDataProgressionTest, BadgePricesFactorsAndPaths) {
    writeContent({charaRow(1, withBadges({{kPriceBase, "150.9"}, {kBadgeImage, "abc"}},
                                         {1, 1, 1, 1}, {2, 2, 2, 0.5f}, {1.5f, 2, 2, 2}))});
    GameData& game = started();
    EXPECT_EQ(game.getBadgePrice(1, 1), 300) << "the base price is truncated first";
    EXPECT_EQ(game.getBadgePrice(1, 4), 75);
    EXPECT_EQ(game.getBadgePrice(1, 9), 150);
    EXPECT_FLOAT_EQ(game.getBadgeFactor(1, 1), 1.5f);
    EXPECT_FLOAT_EQ(game.getBadgeFactor(1, 0), 1.0f);
    EXPECT_EQ(game.getCharaBadgePath(game.getCharaBadgeBasicPath(1), 2),
              "material/badge/abc_02.png");
    EXPECT_EQ(game.getCharaBadgePath("abc", 12), "material/badge/abc_12.png");
}

// hasUnconfirmedBadge is one flag over the residents, filled from the stored notices by
// initHasUncomfirmedBadgeState. The second argument of updateCharaBadgeConfirmedState means
// confirmed, so false raises a notice. Confirming one resident must not clear the flag while
// another still waits.
TEST_F(GameDataProgressionTest, BadgeNoticeIsSetAndClearedPerResident) {
    writeContent({charaRow(1), charaRow(2)});
    putResident(1, "badge_notice = 1");
    putResident(2);
    GameData& game = started();
    game.initHasUncomfirmedBadgeState();
    EXPECT_TRUE(game.hasUnconfirmedBadge);
    game.updateCharaBadgeConfirmedState(2, false);
    EXPECT_TRUE(game.isCharaBadgeUnConfirmed(2));
    game.updateCharaBadgeConfirmedState(1, true);
    EXPECT_TRUE(game.hasUnconfirmedBadge) << "resident 2 still waits";
    game.updateCharaBadgeConfirmedState(2, true);
    EXPECT_FALSE(game.hasUnconfirmedBadge);
    EXPECT_FALSE(game.isCharaBadgeUnConfirmed(1));
}

TEST_F(GameDataProgressionTest, LevelUpPriceGrowsGeometrically) {
    struct PriceCase {
        const char* storedLevel;
        long long price;
    };
    // A stored level of 0 is priced like level 1. The prices fit a base of 100 growing by a factor
    // of 1.15 per level and cut to whole stars: 100 x 1.15^10 is about 404.6, giving 404.
    const PriceCase cases[] = {{"0", 114}, {"1", 114}, {"10", 404}};
    writeContent({charaRow(1)});
    putResident(1);
    GameData& game = started();
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        PlayerDAO::getInstance()->getPlayerCharaDAO()->updateBySentence(
            std::string("lv = ") + c.storedLevel, "id = 1");
        // The setter computes, returns and keeps the price. The getter takes no resident id, so it
        // answers for whichever resident was priced last.
        EXPECT_EQ(game.setCharaLevelUpPrice(1), c.price);
        EXPECT_EQ(game.getCharaLevelUpPrice(), c.price);
    }
}

TEST_F(GameDataProgressionTest, LevelUpSpendsOnlyWhatIsCovered) {
    writeContent({charaRow(1)});
    putResident(1);
    GameData& game = started();
    game.setStar(113);
    // canLvUp is asked after the price has been set for this resident, here 114. One star less
    // refuses, and the later purchase leaves 120 - 114 = 6.
    game.setCharaLevelUpPrice(1);
    EXPECT_FALSE(game.canLvUp(1));
    game.setStar(120);
    EXPECT_TRUE(game.canLvUp(1));
    EXPECT_TRUE(game.updateLv(1, 2, game.getCharaLevelUpPrice()));
    EXPECT_EQ(game.getStar(), 6);
    EXPECT_EQ(playerCell(PlayerDAO::star), "6");
    EXPECT_EQ(game.getCharaLv(1), 2);

    // A price of 1000 against 6 stars takes nothing, but the level still rises and the call
    // returns true. Callers have to ask canLvUp first.
    EXPECT_TRUE(game.updateLv(1, 3, 1000));
    EXPECT_EQ(game.getStar(), 6) << "never below what the player holds";
    EXPECT_EQ(game.getCharaLv(1), 3);
}

// Three of eight master residents have been met, which gives 37.5 percent. Resident 2 has left but
// still counts in both figures: 1200 + 34 = 1234, shown with a thousands separator.
TEST_F(GameDataProgressionTest, StatisticsCountResidentsMetAndWakeUps) {
    writeContent({charaRow(1), charaRow(2), charaRow(3), charaRow(4), charaRow(5), charaRow(6),
                  charaRow(7), charaRow(8)});
    putResident(1, "wakeup_cnt = 1200");
    putResident(2, "wakeup_cnt = 34, stay = 0");
    putResident(3);
    GameData& game = started();
    EXPECT_EQ(game.getCompleteRate(), "37.5%");
    EXPECT_EQ(game.getTotalWakeUpCount(), "1,234");
}

// With no master residents the rate would divide by zero; a resident row without a master row must
// not change the answer.
TEST_F(GameDataProgressionTest, CompleteRateWithoutMasterResidentsIsZero) {
    writeContent({});
    putResident(1);
    EXPECT_EQ(started().getCompleteRate(), "0.0%");
}

// Three conditions hold back the request in turn: the grade, the resident of kind R living here,
// and a review recorded for the version. Removing the resident lifts the second one again.
TEST_F(GameDataProgressionTest, ReviewIsAskedFromTheSettingsGradeUntilAnswered) {
    writeContent({charaRow(1), charaRow(2, {{kKind, "R"}})}, 5);
    GameData& game = started();
    game.setPlanetGrade(2);
    EXPECT_FALSE(game.isReviewable()) << "below grade 3";
    game.setPlanetGrade(3);
    EXPECT_TRUE(game.isReviewable());

    putResident(2);
    EXPECT_FALSE(game.isReviewable()) << "the thanks for a review already lives here";
    game.removeChara(2);
    EXPECT_TRUE(game.isReviewable());

    game.updateReviewVersion();
    EXPECT_FALSE(game.isReviewable());
}

TEST_F(GameDataProgressionTest, NeverAskingAgainStopsReviewRequests) {
    writeContent({}, 5);
    GameData& game = started();
    // Grade 3 alone would allow the request, as the test above shows, so the refusal comes from
    // the player's choice.
    game.setPlanetGrade(3);
    game.setNeverShowReview(true);
    EXPECT_FALSE(game.isReviewable());
}

TEST_F(GameDataProgressionTest, InterstitialWaitsForTheSettingsIntervalPast2038Too) {
    writeContent({});
    GameData& game = started();
    // The second time is above 2147483647, the largest signed 32-bit value. Comparing the stored
    // text shows that it was neither wrapped nor cut on its way to the table.
    for (const GameTime shownAt : {modeltest::kFixedNow, 2182561200L}) {
        SCOPED_TRACE(shownAt);
        setNow(shownAt);
        game.setLastAdDisplayedAt(shownAt);
        EXPECT_EQ(playerCell(PlayerDAO::last_ad_displayed), std::to_string(shownAt));
        EXPECT_FALSE(game.canShowInterstitialAd());
        // The interval must be exceeded, not just met: exactly 600 seconds still refuses and 601
        // allows.
        setNow(shownAt + 600);
        EXPECT_FALSE(game.canShowInterstitialAd());
        setNow(shownAt + 601);
        EXPECT_TRUE(game.canShowInterstitialAd());
    }
}

} // namespace
