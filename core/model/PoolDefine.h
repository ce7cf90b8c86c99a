#pragma once
// Units of the table: 16.16 fixed point for coefficients, forces and directions, and the scale
// between physics lengths and engine world units.
#include <array>
#include <cstdint>

#include "physics/pool_1_0.h"

namespace banked::core {

struct PoolDefine {
    static constexpr int ONE = POOL_ONE;  // 1.0 in 16.16 (FixedPoint.h converts)
    static constexpr int ZERO = 0;
    // Physics length units per engine world unit.
    static constexpr float WORLD2PHYSIC = 13653.0f;
    // World units per second at which a ball view glides to a position set with Lerp.
    static constexpr float BALLSYNCSPEED = 10.0f;
    // Collision speed that plays a contact sound at full volume.
    static constexpr int BALLMAXSPEED = 500000;
    static constexpr int MAXPOWER = POOL_MAX_FORCE;  // a full-power strike
    // Base radius of target rings 0..3 around a ball-circle target (physics units).
    static constexpr std::array<int, 4> BALLCIRCLERADIUS = {2321, 6690, 9284, 11742};

    // Physics x is world x; physics y is world z.
    static constexpr float ToWorld(int physics) { return static_cast<float>(physics) / WORLD2PHYSIC; }
    // World to physics rounds toward minus infinity.
    static int ToPhysics(float world);
    // A ring's radius: the level's scale for it times its base radius.
    static int CircleRadius(int ring, float scale);
};

}  // namespace banked::core
