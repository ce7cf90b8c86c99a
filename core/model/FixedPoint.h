#pragma once
// Real numbers to and from the 16.16 fixed point of aims, forces, spins and coefficients
// (PoolDefine::ONE is 1.0). Turning a real into fixed point rounds, and the way it rounds is part
// of the result: a tap's aim and the spin control floor, the tools round to the nearest (and the
// older levels' recorded shots were made that way; the solver now records aims a touch gives,
// TouchAim.h). Each conversion therefore names its rounding, and each caller keeps the one it has.
#include <cmath>

#include "core/model/PoolDefine.h"

namespace banked::core {

// real * ONE rounded toward minus infinity: a hair below zero is -1.
inline int FloorToFixed(double real) { return static_cast<int>(std::floor(real * PoolDefine::ONE)); }

// real * ONE rounded to the nearest, halves away from zero: a hair below zero is 0.
inline int RoundToFixed(double real) { return static_cast<int>(std::lround(real * PoolDefine::ONE)); }

// The real value of a fixed-point number, exact while its magnitude is below 2^24.
constexpr float FixedToFloat(int fixed) { return static_cast<float>(fixed) / PoolDefine::ONE; }

}  // namespace banked::core
