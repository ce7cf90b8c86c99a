// The rules engine judges a shot by playing it to rest in the preview world; these fixtures
// set up one small table per verdict and check what the rules conclude.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "levels/rules/RulerMgr_G.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

// Where PotShot and CueBallPot both stand ball 1. The pot cases rely on a ball here having a clear
// line to pocket 0.
constexpr int kObjectX = -20000;
constexpr int kObjectY = -60000;
constexpr int kPotPocket = 0;  // the corner the straight pot goes into

// Ball 1 straight in line with pocket 0; the pot sends it in, the miss sends the cue ball off
// sideways at low power without touching anything but a rail.
core::HitInfo PotShot(PVEPoolInfo& level) {
    // Calling this also changes the level: it stands the balls for the pot, so it must run before
    // WriteLevel. Some tests below drop the returned shot and call it just for those balls.
    return LevelFixture::StraightPot(level, 1, kObjectX, kObjectY, kPotPocket, 20000, 30000);
}
core::HitInfo MissShot(PVEPoolInfo& level) {
    // Starts from PotShot so that ball 1 stands exactly where the pot cases have it; then just aim
    // and force are replaced. Aim (65536, 0) points along positive x, away from ball 1 at x =
    // -20000.
    core::HitInfo shot = PotShot(level);
    shot.aimx = 65536;
    shot.aimy = 0;
    shot.force = 12000;
    return shot;
}
// The cue ball rolls straight into the right side pocket; ball 1 stays where it is.
core::HitInfo CueBallPot(PVEPoolInfo& level) {
    LevelFixture::Place(level, 1, kObjectX, kObjectY);
    // Index 0 is the cue ball. From (30000, 0) an aim along x leads straight to the side pocket.
    // Both balls are placed here because this shot does not go through PotShot.
    LevelFixture::Place(level, 0, 30000, 0);
    core::HitInfo shot;
    shot.force = 20000;
    shot.aimx = 65536;
    shot.aimy = 0;
    return shot;
}

// In these fixtures -1 leaves a condition open: targetIdx -1 takes any pocket or circle, and
// roundCount -1 may be met in any round. A roundCount of 1 must be met by the first shot or the
// level is lost; a roundCount of 2 is left alone until round 2.
std::shared_ptr<PVETargetInfo> Target(PVETargetType type, int ballIdx, int targetIdx, int roundCount) {
    auto target = std::make_shared<PVETargetInfo>();
    target->SetTargetType(type);
    target->ballIdx = ballIdx;
    target->targetIdx = targetIdx;
    target->roundCount = roundCount;
    return target;
}

// A circle around ball 2's resting spot (far from every shot here), or beside it.
void AddCircle(PVEPoolInfo& level, int idx, bool aroundBall) {
    // Placing the ball and its circle together keeps the pair in step: the centres either coincide
    // at (0, 40000) or lie 25000 apart in x. No shot here touches ball 2, so where it is placed is
    // where it is judged.
    LevelFixture::Place(level, 2, 0, 40000);
    auto circle = std::make_shared<PVEBallCircleInfo>();
    // The idx is what a target's targetIdx refers to: a target with targetIdx 7 needs a circle
    // added with idx 7.
    circle->idx = idx;
    circle->ballIdx = 2;
    // For a circle, -1 covers the first round too: the circle cases judge it after one shot. A
    // seal with -1 behaves differently, see SealOfAnotherRoundDoesNotApply.
    circle->roundCount = -1;
    circle->posx = aroundBall ? 0 : 25000;
    circle->posy = 40000;
    circle->details = {{1, 1.0f, 10}};
    level.ballCircleInfos.push_back(circle);
}

// Seals are appended, so one pocket can carry several, each for its own round.
void Seal(PVEPoolInfo& level, int pocket, int round) {
    auto seal = std::make_shared<PVEHoleCloseInfo>();
    seal->idx = pocket;
    seal->roundCount = round;
    level.holeCloseInfos.push_back(seal);
}

// One row of the verdict table. The build function does two jobs: it fills the level with balls,
// targets, seals and limits, and returns the shot to play on it.
struct VerdictCase {
    const char* name;
    std::function<core::HitInfo(PVEPoolInfo&)> build;
    RulerResultType_G result;
    RulerResultDetailType_G detail;
    int openTargets;  // after the shot
};

// GoogleTest constructs a new object of this class for each row, so each case gets its own
// LevelFixture.
class RulerVerdict : public ::testing::TestWithParam<VerdictCase> {
  protected:
    LevelFixture fixture;
};

TEST_P(RulerVerdict, JudgesTheSimulatedOutcome) {
    const VerdictCase& c = GetParam();
    PVEPoolInfo level = fixture.EmptyLevel();
    // Build has to run before WriteLevel, because the rules are given just the level's name and
    // load what was written. A change to the level after the write would not reach them.
    core::HitInfo shot = c.build(level);
    fixture.WriteLevel("verdict", level);

    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("verdict"));
    const RulerInfo_G& info = rules.RoundHit(shot);

    EXPECT_EQ(rules.resultInfo.resultType(), c.result) << ResultTypeName(rules.resultInfo.resultType());
    EXPECT_EQ(rules.resultInfo.detailType(), c.detail) << DetailTypeName(rules.resultInfo.detailType());
    EXPECT_EQ(static_cast<int>(info.targetInfos.size()), c.openTargets);
    // The round advances from 1 to 2 and one round is recorded whatever the verdict, so this holds
    // for the won and lost rows as well.
    EXPECT_EQ(info.roundCount, 2);
    ASSERT_EQ(info.roundInfos.size(), 1u);
    // The next round starts from the judged balls.
    EXPECT_EQ(info.roundInfo.ballInfos, rules.resultInfo.ballInfos);
    rules.Clear();
}

// Unless a row sets totalRoundCount, it keeps the value from EmptyLevel. The rows that expect
// Continue need that value to allow more than one shot, or they would end in TurnCountOver.
const VerdictCase kVerdicts[] = {
    {"PotAnyPocketWins",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         return PotShot(l);
     },
     RulerResultType_G::Success, RulerResultDetailType_G::Normal, 0},
    {"PotNamedPocketWins",
     [](PVEPoolInfo& l) {
         // Names both the pocket and the round, and the shot meets both: ball 1 drops into pocket
         // 0 in round 1.
         l.targetInfos = {Target(PVETargetType::InHole, 1, kPotPocket, 1)};
         return PotShot(l);
     },
     RulerResultType_G::Success, RulerResultDetailType_G::Normal, 0},
    {"PotIntoAnotherPocketThanNamedStaysOpen",
     [](PVEPoolInfo& l) {
         // The ball drops into pocket 0 while the target names pocket 3. With roundCount -1 that
         // leaves the target open; the same target with roundCount 1 loses the level, as
         // PottedIntoAnotherPocketThanNamed shows.
         l.targetInfos = {Target(PVETargetType::InHole, 1, 3, -1)};
         return PotShot(l);
     },
     RulerResultType_G::Continue, RulerResultDetailType_G::Normal, 1},
    {"MissAnyRoundTargetContinues",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         return MissShot(l);
     },
     RulerResultType_G::Continue, RulerResultDetailType_G::Normal, 1},
    {"MissThisRoundsTargetFails",
     [](PVEPoolInfo& l) {
         // The same miss as the row above; just the target's round differs. Bound to round 1, the
         // target can no longer be met afterwards, so the verdict turns from Continue to Fail.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1)};
         return MissShot(l);
     },
     RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NoBall, 1},
    {"TargetOfALaterRoundIsNotJudged",
     [](PVEPoolInfo& l) {
         // Ball 1 does drop in round 1, but the target belongs to round 2, so the pot earns
         // nothing and one target stays open.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 2)};
         return PotShot(l);
     },
     RulerResultType_G::Continue, RulerResultDetailType_G::Normal, 1},
    {"LastAllowedShotWithTargetsOpenFails",
     [](PVEPoolInfo& l) {
         // The target may be met in any round, so the miss itself is no foul. The level is lost
         // because no shot is left, hence TurnCountOver and not Foul_NoBall.
         l.totalRoundCount = 1;
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         return MissShot(l);
     },
     RulerResultType_G::Fail, RulerResultDetailType_G::TurnCountOver, 1},
    {"LastAllowedShotThatMeetsTheTargetsWins",
     [](PVEPoolInfo& l) {
         // Met targets must be judged before the shot limit. In the other order this winning pot
         // would be reported as running out of shots.
         l.totalRoundCount = 1;
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         return PotShot(l);
     },
     RulerResultType_G::Success, RulerResultDetailType_G::Normal, 0},
    {"AnyPocketTargetIntoASealedPocketIsNotMet",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         Seal(l, kPotPocket, 1);
         return PotShot(l);
     },
     RulerResultType_G::Continue, RulerResultDetailType_G::Normal, 1},
    {"SealOfAnotherRoundDoesNotApply",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         // Neither seal applies to the first shot: one is for round 2, and for a seal -1 does not
         // mean every round. If -1 were read as it is for targets, pocket 0 would be sealed and
         // the pot would not count.
         Seal(l, kPotPocket, 2);
         Seal(l, kPotPocket, -1);
         return PotShot(l);
     },
     RulerResultType_G::Success, RulerResultDetailType_G::Normal, 0},
    {"NamedPocketCountsEvenWhenSealed",
     [](PVEPoolInfo& l) {
         // The same seal as in AnyPocketTargetIntoASealedPocketIsNotMet, but here the target names
         // pocket 0 itself, and that outweighs the seal.
         l.targetInfos = {Target(PVETargetType::InHole, 1, kPotPocket, -1)};
         Seal(l, kPotPocket, 1);
         return PotShot(l);
     },
     RulerResultType_G::Success, RulerResultDetailType_G::Normal, 0},
    {"BallRestingInItsCircleIsMet",
     [](PVEPoolInfo& l) {
         // The miss shot is played just to bring the round to judgement; ball 2 stays at the
         // circle's centre.
         AddCircle(l, 7, true);
         l.targetInfos = {Target(PVETargetType::InCircle, 2, 7, 1)};
         return MissShot(l);
     },
     RulerResultType_G::Success, RulerResultDetailType_G::Normal, 0},
    {"BallOutsideItsCircleFails",
     [](PVEPoolInfo& l) {
         AddCircle(l, 7, false);
         l.targetInfos = {Target(PVETargetType::InCircle, 2, 7, 1)};
         return MissShot(l);
     },
     RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NotInCircle, 1},
    {"CircleTargetFirstIsJudgedFirst",
     [](PVEPoolInfo& l) {
         // Both targets fail on this shot, so the detail shows which was judged first. The circle
         // target is listed first, so its foul is reported, and both targets remain open.
         AddCircle(l, 7, false);
         l.targetInfos = {Target(PVETargetType::InCircle, 2, -1, 1), Target(PVETargetType::InHole, 1, -1, 1)};
         return MissShot(l);
     },
     RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NotInCircle, 2},
    {"PocketFailureLeavesCircleTargetsUnjudged",
     [](PVEPoolInfo& l) {
         // The reverse order. Ball 2 rests inside its circle, so judging that target would leave
         // one open; the expected 2 shows that judging stopped at the pocket failure.
         AddCircle(l, 7, true);
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1), Target(PVETargetType::InCircle, 2, -1, 1)};
         return MissShot(l);
     },
     RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NoBall, 2},
    {"UnjudgedKindsNeverWin",
     [](PVEPoolInfo& l) {
         // The cue ball does run to a rail, yet a CrashWall target stays open, so a level with
         // such a target is not won by this shot.
         l.targetInfos = {Target(PVETargetType::CrashWall, 0, -1, -1)};
         return MissShot(l);
     },
     RulerResultType_G::Continue, RulerResultDetailType_G::Normal, 1},
};

// The row's name becomes part of the GoogleTest name, so it must be unique in its table and hold
// just letters, digits and underscores. The other two tables follow the same rule.
INSTANTIATE_TEST_SUITE_P(Rules, RulerVerdict, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

// Like VerdictCase, but for the reason shown to the player, which is finer than the detail type: a
// wrong pocket, a sealed pocket and a plain miss each have their own.
struct FailReasonCase {
    const char* name;
    std::function<core::HitInfo(PVEPoolInfo&)> build;
    RulerFailReason_G reason;
};

class RulerFailReason : public ::testing::TestWithParam<FailReasonCase> {
  protected:
    LevelFixture fixture;
};

// The failure pop tells the player why the level was lost: the verdict carries the reason.
TEST_P(RulerFailReason, SaysWhyTheShotLost) {
    const FailReasonCase& c = GetParam();
    PVEPoolInfo level = fixture.EmptyLevel();
    core::HitInfo shot = c.build(level);
    fixture.WriteLevel("reason", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("reason"));
    rules.RoundHit(shot);
    EXPECT_EQ(rules.resultInfo.failReason(), c.reason) << FailReasonName(rules.resultInfo.failReason());
    // The reason and the verdict must agree in both directions: a lost shot has a reason, and a
    // shot that wins or goes on has None.
    EXPECT_EQ(rules.resultInfo.resultType() == RulerResultType_G::Fail, c.reason != RulerFailReason_G::None);
    rules.Clear();
}

const FailReasonCase kFailReasons[] = {
    {"MissedThisRoundsTargetWithShotsLeft",
     [](PVEPoolInfo& l) {
         // Three rounds leave shots in hand after this miss, so the loss can come just from the
         // round-1 target and not from the shot limit.
         l.totalRoundCount = 3;
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1)};
         return MissShot(l);
     },
     RulerFailReason_G::TargetMissed},
    {"PottedIntoAnotherPocketThanNamed",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, 3, 1)};
         return PotShot(l);
     },
     RulerFailReason_G::WrongPocket},
    {"PottedIntoASealedPocket",
     [](PVEPoolInfo& l) {
         // Bound to round 1, so the sealed drop loses the level at once. With roundCount -1 the
         // same drop would let play continue and give no reason.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1)};
         Seal(l, kPotPocket, 1);
         return PotShot(l);
     },
     RulerFailReason_G::SealedPocket},
    {"CueBallPottedAndTargetLeft",
     [](PVEPoolInfo& l) {
         // Ball 1 is left on the table, as after a plain miss, but the reason must name the potted
         // cue ball instead of TargetMissed.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1)};
         return CueBallPot(l);
     },
     RulerFailReason_G::CueBallPotted},
    {"StoppedOutsideItsCircle",
     [](PVEPoolInfo& l) {
         AddCircle(l, 7, false);
         l.targetInfos = {Target(PVETargetType::InCircle, 2, 7, 1)};
         return MissShot(l);
     },
     RulerFailReason_G::NotInCircle},
    {"LastShotWithTargetsOpen",
     [](PVEPoolInfo& l) {
         l.totalRoundCount = 1;
         // An any-round target isolates the shot limit: with roundCount 1 the miss would already
         // fail as a missed target.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         return MissShot(l);
     },
     RulerFailReason_G::OutOfShots},
    {"AWinHasNoReason",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, kPotPocket, 1)};
         return PotShot(l);
     },
     RulerFailReason_G::None},
    {"AShotThatGoesOnHasNoReason",
     [](PVEPoolInfo& l) {
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
         return MissShot(l);
     },
     RulerFailReason_G::None},
};

INSTANTIATE_TEST_SUITE_P(Rules, RulerFailReason, ::testing::ValuesIn(kFailReasons),
                         [](const auto& info) { return std::string(info.param.name); });

// Shots of a later round are aimed from the balls that round starts with.
using RoundShot = std::function<std::optional<core::HitInfo>(RulerMgr_G&)>;
// Returns a function, not a shot, because the balls of a later round are unknown until the earlier
// rounds are played. The index is captured by value, as the returned function outlives this call.
// PotFrom may find no shot, hence the optional.
RoundShot Pot(int objectIdx) {
    return [objectIdx](RulerMgr_G& rules) {
        return LevelFixture::PotFrom(*rules.dataFactory, rules.info.roundInfo.ballInfos, objectIdx);
    };
}
// Uses up a round without meeting a target. The tables rely on this shot leaving balls 1 and 3 on
// the table.
const RoundShot kTap = [](RulerMgr_G& rules) -> std::optional<core::HitInfo> {
    return LevelFixture::TapFrom(rules.info.roundInfo.ballInfos);
};

struct Verdict {
    RulerResultType_G result;
    RulerResultDetailType_G detail;
};
constexpr Verdict kGoesOn{RulerResultType_G::Continue, RulerResultDetailType_G::Normal};
constexpr Verdict kWins{RulerResultType_G::Success, RulerResultDetailType_G::Normal};
constexpr Verdict kNoBall{RulerResultType_G::Fail, RulerResultDetailType_G::Foul_NoBall};

// A whole sequence for one level: each entry pairs a way to aim with the verdict expected right
// after that shot.
struct RoundsCase {
    const char* name;
    std::function<void(PVEPoolInfo&)> build;  // ball 1 stands in line with pocket 0, ball 3 far off
    std::vector<std::pair<RoundShot, Verdict>> shots;
    int openTargets;  // after the last shot
};

class RulerRounds : public ::testing::TestWithParam<RoundsCase> {
  protected:
    LevelFixture fixture;
};

TEST_P(RulerRounds, JudgesEachRoundFromTheOneBefore) {
    const RoundsCase& c = GetParam();
    PVEPoolInfo level = fixture.EmptyLevel();
    // Called for the balls it places; the returned shot is not needed, since each shot is aimed
    // inside the loop. The case's build then adds just targets and seals.
    PotShot(level);
    LevelFixture::Place(level, 3, 30000, 70000);
    c.build(level);
    fixture.WriteLevel("rounds", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("rounds"));
    for (std::size_t i = 0; i < c.shots.size(); ++i) {
        const auto& [aim, expected] = c.shots[i];
        // Aimed inside the loop, after the previous RoundHit, so it reads the balls this round
        // starts with. The check below must come before the shot is dereferenced.
        auto shot = aim(rules);
        ASSERT_TRUE(shot) << "shot " << i + 1 << ": no shot found for the fixture";
        rules.RoundHit(*shot);
        EXPECT_EQ(rules.resultInfo.resultType(), expected.result)
            << "shot " << i + 1 << ": " << ResultTypeName(rules.resultInfo.resultType());
        EXPECT_EQ(rules.resultInfo.detailType(), expected.detail)
            << "shot " << i + 1 << ": " << DetailTypeName(rules.resultInfo.detailType());
    }
    EXPECT_EQ(static_cast<int>(rules.info.targetInfos.size()), c.openTargets);
    rules.Clear();
}

const RoundsCase kRounds[] = {
    // Dropped into the pocket sealed in round 1, the round-2 target ball must come back to be
    // played in round 2.
    {"LaterRoundBallFromASealedPocketComesBackForItsRound",
     [](PVEPoolInfo& l) {
         // Round 1: ball 1 drops into sealed pocket 0, its round-2 target is not yet judged, and
         // the ball is put back. Round 2: the seal no longer applies and the target is due, so the
         // second pot wins.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 2)};
         Seal(l, kPotPocket, 1);
     },
     {{Pot(1), kGoesOn}, {Pot(1), kWins}},
     0},
    {"RoundTwoTargetAfterARoundOneTarget",
     [](PVEPoolInfo& l) {
         // After the first pot one target is still open, so the verdict is Continue; the second
         // pot closes it in its own round and wins.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1), Target(PVETargetType::InHole, 3, -1, 2)};
     },
     {{Pot(1), kGoesOn}, {Pot(3), kWins}},
     0},
    {"RoundTwoTargetMissedInRoundTwoFails",
     [](PVEPoolInfo& l) { l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 2)}; },
     {{kTap, kGoesOn}, {kTap, kNoBall}},
     1},
    // Met in round 1, the target is not judged again when its ball is gone in round 2.
    {"RoundOneTargetStaysMet",
     [](PVEPoolInfo& l) {
         // Open targets go 2, 1, 1, 0. The tap in round 2 must not fail the round-1 target, which
         // left the open list when it was met.
         l.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1), Target(PVETargetType::InHole, 3, -1, -1)};
     },
     {{Pot(1), kGoesOn}, {kTap, kGoesOn}, {Pot(3), kWins}},
     0},
};

INSTANTIATE_TEST_SUITE_P(Rules, RulerRounds, ::testing::ValuesIn(kRounds),
                         [](const auto& info) { return std::string(info.param.name); });

class RulerMgrTest : public ::testing::Test {
  protected:
    LevelFixture fixture;
};

TEST_F(RulerMgrTest, SealedPocketPutsTheTargetBallBackOnTheTable) {
    PVEPoolInfo level = fixture.EmptyLevel();
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
    Seal(level, kPotPocket, 1);
    core::HitInfo shot = PotShot(level);
    fixture.WriteLevel("sealed", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("sealed"));
    rules.RoundHit(shot);
    // Without this check the test could pass for the wrong reason: a ball that never dropped is
    // alive as well.
    ASSERT_EQ(rules.dataFactory->previewInfo.ball2holes.size(), 1u) << "the shot must drop ball 1";
    auto ball = rules.ResultBall(1);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->alive, 1);
    // Put back at the free spot nearest the table's centre.
    EXPECT_LE(std::abs(ball->posx) + std::abs(ball->posy), 2 * ball->radius + 400);
}

TEST_F(RulerMgrTest, PottedCueBallComesBackWithoutChangingTheVerdict) {
    PVEPoolInfo level = fixture.EmptyLevel();
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1)};
    core::HitInfo shot = CueBallPot(level);
    fixture.WriteLevel("cue", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("cue"));
    rules.RoundHit(shot);
    bool cueDropped = false;
    // Looks through all drops because the cue ball's need not be the first; idxA holds the index
    // of the dropped ball.
    for (const auto& drop : rules.dataFactory->previewInfo.ball2holes) cueDropped |= drop->idxA == 0;
    ASSERT_TRUE(cueDropped) << "the shot must drop the cue ball";
    auto cue = rules.ResultBall(0);
    EXPECT_EQ(cue->alive, 1);
    // The target is open to any round, so losing the cue ball does not end the level. With a
    // round-1 target the same shot fails, as CueBallPottedAndTargetLeft shows.
    EXPECT_EQ(rules.resultInfo.resultType(), RulerResultType_G::Continue);
    EXPECT_EQ(rules.info.roundInfo.ballInfos[0]->alive, 1) << "the next round starts with the cue ball";
}

TEST_F(RulerMgrTest, TakeBackReopensTheRoundsTargetsAndItsBalls) {
    PVEPoolInfo level = fixture.EmptyLevel();
    // Two targets on two balls: the first shot pots ball 1, the take-back must reopen it.
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1), Target(PVETargetType::InHole, 3, -1, -1)};
    LevelFixture::Place(level, 3, 30000, 70000);
    core::HitInfo pot = PotShot(level);
    fixture.WriteLevel("takeback", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("takeback"));
    core::BallInfoList before = rules.info.roundInfo.ballInfos;
    // Copies of both lists, taken before the first shot, because the rules shorten and refill
    // their own.
    const TargetInfoList targetsBefore = rules.info.targetInfos;

    // Nothing to take back yet.
    rules.RoundReset();
    EXPECT_EQ(rules.info.roundCount, 1);
    // A take-back with nothing to undo must not be counted either.
    EXPECT_EQ(rules.info.roundResetCount, 0);

    rules.RoundHit(pot);
    ASSERT_EQ(rules.info.targetInfos.size(), 1u);
    ASSERT_EQ(rules.info.roundInfos.back().fTargetInfos.size(), 1u);
    // A met target moves from the open list to the fTargetInfos of its round. It is copied out
    // here because the take-back removes that round's record.
    auto met = rules.info.roundInfos.back().fTargetInfos[0];

    const RoundInfo_G& again = rules.RoundReset();
    EXPECT_EQ(again.roundCount, 1);
    EXPECT_EQ(rules.info.roundCount, 1);
    EXPECT_EQ(rules.info.roundResetCount, 1);
    EXPECT_TRUE(rules.info.roundInfos.empty());
    ASSERT_EQ(rules.info.targetInfos.size(), 2u);
    EXPECT_EQ(rules.info.targetInfos.front(), met) << "the very target record comes back";
    // In its own place: the rules walk the targets in order, so a reset that moved it would
    // make the next shot's judgement depend on what was tried before.
    EXPECT_EQ(rules.info.targetInfos, targetsBefore);
    EXPECT_EQ(again.ballInfos, before);
    // The old verdict must go with the round, or a reader of resultInfo would still see the
    // outcome of a shot that no longer counts.
    EXPECT_TRUE(rules.resultInfo.ballInfos.empty());
    EXPECT_EQ(rules.resultInfo.resultType(), RulerResultType_G::None);

    // Played again, the same shot gives the same outcome: the preview is exactly repeatable.
    rules.RoundHit(pot);
    EXPECT_EQ(rules.info.targetInfos.size(), 1u);
}

TEST_F(RulerMgrTest, TakeBackAfterRoundThreeReplaysRoundThree) {
    PVEPoolInfo level = fixture.EmptyLevel();
    PotShot(level);
    LevelFixture::Place(level, 3, 30000, 70000);
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1), Target(PVETargetType::InHole, 3, -1, -1)};
    fixture.WriteLevel("takeback3", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("takeback3"));
    // Two taps reach round 3 with both targets open. Each is aimed from the balls as they lie at
    // that moment, so the second call must follow the first RoundHit.
    rules.RoundHit(LevelFixture::TapFrom(rules.info.roundInfo.ballInfos));
    rules.RoundHit(LevelFixture::TapFrom(rules.info.roundInfo.ballInfos));
    core::BallInfoList beforeThree = rules.info.roundInfo.ballInfos;
    // The taps have moved the balls, so the pot is searched for from the present layout; the shot
    // returned by PotShot would no longer fit.
    auto third = LevelFixture::PotFrom(*rules.dataFactory, beforeThree, 1);
    ASSERT_TRUE(third);
    rules.RoundHit(*third);
    ASSERT_EQ(rules.info.roundCount, 4);
    ASSERT_EQ(rules.info.roundInfos.back().fTargetInfos.size(), 1u) << "shot 3 must pot ball 1";
    auto met = rules.info.roundInfos.back().fTargetInfos[0];

    const RoundInfo_G& again = rules.RoundReset();
    EXPECT_EQ(again.roundCount, 3);
    EXPECT_EQ(rules.info.roundCount, 3);
    EXPECT_EQ(rules.info.roundResetCount, 1);
    // Just round 3 is undone: the records of the two taps stay, and the count goes from 4 back to
    // 3.
    EXPECT_EQ(rules.info.roundInfos.size(), 2u);
    ASSERT_EQ(rules.info.targetInfos.size(), 2u);
    EXPECT_EQ(rules.info.targetInfos.front(), met) << "back in its authored place";
    EXPECT_EQ(again.ballInfos, beforeThree);

    rules.RoundHit(*third);
    EXPECT_EQ(rules.info.targetInfos.size(), 1u) << "the same shot from the same balls meets the same target";
}

TEST_F(RulerMgrTest, TargetsNamingMissingBallsOrPocketsAreSkippedWithAnError) {
    PVEPoolInfo level = fixture.EmptyLevel();
    // One good target and three that name something the level lacks: ball 40, pocket 9 and circle
    // 5.
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, -1), Target(PVETargetType::InHole, 40, -1, -1),
                         Target(PVETargetType::InHole, 1, 9, -1), Target(PVETargetType::InCircle, 1, 5, -1)};
    core::HitInfo pot = PotShot(level);
    fixture.WriteLevel("broken", level);
    // Must exist before Initialize, which is where the three errors are logged.
    LogCapture log;
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("broken"));
    EXPECT_EQ(rules.info.targetInfos.size(), 1u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "names ball 40"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "names pocket 9"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "names circle 5"));
    rules.RoundHit(pot);
    // The skipped targets must not be counted as open, or potting ball 1 could never win this
    // level.
    EXPECT_EQ(rules.resultInfo.resultType(), RulerResultType_G::Success);
}

TEST_F(RulerMgrTest, MissingLevelJudgesNothing) {
    LogCapture log;
    RulerMgr_G rules;
    EXPECT_FALSE(rules.Initialize("no-such-level"));
    // A shot after a failed Initialize must change nothing, so the count stays at 1 instead of
    // moving to 2 as after a judged shot.
    const RulerInfo_G& info = rules.RoundHit(core::HitInfo{});
    EXPECT_EQ(info.roundCount, 1);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "no-such-level"));
}

TEST_F(RulerMgrTest, RulesStandInTheOrderTheirKindsFirstAppear) {
    PVEPoolInfo level = fixture.EmptyLevel();
    // InCircle appears twice but yields one rule, at its first place. This order is why the first
    // listed kind decides which foul is reported when several targets fail.
    level.targetInfos = {Target(PVETargetType::InCircle, 1, -1, -1), Target(PVETargetType::InHole, 1, -1, -1),
                         Target(PVETargetType::InCircle, 1, -1, 2),
                         Target(PVETargetType::CrashBall, 1, -1, -1)};
    fixture.WriteLevel("order", level);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize("order"));
    std::vector<RulerType_G> order;
    for (const auto& ruler : rules.rulers) order.push_back(ruler->GetRulerType());
    // The kinds from the level stand between fixed rules. TargetsFinished comes before
    // RoundCount_Out, which is what lets a last allowed shot that meets the targets win.
    EXPECT_EQ(order, (std::vector<RulerType_G>{RulerType_G::CueBall2Bag_FreeBall, RulerType_G::InCircle,
                                               RulerType_G::InHole, RulerType_G::CrashBall,
                                               RulerType_G::TargetsFinished, RulerType_G::RoundCount_Out,
                                               RulerType_G::Default}));
}

}  // namespace
}  // namespace banked::levels
