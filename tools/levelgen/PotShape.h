#pragma once
// The name a level gives the shape of a pot: the ShotKind classifier's own kind (straight,
// cuts, bank, double bank, kick, kick-bank, combinations, kiss, carom), with a chain of three
// or more object balls named as the three-ball combination levels are ("CombinationThree").
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/PreviewInfo.h"
#include "levels/solve/ShotKind.h"

namespace banked::levelgen {

struct PotShape {
    levels::ShotKind kind = levels::ShotKind::None;
    int chainBalls = 0;  // a combination's object balls, the target included; 0 for other kinds
};

// The shape of the shot that dropped `targetBall`; kind None when it did not drop.
PotShape ShapeOfPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall);

// The level kind's name for the shape: "CombinationThree" for three or more balls in a
// combination's chain, else the ShotKind's name.
std::string ShapeName(const PotShape& shape);

}  // namespace banked::levelgen
