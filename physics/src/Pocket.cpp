// The pocket: the time a ball's centre enters the capture circle, the mouth's test of its
// heading, the capture that reports the drop, a ball found lying over the circle at the end of a
// tick, and the fall toward the pocket's target. The search (WorldContacts) asks for the time of
// entry; the tick (WorldTick) hands over the balls that moved and advances the falls first.
#include "../pool_1_0.h"
#include "Contact.h"
#include "Pocket.h"
#include "World.h"

namespace pool {

i64 BallHoleTime(const Ball& ball, const Hole& hole, i64 now) {
    i64 px = ball.XAt(now) - hole.cx, py = ball.YAt(now) - hole.cy;
    if (px * px + py * py <= hole.r * hole.r) return kNever;  // already over the pocket
    i64 a = ball.dx * ball.dx + ball.dy * ball.dy;
    i64 b = px * ball.dx + py * ball.dy;
    if (a == 0 || b >= 0) return kNever;
    i64 c = px * px + py * py - hole.r * hole.r;
    i128 disc = static_cast<i128>(b) * b - static_cast<i128>(a) * c;
    if (disc < 0) return kNever;
    // Rounded up: the centre is over the pocket at the reported time.
    i128 num = -static_cast<i128>(b) - static_cast<i128>(Isqrt128(static_cast<unsigned __int128>(disc)));
    i128 t = TickFraction(num, a, true);
    if (t > kTickTime - now) return kNever;
    return now + static_cast<i64>(t);
}

bool World::MouthAccepts(const Hole& hole, const Ball& b) const {
    i64 speed = Length(b.vx, b.vy);
    if (speed == 0) return false;
    i64 along = (b.vx * hole.nx + b.vy * hole.ny) / kOne;
    return along * kOne >= hole.cosA * speed;
}

void World::ResolveHoleEntry(int i, int h, i64 t) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    b.Rebase(t);
    if (MouthAccepts(holes_[static_cast<std::size_t>(h)], b)) {
        Capture(b, i, h);
    } else {
        b.insideHole = h;  // over the pocket but heading out of its mouth: the jaws decide
    }
}

void World::Capture(Ball& b, int ballIndex, int holeIndex) {
    const Hole& hole = holes_[static_cast<std::size_t>(holeIndex)];
    Record r{};
    r[POOL_COL_TYPE] = POOL_CONTACT_HOLE;
    r[POOL_COL_POSX] = Units(b.px);
    r[POOL_COL_POSY] = Units(b.py);
    r[POOL_COL_IDXA] = ballIndex;
    r[POOL_COL_VELAX] = Speed(b.vx);
    r[POOL_COL_VELAY] = Speed(b.vy);
    r[POOL_COL_POSAX] = Units(b.px);
    r[POOL_COL_POSAY] = Units(b.py);
    r[POOL_COL_IDXB] = hole.idx;
    r[POOL_COL_POSBX] = Units(hole.cx);
    r[POOL_COL_POSBY] = Units(hole.cy);
    i64 speed = Length(b.vx, b.vy);
    r[POOL_COL_SPEED] = Speed(speed);
    records_.push_back(r);
    b.alive = false;
    b.falling = true;
    anyFalling_ = true;
    b.hole = hole.idx;
    b.fallTargetX = hole.targetx;
    b.fallTargetY = hole.targety;
    b.fallSpeed = Max(speed, kFallSpeedMin);
    b.insideHole = -1;
    b.Stop();
}

void World::CheckPocketNear(std::size_t i) {
    Ball& b = balls_[i];
    if (b.insideHole >= 0) {
        const Hole& h = holes_[static_cast<std::size_t>(b.insideHole)];
        i64 dx = b.px - h.cx, dy = b.py - h.cy;
        if (dx * dx + dy * dy > h.r * h.r) b.insideHole = -1;
    }
    // Only the pockets filed in the cell under the ball's centre can hold it.
    const Grid& grid = BodyGrid();
    const auto& cell = grid.cells[static_cast<std::size_t>(grid.CellY(b.py) * grid.nx + grid.CellX(b.px))];
    for (std::uint16_t body : cell) {
        const BodyRef& ref = bodies_[body];
        if (ref.kind != BodyKind::Hole) continue;
        const Hole& h = holes_[static_cast<std::size_t>(ref.index)];
        i64 dx = b.px - h.cx, dy = b.py - h.cy;
        if (Abs(dx) > h.r || Abs(dy) > h.r || dx * dx + dy * dy > h.r * h.r) continue;
        // Heading into the mouth, or come to rest over the pocket: it drops.
        if (MouthAccepts(h, b) || (b.vx == 0 && b.vy == 0)) {
            Capture(b, static_cast<int>(i), ref.index);
            break;
        }
    }
}

void World::AdvanceFalls() {
    bool still = false;  // some ball has yet to reach its pocket's target
    for (Ball& b : balls_) {
        if (!b.falling) continue;
        i64 tx = static_cast<i64>(b.fallTargetX) * kQ8, ty = static_cast<i64>(b.fallTargetY) * kQ8;
        i64 dx = tx - b.px, dy = ty - b.py;
        i64 dist = Length(dx, dy);
        i64 step = b.fallSpeed * kQ8 / kTicksPerSecond;
        if (dist <= step) {
            b.px = tx;
            b.py = ty;
            b.falling = false;
            b.pocketed = true;
        } else {
            b.px += dx * step / dist;
            b.py += dy * step / dist;
            still = true;
        }
    }
    anyFalling_ = still;
}

}  // namespace pool
