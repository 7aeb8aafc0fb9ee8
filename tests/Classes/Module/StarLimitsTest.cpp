// Tests of the ends of the star range: a level-up price too large for a 64-bit count is never
// affordable, and spending far below zero stops at the smallest count instead of wrapping round.
#include "Classes/Module/PlayerDAO.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

#include <limits>

namespace {

using namespace rulestest;

class StarLimitsTest : public RulesFixture {};

TEST_F(StarLimitsTest, APriceBeyondEveryCountIsNeverAffordable) {
    writeContent({charaRow(1, {{kPriceBase, "1000000000000000000"}, {kPriceGrowth, "100"}})});
    putResident(1);
    GameData& game = started();
    PlayerDAO::getInstance()->getPlayerCharaDAO()->updateBySentence("lv = 5", "id = 1");
    game.setStar(SaveData::kStarCap);

    EXPECT_EQ(game.setCharaLevelUpPrice(1), std::numeric_limits<long long>::max());
    EXPECT_FALSE(game.canLvUp(1));
}

TEST_F(StarLimitsTest, SpendingBelowTheSmallestCountStopsThere) {
    GameData& game = started();
    game.setStar(std::numeric_limits<long long>::min() + 5);
    game.addStar(-10);
    EXPECT_EQ(game.getStar(), std::numeric_limits<long long>::min());
}

} // namespace
