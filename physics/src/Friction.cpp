#include "Friction.h"

#include "Units.h"

namespace pool {
namespace {

bool PullCurrent(const Ball& b) {
    if (b.pull.vx != b.vx || b.pull.vy != b.vy) return false;
    switch (b.pull.from) {
        case Ball::PullFrom::Roll:
            return b.sx == b.vx && b.sy == b.vy;
        case Ball::PullFrom::Slide:
            return b.pull.sx == b.sx && b.pull.sy == b.sy;
        case Ball::PullFrom::Nothing:
            break;
    }
    return false;
}

// After a tick of rolling (s == v) or sliding, with the size the pull acts on next.
void RememberRoll(Ball& b, i64 speed) {
    b.pull.vx = b.vx;
    b.pull.vy = b.vy;
    b.pull.size = speed;
    b.pull.from = Ball::PullFrom::Roll;
}

void RememberSlide(Ball& b, i64 slip) {
    b.pull.vx = b.vx;
    b.pull.vy = b.vy;
    b.pull.sx = b.sx;
    b.pull.sy = b.sy;
    b.pull.size = slip;
    b.pull.from = Ball::PullFrom::Slide;
}

void Aim(Ball& b, i64 x, i64 y) {
    i64 len = Length(x, y);
    b.pull.size = len;
    b.pull.ux = len == 0 ? 0 : x * kOne / len;
    b.pull.uy = len == 0 ? 0 : y * kOne / len;
}

// A ball that rolls (s == v) keeps its pull while v is what the last roll left; one that
// does not roll is on a frictionless cloth and keeps whatever pull is still current.
void Roll(Ball& b, bool rolling) {
    const bool current = rolling
                             ? b.pull.from == Ball::PullFrom::Roll && b.pull.vx == b.vx && b.pull.vy == b.vy
                             : PullCurrent(b);
    if (!current) Aim(b, b.vx, b.vy);
    // Below the rest speed it stops; that covers a loss larger than the speed.
    static_assert(kRestSpeed > 0);
    const i64 speed = b.pull.size - b.cloth.roll;
    if (speed < kRestSpeed) {
        b.vx = b.vy = b.sx = b.sy = 0;
        b.pull.from = Ball::PullFrom::Nothing;
        return;
    }
    b.vx = speed * b.pull.ux / kOne;
    b.vy = speed * b.pull.uy / kOne;
    b.sx = b.vx;
    b.sy = b.vy;
    RememberRoll(b, speed);
}

void Slide(Ball& b) {
    i64 ux = b.vx - b.sx, uy = b.vy - b.sy;
    if (!PullCurrent(b)) Aim(b, ux, uy);
    i64 slip = b.pull.size;
    // Sliding friction mu*g slows v along the slip and speeds the roll by 5/2 of that, so the
    // slip closes at 7/2 mu*g.
    i64 dv = b.cloth.slide;
    if (7 * dv >= 2 * slip) {
        b.vx -= 2 * ux / 7;
        b.vy -= 2 * uy / 7;
        b.sx = b.vx;
        b.sy = b.vy;
        b.pull.from = Ball::PullFrom::Nothing;
        return;
    }
    b.vx -= dv * b.pull.ux / kOne;
    b.vy -= dv * b.pull.uy / kOne;
    b.sx += 5 * dv * b.pull.ux / (2 * kOne);
    b.sy += 5 * dv * b.pull.uy / (2 * kOne);
    RememberSlide(b, slip - 7 * dv / 2);
}

void Spin(Ball& b) {
    if (b.z == 0) return;
    i64 loss = b.cloth.spin;
    if (Abs(b.z) <= loss) {
        b.z = 0;
    } else {
        b.z += b.z > 0 ? -loss : loss;
    }
}

}  // namespace

void Ball::SetCloth(std::int32_t slidingFriction, std::int32_t rollingFriction,
                    std::int32_t angularFriction) {
    sliding = slidingFriction;
    rolling = rollingFriction;
    angular = angularFriction;
    cloth.slide = static_cast<i64>(sliding) * kGravityPerTick / kOne;
    cloth.roll = static_cast<i64>(rolling) * kGravityPerTick / kOne;
    cloth.spin = 5 * static_cast<i64>(angular) * kGravityPerTick / (2 * kOne);
}

void ApplyFriction(Ball& b) {
    if (!b.alive) return;
    Spin(b);
    bool rolling = b.vx == b.sx && b.vy == b.sy;
    if (rolling || b.sliding == 0) {
        Roll(b, rolling);
    } else {
        Slide(b);
    }
}

}  // namespace pool
