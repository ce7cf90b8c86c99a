// The names a level gives the shape of a pot (double bank, kick-bank, a three-ball chain named
// as its levels are) and what a level's named kind demands of the grid's winning shots, from
// short contact lists and share tables.
#include <gtest/gtest.h>

#include "tools/levelgen/KindDemand.h"
#include "tools/levelgen/PotShape.h"

namespace banked::levelgen {
namespace {

using core::CollisionInfo;

// Shorthand for one collision record. For a ball contact `a` and `b` are two balls; for a wall or
// hole contact `a` is the ball and `b` the wall or hole.
struct Contact {
    int type, a, b;
    int x = 0, y = 0;  // contact point
};

// The order of the list is the order of play, and the shape depends on it: a cushion before the
// first ball contact reads differently from one after it.
core::PreviewInfo Played(std::initializer_list<Contact> contacts) {
    core::PreviewInfo preview;
    for (const Contact& c : contacts) {
        auto info = std::make_shared<CollisionInfo>();
        info->collisionType = c.type;
        info->idxA = c.a;
        info->idxB = c.b;
        info->posx = c.x;
        info->posy = c.y;
        // A full-ball contact straight up the table, so the plain pots read as straight.
        if (c.type == CollisionInfo::BallBall) info->posBy = 4642;
        preview.collisionInfos.push_back(info);
    }
    return preview;
}

constexpr int kBall = CollisionInfo::BallBall, kWall = CollisionInfo::BallWall,
              kHole = CollisionInfo::BallHole;
// Ball 0 is the cue ball and ball 1 the target throughout these cases.
constexpr Contact kFull{kBall, 0, 1};
constexpr Contact kDrop1{kHole, 1, 0, 0, 80000};
constexpr Contact kSideCushion{kWall, 1, 1, 40000, 20000};
constexpr Contact kTopCushion{kWall, 1, 3, -20000, 60000};
// On the same wall as kTopCushion, so only the place tells them apart: this point is about 2800
// units from the drop at (0, 80000), the other about 28000.
constexpr Contact kJaw{kWall, 1, 3, 2000, 78000};

struct ShapeCase {
    const char* name;
    core::PreviewInfo preview;
    const char* shape;
    // Counts the carriers and the target but not the cue ball: 0 to 2 to 1 gives 2, and 0 to 2 to
    // 3 to 1 gives 3. Shapes that are no combination have 0.
    int chainBalls;
};

class PotShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PotShapes, NamesTheShape) {
    // Aims straight up the table, in line with the ball contacts Played builds, so a cut does not
    // get in the way of the shape under test.
    core::HitInfo aimUp;
    aimUp.aimy = 65536;
    const PotShape shape = ShapeOfPot(GetParam().preview, aimUp, 1);
    EXPECT_EQ(ShapeName(shape), GetParam().shape);
    EXPECT_EQ(shape.chainBalls, GetParam().chainBalls);
}

// Neighbouring cases differ by a contact or two, which shows what decides the name. A cue-ball
// cushion before the hit makes a kick, a target-ball cushion after it a bank, and both together a
// kick-bank. In the carom the cue ball touches ball 2 and then the target itself, so no ball
// carries the hit on.
INSTANTIATE_TEST_SUITE_P(
    Levels, PotShapes,
    ::testing::Values(
        ShapeCase{"OneCushionIsABank", Played({kFull, kSideCushion, kDrop1}), "Bank", 0},
        ShapeCase{"TwoCushionsAreADoubleBank", Played({kFull, kSideCushion, kTopCushion, kDrop1}),
                  "DoubleBank", 0},
        ShapeCase{"TheJawsAddNoCushion", Played({kFull, kSideCushion, kJaw, kDrop1}), "Bank", 0},
        ShapeCase{"KickThenBankIsAKickBank", Played({{kWall, 0, 2}, kFull, kSideCushion, kDrop1}), "KickBank",
                  0},
        ShapeCase{"KickAloneStaysAKick", Played({{kWall, 0, 2}, kFull, kDrop1}), "Kick", 0},
        ShapeCase{"OneCarrierIsATwoBallCombination", Played({{kBall, 0, 2}, {kBall, 2, 1}, kDrop1}),
                  "Combination", 2},
        ShapeCase{"TwoCarriersAreAThreeBallCombination",
                  Played({{kBall, 0, 2}, {kBall, 2, 3}, {kBall, 3, 1}, kDrop1}), "CombinationThree", 3},
        // The first carrier touching a bystander does not lengthen the chain to the target.
        ShapeCase{"ABystanderTouchedOnTheWayIsNoLink",
                  Played({{kBall, 0, 2}, {kBall, 2, 5}, {kBall, 2, 1}, kDrop1}), "Combination", 2},
        ShapeCase{"TheCueBallIsNoLink", Played({{kBall, 0, 2}, {kBall, 2, 0}, {kBall, 2, 1}, kDrop1}),
                  "Combination", 2},
        ShapeCase{"ACaromIsNoChain", Played({{kBall, 0, 2}, {kBall, 1, 0}, kDrop1}), "Carom", 0},
        ShapeCase{"NoDropIsNone", Played({kFull, kSideCushion}), "None", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The wins are summed from the tips alone, so a case may leave the shapes empty and still have
// wins. Where shapes are given, their counts should add up to the same total by hand, as 60 + 40
// does against five tips of 20.
GridShares Shares(std::map<std::string, int> shapes, std::array<int, 5> tips) {
    GridShares s;
    s.shapes = std::move(shapes);
    s.tips = tips;
    for (int n : tips) s.wins += n;
    return s;
}

// As the cases use them, the five tips run centre, follow, draw and then the two sides.
struct DemandCase {
    const char* name;
    const char* kind;
    GridShares shares;
    bool met;
};

class Demands : public ::testing::TestWithParam<DemandCase> {};

TEST_P(Demands, JudgesTheWinningShots) {
    const auto& c = GetParam();
    // UnmetDemand returns a value only when something is lacking, so an empty result means the
    // demand is met.
    EXPECT_EQ(!UnmetDemand(DemandOf(c.kind), c.shares).has_value(), c.met);
}

// Several cases sit on a limit. For a bank level 30 single and 30 double banks make 60 of 100,
// which is enough, while 50 double banks alone fall short for a double-bank level. A draw level
// passes with 19 centre wins and fails with 20, even though its draw wins rise from 61 to 70. The
// two sides are added together for a side level: 40 + 40.
INSTANTIATE_TEST_SUITE_P(
    Levels, Demands,
    ::testing::Values(
        DemandCase{"NamedShapeAtSixtyPercent", "Carom",
                   Shares({{"Carom", 60}, {"Kick", 40}}, {20, 20, 20, 20, 20}), true},
        DemandCase{"NamedShapeBelowSixty", "Carom",
                   Shares({{"Carom", 59}, {"Kick", 41}}, {20, 20, 20, 20, 20}), false},
        DemandCase{"ADoubleBankCountsForABankLevel", "Bank",
                   Shares({{"Bank", 30}, {"DoubleBank", 30}, {"Kick", 40}}, {20, 20, 20, 20, 20}), true},
        DemandCase{"ASingleBankDoesNotCountForADoubleBankLevel", "DoubleBank",
                   Shares({{"Bank", 50}, {"DoubleBank", 50}}, {20, 20, 20, 20, 20}), false},
        DemandCase{"DrawWithFewCentreWins", "PositionDraw", Shares({}, {19, 0, 61, 10, 10}), true},
        DemandCase{"DrawButTheCentreWinsAFifth", "PositionDraw", Shares({}, {20, 0, 70, 5, 5}), false},
        DemandCase{"FollowTooRare", "PositionFollow", Shares({}, {0, 50, 0, 25, 25}), false},
        DemandCase{"SideFromEitherSide", "PositionSide", Shares({}, {10, 5, 5, 40, 40}), true},
        DemandCase{"StunFromTheCentre", "PositionStun", Shares({}, {60, 10, 10, 10, 10}), true},
        DemandCase{"StunWonAsOftenWithSide", "PositionStun", Shares({}, {34, 0, 0, 33, 33}), false},
        DemandCase{"NoWinsMeetNoDemand", "Kiss", Shares({}, {0, 0, 0, 0, 0}), false},
        DemandCase{"AClearanceNamesNoShot", "RunOut", Shares({{"Kick", 100}}, {100, 0, 0, 0, 0}), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::levelgen
