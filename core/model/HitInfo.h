#pragma once
// The shot the cue will play: force, aim direction and the cue tip's offset (spin).
#include <array>
#include <cstdint>

#include "core/model/PoolDefine.h"

namespace banked::core {

struct HitInfo {
    int force = 0;  // 0 .. 65536 (full power)
    int aimx = 0;   // aim direction, unit vector times 65536
    int aimy = PoolDefine::ONE;
    int spinx = 0;  // cue-tip offset from the ball's centre, fixed point
    int spiny = 0;

    // Force 0, straight up the table, no spin: what a new shot starts from.
    void Reset() { *this = HitInfo{}; }

    HitInfo CloneInfo() const { return *this; }

    // The library's shot block: force, aimx, aimy, spinx, spiny. Built from the current
    // fields each time it is asked for.
    std::array<std::int32_t, 5> arrParam() const { return {force, aimx, aimy, spinx, spiny}; }

    bool operator==(const HitInfo&) const = default;
};

}  // namespace banked::core
