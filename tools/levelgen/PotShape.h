#pragma once
// The shape of a pot, one step finer than its ShotKind: how many cushions the target met on its
// way, how many the cue ball met before its first ball, and how many object balls the
// combination chain ran through. It names the kinds a level can be built to teach (a double
// bank, a kick-bank, a three-ball combination) beside the ShotKind names.
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/PreviewInfo.h"
#include "levels/solve/ShotKind.h"

namespace banked::levelgen {

struct PotShape {
    levels::ShotKind kind = levels::ShotKind::None;
    int objectCushions = 0;  // cushions the target met after the cue ball's first contact, jaws left out
    int cueCushions = 0;     // cushions the cue ball met before its first ball
    int chainBalls = 0;      // object balls from the cue ball's first ball to the target, both counted
};

// The shape of the shot that dropped `targetBall`; kind None when it did not drop.
PotShape ShapeOfPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall);

// "DoubleBank", "KickBank" or "CombinationThree" where the shape is one, else the ShotKind's name.
std::string ShapeName(const PotShape& shape);

}  // namespace banked::levelgen
