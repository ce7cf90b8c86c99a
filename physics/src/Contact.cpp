#include "Contact.h"

namespace pool {

i64 ApproachTime(i64 px, i64 py, i64 dx, i64 dy, i64 reach, i64 remaining) {
    i64 a = dx * dx + dy * dy;
    i64 b = px * dx + py * dy;
    if (a == 0 || b >= 0) return kNever;
    i64 c = px * px + py * py - reach * reach;
    // Closing slower than kMinImpact along the line of centres is resting contact (what rounding
    // leaves after a bounce), not an impact to resolve again and again.
    if (static_cast<i128>(b) * b <= static_cast<i128>(kMinImpact * kMinImpact) * (px * px + py * py)) {
        return c <= 0 ? kGraze : kNever;
    }
    if (c <= 0) return 0;
    i128 disc = static_cast<i128>(b) * b - static_cast<i128>(a) * c;
    if (disc < 0) return kNever;
    // ceil of the root's square root gives the earlier time: never past the touch.
    i128 num = -static_cast<i128>(b) - static_cast<i128>(IsqrtCeil128(static_cast<unsigned __int128>(disc)));
    if (num < 0) num = 0;
    i128 t = TickFraction(num, a, false);
    if (t > remaining) return kNever;
    return static_cast<i64>(t);
}

i64 BallBallTime(const Ball& a, const Ball& b, i64 now) {
    i64 px = a.XAt(now) - b.XAt(now);
    i64 py = a.YAt(now) - b.YAt(now);
    i64 reach = (static_cast<i64>(a.radius) + b.radius + kSkin) * kQ8;
    i64 t = ApproachTime(px, py, a.dx - b.dx, a.dy - b.dy, reach, kTickTime - now);
    return t < 0 ? t : now + t;
}

WallHit BallWallTime(const Ball& ball, const Wall& wall, i64 now) {
    WallHit hit;
    i64 remaining = kTickTime - now;
    i64 bx = ball.XAt(now), by = ball.YAt(now);
    i64 reach = (static_cast<i64>(ball.radius) + kSkin) * kQ8;
    if (wall.len > 0) {
        // Flat face: signed distance along the segment's normal (left of start -> end).
        i64 nx = -wall.uy, ny = wall.ux;
        i64 dist = ((bx - wall.sx) * nx + (by - wall.sy) * ny) / kOne;
        if (dist < 0) {
            nx = -nx;
            ny = -ny;
            dist = -dist;
        }
        i64 dn = (ball.dx * nx + ball.dy * ny) / kOne;  // Q8 per tick along the normal
        if (dn >= -kMinImpact && dist <= reach) hit.graze = true;
        if (dn < -kMinImpact) {
            i64 t = dist <= reach ? 0 : (dist - reach) * kTickTime / -dn;
            if (t <= remaining) {
                i64 cx = bx + ball.dx * t / kTickTime, cy = by + ball.dy * t / kTickTime;
                i64 along = ((cx - wall.sx) * wall.ux + (cy - wall.sy) * wall.uy) / kOne;
                if (along >= 0 && along <= wall.len) {
                    hit.t = now + t;
                    return hit;  // the face is met before either end could be
                }
            }
        }
    }
    const i64 ends[2][2] = {{wall.sx, wall.sy}, {wall.ex, wall.ey}};
    for (const auto& e : ends) {
        i64 t = ApproachTime(bx - e[0], by - e[1], ball.dx, ball.dy, reach, remaining);
        if (t == kGraze) {
            hit.graze = true;
            continue;
        }
        if (t != kNever && (hit.t == kNever || now + t < hit.t)) {
            hit.t = now + t;
            hit.atEnd = true;
            hit.endx = e[0];
            hit.endy = e[1];
        }
        if (wall.len == 0) break;
    }
    return hit;
}

}  // namespace pool
