// The aims a finger gives: a tap floors the direction to the touch, the wheel turns a tap's aim
// by whole steps without gathering rounding, and the route to an aim is found whenever one
// exists within the wheel's reach.
#include "core/model/TouchAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/CaseName.h"

namespace banked::core {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The fixed-point aim as the unit circle has it rounded to the nearest, as the level tools
// used to record.
FixedAim Rounded(double radians) {
    return {static_cast<int>(std::lround(65536 * std::cos(radians))),
            static_cast<int>(std::lround(65536 * std::sin(radians)))};
}

struct TapCase {
    const char* name;
    float dx, dy;
    FixedAim aim;
};

class Tap : public ::testing::TestWithParam<TapCase> {};

TEST_P(Tap, FloorsTheUnitDirection) {
    EXPECT_EQ(TouchAim::TapAim(GetParam().dx, GetParam().dy), GetParam().aim);
}

INSTANTIATE_TEST_SUITE_P(Touches, Tap,
                         ::testing::Values(TapCase{"Up", 0, 2.5f, {0, 65536}},
                                           TapCase{"Left", -0.1f, 0, {-65536, 0}},
                                           // 0.70710677 in floats: 46340.95 steps, so the floor is 46340 and
                                           // its negative -46341.
                                           TapCase{"Diagonal", 1, 1, {46340, 46340}},
                                           TapCase{"DiagonalDown", -3, -3, {-46341, -46341}},
                                           // A touch on the cue ball's centre has no direction.
                                           TapCase{"OnTheCentre", 0, 0, {0, 0}},
                                           TapCase{"WithinAHair", 1e-6f, -1e-6f, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    FixedAim from;
    double degrees;
};

class Turn : public ::testing::TestWithParam<TurnCase> {};

// Whatever the quadrant and the way, the turned aim keeps length ONE within a unit and moves
// the way it was turned, however small the turn.
TEST_P(Turn, MovesTheWayItTurnsAndKeepsItsLength) {
    const auto& c = GetParam();
    const FixedAim to = TouchAim::Turned(c.from.x, c.from.y, c.degrees);
    EXPECT_NEAR(std::hypot(to.x, to.y), 65536, 1.5);
    const double cross = double(c.from.x) * to.y - double(c.from.y) * to.x;
    if (c.degrees > 0) {
        EXPECT_GT(cross, 0);
    } else {
        EXPECT_LT(cross, 0);
    }
    const double turned = std::atan2(cross, double(c.from.x) * to.x + double(c.from.y) * to.y) / kDegree;
    EXPECT_NEAR(turned, c.degrees, 0.0015 + std::abs(c.degrees) * 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, Turn,
                         ::testing::Values(TurnCase{"FirstQuadrantLeft", {46341, 46341}, 0.02},
                                           TurnCase{"FirstQuadrantRight", {46341, 46341}, -0.02},
                                           TurnCase{"SecondQuadrantLeft", {-30000, 58265}, 0.02},
                                           TurnCase{"ThirdQuadrantRight", {-65000, -8366}, -0.02},
                                           TurnCase{"FourthQuadrantLeft", {12000, -64428}, 0.02},
                                           // A thousandth of a unit's turn still moves the aim.
                                           TurnCase{"ATinyTurn", {65536, 0}, 1e-7},
                                           TurnCase{"ATinyTurnBack", {0, -65536}, -1e-7},
                                           TurnCase{"FiftyStepsOnTheAxis", {65536, 0}, 1.0},
                                           TurnCase{"BackAcrossAnAxis", {3, 65536}, -0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Turn, OfNothingIsNothing) { EXPECT_EQ(TouchAim::Turned(0, 0, 0.02), (FixedAim{0, 0})); }

// The wheel's n-th step is the n-step turn from the tap's aim, so the steps add up exactly:
// n pixels are n steps however they were split, and n steps back come home.
TEST(Wheel, StepsAddUpWithoutGatheringRounding) {
    const FixedAim tap = TouchAim::NearestTapAim(37.3 * kDegree);
    FixedAim stepByStep = tap;
    for (int n = 1; n <= 200; ++n) stepByStep = TouchAim::Turned(stepByStep.x, stepByStep.y, 0.02);
    const FixedAim atOnce = TouchAim::WheelAim(tap, 200);
    const double gathered = std::atan2(stepByStep.y, stepByStep.x) - std::atan2(atOnce.y, atOnce.x);
    // One step at a time gathers a unit's rounding a step; the wheel does not.
    EXPECT_GT(std::abs(gathered) * 65536, 20) << "the fixture no longer shows the drift it guards against";
    const double wheelTurn = (std::atan2(atOnce.y, atOnce.x) - std::atan2(tap.y, tap.x)) / kDegree;
    EXPECT_NEAR(wheelTurn, 200 * 0.02, 1.5 / 65536 / kDegree);
    EXPECT_EQ(TouchAim::WheelAim(tap, 0), tap);
}

struct TapAimCase {
    const char* name;
    FixedAim aim;
    bool tap;
};

class TapAims : public ::testing::TestWithParam<TapAimCase> {};

// A tap aim comes with the direction to tap, and directions a tenth of a unit of arc either
// side of it give the same aim: a float's noise on the way through the camera does not matter.
TEST_P(TapAims, AreGivenByAnArcOfDirections) {
    const auto& c = GetParam();
    const auto direction = TouchAim::TapDirection(c.aim);
    ASSERT_EQ(direction.has_value(), c.tap);
    if (!direction) return;
    for (double arc : {-0.1, 0.0, 0.1}) {
        const double d = *direction + arc / 65536;
        EXPECT_EQ(TouchAim::TapAim(static_cast<float>(std::cos(d)), static_cast<float>(std::sin(d))), c.aim)
            << arc;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TapAims,
    ::testing::Values(  // The circle cuts this cell from its bottom edge to its left, over 1.27 units.
        TapAimCase{"BesideTheDiagonal", {46339, 46342}, true},
        // It clips this one's far corner over 0.14 units only.
        TapAimCase{"AClippedCorner", {46340, 46340}, false},
        // Outside the circle, or inside it, by a unit.
        TapAimCase{"BeyondTheCircle", {46341, 46341}, false},
        TapAimCase{"InsideTheCircle", {46339, 46339}, false},
        // Near an axis a float's sine is 1 exactly: straight up is 65536 long.
        TapAimCase{"StraightUp", {0, 65536}, true}, TapAimCase{"JustShortOfUp", {0, 65535}, false},
        TapAimCase{"StraightLeft", {-65536, -1}, true}, TapAimCase{"NoDirection", {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapAims, TheNearestToADirectionIsATapAimCloseToIt) {
    for (double degrees = 0; degrees < 360; degrees += 7.31) {
        const FixedAim aim = TouchAim::NearestTapAim(degrees * kDegree);
        EXPECT_TRUE(TouchAim::IsTapAim(aim)) << degrees;
        const double off = std::remainder(std::atan2(aim.y, aim.x) - degrees * kDegree, 2 * std::numbers::pi);
        EXPECT_LT(std::abs(off) * 65536, 2.5) << degrees;
    }
}

// Aims rounded to the nearest are often no tap's aim; a tap and a wheel step or two reach
// them, and the route found plays back to the aim exactly.
TEST(Route, ReachesRoundedAimsByATapAndWheelSteps) {
    int needWheel = 0;
    for (double degrees = 0.013; degrees < 360; degrees += 1.37) {
        const FixedAim aim = Rounded(degrees * kDegree);
        const auto route = TouchAim::RouteTo(aim);
        ASSERT_TRUE(route) << degrees;
        EXPECT_TRUE(TouchAim::IsTapAim(route->tap)) << degrees;
        EXPECT_EQ(TouchAim::WheelAim(route->tap, route->wheelSteps), aim) << degrees;
        needWheel += route->wheelSteps != 0;
        if (route->wheelSteps == 0) {
            EXPECT_EQ(route->tap, aim);
        }
    }
    EXPECT_GT(needWheel, 0) << "the fixture no longer has an aim only the wheel reaches";
}

TEST(Route, NoneToAnAimOffTheCircle) {
    EXPECT_FALSE(TouchAim::RouteTo({65536, 65536}));
    EXPECT_FALSE(TouchAim::RouteTo({0, 0}));
    EXPECT_FALSE(TouchAim::RouteTo({30000, 30000}));
    // A tap's aim is its own route.
    const FixedAim tap = TouchAim::NearestTapAim(12.345 * kDegree);
    ASSERT_TRUE(TouchAim::IsTapAim(tap));
    const auto route = TouchAim::RouteTo(tap);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->tap, tap);
    EXPECT_EQ(route->wheelSteps, 0);
}

}  // namespace
}  // namespace banked::core
