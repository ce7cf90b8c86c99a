#pragma once
// Searches shots for a level with the real rules engine, the way a player would look for
// them: aims all round and fans around the geometric aims (the ghost-ball pot, the bank off
// each cushion, the kick off each cushion, the combination through another ball), several
// forces and cue-tip offsets (follow, draw and side), then finer aims and forces around the
// shots that worked, keeping the one with most working neighbours. Rounds are searched in
// sequence, each from the judged outcome of the recorded shot before it, trying the next
// best shot of a round when the rounds after it cannot be won. A shot that pots the cue ball
// or leaves a ball put back after a foul is never recorded, and every aim tried is one a tap
// gives (TouchAim), so a recorded solution can be played by touch exactly. Once solved, each recorded round
// is measured on the fixed difficulty grid.
#include <numbers>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "levels/model/RulerInfo_G.h"
#include "levels/solve/ShotKind.h"

namespace banked::levels {

// The solver and the hint search both turn aims by degrees.
inline constexpr double kDegree = std::numbers::pi / 180.0;

struct ShotOutcome {
    core::HitInfo hitInfo;
    RulerResultType_G result = RulerResultType_G::None;
    int targetsMet = 0;
    bool foul = false;  // potted the cue ball or had a ball put back
    // Filled when the shots are judged with their kinds: how the first target potted went in
    // (None when no pocket target was met) and the spin played.
    PotKind pot;
    ShotSpin spin = ShotSpin::Centre;
    int cueCushions = 0;  // cushions the cue ball met on the whole shot
    bool Wins() const { return !foul && result == RulerResultType_G::Success; }
    // Wins the level, or goes on having met a target of this shot.
    bool WinsRound() const {
        return Wins() || (!foul && result == RulerResultType_G::Continue && targetsMet > 0);
    }
};

struct SolveResult {
    bool solved = false;
    std::vector<PVERoundInfo> rounds;    // the recorded solution, one entry per round
    std::vector<double> roundWinShares;  // per recorded round, the grid's share that wins it
    double winShare = 0.0;               // their product
    int firstRoundWinning = 0;           // round-1 search shots that win the level outright
    long long shotsTried = 0;            // every shot played, searching and measuring
    double seconds = 0.0;
    int threads = 1;
    std::string failure;  // why no solution was found
};

// The geometric aims the search starts from, by the way the shot plays.
enum class AimKind { Pot, Bank, Kick, Combination };
struct AimSeed {
    double radians = 0;  // the aim's direction on the table
    AimKind kind = AimKind::Pot;
};

struct SolveOptions {
    int threads = 0;    // 0: every core
    int maxRounds = 4;  // gives up past this many rounds
    float coarseStepDegrees = 0.5f;
    float fineStepDegrees = 0.1f;
    float fineSpanDegrees = 1.0f;
    int refineSeeds = 16;  // shots around which aims and forces are searched finer
    int branching = 3;     // shots of a round tried when the later rounds fail
    bool measure = true;   // measure the recorded rounds on the difficulty grid
};

class LevelSolver {
  public:
    explicit LevelSolver(SolveOptions options = {}) : options_(options) {}

    // The level must be readable as "Configs/PVEPooInfos/PoolInfo_<levelId>".
    SolveResult Solve(const std::string& levelId) const;

    // The grid's share of shots that win each round along a recorded path (the level's own
    // recording when `played` is its hit list).
    std::vector<double> MeasureRounds(const std::string& levelId, const std::vector<core::HitInfo>& played,
                                      long long* shotsTried = nullptr) const;

    // The aims at the ghost-ball pot, the banks, the kicks and the combinations for every open
    // target of the round, from these balls; empty without a cue ball on the table.
    static std::vector<AimSeed> GeometricAims(const PVEPoolInfo& level, const core::BallInfoList& balls,
                                              const TargetInfoList& openTargets, int roundCount);
    // A shot along the aim a finger gives nearest `radians`, the force clamped into the cue's range.
    static core::HitInfo ShotAt(double radians, int force, int spinx, int spiny);

    // The search's first pass for a round played from these balls.
    std::vector<core::HitInfo> Candidates(const PVEPoolInfo& level, const core::BallInfoList& balls,
                                          const TargetInfoList& openTargets, int roundCount) const;

    int Threads() const;

    // Judges each candidate from the state reached by `played`, on Threads() threads; adds the
    // shots played to `tried`. With `kinds`, also names each shot's kind and spin.
    std::vector<ShotOutcome> Evaluate(const std::string& levelId, const std::vector<core::HitInfo>& played,
                                      const std::vector<core::HitInfo>& candidates, long long& tried,
                                      bool kinds = false) const;

  private:
    // The best shots of the round reached by `played`, most robust first.
    std::vector<ShotOutcome> BestShots(const std::string& levelId, const std::vector<core::HitInfo>& played,
                                       SolveResult& result) const;
    bool SolveFrom(const std::string& levelId, std::vector<core::HitInfo>& played, SolveResult& result) const;
    SolveOptions options_;
};

}  // namespace banked::levels
