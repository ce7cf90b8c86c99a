#pragma once
// Measures a level's recorded rounds on the fixed difficulty grid, along its recorded path:
// for each round the grid's share that wins it, the kinds and spins of those winning shots,
// the window around the recorded shot inside which every shot still wins (aims every 0.01
// degree, forces every 1 %), and for a round that leads to another, the next round's share from
// where a shot at each corner of the required window leaves the balls. The grid's shots are
// judged on the solver's threads, each on its own, so the figures are the same whatever the
// thread count.
#include <string>
#include <vector>

#include "levels/model/PVERoundMeasure.h"
#include "levels/solve/LevelSolver.h"

namespace banked::levels {

class RoundMeasurer {
  public:
    // The window every recorded shot must hold: this far either side, at these steps.
    static constexpr double kAimWindowDegrees = 0.05;
    static constexpr double kAimStepDegrees = 0.01;
    static constexpr int kForceWindowPercent = 3;
    // How far the window is measured beyond what is required, either side.
    static constexpr int kAimScanSteps = 20;
    static constexpr int kForceScanPercent = 10;

    // On the fixed difficulty grid, or (for a quick look) on another list of shots.
    explicit RoundMeasurer(const LevelSolver& solver);
    RoundMeasurer(const LevelSolver& solver, const std::vector<core::HitInfo>& grid)
        : solver_(solver), grid_(grid) {}

    // One measure per shot of `played` (the level's recorded hits, in order). `shotsTried`
    // gains every shot judged.
    std::vector<PVERoundMeasure> Measure(const std::string& levelId, const std::vector<core::HitInfo>& played,
                                         long long* shotsTried = nullptr) const;

    // The shot turned by `degrees` and played `percent` harder (softer when negative); the
    // force stays inside what the cue can give.
    static core::HitInfo Nudged(const core::HitInfo& shot, double degrees, int percent);

  private:
    // The grid's share, kinds and spins for a round reached by `before`.
    PVERoundMeasure GridRound(const std::string& levelId, const std::vector<core::HitInfo>& before, bool last,
                              long long& tried) const;
    void Window(const std::string& levelId, const std::vector<core::HitInfo>& before,
                const core::HitInfo& shot, bool last, PVERoundMeasure& measure, long long& tried) const;
    const LevelSolver& solver_;
    const std::vector<core::HitInfo>& grid_;
};

}  // namespace banked::levels
