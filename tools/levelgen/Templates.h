#pragma once
// One template per kind of shot. Each lays the balls out so that the kind is what the level
// asks for: the object ball lined up or cut at a chosen angle, the direct line blocked where a
// bank, kick, combination, kiss or carom is wanted, a circle drawn where only draw, follow or
// stun leaves the cue ball, the easy pockets sealed, balls spread for a clearance.
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/Blueprint.h"

namespace banked::levelgen {

struct KindPlan {
    const char* kind;
    levels::PVELevelType type;
    int wanted;  // levels of this kind in the set
};

// Every kind the generator knows, with its level type and how many levels of it to keep.
const std::vector<KindPlan>& KindPlans();

// A fresh layout of that kind, or nothing when this attempt's random layout did not fit.
std::optional<Blueprint> LayOut(const KindPlan& plan, Random& random);

}  // namespace banked::levelgen
