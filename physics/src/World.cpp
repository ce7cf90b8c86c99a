/*
 * Sets up and edits one table between ticks, then reads its balls back. The setup and placing
 * calls check their arguments before they write balls or bodies, and the ball calls raise allHot_
 * first so that the next tick looks at the balls again. Cushions, circles and pockets go into
 * lists of their own, and bodies_ gives them one shared run of handles, which the parameter calls
 * take. A new cushion or pocket only marks the open box and the body grid as out of date;
 * SafeBox() and BodyGrid() rebuild them when next asked. Positions arrive in whole units and are
 * held in Q8, except for circles and pocket targets, which stay in whole units.
 */
#include "World.h"

#include <cmath>

#include "../pool_1_0.h"
#include "Contact.h"
#include "Friction.h"
#include "Response.h"

namespace pool {
namespace {

// Half the width of the box OpenBox gives for a table with no cushion or pocket; MakeSafeBox then
// cuts it down to kBound.
constexpr i64 kBig = i64{1} << 40;

// A body's number in collision records: never negative, and small enough that a ChekBall answer
// (POOL_CHECK_WALL_BASE + idx) stays a positive int.
bool ValidBodyIdx(i64 idx) { return idx >= 0 && idx <= (1 << 30); }

bool InCoordRange(i64 v) { return v >= -POOL_MAX_COORD && v <= POOL_MAX_COORD; }
bool InRange(i64 v, i64 lo, i64 hi) { return v >= lo && v <= hi; }
i64 ToQ8(std::int32_t units) { return static_cast<i64>(units) * kQ8; }
std::int32_t Clamp32(i64 v) { return static_cast<std::int32_t>(Clamp(v, INT32_MIN, INT32_MAX)); }

// Unit vector (16.16) along (x, y); (1, 0) for the zero vector.
void Unit(i64 x, i64 y, i64& ux, i64& uy) {
    // The division truncates, so the result can fall just short of unit length: (3, 4) has length
    // 5 and gives (39321, 52428). x and y must stay below 2^47 or the product with kOne overflows.
    i64 len = Length(x, y);
    if (len == 0) {
        ux = kOne;
        uy = 0;
        return;
    }
    ux = x * kOne / len;
    uy = y * kOne / len;
}

}  // namespace

// The order of the tests matters: a ball off the table is reported as Pocketed even though it is
// also not alive. Side spin takes no part, so a ball that only spins on the spot counts as Rest.
// Rolling needs roll and velocity to be exactly equal.
Motion Ball::State() const {
    if (pocketed) return Motion::Pocketed;
    if (falling) return Motion::Falling;
    if (!alive || (vx == 0 && vy == 0 && sx == 0 && sy == 0)) return Motion::Rest;
    if (vx == sx && vy == sy) return Motion::Rolling;
    return Motion::Sliding;
}

// The open box is held to kBound so that a ball whose sweep lies inside it also ends the tick in
// bounds. A collapsed box passes through unchanged and still contains nothing.
void World::MakeSafeBox() {
    safeDirty_ = false;
    const Box open = OpenBox();
    safe_ = {Max(open.minx, -kBound), Max(open.miny, -kBound), Min(open.maxx, kBound),
             Min(open.maxy, kBound)};
}

// Starts from the box around all cushions and pockets and cuts it back. Each obstacle counts by
// its bounding box, so a slanted cushion blocks more than its line covers. Circles are not
// considered.
Box World::OpenBox() const {
    std::vector<Box> obstacles;
    for (const Wall& w : walls_) obstacles.push_back({w.minx, w.miny, w.maxx, w.maxy});
    for (const Hole& h : holes_) obstacles.push_back({h.cx - h.r, h.cy - h.r, h.cx + h.r, h.cy + h.r});
    if (obstacles.empty()) return {-kBig, -kBig, kBig, kBig};
    Box box = obstacles[0];
    for (const Box& o : obstacles) {
        box = {Min(box.minx, o.minx), Min(box.miny, o.miny), Max(box.maxx, o.maxx), Max(box.maxy, o.maxy)};
    }
    // Shrink by whichever side keeps the most area until no obstacle reaches inside; a box that
    // collapses means no shortcut (an odd table still simulates exactly, only slower).
    for (const Box& o : obstacles) {
        // The comparisons are strict, so a straight cushion lying on the box's edge cuts nothing.
        // One pass is enough: the box only ever shrinks, so an obstacle already cut away cannot
        // reach inside again.
        if (!(o.minx < box.maxx && o.maxx > box.minx && o.miny < box.maxy && o.maxy > box.miny)) continue;
        Box options[4] = {{o.maxx, box.miny, box.maxx, box.maxy},
                          {box.minx, box.miny, o.minx, box.maxy},
                          {box.minx, o.maxy, box.maxx, box.maxy},
                          {box.minx, box.miny, box.maxx, o.miny}};
        // For a box 100 by 50 with an obstacle filling the 10 by 10 corner at its minimum, the
        // options are 90 by 50 (4500), two empty ones, and 100 by 40 (4000); the first wins.
        // Starting at -1 lets the value also tell that no option had any size.
        i128 bestArea = -1;
        Box best = box;
        for (const Box& c : options) {
            if (c.maxx <= c.minx || c.maxy <= c.miny) continue;
            i128 area = static_cast<i128>(c.maxx - c.minx) * (c.maxy - c.miny);
            if (area > bestArea) {
                bestArea = area;
                best = c;
            }
        }
        // The maxima lie below the minima, so Inside() is false for every swept box and each mover
        // gets the full body tests.
        if (bestArea < 0) return {0, 0, -1, -1};
        box = best;
    }
    return box;
}

// Files cushions and pockets by body handle; circles are left out. Handles are narrowed to 16
// bits, so bodies_ must stay within 65536 entries.
void World::MakeBodyGrid() {
    gridDirty_ = false;
    std::vector<std::pair<std::uint16_t, Box>> items;
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        const BodyRef& ref = bodies_[b];
        if (ref.kind == BodyKind::Wall) {
            const Wall& w = walls_[static_cast<std::size_t>(ref.index)];
            items.push_back({static_cast<std::uint16_t>(b), {w.minx, w.miny, w.maxx, w.maxy}});
        } else if (ref.kind == BodyKind::Hole) {
            const Hole& h = holes_[static_cast<std::size_t>(ref.index)];
            items.push_back(
                {static_cast<std::uint16_t>(b), {h.cx - h.r, h.cy - h.r, h.cx + h.r, h.cy + h.r}});
        }
    }
    grid_ = Grid{};
    // The stamps are indexed by body handle, so they are resized together with the grid that hands
    // those handles out.
    search_.bodyStamp.assign(bodies_.size(), 0);
    search_.stamp = 0;
    if (items.empty()) {
        // With the default single cell CellX and CellY clamp to 0, so a lookup on a bare table
        // still finds a real, empty cell.
        grid_.cells.resize(1);
        return;
    }
    Box all = items[0].second;
    for (const auto& it : items) {
        all = {Min(all.minx, it.second.minx), Min(all.miny, it.second.miny), Max(all.maxx, it.second.maxx),
               Max(all.maxy, it.second.maxy)};
    }
    // About 20 cm cells (a ball's reach in a fast tick), at most 64 a side.
    i64 span = Max(all.maxx - all.minx, all.maxy - all.miny) + 1;
    // The span / 64 + 1 term is what keeps a side to 64 cells; it takes over only when the span
    // passes about 64 * 16384 units. A table 200000 units long keeps the 16384-unit cell and gets
    // 200000 / 16384 + 1 = 13 columns.
    grid_.cell = Max(16384 * kQ8, span / 64 + 1);
    grid_.minx = all.minx;
    grid_.miny = all.miny;
    grid_.nx = static_cast<int>((all.maxx - all.minx) / grid_.cell + 1);
    grid_.ny = static_cast<int>((all.maxy - all.miny) / grid_.cell + 1);
    grid_.cells.assign(static_cast<std::size_t>(grid_.nx * grid_.ny), {});
    for (const auto& [body, box] : items) {
        // A body is filed in every cell its bounding box touches, so a search over several cells
        // can meet the same handle more than once.
        for (int cy = grid_.CellY(box.miny); cy <= grid_.CellY(box.maxy); ++cy) {
            for (int cx = grid_.CellX(box.minx); cx <= grid_.CellX(box.maxx); ++cx) {
                grid_.cells[static_cast<std::size_t>(cy * grid_.nx + cx)].push_back(body);
            }
        }
    }
}

int World::InitBalls(std::int32_t count, const std::int32_t* xy, const std::int32_t* alive) {
    WakeAll();
    if (count < 0 || count > POOL_MAX_BALLS) return POOL_REFUSED;
    if (count > 0 && (xy == nullptr || alive == nullptr)) return POOL_REFUSED;
    // All coordinates are checked before balls_ is replaced, so a refused call leaves the old
    // balls in place.
    for (std::int32_t i = 0; i < 2 * count; ++i) {
        if (!InCoordRange(xy[i])) return POOL_REFUSED;
    }
    // Starts each ball afresh, which also drops earlier locks, parameters and rotation; those have
    // to be set again after this call.
    balls_.assign(static_cast<std::size_t>(count), Ball{});
    for (std::int32_t i = 0; i < count; ++i) {
        Ball& b = balls_[static_cast<std::size_t>(i)];
        b.px = ToQ8(xy[2 * i]);
        b.py = ToQ8(xy[2 * i + 1]);
        b.alive = alive[i] != 0;
        // A ball that starts off the table is marked pocketed, so State() reports Pocketed rather
        // than Rest.
        b.pocketed = !b.alive;
        b.mass = kDefaultMass;
        b.SetRadius(kDefaultRadius);
        b.SetCloth(kDefaultSliding, kDefaultRolling, kDefaultAngular);
        b.restitution = kDefaultRestitution;
    }
    records_.clear();
    moving_ = false;
    return POOL_OK;
}

int World::SetLocks(std::int32_t idx, bool x, bool y, bool z, bool w) {
    WakeAll();
    if (!ValidBall(idx)) return POOL_REFUSED;
    Ball& b = balls_[static_cast<std::size_t>(idx)];
    b.lockx = x;
    b.locky = y;
    b.lockz = z;
    b.lockw = w;
    // lockAxis sums up the three axis locks and must be updated with them; lockw is not part of
    // it.
    b.lockAxis = x || y || z;
    return POOL_OK;
}

int World::SetBallParams(std::int32_t idx, std::int32_t mass, std::int32_t radius, std::int32_t sliding,
                         std::int32_t rolling, std::int32_t angular, std::int32_t restitution) {
    WakeAll();
    if (!ValidBall(idx)) return POOL_REFUSED;
    // A mass of at least 1 keeps the sum of masses that CollideBalls divides by above zero.
    if (!InRange(mass, 1, POOL_MAX_MASS) || !InRange(radius, 1, POOL_MAX_RADIUS) ||
        !InRange(sliding, 0, POOL_MAX_FRICTION) || !InRange(rolling, 0, POOL_MAX_FRICTION) ||
        !InRange(angular, 0, POOL_MAX_FRICTION) || !InRange(restitution, 0, POOL_ONE)) {
        return POOL_REFUSED;
    }
    Ball& b = balls_[static_cast<std::size_t>(idx)];
    b.mass = mass;
    b.SetRadius(radius);
    b.SetCloth(sliding, rolling, angular);
    b.restitution = restitution;
    return POOL_OK;
}

// Returns the body handle that SetWallParams expects, not idx. idx is only the caller's number for
// the cushion, which CheckBall reports; duplicates are not refused.
int World::CreateWall(std::int32_t idx, std::int32_t sx, std::int32_t sy, std::int32_t tx, std::int32_t ty) {
    if (walls_.size() >= POOL_MAX_WALLS || !ValidBodyIdx(idx)) return POOL_REFUSED;
    if (!InCoordRange(sx) || !InCoordRange(sy) || !InCoordRange(tx) || !InCoordRange(ty)) return POOL_REFUSED;
    Wall w;
    w.idx = idx;
    w.sx = ToQ8(sx);
    w.sy = ToQ8(sy);
    w.ex = ToQ8(tx);
    w.ey = ToQ8(ty);
    w.len = Length(w.ex - w.sx, w.ey - w.sy);
    // A cushion whose ends coincide is accepted as a point. It skips Unit, which would give it a
    // direction of (1, 0), and keeps the direction Wall starts with.
    if (w.len > 0) Unit(w.ex - w.sx, w.ey - w.sy, w.ux, w.uy);
    w.minx = Min(w.sx, w.ex);
    w.maxx = Max(w.sx, w.ex);
    w.miny = Min(w.sy, w.ey);
    w.maxy = Max(w.sy, w.ey);
    safeDirty_ = gridDirty_ = true;
    // The index is taken before the cushion is pushed, so walls_.size() is the slot it is about to
    // fill; swapping the two pushes would make the handle point one past it.
    bodies_.push_back({BodyKind::Wall, static_cast<std::int32_t>(walls_.size())});
    walls_.push_back(w);
    return static_cast<int>(bodies_.size()) - 1;
}

int World::SetWallParams(std::int32_t body, std::int32_t sliding, std::int32_t angular,
                         std::int32_t restitution) {
    if (body < 0 || body >= static_cast<std::int32_t>(bodies_.size())) return POOL_REFUSED;
    const BodyRef& ref = bodies_[static_cast<std::size_t>(body)];
    if (ref.kind != BodyKind::Wall) return POOL_REFUSED;
    if (!InRange(sliding, 0, POOL_MAX_FRICTION) || !InRange(angular, 0, POOL_MAX_FRICTION) ||
        !InRange(restitution, 0, POOL_ONE)) {
        return POOL_REFUSED;
    }
    // Only the response changes here, not the geometry, so the open box and the grid stay valid.
    Wall& w = walls_[static_cast<std::size_t>(ref.index)];
    w.sliding = sliding;
    w.angular = angular;
    w.restitution = restitution;
    return POOL_OK;
}

int World::CreateCircle(std::int32_t idx, std::int32_t x, std::int32_t y, std::int32_t r) {
    if (circles_.size() >= POOL_MAX_CIRCLES || !ValidBodyIdx(idx)) return POOL_REFUSED;
    if (!InCoordRange(x) || !InCoordRange(y) || !InRange(r, 0, POOL_MAX_COORD)) return POOL_REFUSED;
    // Neither the open box nor the grid reads circles, so no dirty flag is raised.
    bodies_.push_back({BodyKind::Circle, static_cast<std::int32_t>(circles_.size())});
    circles_.push_back({idx, x, y, r});
    return static_cast<int>(bodies_.size()) - 1;
}

int World::CreateHole(std::int32_t idx, std::int32_t x, std::int32_t y, std::int32_t r) {
    if (holes_.size() >= POOL_MAX_HOLES || !ValidBodyIdx(idx)) return POOL_REFUSED;
    if (!InCoordRange(x) || !InCoordRange(y) || !InRange(r, 1, POOL_MAX_HOLE_RADIUS)) return POOL_REFUSED;
    Hole h;
    h.idx = idx;
    h.cx = ToQ8(x);
    h.cy = ToQ8(y);
    h.r = ToQ8(r);
    // Until SetHoleParams says otherwise, a dropped ball is drawn to the pocket's own centre.
    h.targetx = x;
    h.targety = y;
    safeDirty_ = gridDirty_ = true;
    bodies_.push_back({BodyKind::Hole, static_cast<std::int32_t>(holes_.size())});
    holes_.push_back(h);
    return static_cast<int>(bodies_.size()) - 1;
}

int World::SetHoleParams(std::int32_t body, std::int32_t targetx, std::int32_t targety, std::int32_t normalx,
                         std::int32_t normaly, std::int32_t angularCos) {
    if (body < 0 || body >= static_cast<std::int32_t>(bodies_.size())) return POOL_REFUSED;
    const BodyRef& ref = bodies_[static_cast<std::size_t>(body)];
    if (ref.kind != BodyKind::Hole) return POOL_REFUSED;
    if (!InCoordRange(targetx) || !InCoordRange(targety) || !InCoordRange(normalx) ||
        !InCoordRange(normaly) || !InRange(angularCos, -POOL_ONE, POOL_ONE)) {
        return POOL_REFUSED;
    }
    if (normalx == 0 && normaly == 0 && angularCos > -POOL_ONE) return POOL_REFUSED;  // no mouth to enter
    Hole& h = holes_[static_cast<std::size_t>(ref.index)];
    h.targetx = targetx;
    h.targety = targety;
    // The zero normal is stored as it is, because Unit would turn it into (1, 0) and give the
    // pocket a mouth facing +x. It gets this far only with angularCos at -POOL_ONE.
    if (normalx == 0 && normaly == 0) {
        h.nx = h.ny = 0;
    } else {
        Unit(normalx, normaly, h.nx, h.ny);
    }
    h.cosA = angularCos;
    return POOL_OK;
}

int World::ResetAllBalls() {
    WakeAll();
    for (Ball& b : balls_) {
        b.Stop();
        // A fall in progress is cut short and ends as pocketed; the ball does not return to the
        // table.
        if (b.falling) {
            b.falling = false;
            b.pocketed = true;
        }
        b.insideHole = -1;
        b.base = 0;
    }
    records_.clear();
    moving_ = false;
    return POOL_OK;
}

int World::PlaceBall(std::int32_t idx, std::int32_t x, std::int32_t y, std::int32_t alive,
                     std::int32_t isStop) {
    WakeAll();
    if (!ValidBall(idx) || !InCoordRange(x) || !InCoordRange(y)) return POOL_REFUSED;
    Ball& b = balls_[static_cast<std::size_t>(idx)];
    b.px = ToQ8(x);
    b.py = ToQ8(y);
    b.base = 0;
    b.alive = alive != 0;
    b.falling = false;
    b.pocketed = !b.alive;
    // A ball taken off the table keeps its last pocket number, which WriteState reports for balls
    // that are not alive.
    b.hole = b.alive ? -1 : b.hole;
    b.insideHole = -1;
    b.pocketCheck = true;
    // With isStop at 0 a live ball keeps its speed and spin and carries on from the new spot.
    // moving_ is only ever raised here, since other balls may still be moving.
    if (isStop != 0 || !b.alive) b.Stop();
    if (b.Moving()) moving_ = true;
    return POOL_OK;
}

int World::SetRotation(std::int32_t idx, double w, double x, double y, double z) {
    WakeAll();
    if (!ValidBall(idx)) return POOL_REFUSED;
    Ball& b = balls_[static_cast<std::size_t>(idx)];
    b.q = Quat::FromDoubles(w, x, y, z);
    // Turning gathered earlier belongs to the old orientation; left in place, WriteRotation would
    // add it to the new one.
    b.turnx = b.turny = b.turnz = 0;
    return POOL_OK;
}

// Unlike PlaceBall, this leaves alive as it was and always stops the ball; a falling ball becomes
// pocketed.
int World::MoveBall(std::int32_t idx, std::int32_t x, std::int32_t y) {
    WakeAll();
    if (!ValidBall(idx) || !InCoordRange(x) || !InCoordRange(y)) return POOL_REFUSED;
    Ball& b = balls_[static_cast<std::size_t>(idx)];
    b.px = ToQ8(x);
    b.py = ToQ8(y);
    b.base = 0;
    b.Stop();
    if (b.falling) {
        b.falling = false;
        b.pocketed = true;
    }
    b.insideHole = -1;
    b.pocketCheck = true;
    return POOL_OK;
}

// Asks whether ball idx would fit at (x, y) without moving it. Balls are tested before cushions
// and the first overlap found is the answer; pockets and circles are not tested.
std::int32_t World::CheckBall(std::int32_t idx, std::int32_t x, std::int32_t y) const {
    if (!ValidBall(idx) || !InCoordRange(x) || !InCoordRange(y)) return POOL_CHECK_REFUSED;
    const Ball& me = balls_[static_cast<std::size_t>(idx)];
    const i64 px = x, py = y;
    for (std::int32_t j = 0; j < BallCount(); ++j) {
        const Ball& o = balls_[static_cast<std::size_t>(j)];
        if (j == idx || !o.alive) continue;
        // Rounded to whole units exactly as BallState reports it, so the answer agrees with the
        // positions the caller sees.
        i64 dx = px - Q8ToUnits(o.XAt(o.base)), dy = py - Q8ToUnits(o.YAt(o.base));
        i64 reach = static_cast<i64>(me.radius) + o.radius;
        // Touching counts as free: two balls of radius 2321 may stand 4642 apart, while 4641 is an
        // overlap.
        if (dx * dx + dy * dy < reach * reach) return j;
    }
    for (const Wall& w : walls_) {
        // Closest point of the segment, in units.
        i64 sx = w.sx / kQ8, sy = w.sy / kQ8, ex = w.ex / kQ8, ey = w.ey / kQ8;
        i64 vx = ex - sx, vy = ey - sy;
        i64 len2 = vx * vx + vy * vy;
        i64 cx = sx, cy = sy;
        if (len2 > 0) {
            // along / len2 is how far along the cushion the point projects, held to its ends. For
            // a cushion from (0, 0) to (100, 0) and the point (30, 40), along is 3000 and len2
            // 10000, so the closest point is (30, 0). The next product is cubic in the
            // coordinates, hence the 128 bits.
            i64 along = (px - sx) * vx + (py - sy) * vy;
            if (along >= len2) {
                cx = ex;
                cy = ey;
            } else if (along > 0) {
                cx = sx + static_cast<i64>(static_cast<i128>(along) * vx / len2);
                cy = sy + static_cast<i64>(static_cast<i128>(along) * vy / len2);
            }
        }
        i64 dx = px - cx, dy = py - cy;
        if (dx * dx + dy * dy < static_cast<i64>(me.radius) * me.radius) return POOL_CHECK_WALL_BASE + w.idx;
    }
    return POOL_CHECK_FREE;
}

int World::Strike(std::int32_t force, std::int32_t aimx, std::int32_t aimy, std::int32_t spinx,
                  std::int32_t spiny) {
    WakeAll();
    if (balls_.empty()) return POOL_REFUSED;
    // Ball 0 is the cue ball. The strike replaces its speed and spin rather than adding to them.
    Ball& cue = balls_[0];
    if (!cue.alive || cue.falling) return POOL_REFUSED;
    if (!InRange(force, 0, POOL_MAX_FORCE) || (aimx == 0 && aimy == 0)) return POOL_REFUSED;
    if (!InRange(spinx, -POOL_ONE, POOL_ONE) || !InRange(spiny, -POOL_ONE, POOL_ONE)) return POOL_REFUSED;
    i64 dirx, diry;
    // Any non-zero direction is an aim; large ones are scaled down first so their square fits.
    i64 ax = aimx, ay = aimy;
    // The larger part ends between 2^23 and 2^24, so halving cannot make the aim vanish, though a
    // much smaller part may truncate to 0: (2^30, 50) becomes (2^23, 0).
    while (Abs(ax) >= (i64{1} << 24) || Abs(ay) >= (i64{1} << 24)) {
        ax /= 2;
        ay /= 2;
    }
    if (ax == 0 && ay == 0) return POOL_REFUSED;
    Unit(ax, ay, dirx, diry);
    // The tip's offset lies in the unit disc; a point outside is taken back to its rim.
    i64 ox = spinx, oy = spiny;
    i64 olen = Length(ox, oy);
    if (olen > kOne) {
        // A spin of (kOne, kOne) comes back to about 46340 on each axis, keeping its direction.
        ox = ox * kOne / olen;
        oy = oy * kOne / olen;
    }
    i64 side = ox * kTipOffsetMax / kOne;  // fraction of the radius, right of centre
    // The sign is turned because a negative spiny strikes above centre.
    i64 top = -oy * kTipOffsetMax / kOne;  // above centre
    i64 speed = static_cast<i64>(force) * POOL_STRIKE_SPEED / kOne;
    cue.base = 0;
    cue.vx = speed * dirx / kOne;
    cue.vy = speed * diry / kOne;
    // A horizontal cue through offset (side, top) gives the ball roll 5/2 top * speed along the
    // aim and side spin 5/2 side * speed; top = 2/5 is the height of a natural roll.
    i64 roll = 5 * top * speed / (2 * kOne);
    cue.sx = roll * dirx / kOne;
    cue.sy = roll * diry / kOne;
    cue.z = 5 * side * speed / (2 * kOne);
    // A tip at the natural-roll height (to within rounding of the offset) rolls the ball true.
    if (Length(cue.vx - cue.sx, cue.vy - cue.sy) * 1024 <= speed) {
        // State() needs exact equality to call a ball Rolling, and rounding would otherwise leave
        // it Sliding. With spiny -52429 and speed 10000, top is 26214 and roll comes to 9999; the
        // difference of 1 is within speed / 1024, so the roll is set to the velocity.
        cue.sx = cue.vx;
        cue.sy = cue.vy;
    }
    // At the largest offset top is 1/2 and the roll 5/4 of the speed, so spin can pass the limit
    // even when the speed does not.
    ClampSpeeds(cue);
    cue.insideHole = -1;
    if (cue.Moving()) moving_ = true;
    return POOL_OK;
}

int World::BallState(std::int32_t idx, std::int32_t* out) const {
    if (!ValidBall(idx) || out == nullptr) return POOL_REFUSED;
    WriteState(balls_[static_cast<std::size_t>(idx)], out);
    return POOL_OK;
}

int World::BallStates(std::int32_t count, std::int32_t* out) const {
    // A null out is refused even for a count of 0. On success the count is returned, not POOL_OK.
    if (count < 0 || count > BallCount() || out == nullptr) return POOL_REFUSED;
    for (std::int32_t i = 0; i < count; ++i)
        WriteState(balls_[static_cast<std::size_t>(i)],
                   out + static_cast<std::size_t>(i) * POOL_BALL_INFO_INTS);
    return count;
}

void World::WriteState(const Ball& b, std::int32_t* out) {
    // Speeds and spins are reported only for a ball on the cloth; a falling one shows zeros, and
    // its motion field tells that it is falling.
    bool table = b.alive && !b.falling;
    out[POOL_BALL_ALIVE] = b.alive ? 1 : 0;
    out[POOL_BALL_POSX] = Q8ToUnits(b.XAt(b.base));
    out[POOL_BALL_POSY] = Q8ToUnits(b.YAt(b.base));
    out[POOL_BALL_STOP] = b.Moving() ? 0 : 1;
    out[POOL_BALL_ROLLX] = table ? Clamp32(b.sx) : 0;
    out[POOL_BALL_ROLLY] = table ? Clamp32(b.sy) : 0;
    out[POOL_BALL_SIDE] = table ? Clamp32(b.z) : 0;
    out[POOL_BALL_VELX] = table ? Clamp32(b.vx) : 0;
    out[POOL_BALL_VELY] = table ? Clamp32(b.vy) : 0;
    out[POOL_BALL_MOTION] = static_cast<std::int32_t>(b.State());
    out[POOL_BALL_MASS] = b.mass;
    out[POOL_BALL_RADIUS] = b.radius;
    out[POOL_BALL_HOLE] = b.alive ? -1 : b.hole;
}

int World::Rotation(std::int32_t idx, double* out) const {
    if (!ValidBall(idx) || out == nullptr) return POOL_REFUSED;
    // Writes out[1] to out[4] and leaves out[0] alone, so the buffer needs five doubles; Rotations
    // packs four per ball from out[0].
    WriteRotation(balls_[static_cast<std::size_t>(idx)], out + 1);
    return POOL_OK;
}

int World::Rotations(std::int32_t count, double* out) const {
    if (count < 0 || count > BallCount() || out == nullptr) return POOL_REFUSED;
    for (std::int32_t i = 0; i < count; ++i)
        WriteRotation(balls_[static_cast<std::size_t>(i)], out + static_cast<std::size_t>(i) * 4);
    return count;
}

void World::WriteRotation(const Ball& b, double* wxyz) {
    // q turned by the turning gathered so far, without storing the result.
    Quat q = b.q;
    // Only the copy is turned. Storing it while turnx, turny and turnz remain would apply the same
    // turn again at the next read.
    Rotate(q, b.turnx, b.turny, b.turnz);
    const double one = static_cast<double>(Quat::kOneQ30);
    wxyz[0] = static_cast<double>(q.w) / one;
    wxyz[1] = static_cast<double>(q.x) / one;
    wxyz[2] = static_cast<double>(q.y) / one;
    wxyz[3] = static_cast<double>(q.z) / one;
}

}  // namespace pool
