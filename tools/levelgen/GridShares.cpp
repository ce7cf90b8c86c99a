/*
 * Plays the shots of the difficulty grid from one round of a level and tallies the winning ones by
 * pot shape and cue-tip offset. Worker threads each replay the earlier shots on rules of their
 * own, take grid shots from a shared counter and add their tallies to one total at the end. The
 * share methods then divide those counts by the wins.
 */
#include "tools/levelgen/GridShares.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "levels/check/ShotFoul.h"
#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/ShotGrid.h"
#include "tools/levelgen/PotShape.h"

namespace banked::levelgen {

// Shapes that never won are missing from the map and add nothing. With 24 wins, 12 and 6 of the
// named shapes give 0.75; without wins the share is 0.
double GridShares::ShapeShare(const std::vector<std::string>& names) const {
    if (wins == 0) return 0.0;
    int n = 0;
    for (const auto& name : names) {
        if (auto it = shapes.find(name); it != shapes.end()) n += it->second;
    }
    return static_cast<double>(n) / wins;
}

double GridShares::TipShare(std::initializer_list<Tip> wanted) const {
    if (wins == 0) return 0.0;
    int n = 0;
    for (Tip t : wanted) n += tips[static_cast<std::size_t>(t)];
    return static_cast<double>(n) / wins;
}

GridShares MeasureGridShares(const levels::LevelSolver& solver, const std::string& levelId,
                             const std::vector<core::HitInfo>& played, int namedBall, bool last,
                             std::size_t stride) {
    const auto& grid = levels::ShotGrid::Shots();
    GridShares total;
    std::mutex merge;
    std::atomic<std::size_t> next{0};
    // The position in kSpins serves as the index into tips, so Tip must keep the same order.
    auto tipOf = [](const core::HitInfo& shot) {
        for (std::size_t i = 0; i < levels::ShotGrid::kSpins.size(); ++i) {
            if (levels::ShotGrid::kSpins[i][0] == shot.spinx && levels::ShotGrid::kSpins[i][1] == shot.spiny)
                return i;
        }
        return std::size_t{0};
    };
    auto work = [&] {
        GridShares mine;
        levels::RulerMgr_G rules;
        if (!rules.Initialize(levelId)) return;
        for (const auto& shot : played) rules.RoundHit(shot);
        // The shared counter gives each index to one thread only; with stride 7 the shots played
        // are 0, 7, 14 and so on.
        for (std::size_t i = stride * next++; i < grid.size(); i = stride * next++) {
            rules.RoundHit(grid[i]);
            const auto verdict = rules.resultInfo.resultType();
            const bool clean = !levels::LastShotFoul(rules).has_value();
            // Before the last round a shot also counts if the game goes on and it met a target; in
            // the last only outright success does.
            const bool met = !rules.info.roundInfos.back().fTargetInfos.empty();
            const bool wins = clean && (verdict == levels::RulerResultType_G::Success ||
                                        (!last && verdict == levels::RulerResultType_G::Continue && met));
            if (wins) {
                ++mine.wins;
                ++mine.tips[tipOf(grid[i])];
                if (namedBall >= 0)
                    ++mine.shapes[ShapeName(ShapeOfPot(rules.dataFactory->previewInfo, grid[i], namedBall))];
            }
            // Takes the shot back so that the next one starts from the same position; the result
            // and preview must be read before this.
            rules.RoundReset();
        }
        rules.Clear();
        // Each thread merges once, after its last shot, so the lock is not taken during play.
        std::lock_guard lock(merge);
        total.wins += mine.wins;
        for (std::size_t t = 0; t < mine.tips.size(); ++t) total.tips[t] += mine.tips[t];
        for (const auto& [name, n] : mine.shapes) total.shapes[name] += n;
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < solver.Threads(); ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    return total;
}

}  // namespace banked::levelgen
