/*
 * Measures how forgiving each round of a recorded path is, using LevelSolver::Evaluate to judge
 * every shot. Measure works through the rounds, each from the state left by the recorded shots
 * before it: GridRound finds how much of the grid wins and in what ways, and Window finds how far
 * the recorded shot may stray and still win. A second pass then plays the corners of each window
 * and measures the round that follows. That pass writes into the measures of the first, so the
 * order matters.
 */
#include "levels/solve/RoundMeasurer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "core/model/FixedPoint.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levels {
namespace {

// The last round must win the level, while an earlier one may also go on cleanly with a target
// met.
bool Won(const ShotOutcome& outcome, bool last) { return last ? outcome.Wins() : outcome.WinsRound(); }

// Only these four kinds feed the median cut angle.
bool IsPlainPot(ShotKind kind) {
    return kind == ShotKind::StraightPot || kind == ShotKind::ThickCut || kind == ShotKind::HalfBallCut ||
           kind == ShotKind::ThinCut;
}

// Takes a copy because it sorts. An even count averages the middle pair, so 10, 20, 40, 50 gives
// 30, and an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How many steps out from the centre, on one side, win without a gap; `wins(i)` for step i.
template <typename Wins>
int Reach(int steps, Wins wins) {
    // Stops at the first failure, so wins at steps 1, 2 and 4 give a reach of 2.
    int reach = 0;
    while (reach < steps && wins(reach + 1)) ++reach;
    return reach;
}

}  // namespace

// Uses the same default grid as LevelSolver::MeasureRounds, which keeps the two win shares
// comparable.
RoundMeasurer::RoundMeasurer(const LevelSolver& solver) : RoundMeasurer(solver, ShotGrid::Shots()) {}

// A zero nudge leaves its field untouched, so the recorded shot is judged exactly as stored. A
// nudged aim is not snapped to a tap aim, unlike those the solver searches.
core::HitInfo RoundMeasurer::Nudged(const core::HitInfo& shot, double degrees, int percent) {
    core::HitInfo nudged = shot;
    if (degrees != 0) {
        const double aim = std::atan2(shot.aimy, shot.aimx) + degrees * std::numbers::pi / 180.0;
        nudged.aimx = core::RoundToFixed(std::cos(aim));
        nudged.aimy = core::RoundToFixed(std::sin(aim));
    }
    if (percent != 0) {
        // A force of 30000 nudged by -3 percent becomes 29100.
        const long long force = std::llround(shot.force * (100.0 + percent) / 100.0);
        nudged.force = static_cast<int>(std::clamp<long long>(force, 1, core::PoolDefine::MAXPOWER));
    }
    return nudged;
}

PVERoundMeasure RoundMeasurer::GridRound(const std::string& levelId, const std::vector<core::HitInfo>& before,
                                         bool last, long long& tried) const {
    const auto& grid = grid_;
    // The final argument asks for kinds and spins; without it the tallies below would see only
    // defaults.
    auto outcomes = solver_.Evaluate(levelId, before, grid, tried, true);
    PVERoundMeasure measure;
    std::map<std::string, int> kinds, spins;
    std::vector<double> cuts;
    int wins = 0;
    for (const auto& o : outcomes) {
        if (!Won(o, last)) continue;
        ++wins;
        ++kinds[ShotKindName(o.pot.kind)];
        ++spins[ShotSpinName(o.spin)];
        if (IsPlainPot(o.pot.kind)) cuts.push_back(o.pot.cutDegrees);
    }
    measure.winShare = static_cast<double>(wins) / static_cast<double>(grid.size());
    // With no wins both maps are empty, so the division by wins is not reached.
    for (const auto& [name, count] : kinds) measure.kindShares[name] = static_cast<double>(count) / wins;
    for (const auto& [name, count] : spins) measure.spinShares[name] = static_cast<double>(count) / wins;
    measure.cutDegrees = Median(std::move(cuts));
    return measure;
}

void RoundMeasurer::Window(const std::string& levelId, const std::vector<core::HitInfo>& before,
                           const core::HitInfo& shot, bool last, PVERoundMeasure& measure,
                           long long& tried) const {
    // Rounded rather than truncated, because the quotient of two decimal fractions can fall just
    // short of the whole number.
    const int aimSteps = static_cast<int>(std::lround(kAimWindowDegrees / kAimStepDegrees));
    // The required box first, then the aim line and the force line out to the scan's reach.
    std::vector<core::HitInfo> shots;
    // Both loops run evenly about zero, so the recorded shot is the middle entry, box / 2. With
    // two aim steps and one percent either side, there are 15 shots and it is number 7, counting
    // from 0.
    for (int f = -kForceWindowPercent; f <= kForceWindowPercent; ++f) {
        for (int a = -aimSteps; a <= aimSteps; ++a) shots.push_back(Nudged(shot, a * kAimStepDegrees, f));
    }
    const std::size_t box = shots.size();
    // The negative side is stored first, then the positive, and the offsets used for the reaches
    // below depend on it.
    for (int side : {-1, 1}) {
        for (int a = 1; a <= kAimScanSteps; ++a) shots.push_back(Nudged(shot, side * a * kAimStepDegrees, 0));
    }
    for (int side : {-1, 1}) {
        for (int f = 1; f <= kForceScanPercent; ++f) shots.push_back(Nudged(shot, 0, side * f));
    }
    auto outcomes = solver_.Evaluate(levelId, before, shots, tried, true);
    const ShotOutcome& recorded = outcomes[box / 2];
    measure.kind = ShotKindName(recorded.pot.kind);
    measure.spin = ShotSpinName(recorded.spin);
    measure.cueCushions = recorded.cueCushions;
    measure.windowHolds = std::all_of(outcomes.begin(), outcomes.begin() + static_cast<std::ptrdiff_t>(box),
                                      [last](const ShotOutcome& o) { return Won(o, last); });
    auto at = [&](std::size_t i) { return Won(outcomes[i], last); };
    // The two aim sides fill 2 * kAimScanSteps entries after the box, and the force line starts
    // behind them.
    const std::size_t aimLine = box, forceLine = box + 2 * kAimScanSteps;
    // The weaker side sets the window: 5 steps one way and 3 the other count as 3.
    int aimReach = std::min(Reach(kAimScanSteps, [&](int i) { return at(aimLine + i - 1); }),
                            Reach(kAimScanSteps, [&](int i) { return at(aimLine + kAimScanSteps + i - 1); }));
    int forceReach =
        std::min(Reach(kForceScanPercent, [&](int i) { return at(forceLine + i - 1); }),
                 Reach(kForceScanPercent, [&](int i) { return at(forceLine + kForceScanPercent + i - 1); }));
    // The scan lines begin one step away from the recorded shot, so they can't show that the
    // centre fails.
    if (!Won(outcomes[box / 2], last)) aimReach = forceReach = 0;  // the recorded shot itself fails
    measure.aimWindowDegrees = aimReach * kAimStepDegrees;
    measure.forceWindowPercent = forceReach;
}

std::vector<PVERoundMeasure> RoundMeasurer::Measure(const std::string& levelId,
                                                    const std::vector<core::HitInfo>& played,
                                                    long long* shotsTried) const {
    std::vector<PVERoundMeasure> measures;
    long long tried = 0;
    for (std::size_t round = 0; round < played.size(); ++round) {
        const std::vector<core::HitInfo> before(played.begin(),
                                                played.begin() + static_cast<std::ptrdiff_t>(round));
        const bool last = round + 1 == played.size();
        PVERoundMeasure measure = GridRound(levelId, before, last, tried);
        Window(levelId, before, played[round], last, measure, tried);
        measures.push_back(std::move(measure));
    }
    // From each corner of a round's window, the grid's share of the round after it.
    const auto& grid = grid_;
    for (std::size_t round = 0; round + 1 < played.size(); ++round) {
        const bool nextIsLast = round + 2 == played.size();
        // Starting from 1 means a corner that wins the level outright does not lower the result.
        double least = 1.0;
        for (int aimSide : {-1, 1}) {
            for (int forceSide : {-1, 1}) {
                std::vector<core::HitInfo> path(played.begin(),
                                                played.begin() + static_cast<std::ptrdiff_t>(round));
                core::HitInfo corner =
                    Nudged(played[round], aimSide * kAimWindowDegrees, forceSide * kForceWindowPercent);
                path.push_back(corner);
                // The corner is judged from the rounds before it, so it is left out of the path
                // here and included only for the next round's grid.
                auto first = solver_.Evaluate(levelId, {path.begin(), path.end() - 1}, {corner}, tried);
                if (first.empty() || !first[0].WinsRound()) {
                    least = 0;  // this corner does not even reach the next round
                    continue;
                }
                if (first[0].Wins()) continue;  // won outright: no next round to leave
                auto outcomes = solver_.Evaluate(levelId, path, grid, tried);
                const auto wins =
                    std::count_if(outcomes.begin(), outcomes.end(),
                                  [nextIsLast](const ShotOutcome& o) { return Won(o, nextIsLast); });
                least = std::min(least, static_cast<double>(wins) / static_cast<double>(grid.size()));
            }
        }
        // Keeps the worst of the four corners. The last round has no successor, so its field is
        // not written here.
        measures[round].nextRoundShare = least;
    }
    if (shotsTried) *shotsTried += tried;
    return measures;
}

}  // namespace banked::levels
