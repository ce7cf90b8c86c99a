#pragma once
// Room for a human hand: a recorded shot must still win when the aim is off by up to 0.05
// degree and the force by up to 3 %, every sample 0.01 degree and 1 % apart. A recording that
// sits on a knife-edge is moved to the middle of the patch of winning shots around it, and
// when a round's shot moves, the rounds after it are found again from where it leaves the
// balls.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/HitInfo.h"
#include "levels/solve/LevelSolver.h"

namespace banked::levelgen {

inline constexpr int kWindowAimSteps = 5;    // of 0.01 degree either side
inline constexpr int kWindowForceSteps = 3;  // of 1 % either side

// The shot turned by `degrees` and its force scaled by (100 + percent) %, capped at full power.
core::HitInfo Nudged(const core::HitInfo& shot, double degrees, int percent);

// Every sample of the window around `shot`, played from the round reached by `played`, wins
// the level (`last`) or meets a target of its round cleanly.
bool WindowHolds(const levels::LevelSolver& solver, const std::string& levelId,
                 const std::vector<core::HitInfo>& played, const core::HitInfo& shot, bool last);

using ShotFilter = std::function<bool(const core::HitInfo&)>;

// A multi-shot level's next round must keep at least this share of its recorded winning share
// from wherever a shot inside the window leaves the balls.
inline constexpr double kNextRoundKept = 0.5;

// From each corner of `shot`'s window, the next round's winning share (on every seventh grid
// shot) as a share of what `shot` itself leaves; the least of the four.
double NextRoundKept(const levels::LevelSolver& solver, const std::string& levelId,
                     const std::vector<core::HitInfo>& played, const core::HitInfo& shot, bool nextIsLast);

// The shot nearest `shot` (same cue tip, within about half a degree and a fifth of its force)
// whose whole window wins, deepest inside the winning patch, aimed where a touch gives exactly
// (a tap, then whole steps of the fine-aim wheel) and accepted by `fits`; nothing when there
// is none.
std::optional<core::HitInfo> CentredShot(const levels::LevelSolver& solver, const std::string& levelId,
                                         const std::vector<core::HitInfo>& played, const core::HitInfo& shot,
                                         bool last, const ShotFilter& fits = {});

// The level's solution with every round's window whole: each recorded shot centred, and where
// that fails or a moved shot changes what follows, another winning shot of that round searched
// for. `firstFits` says which shots round 1 may be (the cue tip its text asks for). Nothing when
// no such path is found within `maxRounds` rounds (0: the recorded number).
std::optional<std::vector<core::HitInfo>> RobustPath(const levels::LevelSolver& solver,
                                                     const std::string& levelId,
                                                     const std::vector<core::HitInfo>& recorded,
                                                     const ShotFilter& firstFits = {}, int maxRounds = 0);

}  // namespace banked::levelgen
