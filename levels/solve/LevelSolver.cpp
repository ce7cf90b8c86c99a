/*
 * Finds a winning path through a level by depth-first search, playing shots on the real rules
 * engine. Solve checks that the level loads and hands an empty path to SolveFrom, which asks
 * BestShots for the current round's shots, appends one and recurses. BestShots judges a broad
 * first pass, then a dense patch around a spread of its best shots. The list of played shots is
 * the only search state: an engine reaches a round by replaying that list. Evaluate does the
 * judging with one engine per thread, so nothing but the output slots and a counter is shared.
 */
#include "levels/solve/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "core/model/TouchAim.h"
#include "levels/check/ShotFoul.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levels {
namespace {

// Each force is crossed with every aim and every spin in the first pass, so one more entry adds a
// whole sweep of the table per spin.
constexpr int kSearchForces[] = {14000, 24000, 34000, 46000, 60000};
// Aims refined around a working shot: this many steps either side, so many units apart.
constexpr int kFineAimSteps = 6;
// Six steps of 0.05 reach 0.3 degrees either side, a little over half the default coarse step of
// 0.5, so the patches of two neighbouring coarse aims meet.
constexpr double kFineAimDegrees = 0.05;
constexpr int kFineForceSteps = 3;
// Three steps of 1500 reach 4500 either side: a seed at 24000 is refined from 19500 to 28500.
constexpr int kFineForceUnits = 1500;

// Only an aim a finger can give: a recorded shot is one the player can play by touch.
core::FixedAim AimAlong(double radians) { return core::TouchAim::NearestTapAim(radians); }

// The clamp keeps refined forces playable. Where it bites, several force rows of a patch become
// the same shot, and each still counts as a neighbour.
core::HitInfo Shot(core::FixedAim aim, int force, int spinx, int spiny) {
    core::HitInfo shot;
    shot.force = std::clamp(force, 1000, core::PoolDefine::MAXPOWER);
    shot.aimx = aim.x;
    shot.aimy = aim.y;
    shot.spinx = spinx;
    shot.spiny = spiny;
    return shot;
}

double AimOf(const core::HitInfo& shot) { return std::atan2(shot.aimy, shot.aimx); }

// A judged shot's rank: a clean win first, then clean progress by targets met; fouls and
// failures never count.
int Rank(const ShotOutcome& outcome) {
    // A win outranks progress whatever the number of targets met, as long as that number stays
    // under 900: two targets met without a win rank 102.
    if (outcome.Wins()) return 1000;
    if (outcome.WinsRound()) return 100 + outcome.targetsMet;
    return 0;
}

// Brings a fresh rules engine to the given round by replaying the chosen shots.
bool Replay(RulerMgr_G& rules, const std::string& levelId, const std::vector<core::HitInfo>& played) {
    // False means only that the level did not load. The outcomes of the replayed shots are not
    // checked, so the caller must pass a path that was already judged playable.
    if (!rules.Initialize(levelId)) return false;
    for (const auto& shot : played) rules.RoundHit(shot);
    return true;
}

struct Point {
    double x, y;
};

// Where the cue ball's centre must be at contact to send `object` towards `to`.
Point Ghost(const core::BallInfo& object, Point to, double reach) {
    // For an object at (0, 0), a goal at (300, 400) and a reach of 50, the length is 500 and the
    // ghost lies at (-30, -40), straight behind the object. The floor of 1 avoids dividing by zero
    // when the two points coincide.
    double ux = to.x - object.posx, uy = to.y - object.posy;
    double length = std::max(1.0, std::hypot(ux, uy));
    return {object.posx - ux / length * reach, object.posy - uy / length * reach};
}

// The point mirrored in each cushion line a ball's centre bounces off.
std::vector<Point> Mirrors(Point p, const core::DeskInfo& desk, int radius) {
    // The lines are inset by the radius because a ball turns when its edge, not its centre, meets
    // the cushion. With left at 0, a radius of 10 and p.x at 100, the left image is at 2 * 10 -
    // 100 = -80.
    double left = desk.left + radius, right = desk.right - radius;
    double bottom = desk.bottom + radius, top = desk.top - radius;
    return {{2 * left - p.x, p.y}, {2 * right - p.x, p.y}, {p.x, 2 * bottom - p.y}, {p.x, 2 * top - p.y}};
}

// Names the shot just judged: how its first pocket target went in, and its spin.
void Classify(const RulerMgr_G& rules, ShotOutcome& out) {
    // Reads what the engine holds about the last shot, so it has to run after RoundHit and before
    // RoundReset.
    const core::PreviewInfo& preview = rules.dataFactory->previewInfo;
    out.spin = ClassifySpin(preview, out.hitInfo);
    // Ball 0 is the cue ball. Its cushions are counted over the whole shot, those after it has
    // struck another ball included.
    out.cueCushions = static_cast<int>(std::count_if(
        preview.collisionInfos.begin(), preview.collisionInfos.end(),
        [](const auto& c) { return c->collisionType == core::CollisionInfo::BallWall && c->idxA == 0; }));
    // Only the first pocket target met names the pot. Without one, out.pot keeps its default.
    for (const auto& met : rules.info.roundInfos.back().fTargetInfos) {
        if (met->targetType() != PVETargetType::InHole) continue;
        out.pot = ClassifyShot(preview, out.hitInfo, met->ballIdx);
        return;
    }
}

}  // namespace

// hardware_concurrency may return 0 when the count is unknown, and a pool without workers would
// leave every outcome unjudged.
int LevelSolver::Threads() const {
    return options_.threads > 0 ? options_.threads
                                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Each accepted pocket gives one pot, four banks, four kicks and one combination per other live
// ball, so three other balls make twelve aims. Blocked paths are not ruled out here; the engine's
// judgement sorts them out later.
std::vector<AimSeed> LevelSolver::GeometricAims(const PVEPoolInfo& level, const core::BallInfoList& balls,
                                                const TargetInfoList& openTargets, int roundCount) {
    std::vector<AimSeed> geometric;
    // A ball off the table counts as absent, which drops the targets that name it.
    auto ballAt = [&](int idx) -> const core::BallInfo* {
        for (const auto& b : balls) {
            if (b && b->idx == idx && b->alive == 1) return b.get();
        }
        return nullptr;
    };
    const core::BallInfo* cue = ballAt(0);
    if (!cue || !level.deskInfo) return {};
    const core::DeskInfo& desk = *level.deskInfo;
    auto aimAt = [&](Point p, AimKind kind) {
        geometric.push_back({std::atan2(p.y - cue->posy, p.x - cue->posx), kind});
    };
    for (const auto& target : openTargets) {
        // A round count of -1 leaves the target open in any round; another value ties it to that
        // round alone.
        if (target->roundCount != -1 && target->roundCount != roundCount) continue;
        const core::BallInfo* object = ballAt(target->ballIdx);
        if (!object || object->idx == 0) continue;
        const double reach = object->radius + cue->radius;
        for (const auto& pocket : level.holeInfos) {
            // A pocket target with index -1 takes any pocket. Targets of other types pass through
            // all the pockets too, which simply gives them a variety of contact directions.
            if (target->targetType() == PVETargetType::InHole && target->targetIdx != -1 &&
                pocket->idx != target->targetIdx) {
                continue;
            }
            Point mouth{static_cast<double>(pocket->posx), static_cast<double>(pocket->posy)};
            Point ghost = Ghost(*object, mouth, reach);
            aimAt(ghost, AimKind::Pot);
            // In a bank the object ball meets the cushion, so the pocket is mirrored using the
            // object's radius.
            for (Point m : Mirrors(mouth, desk, object->radius))
                aimAt(Ghost(*object, m, reach), AimKind::Bank);
            // In a kick the cue ball meets the cushion first, so it is the ghost position that is
            // mirrored, using the cue ball's radius.
            for (Point m : Mirrors(ghost, desk, cue->radius)) aimAt(m, AimKind::Kick);
            for (const auto& other : balls) {
                if (!other || other->alive != 1 || other->idx == 0 || other->idx == object->idx) continue;
                // The other ball is sent to the ghost position to strike the object in the cue
                // ball's place, so the ghost becomes the goal of a second ghost.
                aimAt(Ghost(*other, ghost, other->radius + cue->radius), AimKind::Combination);
            }
        }
    }
    return geometric;
}

core::HitInfo LevelSolver::ShotAt(double radians, int force, int spinx, int spiny) {
    return Shot(AimAlong(radians), force, spinx, spiny);
}

// With the default options this gives 720 aims all round plus 21 for each geometric aim, all
// multiplied by the forces and spins. The order is spin, then force, then aim; BestShots takes its
// seeds at even intervals along it, which mixes all three.
std::vector<core::HitInfo> LevelSolver::Candidates(const PVEPoolInfo& level, const core::BallInfoList& balls,
                                                   const TargetInfoList& openTargets, int roundCount) const {
    const bool cueOnTable = std::any_of(balls.begin(), balls.end(),
                                        [](const auto& b) { return b && b->idx == 0 && b->alive == 1; });
    if (!cueOnTable || !level.deskInfo) return {};
    std::vector<double> coarse;
    for (float a = 0; a < 360.0f; a += options_.coarseStepDegrees) coarse.push_back(a * kDegree);
    const std::vector<AimSeed> geometric = GeometricAims(level, balls, openTargets, roundCount);
    std::vector<double> aims = coarse;
    for (const AimSeed& base : geometric) {
        // Adding 0.1 repeatedly in float drifts, and the small slack keeps the last aim at the far
        // end of the span from being lost.
        for (float d = -options_.fineSpanDegrees; d <= options_.fineSpanDegrees + 1e-4f;
             d += options_.fineStepDegrees) {
            aims.push_back(base.radians + d * kDegree);
        }
    }
    // Each aim is snapped once here and reused, since the same aims return for every spin and
    // force.
    std::vector<core::FixedAim> fixedAims;
    fixedAims.reserve(aims.size());
    for (double aim : aims) fixedAims.push_back(AimAlong(aim));
    std::vector<core::HitInfo> shots;
    shots.reserve(aims.size() * std::size(kSearchForces) * ShotGrid::kSpins.size());
    for (const auto& spin : ShotGrid::kSpins) {
        for (int force : kSearchForces) {
            for (core::FixedAim aim : fixedAims) shots.push_back(Shot(aim, force, spin[0], spin[1]));
        }
    }
    return shots;
}

// Outcomes come back in the order of the candidates, and BestShots and RoundMeasurer index into
// them by position. If the level does not load, they keep their defaults, which rank 0, yet the
// candidates are still added to the tried count.
std::vector<ShotOutcome> LevelSolver::Evaluate(const std::string& levelId,
                                               const std::vector<core::HitInfo>& played,
                                               const std::vector<core::HitInfo>& candidates, long long& tried,
                                               bool kinds) const {
    std::vector<ShotOutcome> outcomes(candidates.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        RulerMgr_G rules;
        if (!Replay(rules, levelId, played)) return;
        // The atomic counter gives each index to one worker, so the slots need no lock and a
        // worker with short shots simply takes more of them.
        for (std::size_t i = next++; i < candidates.size(); i = next++) {
            rules.RoundHit(candidates[i]);
            ShotOutcome& out = outcomes[i];
            out.hitInfo = candidates[i];
            out.result = rules.resultInfo.resultType();
            out.targetsMet = static_cast<int>(rules.info.roundInfos.back().fTargetInfos.size());
            out.foul = LastShotFoul(rules).has_value();
            if (kinds) Classify(rules, out);
            // Takes the engine back to the state before the shot so that the next candidate starts
            // from the same table. Everything wanted from the shot must be read above this line.
            rules.RoundReset();
        }
        rules.Clear();
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < Threads(); ++t) pool.emplace_back(work);
    // The workers hold references to locals of this call, so they must all end before it returns.
    for (auto& t : pool) t.join();
    tried += static_cast<long long>(candidates.size());
    return outcomes;
}

std::vector<ShotOutcome> LevelSolver::BestShots(const std::string& levelId,
                                                const std::vector<core::HitInfo>& played,
                                                SolveResult& result) const {
    RulerMgr_G rules;
    if (!Replay(rules, levelId, played)) return {};
    // The balls and open targets come from the replayed engine, not from the level's opening
    // layout, so later rounds aim at the table as the path left it.
    auto candidates = Candidates(*rules.dataFactory->poolInfo, rules.info.roundInfo.ballInfos,
                                 rules.info.targetInfos, rules.info.roundCount);
    rules.Clear();
    auto outcomes = Evaluate(levelId, played, candidates, result.shotsTried);
    // An empty path means round one, the only round this count describes.
    if (played.empty()) {
        result.firstRoundWinning = static_cast<int>(
            std::count_if(outcomes.begin(), outcomes.end(), [](const ShotOutcome& o) { return o.Wins(); }));
    }
    int bestRank = 0;
    // Only the single best rank goes on: one winning shot shuts out every shot that merely makes
    // progress.
    for (const auto& o : outcomes) bestRank = std::max(bestRank, Rank(o));
    if (bestRank == 0) return {};

    // Seeds spread over the best shots, so the finer search looks at different ways to play it.
    std::vector<const ShotOutcome*> best;
    for (const auto& o : outcomes) {
        if (Rank(o) == bestRank) best.push_back(&o);
    }
    std::vector<const ShotOutcome*> seeds;
    const std::size_t wanted =
        std::min<std::size_t>(best.size(), static_cast<std::size_t>(options_.refineSeeds));
    // Multiplying before dividing spreads the picks evenly: with 100 best shots and 16 wanted, the
    // indices run 0, 6, 12, 18, 25 and so on.
    for (std::size_t i = 0; i < wanted; ++i) seeds.push_back(best[i * best.size() / wanted]);

    // Finer aims and forces around each seed, same cue-tip offset.
    const int aimCells = 2 * kFineAimSteps + 1, forceCells = 2 * kFineForceSteps + 1;
    std::vector<core::HitInfo> fine;
    for (const ShotOutcome* seed : seeds) {
        const double aim = AimOf(seed->hitInfo);
        core::FixedAim around[aimCells];
        for (int a = -kFineAimSteps; a <= kFineAimSteps; ++a)
            around[a + kFineAimSteps] = AimAlong(aim + a * kFineAimDegrees * kDegree);
        for (int f = -kFineForceSteps; f <= kFineForceSteps; ++f) {
            for (const core::FixedAim& at : around) {
                fine.push_back(Shot(at, seed->hitInfo.force + f * kFineForceUnits, seed->hitInfo.spinx,
                                    seed->hitInfo.spiny));
            }
        }
    }
    auto refined = Evaluate(levelId, played, fine, result.shotsTried);

    // In each seed's patch, the best-ranked cell with most equally good neighbours (one aim
    // and one force step around it): the recording should not be a knife-edge.
    struct Pick {
        ShotOutcome outcome;
        // The support packs two counts into one number: neighbours times 1000 plus the patch's
        // wins. A patch has 91 cells, so its wins can't outweigh one neighbour.
        int rank, support;
    };
    std::vector<Pick> picks;
    const std::size_t patch = static_cast<std::size_t>(aimCells * forceCells);
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        auto cell = [&](int f, int a) -> const ShotOutcome& {
            return refined[s * patch + static_cast<std::size_t>(f * aimCells + a)];
        };
        int patchBest = 0;
        for (std::size_t i = 0; i < patch; ++i) patchBest = std::max(patchBest, Rank(refined[s * patch + i]));
        if (patchBest == 0) continue;
        // The whole patch's count of equally good shots breaks ties: the widest window wins.
        int patchWins = 0;
        for (std::size_t i = 0; i < patch; ++i) patchWins += Rank(refined[s * patch + i]) == patchBest;
        // The centre is only a placeholder. A cell of the best rank counts itself and so scores
        // above -1, which means the pick is always replaced.
        Pick pick{cell(kFineForceSteps, kFineAimSteps), -1, -1};
        for (int f = 0; f < forceCells; ++f) {
            for (int a = 0; a < aimCells; ++a) {
                if (Rank(cell(f, a)) != patchBest) continue;
                int support = 0;
                for (int df = -1; df <= 1; ++df) {
                    for (int da = -2; da <= 2; ++da) {
                        int ff = f + df, aa = a + da;
                        // Cells beyond the patch count as failures, which draws the pick inwards:
                        // an inner cell can reach 15, a corner only 6.
                        support += ff >= 0 && ff < forceCells && aa >= 0 && aa < aimCells &&
                                   Rank(cell(ff, aa)) == patchBest;
                    }
                }
                if (support * 1000 + patchWins > pick.support)
                    pick = {cell(f, a), patchBest, support * 1000 + patchWins};
            }
        }
        picks.push_back(pick);
    }
    // Rank decides between patches before support does, and the stable sort keeps seed order on
    // ties.
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& x, const Pick& y) {
        return x.rank != y.rank ? x.rank > y.rank : x.support > y.support;
    });
    std::vector<ShotOutcome> shots;
    for (const auto& p : picks) shots.push_back(p.outcome);
    return shots;
}

// On success the played list holds the full winning path; on failure it is as the caller gave it.
// With the defaults of 3 branches and 4 rounds, the worst case is 1 + 3 + 9 + 27 = 40 calls of
// BestShots.
bool LevelSolver::SolveFrom(const std::string& levelId, std::vector<core::HitInfo>& played,
                            SolveResult& result) const {
    if (static_cast<int>(played.size()) >= options_.maxRounds) {
        result.failure = "no win within " + std::to_string(options_.maxRounds) + " rounds";
        return false;
    }
    auto shots = BestShots(levelId, played, result);
    if (shots.empty()) {
        result.failure = "no clean shot makes progress in round " + std::to_string(played.size() + 1);
        return false;
    }
    // At least one shot is tried even if branching is set to 0.
    const int tries = std::min(static_cast<int>(shots.size()), std::max(1, options_.branching));
    for (int i = 0; i < tries; ++i) {
        played.push_back(shots[static_cast<std::size_t>(i)].hitInfo);
        if (shots[static_cast<std::size_t>(i)].Wins() || SolveFrom(levelId, played, result)) return true;
        played.pop_back();
    }
    return false;
}

// Every round is judged on the same grid, so the shares can be compared with each other. Only the
// final round has to win the level; in earlier ones, clean progress is enough.
std::vector<double> LevelSolver::MeasureRounds(const std::string& levelId,
                                               const std::vector<core::HitInfo>& played,
                                               long long* shotsTried) const {
    std::vector<double> shares;
    long long tried = 0;
    const auto& grid = ShotGrid::Shots();
    for (std::size_t round = 0; round < played.size(); ++round) {
        std::vector<core::HitInfo> before(played.begin(),
                                          played.begin() + static_cast<std::ptrdiff_t>(round));
        auto outcomes = Evaluate(levelId, before, grid, tried);
        const bool last = round + 1 == played.size();
        auto wins = std::count_if(outcomes.begin(), outcomes.end(),
                                  [last](const ShotOutcome& o) { return last ? o.Wins() : o.WinsRound(); });
        shares.push_back(static_cast<double>(wins) / static_cast<double>(grid.size()));
    }
    if (shotsTried) *shotsTried += tried;
    return shares;
}

SolveResult LevelSolver::Solve(const std::string& levelId) const {
    auto started = std::chrono::steady_clock::now();
    SolveResult result;
    result.threads = Threads();
    std::vector<core::HitInfo> played;
    {
        // Loading is tried first so that a bad level gets its own message. Otherwise it would look
        // like a round without a useful shot.
        RulerMgr_G rules;
        if (!rules.Initialize(levelId)) {
            result.failure = "the level does not load";
            return result;
        }
        rules.Clear();
    }
    if (SolveFrom(levelId, played, result)) {
        result.solved = true;
        result.failure.clear();
        RulerMgr_G rules;
        // The search keeps only the hits, so the path is played once more to record the balls
        // before and after each one.
        Replay(rules, levelId, {});
        for (const auto& shot : played) {
            PVERoundInfo record;
            // The round number and starting balls must be taken before RoundHit, which moves the
            // engine on.
            record.roundCount = rules.info.roundCount;
            for (const auto& b : rules.info.roundInfo.ballInfos)
                record.startBallInfos.push_back(b->CloneInfo());
            record.hitInfo = shot;
            rules.RoundHit(shot);
            for (const auto& b : rules.resultInfo.ballInfos) record.finishBallInfos.push_back(b->CloneInfo());
            result.rounds.push_back(std::move(record));
        }
        rules.Clear();
        if (options_.measure) {
            result.roundWinShares = MeasureRounds(levelId, played, &result.shotsTried);
            // The product needs to start from 1: shares of 0.1 and 0.2 give 0.02. When measuring
            // is off it stays at 0.
            result.winShare = 1.0;
            for (double share : result.roundWinShares) result.winShare *= share;
        }
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace banked::levels
