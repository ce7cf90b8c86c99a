#include "Friction.h"

#include "Units.h"

namespace pool {
namespace {

void Roll(Ball& b) {
    i64 speed = Length(b.vx, b.vy);
    i64 loss = static_cast<i64>(b.rolling) * kGravityPerTick / kOne;
    if (speed <= loss || speed - loss < kRestSpeed) {
        b.vx = b.vy = b.sx = b.sy = 0;
        return;
    }
    b.vx -= loss * b.vx / speed;
    b.vy -= loss * b.vy / speed;
    b.sx = b.vx;
    b.sy = b.vy;
}

void Slide(Ball& b) {
    i64 ux = b.vx - b.sx, uy = b.vy - b.sy;
    i64 slip = Length(ux, uy);
    // Sliding friction mu*g slows v along the slip and speeds the roll by 5/2 of that, so the
    // slip closes at 7/2 mu*g.
    i64 dv = static_cast<i64>(b.sliding) * kGravityPerTick / kOne;
    if (7 * dv >= 2 * slip) {
        b.vx -= 2 * ux / 7;
        b.vy -= 2 * uy / 7;
        b.sx = b.vx;
        b.sy = b.vy;
        return;
    }
    b.vx -= dv * ux / slip;
    b.vy -= dv * uy / slip;
    b.sx += 5 * dv * ux / (2 * slip);
    b.sy += 5 * dv * uy / (2 * slip);
}

void Spin(Ball& b) {
    i64 loss = 5 * static_cast<i64>(b.angular) * kGravityPerTick / (2 * kOne);
    if (Abs(b.z) <= loss) {
        b.z = 0;
    } else {
        b.z += b.z > 0 ? -loss : loss;
    }
}

}  // namespace

void ApplyFriction(Ball& b) {
    if (!b.alive) return;
    Spin(b);
    bool rolling = b.vx == b.sx && b.vy == b.sy;
    if (rolling || b.sliding == 0) {
        Roll(b);
    } else {
        Slide(b);
    }
}

}  // namespace pool
