#pragma once
// The random draws of the floating effects, from one generator per process that tests may
// seed for repeatable runs.
#include <random>

namespace banked::levels {

std::mt19937& EffectRandom();
// A float in [min, max] (min when the range is empty or reversed).
float RandomRange(float min, float max);
// +1 or -1, each half the time.
float RandomSign();

}  // namespace banked::levels
