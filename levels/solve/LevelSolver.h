#pragma once
// Searches shots for a level with the real rules engine: round by round, aims on a full turn
// and in fine steps around every ghost-ball aim at a target, over a few forces and spins. The
// best shot of each round becomes the recorded solution; the number of winning shots of the
// first round measures how hard the level is (fewer is harder).
#include <optional>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "levels/model/RulerInfo_G.h"

namespace banked::levels {

struct ShotOutcome {
    core::HitInfo hitInfo;
    RulerResultType_G result = RulerResultType_G::None;
    int targetsMet = 0;
    bool Wins() const { return result == RulerResultType_G::Success; }
};

struct SolveResult {
    bool solved = false;
    std::vector<PVERoundInfo> rounds;  // the recorded solution, one entry per round
    int firstRoundWinning = 0;         // round-1 shots that win the level outright
    int firstRoundProgress = 0;        // round-1 shots that meet a target without failing
    int candidatesPerRound = 0;
    std::string failure;               // why no solution was found
};

struct SolveOptions {
    int threads = 0;        // 0: every core
    int maxRounds = 6;      // gives up past this many rounds
    float coarseStepDegrees = 0.5f;
    float fineStepDegrees = 0.05f;
    float fineSpanDegrees = 1.5f;
};

class LevelSolver {
public:
    explicit LevelSolver(SolveOptions options = {}) : options_(options) {}

    // The level must be readable as "Configs/PVEPooInfos/PoolInfo_<levelId>".
    SolveResult Solve(const std::string& levelId) const;

    // Every candidate shot for a round played from these balls.
    std::vector<core::HitInfo> Candidates(const PVEPoolInfo& level, const core::BallInfoList& balls,
                                          const TargetInfoList& openTargets, int roundCount) const;

private:
    // Plays each candidate from the state reached by `played`, in parallel.
    std::vector<ShotOutcome> Evaluate(const std::string& levelId, const std::vector<core::HitInfo>& played,
                                      const std::vector<core::HitInfo>& candidates) const;
    SolveOptions options_;
};

}  // namespace banked::levels
