/*
 * Converts world lengths to physics integers, rounding down (-0.5 gives -6827, not -6826), and
 * scales ring radii, where an unknown ring yields 0.
 */
#include "core/model/PoolDefine.h"

#include <cmath>

namespace banked::core {

int PoolDefine::ToPhysics(float world) {
    return static_cast<int>(std::floor(static_cast<double>(world) * static_cast<double>(WORLD2PHYSIC)));
}

int PoolDefine::CircleRadius(int ring, float scale) {
    if (ring < 0 || ring >= static_cast<int>(BALLCIRCLERADIUS.size())) return 0;
    return static_cast<int>(std::lround(static_cast<double>(scale) * BALLCIRCLERADIUS[ring]));
}

}  // namespace banked::core
