// Tests of star production: one resident's rate with its level and highest badge, the sum over
// awake residents with bonus residents, fever factors, the tap yield and its caching, the
// wake-up bonus and the particle counts, and the production GameData::init computes.
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "tests/Classes/Module/ModelFixture.h"

namespace {

using modeltest::kFixedNow;
using modeltest::makeRow;
using modeltest::ModelFixture;

// Each test stores master rows, residents and player fields first and then reads through model(),
// so the expected numbers follow from stored cells rather than from values set on the object.
// Rewriting a table or a resident within a test changes the input of the next read, except where
// GameData keeps a computed value, as it does for the tap yield.
class GameDataProductionTest : public ModelFixture {
protected:
    // A "chara" row with base production, bonus percent and the four badge factors.
    static Row charaRow(int id, const std::string& base, const std::string& bonusPercent = "0",
                        const std::map<int, std::string>& badgeFactors = {}) {
        std::map<std::size_t, std::string> cells = {
            {0, std::to_string(id)}, {3, base}, {4, bonusPercent}};
        // Keys of badgeFactors must be 1 to 4, because the key minus 1 indexes this array without
        // a range check. A factor for badge 3 lands in column 41.
        const std::size_t factorColumns[] = {35, 38, 41, 44};
        for (const auto& [badge, factor] : badgeFactors) {
            cells[factorColumns[badge - 1]] = factor;
        }
        return makeRow(CharaColumn::kColumns, cells);
    }

    // Planets 1 to 3: stars per tap, wake-up bonus, tap particles and particle radius.
    void writePlanets() {
        writeMaster(sqliteDAO::kTablePlanet,
                    {makeRow(26, {{0, "1"}, {1, "3"}, {2, "50"}, {24, "6"}, {25, "120.5"}}),
                     makeRow(26, {{0, "2"}, {1, "8"}, {2, "90"}, {24, "9"}, {25, "150"}}),
                     makeRow(26, {{0, "3"}, {1, "20"}, {2, "300"}, {24, "12"}, {25, "180"}})});
    }

    // Writes the settings table as a single row, so a test that needs other settings cells builds
    // its own row instead, as the one about an earlier run does.
    void writeFeverFactors(const std::string& tapFactor, const std::string& autoFactor) {
        writeMaster(sqliteDAO::kTableSettings,
                    {makeRow(11, {{0, "1"}, {1, "30"}, {3, tapFactor}, {4, autoFactor}})});
    }
};

// level and badges are pasted into the assignment text given to putResident, so badges carries its
// own SQL quotes and '' stands for an empty list.
struct ResidentCase {
    const char* name;
    const char* base;
    const char* level;
    const char* badges;
    std::map<int, std::string> factors;
    double expected;
};

TEST_F(GameDataProductionTest, OneResidentProducesBaseTimesLevelTimesItsHighestBadge) {
    // The first case gives 2.5 x 4 x 1.5 = 15, leaving out badge 1's factor of 3. With a factor of
    // 0 on badge 3 the result is 10, not 30: there is no falling back to the next lower badge. The
    // last case gives 1 x 2 x 4 = 8, where multiplying the three factors together would give 48.
    const ResidentCase cases[] = {
        {"badge 3 of 1 and 3 counts", "2.5", "4", "'1,3'", {{1, "3"}, {3, "1.5"}}, 15.0},
        {"a factor of 0 applies nothing", "2.5", "4", "'1,3'", {{1, "3"}, {3, "0"}}, 10.0},
        {"order of purchase does not matter", "2.5", "4", "'3,1'", {{3, "1.5"}}, 15.0},
        {"no badge", "2.5", "4", "''", {{1, "3"}}, 10.0},
        {"a badge number beyond 4 applies nothing", "2", "3", "'5'", {{4, "9"}}, 6.0},
        {"level 0 reads as level 1", "7", "0", "''", {}, 7.0},
        {"base 0 produces nothing whatever the badges", "0", "5", "'4'", {{4, "2"}}, 0.0},
        {"factors do not multiply together",
         "1",
         "2",
         "'1,2,4'",
         {{1, "2"}, {2, "3"}, {4, "4"}},
         8.0},
    };
    for (const ResidentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The master row and the resident are both rewritten for each case, so no level, badge or
        // factor carries over from the case before.
        writeMaster(sqliteDAO::kTableChara, {charaRow(1, c.base, "0", c.factors)});
        putResident(1, std::string("lv = ") + c.level + ", badge = " + c.badges);
        EXPECT_DOUBLE_EQ(model().getCharaProductStarBase(1), c.expected);
    }
}

// The two whole-number reads round at different points. The product 2.5 x 3 = 7.5 is cut to 7,
// while 6 fits a base cut to 2 before it is multiplied by the level. Swapping one read for the
// other would therefore change amounts for fractional bases.
TEST_F(GameDataProductionTest, WholeNumberReadsOfOneResident) {
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "2.5", "30")});
    putResident(1, "lv = 3");
    GameData& data = model();
    EXPECT_EQ(data.getCharaProductStar(1), 7);
    EXPECT_EQ(data.getCharaStar(1), 6);
    EXPECT_EQ(data.getCharaStarRate(1), 30);
}

// A resident row can refer to an id the master table lacks; both the single rate and the sum must
// then read as 0 instead of failing.
TEST_F(GameDataProductionTest, AResidentWithoutAMasterRowProducesNothing) {
    putResident(4, "lv = 3");
    EXPECT_DOUBLE_EQ(model().getCharaProductStarBase(4), 0.0);
    EXPECT_EQ(model().calcProductStars(), 0);
}

// Residents 1 and 2 give 10 + 20 = 30, and resident 3, with base 0, adds 50 percent of that,
// making 45.
TEST_F(GameDataProductionTest, BonusResidentsRaiseTheSumOfTheAwakeOthers) {
    writeMaster(sqliteDAO::kTableChara,
                {charaRow(1, "10"), charaRow(2, "20"), charaRow(3, "0", "50")});
    putResident(1);
    putResident(2);
    putResident(3);
    EXPECT_EQ(model().calcProductStars(), 45);

    // Falling asleep a second ago takes away the bonus as well as the resident's own production,
    // so the sum drops back to 30.
    putResident(3, "sleep = " + std::to_string(kFixedNow - 1));
    EXPECT_EQ(model().calcProductStars(), 30);
}

// The sleep cell holds the moment of falling asleep. Zero and negative values mean no sleep is
// set, a future value is a sleep still to come, and a value equal to the current time already
// counts as asleep.
TEST_F(GameDataProductionTest, OnlyAwakeResidentsLivingHereProduce) {
    const std::pair<long, bool> cases[] = {
        {0, true}, {-5, true}, {kFixedNow + 1, true}, {kFixedNow, false}, {kFixedNow - 1, false},
    };
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "10")});
    for (const auto& [sleepAt, producing] : cases) {
        SCOPED_TRACE(sleepAt);
        putResident(1, "sleep = " + std::to_string(sleepAt));
        EXPECT_EQ(model().calcProductStars(), producing ? 10 : 0);
    }
    // Not being asleep is not enough: with stay = 0 the resident has left and must drop out of the
    // sum.
    putResident(1, "sleep = 0, stay = 0");
    EXPECT_EQ(model().calcProductStars(), 0);
}

TEST_F(GameDataProductionTest, NoResidentsProduceNothing) {
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "10")});
    EXPECT_EQ(model().calcProductStars(), 0);
    EXPECT_EQ(model().updateProductStars(), 0);
}

// The factors apply when the amounts are read: 7 x 2.5 = 17.5 gives 17 and 3 x 1.5 = 4.5 gives 4.
// calcProductStars keeps returning the plain 7 during the fever, and after exitFever the reads
// return to 7 and 3, so no rounding loss stays behind.
TEST_F(GameDataProductionTest, FeverMultipliesProductionAndTapYieldRoundingDown) {
    writeFeverFactors("1.5", "2.5");
    writePlanets();
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "7")});
    putResident(1);
    GameData& data = model();
    EXPECT_FLOAT_EQ(data.getFeverTapFactor(), 1.5f);
    EXPECT_FLOAT_EQ(data.getFeverAutoFactor(), 2.5f);
    EXPECT_EQ(data.updateProductStars(), 7);
    EXPECT_EQ(data.updateEarnedStarCount(), 3);

    data.startFever();
    EXPECT_EQ(data.getProductStars(), 17);
    EXPECT_EQ(data.getEarnedStarCount(), 4);
    EXPECT_EQ(data.calcProductStars(), 7);

    data.exitFever();
    EXPECT_EQ(data.getProductStars(), 7);
    EXPECT_EQ(data.getEarnedStarCount(), 3);
}

TEST_F(GameDataProductionTest, TapYieldIsKeptUntilRecomputed) {
    writePlanets();
    GameData& data = model();
    EXPECT_EQ(data.getEarnedStarCount(), 3);

    // The grade changes in the player table behind the kept yield, so the plain read stays at 3
    // until updateEarnedStarCount fetches the row of grade 2.
    setPlayer("planetGrade = 2");
    EXPECT_EQ(data.getEarnedStarCount(), 3);
    EXPECT_EQ(data.updateEarnedStarCount(), 8);
    EXPECT_EQ(data.getEarnedStarCount(), 8);
}

// A kept 0 cannot be told from a yield not yet computed, so the second read picks up the new row
// without a call to updateEarnedStarCount.
TEST_F(GameDataProductionTest, ATapYieldOfZeroIsRecomputedOnEveryRead) {
    writeMaster(sqliteDAO::kTablePlanet, {makeRow(26, {{0, "1"}, {1, "0"}})});
    GameData& data = model();
    EXPECT_EQ(data.getEarnedStarCount(), 0);
    writeMaster(sqliteDAO::kTablePlanet, {makeRow(26, {{0, "1"}, {1, "5"}})});
    EXPECT_EQ(data.getEarnedStarCount(), 5);
}

// The overload with an argument looks up that grade, here 1 instead of the player's 2, and gives 0
// for grade 7, which has no row. The remaining reads use the row of grade 2, apart from the next
// yield of 20, which comes from grade 3.
TEST_F(GameDataProductionTest, PlanetReadsOfTheCurrentAndNextGrade) {
    writePlanets();
    setPlayer("planetGrade = 2");
    GameData& data = model();
    EXPECT_EQ(data.getEarnedStarCount(1), 3);
    EXPECT_EQ(data.getEarnedStarCount(7), 0);
    EXPECT_EQ(data.getNextEarnedStar(), 20);
    EXPECT_EQ(data.getWakeupBonus(), 90);
    EXPECT_EQ(data.getTapParticleAmount(), 9);
    EXPECT_FLOAT_EQ(data.getAutoParticleRadius(), 150.0f);
}

TEST_F(GameDataProductionTest, AGradeWithoutAPlanetRowYieldsNothing) {
    setPlayer("planetGrade = 4");
    GameData& data = model();
    EXPECT_EQ(data.getEarnedStarCount(), 0);
    EXPECT_EQ(data.getWakeupBonus(), 0);
    EXPECT_EQ(data.getNextEarnedStar(), 0);
    EXPECT_EQ(data.getTapParticleAmount(), 0);
}

// The table is keyed by the exact number of residents: none gives 1 and two give 7. Three has no
// row and gives 0 rather than the amount of the nearest smaller count.
TEST_F(GameDataProductionTest, AutoParticlesFollowTheNumberOfResidents) {
    writeMaster(sqliteDAO::kTableCharaCount, {{"0", "1"}, {"1", "4"}, {"2", "7"}});
    GameData& data = model();
    EXPECT_EQ(data.getAutoParticleAmount(), 1);
    putResident(5);
    putResident(6);
    EXPECT_EQ(data.getAutoParticleAmount(), 7);
    putResident(7);
    EXPECT_EQ(data.getAutoParticleAmount(), 0);
}

TEST_F(GameDataProductionTest, NoAutoParticlesWithoutARowForNoResidents) {
    writeMaster(sqliteDAO::kTableCharaCount, {{"1", "4"}});
    EXPECT_EQ(model().getAutoParticleAmount(), 0);
}

// Production is 10 x 1 + 5 x 2 = 20. The fever factors of 2 are stored so that a fever wrongly
// applied by init would show up as 40.
TEST_F(GameDataProductionTest, InitLoadsTheStateAndComputesProductionWithoutFever) {
    writePlanets();
    writeFeverFactors("2", "2");
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "10"), charaRow(2, "5")});
    putResident(1);
    putResident(2, "lv = 2");
    setPlayer("star = 70, planetGrade = 2, nextUfoChFeverTime = 1450930000");

    GameData& data = model();
    EXPECT_TRUE(data.init());

    EXPECT_EQ(data.getStar(), 70);
    EXPECT_EQ(data.getProductStars(), 20);
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNow), 2);
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNext), 3);
    EXPECT_EQ(data.getNextUfoChFeverTime(), 1450930000);
}

// The exact amount earned while away is left open; the test requires that it is positive and that
// the same amount was added to the stored 70.
TEST_F(GameDataProductionTest, InitAfterAnEarlierRunAddsTheStarsEarnedWhileAway) {
    writePlanets();
    writeMaster(sqliteDAO::kTableSettings, {makeRow(11, {{0, "1"}, {5, "100"}})});
    writeMaster(sqliteDAO::kTableSubmaster, {{"1", "setting", "1.0.0"}, {"2", "word", "1.0.0"}});
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "10")});
    putResident(1);
    setPlayer("star = 70, lastPlayedAt = " + std::to_string(kFixedNow - 600));

    GameData& data = model();
    // The master must be loaded before isFirstGame is asked. The assertion guards the setup: as a
    // first game, init would add nothing and the checks below would fail for a misleading reason.
    data.loadMaster();
    ASSERT_FALSE(data.isFirstGame());
    data.init();

    EXPECT_GT(data.getEarnedStarInBg(), 0);
    EXPECT_EQ(data.getStar(), 70 + data.getEarnedStarInBg());
}

// Counterpart of the test above with the same 600 seconds away, but without the submaster rows and
// the loadMaster call, so the absence earns nothing.
TEST_F(GameDataProductionTest, InitOfAFirstGameAddsNothing) {
    writePlanets();
    writeMaster(sqliteDAO::kTableChara, {charaRow(1, "10")});
    putResident(1);
    setPlayer("star = 70, lastPlayedAt = " + std::to_string(kFixedNow - 600));

    GameData& data = model();
    data.init();
    EXPECT_EQ(data.getEarnedStarInBg(), 0);
    EXPECT_EQ(data.getStar(), 70);
}

} // namespace
