// Each recorded round is measured on the difficulty grid along the recorded path: the kinds and
// spins of its winning shots, the window its recorded shot holds, and the next round's share
// from the window's corners; the figures do not depend on the thread count.
#include <gtest/gtest.h>

#include <numeric>

#include "levels/solve/LevelSolver.h"
#include "levels/solve/RoundMeasurer.h"
#include "levels/solve/ShotGrid.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

std::shared_ptr<PVETargetInfo> Target(PVETargetType type, int ballIdx, int targetIdx, int roundCount) {
    auto target = std::make_shared<PVETargetInfo>();
    target->SetTargetType(type);
    target->ballIdx = ballIdx;
    target->targetIdx = targetIdx;
    target->roundCount = roundCount;
    return target;
}

LevelSolver Threads(int threads) {
    SolveOptions options;
    options.threads = threads;
    options.coarseStepDegrees = 5.0f;
    options.fineSpanDegrees = 0.5f;
    options.fineStepDegrees = 0.25f;
    options.maxRounds = 2;
    options.refineSeeds = 4;
    options.measure = false;
    return LevelSolver(options);
}

// The difficulty grid's forces and tips, every degree of aim: a tenth of its shots.
const std::vector<core::HitInfo>& CoarseGrid() {
    static const std::vector<core::HitInfo> grid = [] {
        std::vector<core::HitInfo> shots;
        const auto& full = ShotGrid::Shots();
        for (std::size_t i = 0; i < full.size(); i += 10) shots.push_back(full[i]);
        return shots;
    }();
    return grid;
}

double Sum(const std::map<std::string, double>& shares) {
    return std::accumulate(shares.begin(), shares.end(), 0.0,
                           [](double s, const auto& kv) { return s + kv.second; });
}

TEST(RoundMeasurer, AShortStraightPotHoldsItsWindowTheSameOnAnyThreadCount) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    auto shot = LevelFixture::StraightPot(level, 1, -30000, -65000, 0, 12000, 20000);
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1)};
    level.totalRoundCount = 1;
    fixture.WriteLevel("short", level);

    auto one = RoundMeasurer(Threads(1), CoarseGrid()).Measure("short", {shot});
    auto three = RoundMeasurer(Threads(3), CoarseGrid()).Measure("short", {shot});
    EXPECT_EQ(ToJsonText(one), ToJsonText(three));

    ASSERT_EQ(one.size(), 1u);
    const PVERoundMeasure& m = one[0];
    EXPECT_EQ(m.kind, "StraightPot");
    EXPECT_EQ(m.spin, "Stun") << "struck at the centre from close by";
    EXPECT_EQ(m.cueCushions, 0) << "stunned, the cue ball stays near where it met the ball";
    EXPECT_TRUE(m.windowHolds);
    EXPECT_GE(m.aimWindowDegrees, RoundMeasurer::kAimWindowDegrees);
    EXPECT_GE(m.forceWindowPercent, RoundMeasurer::kForceWindowPercent);
    EXPECT_EQ(m.nextRoundShare, -1.0) << "a last round leads nowhere";
    EXPECT_GT(m.winShare, 0.0);
    EXPECT_NEAR(Sum(m.kindShares), 1.0, 1e-9);
    EXPECT_NEAR(Sum(m.spinShares), 1.0, 1e-9);
    EXPECT_GT(m.kindShares.count("StraightPot") + m.kindShares.count("ThickCut"), 0u);
    EXPECT_EQ(m.spinShares.size(), 5u) << "every tip of the grid pots a ball this easy";
}

// The cue ball must stop inside a ring a long way off: a few percent of force more or less
// carries it past or leaves it short.
TEST(RoundMeasurer, AShotThatMustStopInASmallRingHasNoForceWindow) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    LevelFixture::Place(level, 0, 0, -60000);
    auto circle = std::make_shared<PVEBallCircleInfo>();
    circle->idx = 0;
    circle->ballIdx = 0;
    circle->roundCount = -1;
    circle->details = {{0, 1.0f, 10}};
    level.ballCircleInfos = {circle};
    level.targetInfos = {Target(PVETargetType::InCircle, 0, 0, 1)};
    level.totalRoundCount = 1;
    fixture.WriteLevel("ring", level);
    SolveResult solved = Threads(2).Solve("ring");
    ASSERT_TRUE(solved.solved) << solved.failure;

    auto measures = RoundMeasurer(Threads(2), CoarseGrid()).Measure("ring", {solved.rounds[0].hitInfo});
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_FALSE(measures[0].windowHolds);
    EXPECT_EQ(measures[0].kind, "None") << "no ball is potted";
    EXPECT_LT(measures[0].forceWindowPercent, RoundMeasurer::kForceWindowPercent);
    EXPECT_TRUE(measures[0].kindShares.empty() || measures[0].kindShares.count("None"))
        << "no pocket target: no kind of pot";
}

TEST(RoundMeasurer, ARoundThatLeadsOnMeasuresTheNextFromItsWindowsCorners) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
    LevelFixture::Place(level, 3, 25000, 55000);
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1), Target(PVETargetType::InHole, 3, -1, 2)};
    level.totalRoundCount = 2;
    fixture.WriteLevel("sequence", level);
    SolveResult solved = Threads(2).Solve("sequence");
    ASSERT_TRUE(solved.solved) << solved.failure;
    ASSERT_EQ(solved.rounds.size(), 2u);

    auto measures = RoundMeasurer(Threads(2), CoarseGrid())
                        .Measure("sequence", {solved.rounds[0].hitInfo, solved.rounds[1].hitInfo});
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[1].nextRoundShare, -1.0);
    // Ball 3 lies far from round 1's pot: however round 1 is missed inside its window, it is
    // about as open as on the recorded path.
    EXPECT_GT(measures[0].nextRoundShare, 0.5 * measures[1].winShare);
    EXPECT_LE(measures[0].nextRoundShare, 1.0);
}

struct NudgeCase {
    const char* name;
    core::HitInfo shot;
    double degrees;
    int percent;
    core::HitInfo expected;
};

class Nudges : public ::testing::TestWithParam<NudgeCase> {};

TEST_P(Nudges, TurnAndScaleTheShot) {
    core::HitInfo got = RoundMeasurer::Nudged(GetParam().shot, GetParam().degrees, GetParam().percent);
    EXPECT_EQ(got.force, GetParam().expected.force);
    EXPECT_NEAR(got.aimx, GetParam().expected.aimx, 1);
    EXPECT_NEAR(got.aimy, GetParam().expected.aimy, 1);
    EXPECT_EQ(got.spinx, GetParam().expected.spinx);
    EXPECT_EQ(got.spiny, GetParam().expected.spiny);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Nudges,
    ::testing::Values(
        NudgeCase{"Unchanged", {30000, 65536, 0, 100, -200}, 0, 0, {30000, 65536, 0, 100, -200}},
        // A quarter turn anticlockwise points along y.
        NudgeCase{"QuarterTurn", {30000, 65536, 0, 0, 0}, 90, 0, {30000, 0, 65536, 0, 0}},
        NudgeCase{"ThreePercentHarder", {30000, 0, 65536, 0, 0}, 0, 3, {30900, 0, 65536, 0, 0}},
        NudgeCase{"ThreePercentSofter", {30000, 0, 65536, 0, 0}, 0, -3, {29100, 0, 65536, 0, 0}},
        NudgeCase{"NoHarderThanTheCueGives", {65000, 0, 65536, 0, 0}, 0, 3, {65536, 0, 65536, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::levels
