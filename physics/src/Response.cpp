#include "Response.h"

#include "../pool_1_0.h"
#include "Units.h"

namespace pool {

void ClampSpeeds(Ball& b) {
    constexpr i64 kMax2 = static_cast<i64>(POOL_MAX_SPEED) * POOL_MAX_SPEED;
    if (b.vx * b.vx + b.vy * b.vy > kMax2) {
        i64 speed = Length(b.vx, b.vy);
        b.vx = b.vx * POOL_MAX_SPEED / speed;
        b.vy = b.vy * POOL_MAX_SPEED / speed;
    }
    if (b.sx * b.sx + b.sy * b.sy > kMax2) {
        i64 roll = Length(b.sx, b.sy);
        b.sx = b.sx * POOL_MAX_SPEED / roll;
        b.sy = b.sy * POOL_MAX_SPEED / roll;
    }
    b.z = Clamp(b.z, -POOL_MAX_SPEED, POOL_MAX_SPEED);
}

i64 CollideBalls(Ball& a, Ball& b, i64 nx, i64 ny) {
    i64 vn = ((a.vx - b.vx) * nx + (a.vy - b.vy) * ny) / kOne;
    if (vn <= 0) return 0;
    i64 e = (static_cast<i64>(a.restitution) + b.restitution) / 2;
    i64 total = vn * (kOne + e) / kOne;  // change of relative normal speed
    i64 ma = a.mass, mb = b.mass;
    // Truncating each share toward zero gives slightly less impulse than exact: never more energy.
    i64 ka = total * mb / (ma + mb);
    i64 kb = total * ma / (ma + mb);
    a.vx -= ka * nx / kOne;
    a.vy -= ka * ny / kOne;
    b.vx += kb * nx / kOne;
    b.vy += kb * ny / kOne;
    return vn;
}

i64 CollideWall(Ball& ball, const Wall& wall, i64 nx, i64 ny) {
    i64 vn = (ball.vx * nx + ball.vy * ny) / kOne;
    if (vn >= 0) return 0;
    i64 tx = -ny, ty = nx;  // tangent: the normal turned anticlockwise
    i64 vt = (ball.vx * tx + ball.vy * ty) / kOne;
    i64 out = -vn * wall.restitution / kOne;
    i64 impulse = out - vn;  // normal speed change, > 0

    // Friction on the contact point's slip, capped where the slip would stop (2/7 of it: the
    // ball's mass takes 1, its spin about the vertical 5/2 of the impulse).
    i64 slip = vt - ball.z;
    i64 jt = Min(static_cast<i64>(wall.sliding) * impulse / kOne, 2 * Abs(slip) / 7);
    if (slip < 0) jt = -jt;
    vt -= jt;
    ball.z += 5 * jt / 2;

    // The nose pushes the roll's normal part outward, at most to the rebound's natural roll and
    // only as far as the energy the bounce took pays for.
    i64 sn = (ball.sx * nx + ball.sy * ny) / kOne;
    i64 st = (ball.sx * tx + ball.sy * ty) / kOne;
    i64 target = sn + static_cast<i64>(wall.angular) * impulse / kOne;
    if (target > out) target = Max(sn, out);
    if (Abs(target) > Abs(sn)) {
        i64 budget = sn * sn + 5 * (vn * vn - out * out) / 2;
        i64 cap = static_cast<i64>(Isqrt64(static_cast<std::uint64_t>(Max(budget, 0))));
        if (cap < Abs(sn)) cap = Abs(sn);
        target = Clamp(target, -cap, cap);
    }

    ball.vx = (out * nx + vt * tx) / kOne;
    ball.vy = (out * ny + vt * ty) / kOne;
    ball.sx = (target * nx + st * tx) / kOne;
    ball.sy = (target * ny + st * ty) / kOne;
    return -vn;
}

}  // namespace pool
