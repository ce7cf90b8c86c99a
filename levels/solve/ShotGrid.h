#pragma once
// How hard a level is, measured rather than guessed: the share of one fixed, dense grid of
// shots (aims all round, forces, cue-tip offsets) that wins a round from the balls it starts
// with. The grid is the same for every level, so shares compare across levels and types; a
// multi-shot level multiplies the shares of its recorded rounds. The difficulty is minus the
// decimal log of that product: one more point is ten times fewer winning shots.
#include <array>
#include <vector>

#include "core/model/PoolDefine.h"
#include "core/model/HitInfo.h"

namespace banked::levels {

class ShotGrid {
  public:
    static constexpr double kAimStepDegrees = 0.1;
    static constexpr std::array<int, 7> kForces = {
        12000, 19000, 27000, 36000, 45000, 55000, core::PoolDefine::MAXPOWER};
    // Cue-tip offsets (spinx, spiny): centre, follow, draw, left, right.
    static constexpr std::array<std::array<int, 2>, 5> kSpins = {
        {{0, 0}, {0, -36000}, {0, 36000}, {-36000, 0}, {36000, 0}}};

    // Every shot of the grid, in a fixed order.
    static const std::vector<core::HitInfo>& Shots();
};

// Difficulty of a level whose rounds are won by this share of the grid: -log10(share); a
// share of zero (won only between grid points) counts as one shot of the grid. A product over
// several rounds can go below one shot's share and is not cut off there.
double DifficultyOf(double winShare);

}  // namespace banked::levels
