#pragma once
// What the winning shots of the difficulty grid have in common, for one round: of the grid's
// shots that win it, how many pot the named ball by each shape of pot and how many use each
// cue-tip offset. A level teaches its shot only when most ways to win it are that shot.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/model/HitInfo.h"
#include "levels/solve/LevelSolver.h"

namespace banked::levelgen {

// The grid's cue-tip offsets, in its order.
enum class Tip { Centre, Follow, Draw, Left, Right };

struct GridShares {
    int wins = 0;                       // grid shots that win the round
    std::map<std::string, int> shapes;  // by ShapeName of the named ball's pot
    std::array<int, 5> tips{};          // by Tip

    double ShapeShare(const std::vector<std::string>& names) const;
    double TipShare(std::initializer_list<Tip> wanted) const;
};

// Plays the whole grid from the round reached by `played` on `levelId`; a shot counts when it
// wins the level (`last`) or meets a target of its round cleanly. `namedBall` -1 leaves the
// shapes empty. With `stride` n only every n-th shot of the grid is played: a quick estimate.
GridShares MeasureGridShares(const levels::LevelSolver& solver, const std::string& levelId,
                             const std::vector<core::HitInfo>& played, int namedBall, bool last,
                             std::size_t stride = 1);

}  // namespace banked::levelgen
