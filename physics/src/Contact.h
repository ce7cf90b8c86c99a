#pragma once
// Time of impact. Within a tick every body moves in a straight line, so a contact is the first
// root of a quadratic; times are 16.16 fractions of the tick, rounded so that bodies meet at
// or just before touching, never past it.
#include "Ball.h"
#include "Bodies.h"
#include "Units.h"

namespace pool {

constexpr i64 kNever = -1;
// Touching and closing too slowly to be an impact: resting contact, separated at the tick's end.
constexpr i64 kGraze = -2;
// The slowest closing speed resolved as an impact, Q8 units per tick (about 7.5 units/s).
constexpr i64 kMinImpact = 32;

// num * kTickTime / a for num >= 0, a > 0, rounded down or up; in 64 bits when it fits, which
// is nearly always and far cheaper than a 128-bit divide. Either way the result is the same.
inline i128 TickFraction(i128 num, i64 a, bool up) {
    if (num < (i128{1} << 45) && a < (i64{1} << 61)) {
        i64 n = static_cast<i64>(num) * kTickTime + (up ? a - 1 : 0);
        return n / a;
    }
    return (num * kTickTime + (up ? a - 1 : 0)) / a;
}

// Time (offset from `now`, at most `remaining`) at which a point at relative position
// (px, py), moving by (dx, dy) per tick relative to a centre, comes within `reach` (all Q8) of
// it while approaching; 0 when already within reach and approaching; kGraze or kNever otherwise.
i64 ApproachTime(i64 px, i64 py, i64 dx, i64 dy, i64 reach, i64 remaining);

// First contact of two balls after `now`, as an absolute tick time, or kNever / kGraze.
i64 BallBallTime(const Ball& a, const Ball& b, i64 now);

struct WallHit {
    i64 t = kNever;
    bool atEnd = false;  // the ball meets an end of the segment (a jaw's point)
    bool graze = false;  // resting against the cushion
    i64 endx = 0, endy = 0;
};
WallHit BallWallTime(const Ball& ball, const Wall& wall, i64 now);

// Swept box of a ball from `now` to the end of the tick, grown by its radius and the skin.
struct Box {
    i64 minx, miny, maxx, maxy;
    bool Overlaps(const Box& o) const {
        return minx <= o.maxx && o.minx <= maxx && miny <= o.maxy && o.miny <= maxy;
    }
};
inline Box SweptBox(const Ball& ball, i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 r = ball.boxReach;
    return {Min(x0, x1) - r, Min(y0, y1) - r, Max(x0, x1) + r, Max(y0, y1) + r};
}
inline Box SweptBox(const Ball& ball, i64 now) {
    return SweptBox(ball, ball.XAt(now), ball.YAt(now), ball.XAt(kTickTime), ball.YAt(kTickTime));
}
// The same for the whole tick of a ball that starts it (base 0) where it lies: a tick's
// displacement is d itself.
inline Box TickBox(const Ball& ball) {
    return SweptBox(ball, ball.px, ball.py, ball.px + ball.dx, ball.py + ball.dy);
}

}  // namespace pool
