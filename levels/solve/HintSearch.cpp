#include "levels/solve/HintSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "levels/check/ShotFoul.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/LevelSolver.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "Hint";
// Middle forces first: most pots want one, and they leave the most room either side.
constexpr int kForces[] = {30000, 22000, 40000, 15000, 52000, 62000};
// Around each geometric aim, nearest first, in tenths of a degree.
constexpr int kFanTenths = 8;
// The neighbours a kept shot should win with too: a finger's reach off the power bar's mark
// and a hair of aim either side.
constexpr int kForceNeighbour = 900;
constexpr double kAimNeighbourDegrees = 0.03;
constexpr double kCoarseStepDegrees = 0.5;

using Clock = std::chrono::steady_clock;

bool SameBalls(const core::BallInfoList& a, const core::BallInfoList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) return false;
        if (a[i]->idx != b[i]->idx || a[i]->alive != b[i]->alive) return false;
        if (a[i]->alive == 1 && (a[i]->posx != b[i]->posx || a[i]->posy != b[i]->posy)) return false;
    }
    return true;
}

// The rules engine of `level`, brought to the judged state `live`.
bool LiveRules(RulerMgr_G& rules, std::shared_ptr<const PVEPoolInfo> level, const RulerInfo_G& live) {
    if (!rules.Initialize(std::move(level))) return false;
    rules.info = DetachedCopy(live);
    rules.resultInfo = RulerResultInfo_G{};
    for (const auto& ball : live.roundInfo.ballInfos) {
        if (ball) rules.resultInfo.ballInfos.push_back(ball->CloneInfo());
    }
    return true;
}

ShotOutcome Judge(RulerMgr_G& rules, const core::HitInfo& shot) {
    rules.RoundHit(shot);
    ShotOutcome out;
    out.hitInfo = shot;
    out.result = rules.resultInfo.resultType();
    out.targetsMet = rules.info.roundInfos.empty()
                         ? 0
                         : static_cast<int>(rules.info.roundInfos.back().fTargetInfos.size());
    out.foul = LastShotFoul(rules).has_value();
    rules.RoundReset();
    return out;
}

// Shots in the order the search tries them: each geometric aim of the most natural kinds first,
// fanned out nearest first, across forces and spins; then the whole circle of aims.
std::vector<core::HitInfo> Ordered(const PVEPoolInfo& level, const RulerInfo_G& live) {
    auto seeds =
        LevelSolver::GeometricAims(level, live.roundInfo.ballInfos, live.targetInfos, live.roundCount);
    std::stable_sort(seeds.begin(), seeds.end(),
                     [](const AimSeed& a, const AimSeed& b) { return a.kind < b.kind; });
    std::vector<core::HitInfo> shots;
    for (const AimSeed& seed : seeds) {
        for (int f = 0; f <= kFanTenths; ++f) {
            for (int side : {1, -1}) {
                if (f == 0 && side < 0) continue;
                const double aim = seed.radians + side * f * 0.1 * kDegree;
                for (const auto& spin : ShotGrid::kSpins) {
                    for (int force : kForces)
                        shots.push_back(LevelSolver::ShotAt(aim, force, spin[0], spin[1]));
                }
            }
        }
    }
    for (const auto& spin : ShotGrid::kSpins) {
        for (int force : kForces) {
            for (double a = 0; a < 360.0; a += kCoarseStepDegrees)
                shots.push_back(LevelSolver::ShotAt(a * kDegree, force, spin[0], spin[1]));
        }
    }
    return shots;
}

// How many of a winning shot's four neighbours win as well.
int Support(RulerMgr_G& rules, const core::HitInfo& shot, long long& tried) {
    const double aim = std::atan2(shot.aimy, shot.aimx);
    const core::HitInfo around[] = {
        LevelSolver::ShotAt(aim, shot.force - kForceNeighbour, shot.spinx, shot.spiny),
        LevelSolver::ShotAt(aim, shot.force + kForceNeighbour, shot.spinx, shot.spiny),
        LevelSolver::ShotAt(aim - kAimNeighbourDegrees * kDegree, shot.force, shot.spinx, shot.spiny),
        LevelSolver::ShotAt(aim + kAimNeighbourDegrees * kDegree, shot.force, shot.spinx, shot.spiny)};
    int support = 0;
    for (const auto& n : around) {
        ++tried;
        support += Judge(rules, n).WinsRound();
    }
    return support;
}

}  // namespace

RulerInfo_G DetachedCopy(const RulerInfo_G& info) {
    auto balls = [](const core::BallInfoList& list) {
        core::BallInfoList copy;
        for (const auto& b : list) copy.push_back(b ? b->CloneInfo() : nullptr);
        return copy;
    };
    auto targets = [](const TargetInfoList& list) {
        TargetInfoList copy;
        for (const auto& t : list) copy.push_back(t ? t->CloneInfo() : nullptr);
        return copy;
    };
    auto round = [&](const RoundInfo_G& r) {
        RoundInfo_G copy = r;
        copy.ballInfos = balls(r.ballInfos);
        copy.fTargetInfos = targets(r.fTargetInfos);
        return copy;
    };
    RulerInfo_G copy = info;
    copy.roundInfo = round(info.roundInfo);
    copy.roundInfos.clear();
    for (const auto& r : info.roundInfos) copy.roundInfos.push_back(round(r));
    copy.targetInfos = targets(info.targetInfos);
    return copy;
}

HintResult FindHint(std::shared_ptr<const PVEPoolInfo> level, const RulerInfo_G& live,
                    const std::atomic<bool>* cancel, HintOptions options) {
    const auto started = Clock::now();
    HintResult result;
    auto finish = [&](HintResult& r) -> HintResult {
        r.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        return r;
    };
    if (!level) {
        LogError(kTag, "no level to search a hint on");
        return finish(result);
    }
    RulerMgr_G rules;
    if (!LiveRules(rules, level, live)) return finish(result);

    // The recording, when the table stands exactly where it starts this round.
    const std::size_t round = static_cast<std::size_t>(std::max(0, live.roundCount - 1));
    if (round < level->roundInfos.size() &&
        SameBalls(level->roundInfos[round].startBallInfos, live.roundInfo.ballInfos)) {
        const core::HitInfo recorded = level->roundInfos[round].hitInfo;
        ++result.shotsTried;
        const ShotOutcome judged = Judge(rules, recorded);
        if (judged.WinsRound()) {
            result.found = result.recorded = true;
            result.hitInfo = recorded;
            result.winsLevel = judged.Wins();
            rules.Clear();
            return finish(result);
        }
    }

    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options.budgetSeconds));
    struct Winner {
        ShotOutcome outcome;
        int support;
    };
    std::vector<Winner> winners;
    for (const core::HitInfo& shot : Ordered(*level, live)) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            rules.Clear();
            return finish(result);
        }
        if (Clock::now() >= deadline) {
            result.outOfTime = true;
            break;
        }
        ++result.shotsTried;
        const ShotOutcome judged = Judge(rules, shot);
        if (!judged.WinsRound()) continue;
        winners.push_back({judged, Support(rules, shot, result.shotsTried)});
        // Every neighbour wins too: nothing better to wait for.
        if (winners.back().support == 4 || static_cast<int>(winners.size()) >= options.winnersCompared) break;
    }
    rules.Clear();
    if (winners.empty()) return finish(result);
    // The widest window first, then a shot that wins the level before one that only wins the round.
    const auto best = std::max_element(winners.begin(), winners.end(), [](const Winner& a, const Winner& b) {
        return a.support != b.support ? a.support < b.support : !a.outcome.Wins() && b.outcome.Wins();
    });
    result.found = true;
    result.hitInfo = best->outcome.hitInfo;
    result.winsLevel = best->outcome.Wins();
    return finish(result);
}

}  // namespace banked::levels
