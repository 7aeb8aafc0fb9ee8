// Tests of the ends of the star range: extreme master numbers give extreme but valid counts, never
// a conversion that wraps. A level-up price too large for a 64-bit count is never affordable; the
// away-time replay, production, fever, tap and wake-up yields keep the stars from 0 to the cap;
// whole numbers beyond an int stay large; sleep times planned from huge windows or delays stay in
// the future.
#include "Classes/Module/PlayerDAO.h"
#include "engine/base/Random.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

#include <limits>

namespace {

using namespace rulestest;

// Feeds extreme master numbers through the star calculations and checks that each result stops at
// a limit. A test writes its rows first, starts the game on them, then calls the model as play
// would. Level-up prices and production rates stop at the largest 64-bit count, while fever
// yields, away yields and the stars held stop at SaveData::kStarCap. The loops reset the game
// instance after each pass, so that the next one starts from its own rows.
class StarLimitsTest : public RulesFixture {};

constexpr long kLeftAt = modeltest::kFixedNow;
constexpr long kEightHours = 8 * 3600;

TEST_F(StarLimitsTest, APriceBeyondEveryCountIsNeverAffordable) {
    // The largest 64-bit count is about 9.22 × 10^18, so a price that grows to ten times this base
    // no longer fits. A wrapped price could come out negative or small and look affordable.
    writeContent({charaRow(1, {{kPriceBase, "1000000000000000000"}, {kPriceGrowth, "100"}})});
    putResident(1);
    GameData& game = started();
    PlayerDAO::getInstance()->getPlayerCharaDAO()->updateBySentence("lv = 5", "id = 1");
    game.setStar(SaveData::kStarCap);

    EXPECT_EQ(game.setCharaLevelUpPrice(1), std::numeric_limits<long long>::max());
    EXPECT_FALSE(game.canLvUp(1));
}

TEST_F(StarLimitsTest, SpendingBelowZeroStopsAtZero) {
    GameData& game = started();
    game.setStar(5);
    game.addStar(-10);
    EXPECT_EQ(game.getStar(), 0);
    // Ten below this value lies outside the 64-bit range, so a plain addition would overflow. The
    // result must be 0 whether the setter or the addition does the clamping.
    game.setStar(std::numeric_limits<long long>::min() + 5);
    game.addStar(-10);
    EXPECT_EQ(game.getStar(), 0);
}

// A resident owning badge 1, whose production factor is the given text.
Cells withBadgeFactor(Cells cells, const std::string& factor) {
    // This fills only the master row. The tests also write badge = '1' into the resident's own
    // row, which is what makes the badge owned.
    cells = withBadges(cells, {1, -1, -1, -1});
    cells[CharaColumn::badgeColumn(1, CharaColumn::kBadgeFactor)] = factor;
    return cells;
}

struct AwayExtreme {
    const char* name;
    Cells chara;
    std::string efficiency;
    long long expectedEarned;
};

TEST_F(StarLimitsTest, ExtremeMasterNumbersKeepTheAwayStarsWithinTheirRange) {
    // The cases overflow at different steps. 10^15 stars a second still fits 64 bits, but over
    // 28,800 seconds it makes 2.88 × 10^19, which does not. 1e308 times 1e308 is already infinite
    // as a double. A negative efficiency must earn 0, not take stars away.
    const AwayExtreme cases[] = {
        {"base production 1e308", {{kBaseProduction, "1e308"}}, "100", SaveData::kStarCap},
        {"base production 1e15 for eight hours",
         {{kBaseProduction, "1e15"}},
         "100",
         SaveData::kStarCap},
        {"badge factor 1e308", withBadgeFactor({{kBaseProduction, "2"}}, "1e308"), "100",
         SaveData::kStarCap},
        {"away efficiency 1e308", {{kBaseProduction, "2"}}, "1e308", SaveData::kStarCap},
        {"base production 1e308 with a badge factor 1e308",
         withBadgeFactor({{kBaseProduction, "1e308"}}, "1e308"), "100", SaveData::kStarCap},
        {"away efficiency -1e308", {{kBaseProduction, "2"}}, "-1e308", 0},
        {"away efficiency -50", {{kBaseProduction, "2"}}, "-50", 0},
    };
    for (const AwayExtreme& c : cases) {
        SCOPED_TRACE(c.name);
        writeContent({charaRow(1, c.chara)});
        writeMaster(sqliteDAO::kTableSettings, {settingsRow({{kAwayEfficiency, c.efficiency}})});
        putResident(1, "sleep = 0, badge = '1'");
        setPlayer("lastPlayedAt = " + std::to_string(kLeftAt));
        GameData& game = started();
        // A balance of 100 tells the outcomes apart: zero earnings leave it at 100, while capped
        // earnings must bring it to the cap and not 100 above it.
        game.setStar(100);
        game.onResume(kLeftAt + kEightHours);
        EXPECT_EQ(game.getEarnedStarInBg(), c.expectedEarned);
        EXPECT_EQ(game.getStar(), c.expectedEarned == 0 ? 100 : SaveData::kStarCap);
        game.save();
        // The stored text is compared too, so a balance at the cap must survive being written to
        // the database.
        EXPECT_EQ(playerCell(PlayerDAO::star), std::to_string(game.getStar()));
        GameData::resetInstanceForTesting();
    }
}

TEST_F(StarLimitsTest, AnEmptyIntervalEarnsNothingEvenFromAProductionBeyondEveryDouble) {
    // 1e308 times a factor of 1e308 is infinite; resident 2 falls asleep the moment the game is
    // left, so the replay's first interval lasts no time at all.
    writeContent({charaRow(1, withBadgeFactor({{kBaseProduction, "1e308"}}, "1e308")),
                  charaRow(2, {{kBaseProduction, "1"}})});
    putResident(1, "badge = '1'");
    putResident(2, "sleep = " + std::to_string(kLeftAt));
    setPlayer("lastPlayedAt = " + std::to_string(kLeftAt));
    GameData& game = started();
    game.onResume(kLeftAt + kEightHours);
    // Infinity times zero seconds is NaN in floating point, and one NaN would spoil the whole sum.
    // The empty interval must add nothing, so that the hours after it can still fill the earnings
    // to the cap.
    EXPECT_EQ(game.getEarnedStarInBg(), SaveData::kStarCap);
}

TEST_F(StarLimitsTest, ProductionAndFeverYieldsSaturateInsteadOfWrapping) {
    writeContent({charaRow(1, {{kBaseProduction, "1e308"}})});
    writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{kTapStars, "1000"}})});
    writeMaster(sqliteDAO::kTableSettings,
                {settingsRow({{kFeverTapFactor, "1e308"}, {kFeverAutoFactor, "1e308"}})});
    putResident(1);
    GameData& game = started();
    // Outside fever these rates stop at the 64-bit maximum, not at the star cap. The fever yields
    // below stop at the cap instead.
    EXPECT_EQ(game.calcProductStars(), std::numeric_limits<long long>::max());
    EXPECT_EQ(game.getCharaProductStar(1), std::numeric_limits<long long>::max());

    game.startFever();
    EXPECT_EQ(game.getProductStars(), SaveData::kStarCap);
    EXPECT_EQ(game.getEarnedStarCount(), SaveData::kStarCap);
    game.addStar(game.getEarnedStarCount());
    EXPECT_EQ(game.getStar(), SaveData::kStarCap);
}

// Counts beyond what a float holds exactly (10^12 + 1) and at the cap: fever yields and badge
// prices are whole star amounts, compared and spent to the star.
TEST_F(StarLimitsTest, FeverYieldsAndBadgePricesStayExactAtATrillionAndAtTheCap) {
    // Near 10^12 neighbouring floats lie 65,536 apart, so a float anywhere in the calculation
    // would lose the final 1. At the cap, doubling must give the cap again.
    const struct {
        long long count;
        long long doubled;
    } cases[] = {{1000000000001, 2000000000002}, {SaveData::kStarCap, SaveData::kStarCap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string count = std::to_string(c.count);
        writeContent({charaRow(
            1, withBadges({{kPriceBase, count}, {kBaseProduction, count}}, {1, -1, -1, -1}))});
        writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{kTapStars, count}})});
        // Removes the resident of the previous pass, who already owns the badge bought there.
        PlayerDAO::getInstance()->getPlayerCharaDAO()->deleteBySentence("id = 1");
        putResident(1);
        GameData& game = started();
        game.startFever();
        EXPECT_EQ(game.getEarnedStarCount(), c.doubled);
        EXPECT_EQ(game.getProductStars(), c.doubled);
        game.exitFever();

        ASSERT_EQ(game.getCharaBadgeList(1).size(), 1u);
        EXPECT_EQ(game.getCharaBadgeList(1)[0].price, c.count);
        game.setStar(c.count - 1);
        EXPECT_FALSE(game.getCharaBadgeList(1)[0].isAffordable) << "one star short";
        game.setStar(c.count);
        EXPECT_TRUE(game.getCharaBadgeList(1)[0].isAffordable);
        game.purchaseCharaBadge(1, 1);
        EXPECT_EQ(game.getStar(), 0) << "the price to the star";
        GameData::resetInstanceForTesting();
    }
}

TEST_F(StarLimitsTest, NegativeTapAndWakeUpYieldsNeverTakeTheStarsBelowZero) {
    writeContent({charaRow(1)});
    writeMaster(sqliteDAO::kTablePlanet,
                {planetRow(1, {{kTapStars, "-5"}, {kWakeupBonus, "-9000000000000000000"}})});
    putResident(1, "sleep = " + std::to_string(kLeftAt - 10));
    GameData& game = started();
    game.setStar(3);
    // 3 stars and a tap worth -5 would give -2, so the balance stops at 0.
    game.addStar(game.getEarnedStarCount());
    EXPECT_EQ(game.getStar(), 0);
    game.setStar(3);
    EXPECT_TRUE(game.onTouchWakeupChara(1));
    EXPECT_EQ(game.getStar(), 0);
}

TEST_F(StarLimitsTest, AWholeNumberBeyondAnIntStaysLargeInsteadOfWrapping) {
    // 2^32 + 1 would wrap to 1 and let one tap wake the resident.
    writeContent({charaRow(1, {{kWakeTaps, "4294967297"}})});
    putResident(1, "sleep = " + std::to_string(kLeftAt - 10));
    GameData& game = started();
    EXPECT_FALSE(game.onTouchWakeupChara(1));
    // The tap is still counted; the resident sleeps on because 4294967296 more are needed.
    EXPECT_EQ(residentCell(1, PlayerCharaDAO::tap), "1");
}

TEST_F(StarLimitsTest, ABadgeOfAnUnholdablePriceIsNotCharged) {
    writeContent({charaRow(1, withBadges({{kPriceBase, "1e308"}}, {1, -1, -1, -1}))});
    putResident(1);
    GameData& game = started();
    game.setStar(1000);
    // Bought without asking whether it is affordable, so the refusal has to come from the purchase
    // itself.
    game.purchaseCharaBadge(1, 1);
    EXPECT_EQ(game.getStar(), 1000);
}

TEST_F(StarLimitsTest, SleepTimesFromHugeWindowsAndDelaysStayInTheFuture) {
    writeContent({charaRow(1), charaRow(2)});
    // These values are at or beyond the 64-bit maximum, so adding one to the present time without
    // a limit would overflow into the past.
    writeMaster(sqliteDAO::kTablePlanet, {planetRow(1, {{kFirstSleepDelay, "1e30"},
                                                        {kSleepRandom, "9223372036854775807"},
                                                        {kSleepFixed, "9223372036854775807"},
                                                        {kAwayWindowStart, "9223372036854775807"},
                                                        {kAwayWindowLength, "9223372036854775807"},
                                                        {kAwayLeastGap, "9223372036854775807"}})});
    putResident(1);
    putResident(2);
    finishTutorial();
    GameData& game = started();

    engine::queueRandom01({1.0, 0.0});
    game.onSleep(kLeftAt);
    // Only one resident is planned here, and a sleep time other than 0 shows which. The test
    // accepts either.
    const int chosen = game.getSleepTime(1) != 0 ? 1 : 2;
    EXPECT_GE(game.getSleepTime(chosen), kLeftAt);
    EXPECT_EQ(game.getSleepID(), 0) << "the next check lies in the future, not in the past";

    // Clears the plan just made, so that both residents can be planned again for the background
    // list.
    game.onWakeupCharaAll();
    engine::queueRandom01({1.0, 0.0, 1.0, 0.0});
    game.onSleepInBg(kLeftAt);
    ASSERT_EQ(game.sleepListInBg.size(), 2u);
    for (const auto& [id, sleepAt] : game.sleepListInBg) {
        EXPECT_GE(sleepAt, kLeftAt) << "resident " << id;
    }
}

} // namespace
