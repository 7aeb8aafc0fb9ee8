// Tests of the planet: area ids and random spots of a rectangle, loading and handing out the areas
// of an area map, the fever line-up grid, and switching between the main and fever views.
#include "Classes/Scene/Planet.h"

#include "Classes/Scene/BSRect.h"
#include "engine/base/Random.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/Classes/Scene/ResidentFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using PlanetColumn::kFeverLines;
using residenttest::ResidentFixture;

// lrand48 draws that give u = draw / 2^31 exactly at the ends of [0, 1).
constexpr long kDrawLowest = 0;
// 2^31 - 1 is the largest value lrand48 returns, which puts u just below 1.
constexpr long kDrawHighest = 2147483647;
// 2^30, so u is exactly 0.5.
constexpr long kDrawHalf = 1073741824;

// The tests build areas and planets directly, without a running scene. Where chance matters they
// queue the lrand48 draws beforehand, so each expected position or area follows from known
// numbers.
class PlanetTest : public ResidentFixture {};

TEST_F(PlanetTest, AreaIdIsTheNameReadAsADecimalNumber) {
    // The whole name has to be a number: "7b" gives 0 rather than 7, the same as an empty name,
    // while a minus sign is accepted.
    const std::vector<std::pair<std::string, int>> cases = {
        {"12", 12}, {"a", 0}, {"", 0}, {"7b", 0}, {"-3", -3}};
    for (const auto& [name, id] : cases) {
        const engine::RefPtr<BSRect> rect = BSRect::create({10, 20}, 30, 40, name, 5);
        EXPECT_EQ(rect->getAreaId(), id) << name;
        EXPECT_EQ(rect->getZOrder(), 5);
    }
    // The rectangle spans x 10 to 40 and y 20 to 60. Both corners count as inside, and one unit
    // past the right or the lower edge is outside.
    const engine::RefPtr<BSRect> rect = BSRect::create({10, 20}, 30, 40, "1", 0);
    EXPECT_TRUE(rect->containsPoint({10, 20}));
    EXPECT_TRUE(rect->containsPoint({40, 60}));
    EXPECT_FALSE(rect->containsPoint({41, 30}));
    EXPECT_FALSE(rect->containsPoint({20, 19}));
}

TEST_F(PlanetTest, RandomPositionStaysWithinTheHalfExtentsAsWholeOffsets) {
    const engine::RefPtr<BSRect> square = BSRect::create({0, 0}, 10, 10, "1", 0);
    struct Case {
        long drawX;
        long drawY;
        engine::Vec2 offset;
    };
    // The 10 x 10 square has half extents of 5, giving ten whole offsets from -5 to 4 on each
    // axis. The lowest draw lands on -5, the highest on 4 and the middle one on 0, so +5 is never
    // reached.
    const std::vector<Case> cases = {{kDrawLowest, kDrawHighest, {-5, 4}},
                                     {kDrawHighest, kDrawLowest, {4, -5}},
                                     {kDrawHalf, kDrawHalf, {0, 0}}};
    for (const Case& c : cases) {
        // The first draw is used for x and the second for y. The two mixed cases would fail if
        // that order were swapped.
        engine::queueLrand48({c.drawX, c.drawY});
        EXPECT_EQ(square->getRandPosition(), c.offset) << c.drawX << " " << c.drawY;
    }
    // A rectangle narrower than 2 has no room to either side.
    const engine::RefPtr<BSRect> thin = BSRect::create({0, 0}, 1.5f, 7, "1", 0);
    // Half of 1.5 is cut to 0, which pins x at 0. Half of 7 is cut to 3, so y runs from -3 to 2
    // and the highest draw gives 2.
    engine::queueLrand48({kDrawHighest, kDrawHighest});
    EXPECT_EQ(thin->getRandPosition(), engine::Vec2(0, 2));

    // The fixed seed keeps these 500 positions the same from run to run.
    engine::seedRandom(7);
    for (int draw = 0; draw < 500; ++draw) {
        const engine::Vec2 offset = square->getRandPosition();
        EXPECT_GE(offset.x, -5);
        EXPECT_LE(offset.x, 4);
        EXPECT_GE(offset.y, -5);
        EXPECT_LE(offset.y, 4);
    }
}

TEST_F(PlanetTest, AreaMapGivesCentredAreasThatAreHandedOutUntilNoneIsVacant) {
    start({residentRow(1)});
    const engine::RefPtr<Planet> planet = Planet::create();
    planet->saveAreas("tmx/" + std::string(residenttest::kAreaMap), 0, 0);

    // A copy of the list, which keeps the load order for the comparisons below while areas are
    // being handed out.
    const Planet::AreaList areas = planet->getAreas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->getAreaId(), 12);
    EXPECT_EQ(areas[0]->getZOrder(), 3);
    // Tiled's y counts down from the top of the 1000-unit map; the centre moves up by 684.
    EXPECT_EQ(areas[0]->getBasicPosition(), engine::Vec2(200, 934));
    EXPECT_EQ(areas[1]->getAreaId(), 0);
    EXPECT_EQ(areas[1]->getBasicPosition(), engine::Vec2(505, 1179));
    EXPECT_EQ(planet->getVacantAreas().size(), 2u);

    // A draw picks by its remainder over the number of vacant areas: 3 % 2 = 1 takes the second
    // area, then 0 % 1 = 0 takes the one that is left. An area leaves the vacant list as it is
    // handed out.
    engine::queueLrand48({3, 0});
    EXPECT_EQ(planet->getAreaInRandom(), areas[1].get());
    EXPECT_EQ(planet->getAreaInRandom(), areas[0].get());
    EXPECT_TRUE(planet->getVacantAreas().empty());
    // With none vacant the first area is shared.
    EXPECT_EQ(planet->getAreaInRandom(), areas[0].get());

    // A new map replaces both lists: areas of the old planet are not handed out again.
    planet->saveAreas("tmx/" + std::string(residenttest::kAreaMap), 0, 0);
    EXPECT_EQ(planet->getVacantAreas().size(), 2u);
    planet->saveAreas("tmx/" + std::string(residenttest::kEmptyAreaMap), 0, 0);
    EXPECT_TRUE(planet->getAreas().empty());
    EXPECT_TRUE(planet->getVacantAreas().empty());
    // With no areas at all there is none to share, so callers have to expect null.
    EXPECT_EQ(planet->getAreaInRandom(), nullptr);
}

// The x offsets from the centre of every row of the fever grid.
std::vector<std::vector<float>> rowOffsets(const Planet::FeverPoints& points, float centreX) {
    std::vector<std::vector<float>> rows;
    for (const Planet::FeverRow& row : points) {
        std::vector<float> offsets;
        for (const engine::Vec2& point : row) {
            offsets.push_back(point.x - centreX);
        }
        rows.push_back(offsets);
    }
    return rows;
}

// One example of the fever grid: how many residents and rows go in, and the x offsets expected
// from the centre, one inner list per row from the top down.
struct FeverGridCase {
    int residents;
    int rows;
    std::vector<std::vector<float>> offsets;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the same namespace as FeverGridCase.
void PrintTo(const FeverGridCase& c, std::ostream* out) {
    *out << c.residents << " residents in " << c.rows << " rows";
}

class FeverGridTest : public ResidentFixture,
                      public ::testing::WithParamInterface<FeverGridCase> {};

// Points in a row are 90 apart and symmetric about the centre: three give -90, 0, 90 and two give
// -45, 45. Residents are divided evenly over the rows, and the first rows take one extra each from
// the remainder, so 7 in 3 rows makes 3, 2, 2.
TEST_P(FeverGridTest, ShortRowsAreCentredUnderLongOnes) {
    const FeverGridCase& c = GetParam();
    RowList residents;
    for (int id = 1; id <= c.residents; ++id) {
        residents.push_back(residentRow(id));
    }
    start(residents, {{kFeverLines, std::to_string(c.rows)}});
    const engine::RefPtr<Planet> planet = Planet::create();
    const engine::Vec2 centre(480, 600);
    planet->generateFeverPoints(centre);
    const Planet::FeverPoints points = planet->getFeverPoints();
    // Comparing the nested lists also fixes the number of rows and the points in each. Exact
    // equality works because a float holds these multiples of 45 without rounding.
    EXPECT_EQ(rowOffsets(points, centre.x), c.offsets);
    for (std::size_t row = 0; row < points.size(); ++row) {
        for (const engine::Vec2& point : points[row]) {
            // Each row lies 90 below the one before: 600, 510, 420.
            EXPECT_FLOAT_EQ(point.y, 600 - 90.0f * static_cast<float>(row));
        }
    }
}

// The last example has fewer residents than rows. A row still gets at least one point and the
// remainder of 2 adds one to each of the first two, so the rows hold 2, 2, 1, 1: six points for
// two residents.
INSTANTIATE_TEST_SUITE_P(
    Examples, FeverGridTest,
    ::testing::Values(FeverGridCase{7, 3, {{-90, 0, 90}, {-45, 45}, {-45, 45}}},
                      FeverGridCase{6, 3, {{-45, 45}, {-45, 45}, {-45, 45}}},
                      FeverGridCase{2, 4, {{-45, 45}, {-45, 45}, {0}, {0}}}),
    [](const ::testing::TestParamInfo<FeverGridCase>& info) {
        // Test name suffixes must be unique and made of letters, digits or underscores; the first
        // example becomes 7ResidentsIn3Rows.
        return std::to_string(info.param.residents) + "ResidentsIn" +
               std::to_string(info.param.rows) + "Rows";
    });

// A second call keeps the rows already there and puts its own in front as a block, still ordered
// from the top down. Two residents in two rows give one point per row, right at the centre's x, so
// the x value tells which call a row came from.
TEST_F(PlanetTest, FeverGridRowsOfALaterCallComeFirst) {
    start({residentRow(1), residentRow(2)}, {{kFeverLines, "2"}});
    const engine::RefPtr<Planet> planet = Planet::create();
    planet->generateFeverPoints({100, 500});
    planet->generateFeverPoints({300, 500});
    const Planet::FeverPoints points = planet->getFeverPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Planet::FeverRow({{300, 500}}));
    EXPECT_EQ(points[1], Planet::FeverRow({{300, 410}}));
    EXPECT_EQ(points[2], Planet::FeverRow({{100, 500}}));
    EXPECT_EQ(points[3], Planet::FeverRow({{100, 410}}));
}

// Residents are divided over the rows, so a row count of zero is an edge case of its own and has
// to give an empty grid.
TEST_F(PlanetTest, FeverGridWithoutRowsIsEmpty) {
    start({residentRow(1)}, {{kFeverLines, "0"}});
    const engine::RefPtr<Planet> planet = Planet::create();
    planet->generateFeverPoints({480, 600});
    EXPECT_TRUE(planet->getFeverPoints().empty());
}

TEST_F(PlanetTest, ShowSwitchesTheViewsAndTheirStarFountains) {
    start({residentRow(1)});
    const auto makeView = [] {
        engine::Node* view = engine::Node::create();
        engine::Node* wrapper = engine::Node::create();
        wrapper->setName("star_wrapper");
        engine::ParticleSystem* fountain = engine::ParticleSystem::createWithTotalParticles(5);
        fountain->setName("particle_star");
        wrapper->addChild(fountain);
        view->addChild(wrapper);
        return view;
    };
    const engine::RefPtr<Planet> planet = Planet::create();
    planet->setCsb(makeView());
    planet->setCsbFever(makeView());
    const auto fountain = [](engine::Node* view) {
        return view->getChildByName<engine::ParticleSystem>("//particle_star");
    };
    // The fountains are created with 5 particles; the one that show starts is expected to take
    // this amount from the model.
    const int amount = model().getAutoParticleAmount();

    planet->show(Planet::kMainModeFever);
    EXPECT_TRUE(planet->getCsbFever()->isVisible());
    EXPECT_FALSE(fountain(planet->getCsb())->isActive());
    EXPECT_TRUE(fountain(planet->getCsbFever())->isActive());
    EXPECT_EQ(fountain(planet->getCsbFever())->getTotalParticles(), amount);

    // Going back has to undo the fever state on both sides: the fever view is hidden, its fountain
    // stops and the normal one runs again.
    planet->show(Planet::kMainModeNormal);
    EXPECT_FALSE(planet->getCsbFever()->isVisible());
    EXPECT_TRUE(fountain(planet->getCsb())->isActive());
    EXPECT_FALSE(fountain(planet->getCsbFever())->isActive());

    // After this call the state is still that of normal mode, with the fever view hidden and the
    // normal fountain running.
    planet->show(3);
    EXPECT_FALSE(planet->getCsbFever()->isVisible());
    EXPECT_TRUE(fountain(planet->getCsb())->isActive());
}

} // namespace
