#pragma once
// A contact as the library reports it (the columns of pool_1_0.h): positions in whole units,
// speeds held to the library's limit.
#include <array>
#include <cstdint>

#include "../pool_1_0.h"
#include "Fixed.h"

namespace pool {

using Record = std::array<std::int32_t, POOL_COLLISION_INTS>;

inline std::int32_t Units(i64 q8) { return Q8ToUnits(q8); }
inline std::int32_t Speed(i64 v) {
    return static_cast<std::int32_t>(Clamp(v, -POOL_MAX_SPEED, POOL_MAX_SPEED));
}

}  // namespace pool
