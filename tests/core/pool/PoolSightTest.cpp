// The aim sight against geometry and against the real shot, and the snap onto a ball's
// centre line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/pool/PoolCore.h"
#include "tests/core/pool/PoolTestTable.h"

namespace banked::core {
namespace {

using pooltest::AngleBetween;
using pooltest::AngleOf;
using pooltest::kRadius;
using pooltest::kStep;

constexpr int kHalfWidth = 60000;
constexpr int kHalfHeight = 110000;

// ---- the snap -------------------------------------------------------------------------------

// Cue ball straight below ball 1: the centre line is +y.
class DirectAim : public ::testing::Test {
  protected:
    void SetUp() override {
        layout = pooltest::BoxTable(kHalfWidth, kHalfHeight, {{0, -60000}, {0, 40000}});
        ASSERT_TRUE(core.Initialize(layout));
        ASSERT_GE(core.physics->handler, 0);
        core.ResetAllBall();
    }
    // Aim `degrees` clockwise of the centre line.
    void AimOff(double degrees) {
        auto [x, y] = pooltest::Direction(90.0 - degrees);
        requested = {x, y};
        core.SetAim(x, y);
    }
    bool Snapped() const {
        return core.sightInfo.isDirectAim && core.hitInfo.aimx == 0 && core.hitInfo.aimy == 65536;
    }

    std::shared_ptr<PoolInfo> layout;
    PoolCore core;
    std::pair<int, int> requested;
};

struct SnapStep {
    double degreesOff;
    int repeat;
    bool snaps;  // every call of this step snaps (or none does)
};

struct SnapCase {
    const char* name;
    std::vector<SnapStep> steps;
};

class DirectAimCases : public DirectAim, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(DirectAimCases, SnapsWithinATenthOfADegreeForTwentyUpdates) {
    int call = 0;
    for (const SnapStep& step : GetParam().steps) {
        for (int i = 0; i < step.repeat; ++i, ++call) {
            AimOff(step.degreesOff);
            ASSERT_EQ(core.sightInfo.aimballIdx, 1) << "call " << call;
            EXPECT_EQ(Snapped(), step.snaps) << "call " << call << " at " << step.degreesOff << " degrees";
            if (!step.snaps) {
                EXPECT_EQ(core.hitInfo.aimx, requested.first) << "an unsnapped aim is the requested one";
                EXPECT_EQ(core.hitInfo.aimy, requested.second);
                EXPECT_FALSE(core.sightInfo.isDirectAim);
            } else {
                EXPECT_EQ(core.sightInfo.aimx, 0) << "the sight follows the snapped aim";
                EXPECT_EQ(core.sightInfo.aimy, 65536);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectAimCases,
    ::testing::Values(
        SnapCase{"offByFiveHundredths", {{0.05, 1, true}}}, SnapCase{"offTheOtherWay", {{-0.05, 1, true}}},
        SnapCase{"outsideTheWindow", {{0.2, 3, false}}},
        SnapCase{"twentyFirstCallDoesNotSnap", {{0.05, 20, true}, {0.05, 3, false}}},
        SnapCase{"leavingTheWindowReArms",
                 {{0.05, 20, true}, {0.05, 1, false}, {1.0, 1, false}, {0.05, 20, true}, {-0.05, 1, false}}},
        SnapCase{"exactlyOnTheLine", {{0.0, 2, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectAim, TheEndOfAShotReArmsTheSnap) {
    for (int i = 0; i < 20; ++i) AimOff(0.05);
    AimOff(0.05);
    ASSERT_FALSE(Snapped());
    // A gentle shot elsewhere; the balls come to rest and the core waits again.
    core.SetForce(1500);
    auto [x, y] = pooltest::Direction(180.0);
    core.SetAim(x, y);
    core.HitBall();
    pooltest::RunShot(core);
    ASSERT_EQ(core.coreSM->GetCurrentStateId(), PoolCoreStateId::Wait);
    // Put the cue ball back on the line below ball 1.
    core.SetBall(0, 0, -60000);
    AimOff(0.05);
    EXPECT_TRUE(Snapped());
}

// The fine-aim wheel's aims are taken as they come, on the centre line or a hair off it.
TEST_F(DirectAim, AnExactAimNeverSnaps) {
    for (double off : {0.05, 0.0, -0.02}) {
        auto [x, y] = pooltest::Direction(90.0 - off);
        core.SetAimExactly(x, y);
        EXPECT_FALSE(core.sightInfo.isDirectAim) << off;
        EXPECT_EQ(core.hitInfo.aimx, x) << off;
        EXPECT_EQ(core.hitInfo.aimy, y) << off;
        EXPECT_EQ(core.sightInfo.aimballIdx, 1) << "the sight still meets the ball";
    }
    // The ordinary aim still snaps afterwards.
    AimOff(0.05);
    EXPECT_TRUE(Snapped());
}

TEST_F(DirectAim, AimingAtACushionNeverSnaps) {
    auto [x, y] = pooltest::Direction(0.0);  // +x, no ball that way
    core.SetAim(x, y);
    EXPECT_EQ(core.sightInfo.aimballIdx, 0);
    EXPECT_FALSE(core.sightInfo.isDirectAim);
    EXPECT_EQ(core.hitInfo.aimx, x);
    // The ghost ball touches the right cushion.
    EXPECT_NEAR(core.sightInfo.circleAimPosx, kHalfWidth - kRadius, 3);
    EXPECT_NEAR(core.sightInfo.circleAimPosy, -60000, 3);
}

TEST_F(DirectAim, RecomputingAfterBallsMovedMaySnapButNeverLosesTheAim) {
    AimOff(3.0);  // well off ball 1's line: no snap
    ASSERT_FALSE(Snapped());
    const HitInfo kept = core.hitInfo;
    // Ball 1 moves onto the current aim's line (within the window).
    const double rad = (90.0 - 3.0) * M_PI / 180.0;
    core.SetBall(1, static_cast<int>(std::lround(100000 * std::cos(rad))),
                 static_cast<int>(std::lround(-60000 + 100000 * std::sin(rad))));
    core.SetAim();
    EXPECT_TRUE(core.sightInfo.isDirectAim);
    // Moving it far off: SetAim() keeps the aim it had.
    core.SetBall(1, 40000, 90000);
    core.hitInfo = kept;
    core.SetAim();
    EXPECT_FALSE(core.sightInfo.isDirectAim);
    EXPECT_EQ(core.hitInfo, kept);
}

// ---- the sight against geometry and the real shot --------------------------------------------

struct SightCase {
    const char* name;
    double aimDegrees;  // direction of the aim from the cue ball
    int along;          // distance of the object ball along the aim
    double offset;      // its distance from the line of aim, in radii (left of the aim is positive)
};

class SightGeometry : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightGeometry, GhostBallSitsTwoRadiiFromTheObjectBallOnTheLineOfAim) {
    const SightCase& c = GetParam();
    const double rad = c.aimDegrees * M_PI / 180.0;
    const double ux = std::cos(rad), uy = std::sin(rad);
    const pooltest::Point cue{0, -70000};
    const pooltest::Point object{
        static_cast<int>(std::lround(cue.x + c.along * ux - c.offset * kRadius * uy)),
        static_cast<int>(std::lround(cue.y + c.along * uy + c.offset * kRadius * ux))};
    auto layout = pooltest::BoxTable(kHalfWidth, kHalfHeight, {cue, object});
    PoolCore core;
    ASSERT_TRUE(core.Initialize(layout));
    core.ResetAllBall();
    auto [ax, ay] = pooltest::Direction(c.aimDegrees);
    core.SetAim(ax, ay);
    const SightInfo sight = core.sightInfo;
    ASSERT_EQ(sight.aimballIdx, 1);
    ASSERT_EQ(core.hitInfo.aimx, ax) << "off-centre aims stay as asked";

    // Geometry: |G - T| = 2r, G on the line of aim.
    const double gx = sight.circleAimPosx - cue.x, gy = sight.circleAimPosy - cue.y;
    EXPECT_NEAR(std::hypot(sight.circleAimPosx - object.x, sight.circleAimPosy - object.y), 2.0 * kRadius,
                2.0);
    EXPECT_NEAR(gx * uy - gy * ux, 0.0, 2.0) << "ghost ball off the line of aim";
    EXPECT_GT(gx * ux + gy * uy, 0.0) << "ghost ball behind the cue ball";

    // The real shot with the same aim at the probe's force.
    core.SetForce(PoolSightBall::kProbeForce);
    std::shared_ptr<CollisionInfo> first;
    core.onUpdateBall2Ball.Add([&](const std::shared_ptr<BallInfo>&, const std::shared_ptr<BallInfo>&,
                                   const std::shared_ptr<CollisionInfo>& record) {
        if (!first) first = record;
    });
    core.HitBall();
    int ticks = 0;
    while (!first && ticks++ < 2000) core.Update(kStep);
    ASSERT_TRUE(first) << "the real shot never met the ball";
    EXPECT_EQ(first->idxA, 0);
    EXPECT_EQ(first->idxB, sight.aimballIdx);
    EXPECT_EQ(first->posAx, sight.circleAimPosx);
    EXPECT_EQ(first->posAy, sight.circleAimPosy);

    // Directions: what the main world's balls do right after that contact.
    BallInfo cueNow, objectNow;
    cueNow.idx = 0;
    objectNow.idx = 1;
    core.physics->GetBallLineVel(cueNow);
    core.physics->GetBallLineVel(objectNow);
    const double objectAfter = AngleOf(objectNow.lineVelx, objectNow.lineVely);
    EXPECT_LT(AngleBetween(AngleOf(sight.directionAimballx, sight.directionAimbally), objectAfter), 1.0);
    // The object ball leaves along the line of centres (throw aside, a degree or two at most).
    EXPECT_LT(AngleBetween(objectAfter, AngleOf(object.x - first->posAx, object.y - first->posAy)), 2.5);
    const double cueSpeed = std::hypot(cueNow.lineVelx, cueNow.lineVely);
    if (cueSpeed > 2000) {
        EXPECT_LT(AngleBetween(AngleOf(sight.directionCueballx, sight.directionCuebally),
                               AngleOf(cueNow.lineVelx, cueNow.lineVely)),
                  1.0);
    } else {
        EXPECT_LT(std::hypot(sight.directionCueballx, sight.directionCuebally), 4000.0)
            << "a stopped cue ball must not get a sight line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SightGeometry,
    ::testing::Values(SightCase{"fullBall", 90.0, 60000, 0.0}, SightCase{"thinLeft", 90.0, 60000, 1.9},
                      SightCase{"halfBallRight", 90.0, 80000, -1.0},
                      SightCase{"quarterBall", 90.0, 40000, 1.5}, SightCase{"angledFull", 60.0, 70000, 0.0},
                      SightCase{"angledCut", 120.0, 60000, 0.7}, SightCase{"closeCut", 75.0, 7000, 1.2}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoContactCase {
    const char* name;
    int aimx, aimy;
    bool heavyCloth;  // a cue ball that stops within a few centimetres
    bool cueOff;      // the cue ball is not on the table
};

class SightWithoutContact : public ::testing::TestWithParam<NoContactCase> {};

TEST_P(SightWithoutContact, EndsWithNoContactWhereTheCueBallStopped) {
    const NoContactCase& c = GetParam();
    auto layout = pooltest::BoxTable(kHalfWidth, kHalfHeight, {{0, 0}, {40000, 90000}});
    auto& cue = *layout->ballInfos[0];
    if (c.heavyCloth) {
        cue.sliding_friction = 4 * 65536;
        cue.rolling_friction = 4 * 65536;
    }
    if (c.cueOff) cue.alive = 0;
    PoolCore core;
    ASSERT_TRUE(core.Initialize(layout));
    core.ResetAllBall();
    core.sightInfo.aimballIdx = 5;  // stale values from an earlier sight
    core.sightInfo.directionAimballx = 123;
    core.SetAim(c.aimx, c.aimy);
    EXPECT_EQ(core.sightInfo.aimballIdx, 0);
    EXPECT_EQ(core.sightInfo.directionAimballx, 0);
    EXPECT_EQ(core.sightInfo.directionCueballx, 0);
    EXPECT_EQ(core.sightInfo.directionCuebally, 0);
    // The ghost sits where the probe's cue ball came to rest, short of every cushion.
    EXPECT_LT(std::abs(core.sightInfo.circleAimPosx), kHalfWidth - kRadius);
    EXPECT_LT(std::abs(core.sightInfo.circleAimPosy), kHalfHeight - kRadius);
    if (c.heavyCloth) {
        EXPECT_GT(core.sightInfo.circleAimPosy, 0) << "the probe did roll forward";
    } else {
        EXPECT_EQ(core.sightInfo.circleAimPosy, 0);
    }
    EXPECT_FALSE(core.sightInfo.isDirectAim);
}

INSTANTIATE_TEST_SUITE_P(Cases, SightWithoutContact,
                         ::testing::Values(NoContactCase{"stopsShortOnHeavyCloth", 0, 65536, true, false},
                                           NoContactCase{"noAimDirection", 0, 0, false, false},
                                           NoContactCase{"cueBallPocketed", 0, 65536, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::core
