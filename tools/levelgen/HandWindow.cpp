#include "tools/levelgen/HandWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/FixedPoint.h"
#include "core/model/PoolDefine.h"
#include "core/model/TouchAim.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levelgen {
namespace {

constexpr double kStepDegrees = 0.01;
constexpr int kSearchAimSteps = 60;    // the patch searched: 0.6 degree either side
constexpr int kSearchForceSteps = 20;  // and 20 % of the force either side
constexpr std::size_t kAlternatives = 8;

bool Counts(const levels::ShotOutcome& o, bool last) { return last ? o.Wins() : o.WinsRound(); }

}  // namespace

core::HitInfo Nudged(const core::HitInfo& shot, double degrees, int percent) {
    const double turn = std::atan2(shot.aimy, shot.aimx) + degrees * std::numbers::pi / 180.0;
    core::HitInfo out = shot;
    out.aimx = core::RoundToFixed(std::cos(turn));
    out.aimy = core::RoundToFixed(std::sin(turn));
    const long long force = std::llround(shot.force * (100.0 + percent) / 100.0);
    out.force = static_cast<int>(std::clamp<long long>(force, 1000, core::PoolDefine::MAXPOWER));
    return out;
}

bool WindowHolds(const levels::LevelSolver& solver, const std::string& levelId,
                 const std::vector<core::HitInfo>& played, const core::HitInfo& shot, bool last) {
    std::vector<core::HitInfo> samples;
    for (int f = -kWindowForceSteps; f <= kWindowForceSteps; ++f) {
        for (int a = -kWindowAimSteps; a <= kWindowAimSteps; ++a)
            samples.push_back(Nudged(shot, a * kStepDegrees, f));
    }
    long long tried = 0;
    auto outcomes = solver.Evaluate(levelId, played, samples, tried);
    return std::all_of(outcomes.begin(), outcomes.end(), [last](const auto& o) { return Counts(o, last); });
}

std::optional<core::HitInfo> CentredShot(const levels::LevelSolver& solver, const std::string& levelId,
                                         const std::vector<core::HitInfo>& played, const core::HitInfo& shot,
                                         bool last, const ShotFilter& fits) {
    const int aims = 2 * kSearchAimSteps + 1, forces = 2 * kSearchForceSteps + 1;
    std::vector<core::HitInfo> patch;
    for (int f = -kSearchForceSteps; f <= kSearchForceSteps; ++f) {
        for (int a = -kSearchAimSteps; a <= kSearchAimSteps; ++a)
            patch.push_back(Nudged(shot, a * kStepDegrees, f));
    }
    long long tried = 0;
    auto outcomes = solver.Evaluate(levelId, played, patch, tried);
    auto wins = [&](int f, int a) {
        return f >= 0 && f < forces && a >= 0 && a < aims &&
               Counts(outcomes[static_cast<std::size_t>(f * aims + a)], last);
    };
    // A cell's depth: how far its winning box reaches past the window in every direction; the
    // deepest cell is the one a slightly wrong hand is least likely to leave.
    struct Cell {
        int depth, distance;
        std::size_t at;
    };
    std::vector<Cell> cells;
    for (int f = 0; f < forces; ++f) {
        for (int a = 0; a < aims; ++a) {
            int depth = 0;
            for (bool whole = true; whole && depth <= 4; depth += whole) {
                const int ra = kWindowAimSteps + depth, rf = kWindowForceSteps + depth / 2;
                for (int df = -rf; df <= rf && whole; ++df) {
                    for (int da = -ra; da <= ra && whole; ++da) whole = wins(f + df, a + da);
                }
            }
            --depth;  // the last depth tried did not hold, or the cap was passed
            if (depth < 0) continue;
            const int distance = std::abs(f - kSearchForceSteps) + std::abs(a - kSearchAimSteps);
            cells.push_back({depth, distance, static_cast<std::size_t>(f * aims + a)});
        }
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& x, const Cell& y) {
        return x.depth != y.depth ? x.depth > y.depth : x.distance < y.distance;
    });
    // The patch's steps are of the first shot's force, the window's of the chosen one's (and
    // its aim is rounded to the fixed-point grid): the window itself is played to be sure.
    constexpr std::size_t kVerified = 8;
    std::size_t verified = 0;
    for (std::size_t i = 0; i < cells.size() && verified < kVerified; ++i) {
        // The tap aim nearest the cell's: a few thousandths of a degree off, well inside the window.
        core::HitInfo candidate = patch[cells[i].at];
        const auto tap = core::TouchAim::NearestTapAim(std::atan2(candidate.aimy, candidate.aimx));
        candidate.aimx = tap.x;
        candidate.aimy = tap.y;
        if (fits && !fits(candidate)) continue;
        ++verified;
        if (WindowHolds(solver, levelId, played, candidate, last)) return candidate;
    }
    return std::nullopt;
}

namespace {

// Every seventh grid shot's share of the round reached by `played`.
double SampledShare(const levels::LevelSolver& solver, const std::string& id,
                    const std::vector<core::HitInfo>& played, bool last) {
    const auto& grid = levels::ShotGrid::Shots();
    std::vector<core::HitInfo> sample;
    for (std::size_t i = 0; i < grid.size(); i += 7) sample.push_back(grid[i]);
    long long tried = 0;
    const auto outcomes = solver.Evaluate(id, played, sample, tried);
    const auto wins = std::count_if(outcomes.begin(), outcomes.end(), [last](const levels::ShotOutcome& o) {
        return last ? o.Wins() : o.WinsRound();
    });
    return static_cast<double>(wins) / static_cast<double>(sample.size());
}

}  // namespace

double NextRoundKept(const levels::LevelSolver& solver, const std::string& levelId,
                     const std::vector<core::HitInfo>& played, const core::HitInfo& shot, bool nextIsLast) {
    auto next = played;
    next.push_back(shot);
    const double recorded = SampledShare(solver, levelId, next, nextIsLast);
    if (recorded <= 0) return 0.0;
    double least = 1.0;
    for (int a : {-kWindowAimSteps, kWindowAimSteps}) {
        for (int f : {-kWindowForceSteps, kWindowForceSteps}) {
            next.back() = Nudged(shot, a * kStepDegrees, f);
            least = std::min(least, SampledShare(solver, levelId, next, nextIsLast) / recorded);
        }
    }
    return least;
}

namespace {

// Winning shots of the round reached by `played`, spread over the search's aims.
std::vector<core::HitInfo> OtherWins(const levels::LevelSolver& solver, const std::string& levelId,
                                     const std::vector<core::HitInfo>& played, bool last,
                                     const ShotFilter& fits) {
    levels::RulerMgr_G rules;
    if (!rules.Initialize(levelId)) return {};
    for (const auto& shot : played) rules.RoundHit(shot);
    auto candidates = solver.Candidates(*rules.dataFactory->poolInfo, rules.info.roundInfo.ballInfos,
                                        rules.info.targetInfos, rules.info.roundCount);
    rules.Clear();
    long long tried = 0;
    auto outcomes = solver.Evaluate(levelId, played, candidates, tried);
    std::vector<core::HitInfo> wins;
    for (const auto& o : outcomes) {
        if (Counts(o, last) && (!fits || fits(o.hitInfo))) wins.push_back(o.hitInfo);
    }
    std::vector<core::HitInfo> spread;
    const std::size_t n = std::min(wins.size(), kAlternatives);
    for (std::size_t i = 0; i < n; ++i) spread.push_back(wins[i * wins.size() / n]);
    return spread;
}

// Whether the shots played win the level.
bool Won(const std::string& levelId, const std::vector<core::HitInfo>& path) {
    levels::RulerMgr_G rules;
    if (!rules.Initialize(levelId)) return false;
    for (const auto& shot : path) rules.RoundHit(shot);
    const bool won = rules.resultInfo.resultType() == levels::RulerResultType_G::Success;
    rules.Clear();
    return won;
}

// Grows `path` by one round at a time: a shot whose whole window wins the level ends it; one
// whose whole window meets a target of its round goes on, while shots are left.
bool Extend(const levels::LevelSolver& solver, const std::string& levelId,
            const std::vector<core::HitInfo>& recorded, const ShotFilter& firstFits, int maxRounds,
            std::vector<core::HitInfo>& path) {
    const std::size_t round = path.size();
    if (static_cast<int>(round) >= maxRounds) return false;
    const bool shotsLeft = static_cast<int>(round) + 1 < maxRounds;
    const ShotFilter fits = round == 0 ? firstFits : ShotFilter{};
    auto others = [&] { return OtherWins(solver, levelId, path, !shotsLeft, fits); };
    // The recorded shot first, when there is one of the kind the round allows; the others after it.
    std::vector<core::HitInfo> tries;
    bool searched = round >= recorded.size() || (fits && !fits(recorded[round]));
    if (searched)
        tries = others();
    else
        tries.push_back(recorded[round]);
    for (std::size_t i = 0; i < tries.size(); ++i) {
        for (bool finish : {true, false}) {
            if (!finish && !shotsLeft) continue;
            auto centred = CentredShot(solver, levelId, path, tries[i], finish, fits);
            if (!centred) continue;
            path.push_back(*centred);
            if (finish || Won(levelId, path)) return true;
            // The next round must stay about as open from anywhere in this shot's window.
            // Judged as the audit judges it: the round the recording ended on, or the last shot, must win.
            const bool nextIsLast =
                static_cast<int>(path.size()) + 1 == maxRounds || path.size() + 1 == recorded.size();
            if (NextRoundKept(solver, levelId, std::vector<core::HitInfo>(path.begin(), path.end() - 1),
                              *centred, nextIsLast) >= kNextRoundKept &&
                Extend(solver, levelId, recorded, firstFits, maxRounds, path))
                return true;
            path.pop_back();
        }
        if (!searched && i + 1 == tries.size()) {
            searched = true;
            auto more = others();
            tries.insert(tries.end(), more.begin(), more.end());
        }
    }
    return false;
}

}  // namespace

std::optional<std::vector<core::HitInfo>> RobustPath(const levels::LevelSolver& solver,
                                                     const std::string& levelId,
                                                     const std::vector<core::HitInfo>& recorded,
                                                     const ShotFilter& firstFits, int maxRounds) {
    std::vector<core::HitInfo> path;
    if (maxRounds <= 0) maxRounds = static_cast<int>(recorded.size());
    if (!Extend(solver, levelId, recorded, firstFits, maxRounds, path)) return std::nullopt;
    return path;
}

}  // namespace banked::levelgen
