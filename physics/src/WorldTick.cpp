// The tick: cloth friction, then every contact of the 1/60 s found by time of impact and
// resolved earliest first, then pockets, orientation and the rest test.
#include <algorithm>
#include <tuple>

#include "../pool_1_0.h"
#include "Contact.h"
#include "Friction.h"
#include "Response.h"
#include "World.h"

namespace pool {
namespace {

// Bodies far beyond any table are stopped there, so no product can overflow.
constexpr i64 kBound = static_cast<i64>(POOL_MAX_COORD) * kQ8;
// Balls off the table sort to the end of the sweep and meet nothing.
constexpr i64 kOffTable = i64{1} << 60;

std::int32_t Units(i64 q8) { return Q8ToUnits(q8); }
std::int32_t Speed(i64 v) { return static_cast<std::int32_t>(Clamp(v, -POOL_MAX_SPEED, POOL_MAX_SPEED)); }

}  // namespace

void World::SetDisplacement(Ball& b) {
    ClampSpeeds(b);
    SetDisplacementUnclamped(b);
}

void World::SetDisplacementUnclamped(Ball& b) {
    b.dx = b.vx * kQ8 / kTicksPerSecond;
    b.dy = b.vy * kQ8 / kTicksPerSecond;
}

void World::Tick(std::int32_t* out) {
    records_.clear();
    if (!moving_) {
        out[0] = 0;
        out[1] = 0;
        return;
    }
    StartTick();
    FirstContacts();
    i64 now = 0;
    int contacts = 0;
    for (;;) {
        if (contacts >= kMaxContactsPerTick) {
            overlapSeen_ = true;  // a jammed cluster: finish without contacts, then separate
            jammed_ = true;
            break;
        }
        Event ev = Earliest();
        if (ev.kind == EventKind::None) break;
        now = ev.t;
        Resolve(ev);
        Rescan(ev, now);
        ++contacts;
    }
    FinishTick();
    out[0] = moving_ ? 1 : 0;
    out[1] = static_cast<std::int32_t>(records_.size());
}

void World::StartTick() {
    overlapSeen_ = false;
    SafeBox();
    if (anyFalling_) AdvanceFalls();
    const std::size_t n = balls_.size();
    if (allHot_ || hot_.size() != n) {
        boxes_.resize(n);
        moves_.resize(n);
        hot_.assign(n, 1);
        if (ballBoxes_.Size() != n) ballBoxes_.Reset(n);
        allHot_ = false;
    }
    // A tick ends only once every ball's next contact has been taken, so the list is empty
    // again, unless the last tick stopped at its contact limit.
    if (next_.size() != n || jammed_) next_.assign(n, Event{});
    jammed_ = false;
    movers_.clear();
    Ball* balls = balls_.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (!hot_[i]) continue;  // settled: its box and motion are as the last tick left them
        Ball& b = balls[i];
        b.base = 0;
        if (!b.alive || b.falling) {
            b.dx = b.dy = 0;
            moves_[i] = 0;
            boxes_[i] = Box{kOffTable, kOffTable, kOffTable, kOffTable};
            ballBoxes_.SetOff(i);
            continue;
        }
        if (b.vx == 0 && b.vy == 0 && b.sx == 0 && b.sy == 0) {
            b.z = 0;  // resting balls hold no spin of their own
            b.dx = b.dy = 0;
        } else {
            // Cloth friction never speeds a ball beyond what the strike or the last contact
            // gave it, and both of those clamp, so there is nothing to clamp here.
            ApplyFriction(b);
            SetDisplacementUnclamped(b);
        }
        // The box the ball sweeps over the whole tick (it starts at its position: base is 0).
        const i64 r = (static_cast<i64>(b.radius) + 2 * kSkin) * kQ8;
        Box box{b.px - r + Min(b.dx, 0), b.py - r + Min(b.dy, 0), b.px + r + Max(b.dx, 0), b.py + r + Max(b.dy, 0)};
        boxes_[i] = box;
        ballBoxes_.Set(i, box);
        const bool translating = b.Translating();
        moves_[i] = translating;
        if (translating) movers_.push_back(static_cast<std::uint16_t>(i));
    }
}

void World::AdvanceFalls() {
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
        }
    }
}


bool World::Earlier(const Event& a, const Event& b) {
    // Ties go to a fixed order of (kind, a, b), so the result never depends on search order.
    if (b.kind == EventKind::None) return a.kind != EventKind::None;
    if (a.kind == EventKind::None) return false;
    if (a.t != b.t) return a.t < b.t;
    return std::tuple(static_cast<int>(a.kind), a.a, a.b) < std::tuple(static_cast<int>(b.kind), b.a, b.b);
}

void World::Consider(Event& best, const Event& candidate) const {
    if (Earlier(candidate, best)) best = candidate;
}

void World::PairEvent(std::size_t i, std::size_t j, i64 now) const {
    std::size_t lo = i < j ? i : j, hi = i < j ? j : i;
    i64 t = BallBallTime(balls_[lo], balls_[hi], now);
    if (t == kGraze) {
        overlapSeen_ = true;
        return;
    }
    if (t == kNever) return;
    Event ev;
    ev.kind = EventKind::BallBall;
    ev.t = t;
    ev.a = static_cast<int>(lo);
    ev.b = static_cast<int>(hi);
    // Only a moving ball keeps its next contact: a resting one can only be met by a mover,
    // whose own entry holds the same contact, so the earliest of all entries is the same and a
    // resting ball never needs a search of its own when its partner changes course.
    if (moves_[lo]) Consider(next_[lo], ev);
    if (moves_[hi]) Consider(next_[hi], ev);
}

void World::BodyEvents(std::size_t i, i64 now) const {
    const Ball& a = balls_[i];
    const Box& box = boxes_[i];
    Event& best = next_[i];
    const Grid& grid = BodyGrid();
    if (++stamp_ == 0) {  // wrapped: forget every old mark
        std::fill(bodyStamp_.begin(), bodyStamp_.end(), 0);
        stamp_ = 1;
    }
    int cx0 = grid.CellX(box.minx), cx1 = grid.CellX(box.maxx);
    int cy0 = grid.CellY(box.miny), cy1 = grid.CellY(box.maxy);
    for (int cy = cy0; cy <= cy1; ++cy) {
        for (int cx = cx0; cx <= cx1; ++cx) {
            const auto& cell = grid.cells[static_cast<std::size_t>(cy * grid.nx + cx)];
            for (std::uint16_t body : cell) {
                if (bodyStamp_[body] == stamp_) continue;  // met in an earlier cell
                bodyStamp_[body] = stamp_;
                const BodyRef& ref = bodies_[body];
                if (ref.kind == BodyKind::Wall) {
                    const Wall& wall = walls_[static_cast<std::size_t>(ref.index)];
                    if (box.maxx < wall.minx || box.minx > wall.maxx || box.maxy < wall.miny || box.miny > wall.maxy) {
                        continue;
                    }
                    WallHit hit = BallWallTime(a, wall, now);
                    if (hit.graze) overlapSeen_ = true;
                    if (hit.t == kNever) continue;
                    Event ev;
                    ev.kind = EventKind::Wall;
                    ev.t = hit.t;
                    ev.a = static_cast<int>(i);
                    ev.b = ref.index;
                    ev.atEnd = hit.atEnd;
                    ev.endx = hit.endx;
                    ev.endy = hit.endy;
                    Consider(best, ev);
                } else if (ref.kind == BodyKind::Hole) {
                    const Hole& hole = holes_[static_cast<std::size_t>(ref.index)];
                    if (ref.index == a.insideHole) continue;
                    if (box.maxx < hole.cx - hole.r || box.minx > hole.cx + hole.r || box.maxy < hole.cy - hole.r ||
                        box.miny > hole.cy + hole.r) {
                        continue;
                    }
                    i64 t = BallHoleTime(a, hole, now);
                    if (t == kNever) continue;
                    Event ev;
                    ev.kind = EventKind::HoleEntry;
                    ev.t = t;
                    ev.a = static_cast<int>(i);
                    ev.b = ref.index;
                    Consider(best, ev);
                }
            }
        }
    }
}

void World::FirstContacts() const {
    // Only a moving ball can meet anything: each mover is tested against every box at once,
    // and a pair of movers is taken from the lower-numbered one. Resting clusters such as the
    // rack cost nothing. The order in which pairs are met never changes a result, since ties
    // between equal times are settled by Earlier.
    const std::size_t n = balls_.size();
    const std::uint8_t* moves = moves_.data();
    for (std::uint16_t mover : movers_) {
        const std::size_t i = mover;
        for (std::size_t first = 0; first < n; first += 32) {
            std::uint32_t near = ballBoxes_.Overlapping(first, i);
            while (near != 0) {
                const std::size_t j = first + static_cast<std::size_t>(__builtin_ctz(near));
                near &= near - 1;
                if (j == i || (moves[j] && j < i)) continue;
                PairEvent(i, j, 0);
            }
        }
    }
    for (std::uint16_t i : movers_) NearBodyEvents(i, 0);
}

void World::ScanBall(std::size_t i, i64 now) const {
    const std::size_t n = balls_.size();
    const Ball& b = balls_[i];
    next_[i] = Event{};
    moves_[i] = b.Translating();
    if (!b.alive) {
        boxes_[i] = Box{kOffTable, kOffTable, kOffTable, kOffTable};
        ballBoxes_.SetOff(i);
        return;
    }
    boxes_[i] = SweptBox(b, now);
    ballBoxes_.Set(i, boxes_[i]);
    const bool moving = moves_[i];
    for (std::size_t first = 0; first < n; first += 32) {
        std::uint32_t near = ballBoxes_.Overlapping(first, i);
        while (near != 0) {
            const std::size_t j = first + static_cast<std::size_t>(__builtin_ctz(near));
            near &= near - 1;
            if (j == i || !(moving || moves_[j])) continue;
            PairEvent(i, j, now);
        }
    }
    NearBodyEvents(i, now);
}

World::Event World::Earliest() const {
    Event best;
    for (const Event& e : next_) Consider(best, e);
    return best;
}

void World::Rescan(const Event& ev, i64 now) {
    // The balls of the contact changed course; so did every event that named them.
    stale_.clear();
    stale_.push_back(static_cast<std::uint16_t>(ev.a));
    if (ev.kind == EventKind::BallBall) stale_.push_back(static_cast<std::uint16_t>(ev.b));
    for (std::size_t k = 0; k < next_.size(); ++k) {
        const Event& e = next_[k];
        if (e.kind == EventKind::None || static_cast<int>(k) == ev.a ||
            (ev.kind == EventKind::BallBall && static_cast<int>(k) == ev.b)) {
            continue;
        }
        bool names = e.kind == EventKind::BallBall &&
                     (e.a == ev.a || e.b == ev.a || (ev.kind == EventKind::BallBall && (e.a == ev.b || e.b == ev.b)));
        if (names) stale_.push_back(static_cast<std::uint16_t>(k));
    }
    std::sort(stale_.begin(), stale_.end());
    for (std::uint16_t k : stale_) next_[k] = Event{};
    for (std::uint16_t k : stale_) ScanBall(k, now);
}

void World::Resolve(const Event& ev) {
    switch (ev.kind) {
        case EventKind::BallBall: ResolveBallBall(ev.a, ev.b, ev.t); break;
        case EventKind::Wall: ResolveWall(ev.a, ev); break;
        case EventKind::HoleEntry: ResolveHoleEntry(ev.a, ev.b, ev.t); break;
        case EventKind::None: break;
    }
}

namespace {

void Rebase(Ball& b, i64 t) {
    b.px = b.XAt(t);
    b.py = b.YAt(t);
    b.base = t;
}

}  // namespace

void World::ResolveBallBall(int i, int j, i64 t) {
    Ball& a = balls_[static_cast<std::size_t>(i)];
    Ball& b = balls_[static_cast<std::size_t>(j)];
    hot_[static_cast<std::size_t>(i)] = hot_[static_cast<std::size_t>(j)] = 1;
    Rebase(a, t);
    Rebase(b, t);
    a.ApplyTurn();
    b.ApplyTurn();
    i64 nx, ny;
    i64 dx = b.px - a.px, dy = b.py - a.py;
    if (dx == 0 && dy == 0) {
        dx = a.vx - b.vx;  // concentric: push apart along the closing motion
        dy = a.vy - b.vy;
    }
    i64 len = Length(dx, dy);
    if (len == 0) {
        nx = kOne;
        ny = 0;
    } else {
        nx = dx * kOne / len;
        ny = dy * kOne / len;
    }
    Record r{};
    r[POOL_COL_TYPE] = POOL_CONTACT_BALL;
    r[POOL_COL_POSX] = Units(a.px + nx * a.radius * kQ8 / kOne);
    r[POOL_COL_POSY] = Units(a.py + ny * a.radius * kQ8 / kOne);
    r[POOL_COL_IDXA] = i;
    r[POOL_COL_VELAX] = Speed(a.vx);
    r[POOL_COL_VELAY] = Speed(a.vy);
    r[POOL_COL_POSAX] = Units(a.px);
    r[POOL_COL_POSAY] = Units(a.py);
    r[POOL_COL_IDXB] = j;
    r[POOL_COL_VELBX] = Speed(b.vx);
    r[POOL_COL_VELBY] = Speed(b.vy);
    r[POOL_COL_POSBX] = Units(b.px);
    r[POOL_COL_POSBY] = Units(b.py);
    r[POOL_COL_SPEED] = Speed(CollideBalls(a, b, nx, ny));
    records_.push_back(r);
    SetDisplacement(a);
    SetDisplacement(b);
}

void World::ResolveWall(int i, const Event& ev) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    const Wall& w = walls_[static_cast<std::size_t>(ev.b)];
    Rebase(b, ev.t);
    b.ApplyTurn();
    i64 nx, ny;
    if (ev.atEnd) {
        i64 dx = b.px - ev.endx, dy = b.py - ev.endy;
        i64 len = Length(dx, dy);
        if (len == 0) {
            dx = -b.vx;
            dy = -b.vy;
            len = Length(dx, dy);
        }
        nx = len == 0 ? kOne : dx * kOne / len;
        ny = len == 0 ? 0 : dy * kOne / len;
    } else {
        nx = -w.uy;
        ny = w.ux;
        if (((b.px - w.sx) * nx + (b.py - w.sy) * ny) < 0) {
            nx = -nx;
            ny = -ny;
        }
    }
    Record r{};
    i64 cx = b.px - nx * b.radius * kQ8 / kOne, cy = b.py - ny * b.radius * kQ8 / kOne;
    r[POOL_COL_TYPE] = POOL_CONTACT_WALL;
    r[POOL_COL_POSX] = Units(cx);
    r[POOL_COL_POSY] = Units(cy);
    r[POOL_COL_IDXA] = i;
    r[POOL_COL_VELAX] = Speed(b.vx);
    r[POOL_COL_VELAY] = Speed(b.vy);
    r[POOL_COL_POSAX] = Units(b.px);
    r[POOL_COL_POSAY] = Units(b.py);
    r[POOL_COL_IDXB] = w.idx;
    r[POOL_COL_POSBX] = Units(cx);
    r[POOL_COL_POSBY] = Units(cy);
    r[POOL_COL_SPEED] = Speed(CollideWall(b, w, nx, ny));
    records_.push_back(r);
    SetDisplacement(b);
}

bool World::MouthAccepts(const Hole& hole, const Ball& b) const {
    i64 speed = Length(b.vx, b.vy);
    if (speed == 0) return false;
    i64 along = (b.vx * hole.nx + b.vy * hole.ny) / kOne;
    return along * kOne >= hole.cosA * speed;
}

void World::ResolveHoleEntry(int i, int h, i64 t) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    Rebase(b, t);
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
    b.hole = hole.idx;
    b.fallTargetX = hole.targetx;
    b.fallTargetY = hole.targety;
    b.fallSpeed = Max(speed, kFallSpeedMin);
    b.insideHole = -1;
    b.Stop();
}

POOL_ALWAYS_INLINE void World::EndMotion(Ball& b) {
    // Only a ball that moved this tick (to its end, or to a contact that stopped it) can have
    // left the table or come to lie over a pocket; every other one is where it was.
    const bool translating = b.Translating();  // only a live ball moves: a drop stops it
    if (!translating && b.base == 0) return;
    if (translating) {
        b.px = b.XAt(kTickTime);
        b.py = b.YAt(kTickTime);
    }
    b.pocketCheck = true;
    b.base = 0;
    b.dx = b.dy = 0;
    if (b.px < -kBound || b.px > kBound || b.py < -kBound || b.py > kBound) {
        b.px = Clamp(b.px, -kBound, kBound);
        b.py = Clamp(b.py, -kBound, kBound);
        b.Stop();
    }
}

POOL_ALWAYS_INLINE void World::CheckPocket(std::size_t i) {
    Ball& b = balls_[i];
    if (!b.alive || !b.pocketCheck) return;  // a ball that has not moved stays where it was
    b.pocketCheck = false;
    if (b.insideHole < 0 && InsideSafe({b.px, b.py, b.px, b.py})) return;
    CheckPocketNear(i);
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

void World::SeparateOverlaps() {
    // Resting contacts and jammed clusters can leave balls a hair inside each other or a
    // cushion; push them out to the contact distance, in a fixed order.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            Ball& a = balls_[i];
            if (!a.alive) continue;
            for (std::size_t j = i + 1; j < balls_.size(); ++j) {
                Ball& b = balls_[j];
                if (!b.alive) continue;
                i64 reach = (static_cast<i64>(a.radius) + b.radius + kSkin) * kQ8;
                i64 dx = b.px - a.px, dy = b.py - a.py;
                if (Abs(dx) >= reach || Abs(dy) >= reach) continue;
                i64 dist = Length(dx, dy);
                if (dist >= reach - kQ8) continue;
                i64 nx = dist == 0 ? kOne : dx * kOne / dist, ny = dist == 0 ? 0 : dy * kOne / dist;
                i64 push = (reach - dist) / 2 + 1;
                a.px -= nx * push / kOne;
                a.py -= ny * push / kOne;
                b.px += nx * push / kOne;
                b.py += ny * push / kOne;
                a.pocketCheck = b.pocketCheck = true;
                hot_[i] = hot_[j] = 1;
                moved = true;
            }
            for (const Wall& w : walls_) {
                i64 reach = (static_cast<i64>(a.radius) + kSkin) * kQ8;
                if (a.px < w.minx - reach || a.px > w.maxx + reach || a.py < w.miny - reach || a.py > w.maxy + reach) {
                    continue;
                }
                i64 cx = w.sx, cy = w.sy;
                if (w.len > 0) {
                    i64 along = Clamp(((a.px - w.sx) * w.ux + (a.py - w.sy) * w.uy) / kOne, 0, w.len);
                    cx = w.sx + along * w.ux / kOne;
                    cy = w.sy + along * w.uy / kOne;
                }
                i64 dx = a.px - cx, dy = a.py - cy;
                i64 dist = Length(dx, dy);
                if (dist >= reach - kQ8) continue;
                i64 nx = dist == 0 ? -w.uy : dx * kOne / dist, ny = dist == 0 ? w.ux : dy * kOne / dist;
                i64 push = reach - dist;
                a.px += nx * push / kOne;
                a.py += ny * push / kOne;
                a.pocketCheck = true;
                hot_[i] = 1;
                moved = true;
            }
        }
        if (!moved) break;
    }
}

POOL_ALWAYS_INLINE void World::Turn(Ball& b) {
    if (!b.alive || b.lockw || (b.sx == 0 && b.sy == 0 && b.z == 0)) {
        if (b.turnx != 0 || b.turny != 0 || b.turnz != 0) b.ApplyTurn();
        return;
    }
    // Angle per tick, 16.16 radians: roll (sx, sy) = R * (wy, -wx), side z = R * wz.
    i64 scale = static_cast<i64>(b.radius) * kTicksPerSecond;
    if (b.turnScale == 0) b.turnScale = (i64{1} << 40) / scale;
    i64 ax = b.lockx ? 0 : (-b.sy * b.turnScale) >> 24;
    i64 ay = b.locky ? 0 : (b.sx * b.turnScale) >> 24;
    i64 az = b.lockz ? 0 : (b.z * b.turnScale) >> 24;
    b.turnx += ax;
    b.turny += ay;
    b.turnz += az;
    if (Abs(b.turnx) + Abs(b.turny) + Abs(b.turnz) >= kOne) b.ApplyTurn();
}

void World::FinishTick() {
    const std::size_t n = balls_.size();
    Ball* balls = balls_.data();
    bool moving = false, falling = false;
    auto settle = [&](std::size_t i) {
        Ball& b = balls[i];
        Turn(b);
        moving = moving || b.Moving();
        falling = falling || b.falling;
        if (Settled(b)) Cool(i);
    };
    if (!overlapSeen_) {
        // Nothing is to be pushed apart, so each ball is finished on its own, in one pass.
        for (std::size_t i = 0; i < n; ++i) {
            if (!hot_[i]) continue;
            EndMotion(balls[i]);
            CheckPocket(i);
            settle(i);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            if (hot_[i]) EndMotion(balls[i]);
        }
        SeparateOverlaps();  // wakes the balls it pushes
        for (std::size_t i = 0; i < n; ++i) {
            if (hot_[i]) CheckPocket(i);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (hot_[i]) settle(i);
        }
    }
    moving_ = moving;
    anyFalling_ = falling;
    if (!moving_) {
        // At rest the table is exactly what a caller reads back: whole units, no side spin left
        // (a ball spinning on the spot is at rest for play). Placing those balls in another world
        // therefore reproduces this one exactly.
        for (Ball& b : balls_) {
            b.z = 0;
            b.px = static_cast<i64>(Q8ToUnits(b.px)) * kQ8;
            b.py = static_cast<i64>(Q8ToUnits(b.py)) * kQ8;
            b.insideHole = -1;
        }
        allHot_ = true;  // the rounding moved them
    }
}

POOL_ALWAYS_INLINE bool World::Settled(const Ball& b) {
    return !b.falling && b.vx == 0 && b.vy == 0 && b.sx == 0 && b.sy == 0 && b.z == 0 && b.turnx == 0 &&
           b.turny == 0 && b.turnz == 0 && (!b.alive || !b.pocketCheck);
}

void World::Cool(std::size_t i) {
    // Its box is now the resting one where it lies, and stays so until something wakes it.
    const Ball& b = balls_[i];
    hot_[i] = 0;
    moves_[i] = 0;
    if (b.alive) {
        const i64 r = (static_cast<i64>(b.radius) + 2 * kSkin) * kQ8;
        boxes_[i] = Box{b.px - r, b.py - r, b.px + r, b.py + r};
        ballBoxes_.Set(i, boxes_[i]);
    } else {
        boxes_[i] = Box{kOffTable, kOffTable, kOffTable, kOffTable};
        ballBoxes_.SetOff(i);
    }
}

}  // namespace pool
