#include "levels/solve/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "levels/rules/RulerMgr_G.h"

namespace banked::levels {
namespace {

constexpr int kForces[] = {16000, 26000, 38000, 50000, 65536};
constexpr int kSpins[] = {0, -40000, 40000};  // centre, follow, draw (cue-tip height)

core::HitInfo Shot(double radians, int force, int spiny) {
    core::HitInfo shot;
    shot.force = force;
    shot.aimx = static_cast<int>(std::lround(std::cos(radians) * 65536.0));
    shot.aimy = static_cast<int>(std::lround(std::sin(radians) * 65536.0));
    shot.spiny = spiny;
    return shot;
}

// A judged shot's rank: a win first, then progress, and a failure last.
int Rank(const ShotOutcome& outcome) {
    switch (outcome.result) {
        case RulerResultType_G::Success: return 1000;
        case RulerResultType_G::Continue: return 100 + outcome.targetsMet;
        default: return 0;
    }
}

// Brings a fresh rules engine to the given round by replaying the chosen shots.
bool Replay(RulerMgr_G& rules, const std::string& levelId, const std::vector<core::HitInfo>& played) {
    if (!rules.Initialize(levelId)) return false;
    for (const auto& shot : played) rules.RoundHit(shot);
    return true;
}

}  // namespace

std::vector<core::HitInfo> LevelSolver::Candidates(const PVEPoolInfo& level, const core::BallInfoList& balls,
                                                   const TargetInfoList& openTargets, int roundCount) const {
    std::vector<double> aims;
    const double degree = std::numbers::pi / 180.0;
    for (float a = 0; a < 360.0f; a += options_.coarseStepDegrees) aims.push_back(a * degree);

    auto ballAt = [&](int idx) -> const core::BallInfo* {
        for (const auto& b : balls) {
            if (b && b->idx == idx && b->alive == 1) return b.get();
        }
        return nullptr;
    };
    const core::BallInfo* cue = ballAt(0);
    if (cue) {
        for (const auto& target : openTargets) {
            if (target->roundCount != -1 && target->roundCount != roundCount) continue;
            const core::BallInfo* object = ballAt(target->ballIdx);
            if (!object || object->idx == 0) continue;
            for (const auto& pocket : level.holeInfos) {
                if (target->targetType() == PVETargetType::InHole && target->targetIdx != -1 &&
                    pocket->idx != target->targetIdx) {
                    continue;
                }
                // The ghost-ball aim: the cue ball's centre at contact sits two radii behind the
                // object ball on the line from the pocket.
                double ux = pocket->posx - object->posx, uy = pocket->posy - object->posy;
                double length = std::hypot(ux, uy);
                if (length <= 0) continue;
                double gx = object->posx - ux / length * (object->radius + cue->radius);
                double gy = object->posy - uy / length * (object->radius + cue->radius);
                double base = std::atan2(gy - cue->posy, gx - cue->posx);
                for (float d = -options_.fineSpanDegrees; d <= options_.fineSpanDegrees + 1e-4f;
                     d += options_.fineStepDegrees) {
                    aims.push_back(base + d * degree);
                }
            }
        }
    }
    std::vector<core::HitInfo> shots;
    shots.reserve(aims.size() * std::size(kForces) * std::size(kSpins));
    for (int spin : kSpins) {
        for (int force : kForces) {
            for (double aim : aims) shots.push_back(Shot(aim, force, spin));
        }
    }
    return shots;
}

std::vector<ShotOutcome> LevelSolver::Evaluate(const std::string& levelId, const std::vector<core::HitInfo>& played,
                                               const std::vector<core::HitInfo>& candidates) const {
    std::vector<ShotOutcome> outcomes(candidates.size());
    std::atomic<std::size_t> next{0};
    unsigned threads = options_.threads > 0 ? static_cast<unsigned>(options_.threads)
                                            : std::max(1u, std::thread::hardware_concurrency());
    auto work = [&] {
        RulerMgr_G rules;
        if (!Replay(rules, levelId, played)) return;
        for (std::size_t i = next++; i < candidates.size(); i = next++) {
            rules.RoundHit(candidates[i]);
            ShotOutcome& out = outcomes[i];
            out.hitInfo = candidates[i];
            out.result = rules.resultInfo.resultType();
            out.targetsMet = static_cast<int>(rules.info.roundInfos.back().fTargetInfos.size());
            rules.RoundReset();
        }
        rules.Clear();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    return outcomes;
}

SolveResult LevelSolver::Solve(const std::string& levelId) const {
    SolveResult result;
    RulerMgr_G rules;
    if (!rules.Initialize(levelId)) {
        result.failure = "the level does not load";
        return result;
    }
    std::vector<core::HitInfo> played;
    for (int round = 1; round <= options_.maxRounds; ++round) {
        auto candidates = Candidates(*rules.dataFactory->poolInfo, rules.info.roundInfo.ballInfos,
                                     rules.info.targetInfos, rules.info.roundCount);
        result.candidatesPerRound = std::max(result.candidatesPerRound, static_cast<int>(candidates.size()));
        auto outcomes = Evaluate(levelId, played, candidates);
        if (round == 1) {
            for (const auto& o : outcomes) {
                result.firstRoundWinning += o.Wins();
                result.firstRoundProgress += o.result == RulerResultType_G::Continue && o.targetsMet > 0;
            }
        }
        // The best rank; among equals, the shot with most equally good neighbours in the list
        // (same force and spin, nearby aims), so the recording is not a knife-edge.
        int bestRank = 0;
        for (const auto& o : outcomes) bestRank = std::max(bestRank, Rank(o));
        if (bestRank < 101) {
            result.failure = "no shot makes progress in round " + std::to_string(round);
            return result;
        }
        std::size_t best = 0;
        int bestSupport = -1;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (Rank(outcomes[i]) != bestRank) continue;
            int support = 0;
            for (std::size_t j = i >= 3 ? i - 3 : 0; j < std::min(outcomes.size(), i + 4); ++j) {
                support += Rank(outcomes[j]) == bestRank && outcomes[j].hitInfo.force == outcomes[i].hitInfo.force;
            }
            if (support > bestSupport) {
                bestSupport = support;
                best = i;
            }
        }
        const core::HitInfo chosen = outcomes[best].hitInfo;
        PVERoundInfo record;
        record.roundCount = rules.info.roundCount;
        for (const auto& b : rules.info.roundInfo.ballInfos) record.startBallInfos.push_back(b->CloneInfo());
        record.hitInfo = chosen;
        rules.RoundHit(chosen);
        for (const auto& b : rules.resultInfo.ballInfos) record.finishBallInfos.push_back(b->CloneInfo());
        result.rounds.push_back(std::move(record));
        played.push_back(chosen);
        if (rules.resultInfo.resultType() == RulerResultType_G::Success) {
            result.solved = true;
            return result;
        }
        if (rules.resultInfo.resultType() == RulerResultType_G::Fail) {
            result.failure = "the best shot of round " + std::to_string(round) + " fails the level";
            return result;
        }
    }
    result.failure = "no win within " + std::to_string(options_.maxRounds) + " rounds";
    return result;
}

}  // namespace banked::levels
