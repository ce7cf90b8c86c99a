// The solver finds a winning shot where one exists, its recording proves the level, and it
// reports a level that no shot can win.
#include <gtest/gtest.h>

#include <functional>

#include "core/model/TouchAim.h"
#include "levels/check/LevelChecker.h"
#include "levels/solve/LevelSolver.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

// Keeps the search small enough for a unit test: a step of 5 degrees cuts a full turn into 72
// directions, and the fine step is 0.25. Two rounds are the most that a level solved in these
// tests needs, so a test with a longer level has to raise maxRounds.
SolveOptions QuickSearch() {
    SolveOptions options;
    options.threads = 2;
    options.coarseStepDegrees = 5.0f;
    options.fineSpanDegrees = 0.5f;
    options.fineStepDegrees = 0.25f;
    options.maxRounds = 2;
    options.refineSeeds = 4;
    options.measure = false;
    return options;
}

// Builds a target with its type set outright. For InCircle, targetIdx is matched to the circle's
// idx; the potting targets here pass -1.
std::shared_ptr<PVETargetInfo> Target(PVETargetType type, int ballIdx, int targetIdx, int roundCount) {
    auto target = std::make_shared<PVETargetInfo>();
    target->SetTargetType(type);
    target->ballIdx = ballIdx;
    target->targetIdx = targetIdx;
    target->roundCount = roundCount;
    return target;
}

TEST(LevelSolver, RecordsAWinningSolutionThatTheCheckerAccepts) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    // The returned shot is dropped on purpose: it only guarantees that a straight pot is laid out,
    // and the solver has to find a shot by itself.
    LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
    // No type is set, so this test also depends on a new target's default type being one that the
    // pot fulfils.
    auto target = std::make_shared<PVETargetInfo>();
    target->ballIdx = 1;
    target->targetIdx = -1;
    target->roundCount = 1;
    level.targetInfos = {target};
    level.totalRoundCount = 1;
    fixture.WriteLevel("solve", level);

    SolveResult result = LevelSolver(QuickSearch()).Solve("solve");
    ASSERT_TRUE(result.solved) << result.failure;
    ASSERT_EQ(result.rounds.size(), 1u);
    EXPECT_GT(result.firstRoundWinning, 0);

    // The same level must fail before its rounds are stored; otherwise the passing check further
    // down would not show that the recording made the difference.
    EXPECT_FALSE(LevelChecker::Check("solve").Ok()) << "no recording yet";
    level.roundInfos = result.rounds;
    // The checker is given an id and not the record, so the level has to be written again before
    // the recording can count.
    fixture.WriteLevel("solve", level);
    LevelCheckResult check = LevelChecker::Check("solve");
    EXPECT_TRUE(check.Ok()) << (check.problems.empty() ? "" : check.problems[0]);
}

TEST(LevelSolver, ReportsALevelNoShotCanWin) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    LevelFixture::Place(level, 1, 0, 0);
    auto target = std::make_shared<PVETargetInfo>();
    target->ballIdx = 1;
    target->targetIdx = -1;
    target->roundCount = 1;
    level.targetInfos = {target};
    level.totalRoundCount = 1;
    // A target ball that is not on the table can never be potted.
    level.ballInfos[1]->alive = 0;
    // Place had set the ball alive, so the line above must come after it. The ball keeps a
    // position and a target, yet is out of play when the level is written.
    fixture.WriteLevel("hopeless", level);
    SolveResult result = LevelSolver(QuickSearch()).Solve("hopeless");
    EXPECT_FALSE(result.solved);
    // An unsolved result has to carry a reason, which the other tests print when their solve goes
    // wrong.
    EXPECT_FALSE(result.failure.empty());
}

TEST(LevelSolver, SolvesRoundsInSequenceFromEachJudgedOutcome) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
    LevelFixture::Place(level, 3, 25000, 55000);
    // The due rounds differ, so ball 1 has to go in the first round and ball 3 by the second; one
    // recorded round could not show how a round is handed on.
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1), Target(PVETargetType::InHole, 3, -1, 2)};
    level.totalRoundCount = 2;
    fixture.WriteLevel("sequence", level);

    SolveResult result = LevelSolver(QuickSearch()).Solve("sequence");
    ASSERT_TRUE(result.solved) << result.failure;
    ASSERT_EQ(result.rounds.size(), 2u);
    EXPECT_EQ(result.rounds[1].roundCount, 2);
    // Equal sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(result.rounds[1].startBallInfos.size(), result.rounds[0].finishBallInfos.size());
    for (std::size_t i = 0; i < result.rounds[1].startBallInfos.size(); ++i) {
        // Round 2 must begin from the very balls round 1 ended with. A pot in round 1 shows as a
        // changed alive value, and a moved ball as a changed posx.
        EXPECT_EQ(result.rounds[1].startBallInfos[i]->posx, result.rounds[0].finishBallInfos[i]->posx);
        EXPECT_EQ(result.rounds[1].startBallInfos[i]->alive, result.rounds[0].finishBallInfos[i]->alive);
    }
    level.roundInfos = result.rounds;
    fixture.WriteLevel("sequence", level);
    LevelCheckResult check = LevelChecker::Check("sequence");
    EXPECT_TRUE(check.Ok()) << (check.problems.empty() ? "" : check.problems[0]);
}

// A recorded shot is one a finger can play: every aim the search tries, and so every aim it
// records, is the aim of a tap, never the nearest fixed-point aim (often one no tap gives).
TEST(LevelSolver, TriesAndRecordsOnlyAimsATapGives) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
    level.targetInfos = {Target(PVETargetType::InHole, 1, -1, 1)};
    level.totalRoundCount = 1;
    fixture.WriteLevel("taps", level);

    // One solver serves both halves of the test, so the listed candidates and the recorded rounds
    // come from the same search options.
    const LevelSolver solver(QuickSearch());
    const auto shots = solver.Candidates(level, level.ballInfos, level.targetInfos, 1);
    // Without this an empty list would pass the loop below without testing a single aim.
    ASSERT_FALSE(shots.empty());
    for (const auto& shot : shots) {
        ASSERT_TRUE(core::TouchAim::IsTapAim({shot.aimx, shot.aimy})) << shot.aimx << ", " << shot.aimy;
    }
    SolveResult result = solver.Solve("taps");
    ASSERT_TRUE(result.solved) << result.failure;
    for (const auto& round : result.rounds)
        EXPECT_TRUE(core::TouchAim::IsTapAim({round.hitInfo.aimx, round.hitInfo.aimy}));
}

// The quickest way into the circle at the table's centre is to pot the cue ball, which is put
// back there; the solver must find a clean way instead.
TEST(LevelSolver, NeverRecordsAFoul) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    // The cue ball starts away from the centre, so the circle target is not already met by its
    // starting place.
    LevelFixture::Place(level, 0, 30000, 0);
    LevelFixture::Place(level, 1, -20000, -60000);
    auto circle = std::make_shared<PVEBallCircleInfo>();
    circle->idx = 0;
    circle->ballIdx = 0;
    circle->roundCount = -1;
    circle->details = {{0, 1.0f, 10}};
    level.ballCircleInfos = {circle};
    // The target asks for ball 0 in circle 0 by round 1, which ties it to the circle's idx set
    // above.
    level.targetInfos = {Target(PVETargetType::InCircle, 0, 0, 1)};
    level.totalRoundCount = 1;
    fixture.WriteLevel("scratch", level);

    SolveResult result = LevelSolver(QuickSearch()).Solve("scratch");
    ASSERT_TRUE(result.solved) << result.failure;
    level.roundInfos = result.rounds;
    fixture.WriteLevel("scratch", level);
    LevelCheckResult check = LevelChecker::Check("scratch");
    // The clean flag is tested apart from Ok, so a foul in the recorded play is told from other
    // problems.
    EXPECT_TRUE(check.clean) << (check.problems.empty() ? "" : check.problems[0]);
    EXPECT_TRUE(check.Ok());
}

// One way to spoil a sound level. The function changes the finished record in place, and problem
// is a piece of the text that the checker must then report.
struct CheckCase {
    const char* name;
    std::function<void(PVEPoolInfo&)> spoil;
    const char* problem;
};

// GoogleTest finds this function by the parameter's type and prints the case name; without it the
// struct would appear as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class LevelCheckerFaults : public ::testing::TestWithParam<CheckCase> {};

// Starts from a level with a target and a straight pot recorded for it, breaks one thing, and has
// the checker read it back from disk.
TEST_P(LevelCheckerFaults, NamesTheFault) {
    LevelFixture fixture;
    PVEPoolInfo level = fixture.EmptyLevel();
    core::HitInfo shot = LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
    auto target = std::make_shared<PVETargetInfo>();
    target->ballIdx = 1;
    target->targetIdx = -1;
    target->roundCount = 1;
    level.targetInfos = {target};
    PVERoundInfo round;
    round.roundCount = 1;
    // The starting balls are a clone taken before the spoiling, so a case that moves a ball
    // changes the level's own list while the recording keeps the old places.
    round.startBallInfos = level.CloneBallInfos();
    round.hitInfo = shot;
    level.roundInfos = {round};
    // Spoiling comes last, after the recording is in place, so that a case can also clear or alter
    // the recorded rounds.
    GetParam().spoil(level);
    fixture.WriteLevel("spoiled", level);
    LevelCheckResult check = LevelChecker::Check("spoiled");
    ASSERT_FALSE(check.Ok());
    bool named = false;
    // All problems are searched because one change can cause several; moving a ball, for instance,
    // may also upset the recorded shot.
    for (const auto& p : check.problems) named |= p.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(named) << (check.problems.empty() ? "no problem listed" : check.problems[0]);
}

// Each case pairs one change with words from the expected report. For OverlappingBalls, ball 2 is
// put 500 units from ball 1 on both axes, about 707 between centres. RecordingThatMisses turns the
// sign of aimx, so the shot leaves mirrored left to right. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckerFaults,
    ::testing::Values(
        CheckCase{"OverlappingBalls", [](PVEPoolInfo& l) { LevelFixture::Place(l, 2, -20500, -60500); },
                  "overlap"},
        CheckCase{"BallOutsideTheBed", [](PVEPoolInfo& l) { LevelFixture::Place(l, 2, 0, 90000); },
                  "inside the bed"},
        CheckCase{"TargetOnAMissingBall", [](PVEPoolInfo& l) { l.targetInfos[0]->ballIdx = 9; },
                  "names ball 9"},
        CheckCase{"SealOfAMissingPocket",
                  [](PVEPoolInfo& l) {
                      // The seal is complete apart from its pocket index, so the report can be
                      // traced to the missing pocket.
                      auto seal = std::make_shared<PVEHoleCloseInfo>();
                      seal->idx = 12;
                      seal->roundCount = 1;
                      l.holeCloseInfos.push_back(seal);
                  },
                  "pocket 12"},
        CheckCase{"NoRecording", [](PVEPoolInfo& l) { l.roundInfos.clear(); }, "no recorded solution"},
        CheckCase{"RecordingThatMisses", [](PVEPoolInfo& l) { l.roundInfos[0].hitInfo.aimx *= -1; },
                  "fails the level"},
        CheckCase{"BadType", [](PVEPoolInfo& l) { l.typeNumber = 0; }, "level type"},
        // Records the physics library refuses: the level would play with defaults in their place.
        CheckCase{"BallsThePhysicsRefuses",
                  [](PVEPoolInfo& l) {
                      // The cue ball is spoiled along with the rest, but the expected text names
                      // ball 1, so the checker must go on past the first refused ball.
                      for (auto& ball : l.ballInfos) {
                          ball->radius = 0;
                          ball->mass = -5;
                      }
                  },
                  "the physics library refuses ball 1 (mass -5, radius 0"},
        CheckCase{"BallFarOffTheTable", [](PVEPoolInfo& l) { l.ballInfos[3]->posx = 5000000; },
                  "the physics library refuses the balls' places"},
        CheckCase{"CushionThePhysicsRefuses",
                  [](PVEPoolInfo& l) { l.wallInfos[2]->crash_coefficient = 3 * 65536; },
                  "the physics library refuses the coefficients of cushion 2"},
        CheckCase{"CushionFarOffTheTable", [](PVEPoolInfo& l) { l.wallInfos[1]->tx = -3000000; },
                  "the physics library refuses cushion 1"},
        CheckCase{"PocketWithoutAMouth", [](PVEPoolInfo& l) { l.holeInfos[4]->radius = 0; },
                  "the physics library refuses pocket 4"},
        CheckCase{"PocketMouthOutOfRange", [](PVEPoolInfo& l) { l.holeInfos[0]->angularCos = 2 * 65536; },
                  "the physics library refuses the mouth of pocket 0"},
        // Records out of their range.
        CheckCase{"DifficultyOutOfRange", [](PVEPoolInfo& l) { l.defficulty = 7; }, "difficulty 7"},
        CheckCase{"NoRoundsToPlay", [](PVEPoolInfo& l) { l.totalRoundCount = 0; }, "round count 0"},
        CheckCase{"NegativeTime", [](PVEPoolInfo& l) { l.totalTime = -30; }, "time -30"},
        CheckCase{"TargetInRoundZero", [](PVEPoolInfo& l) { l.targetInfos[0]->roundCount = 0; },
                  "target 0 is due in round 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::levels
