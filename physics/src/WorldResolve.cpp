// What a contact does: the balls are carried to the moment of the contact, their motion changes,
// and the contact is recorded in the order it happened.
#include "../pool_1_0.h"
#include "Contact.h"
#include "Response.h"
#include "World.h"

namespace pool {
namespace {

std::int32_t Units(i64 q8) { return Q8ToUnits(q8); }
std::int32_t Speed(i64 v) { return static_cast<std::int32_t>(Clamp(v, -POOL_MAX_SPEED, POOL_MAX_SPEED)); }

}  // namespace

// ev.a is always a ball; ev.b indexes balls_, walls_ or holes_ according to the kind. Tick must
// call Rescan straight afterwards, since boxes and pending contacts still describe the old course.
void World::Resolve(const Event& ev) {
    switch (ev.kind) {
        case EventKind::BallBall:
            ResolveBallBall(ev.a, ev.b, ev.t);
            break;
        case EventKind::Wall:
            ResolveWall(ev.a, ev);
            break;
        case EventKind::HoleEntry:
            ResolveHoleEntry(ev.a, ev.b, ev.t);
            break;
        case EventKind::None:
            break;
    }
}

namespace {

// Carries the ball to the contact at time t. Its course changes there, so the pockets are
// looked at again at the end of the tick, even for a contact at the very start of it.
void Rebase(Ball& b, i64 t) {
    b.px = b.XAt(t);
    b.py = b.YAt(t);
    // A nonzero base also tells EndMotion that a ball stopped by a contact has moved this tick.
    b.base = t;
    b.pocketCheck = true;
}

}  // namespace

void World::ResolveBallBall(int i, int j, i64 t) {
    Ball& a = balls_[static_cast<std::size_t>(i)];
    Ball& b = balls_[static_cast<std::size_t>(j)];
    // A struck ball may have settled and left hot_. FinishTick visits only balls in hot_, so
    // without this it would never be carried to its end position.
    hot_.Insert(static_cast<std::size_t>(i));
    hot_.Insert(static_cast<std::size_t>(j));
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
    // Same centre and same velocity give no direction at all, so the x axis is used, which also
    // avoids dividing by zero.
    if (len == 0) {
        nx = kOne;
        ny = 0;
    } else {
        // The normal points from a to b, scaled by kOne: an offset of (3, 4) has length 5 and
        // gives (0.6, 0.8) times kOne.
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
    // Filled in last, because the collision changes the velocities and the columns above must hold
    // the incoming ones.
    r[POOL_COL_SPEED] = Speed(CollideBalls(a, b, nx, ny));
    records_.push_back(r);
    // This clamps the new speeds as well; StartTick relies on that when it skips clamping after
    // friction.
    SetDisplacement(a);
    SetDisplacement(b);
}

void World::ResolveWall(int i, const Event& ev) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    const Wall& w = walls_[static_cast<std::size_t>(ev.b)];
    Rebase(b, ev.t);
    b.ApplyTurn();
    i64 nx, ny;
    // At a cushion's end the normal runs from the end point to the ball's centre. If the two
    // coincide, it points back against the ball's motion.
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
        // Perpendicular to the cushion, turned towards the ball: direction (1, 0) gives (0, 1),
        // and a ball on the negative y side flips it to (0, -1).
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
    // Compares the heading's cosine with cosA without dividing: at speed 10 with cosA half of
    // kOne, 6 along the hole's normal is accepted and 4 is not.
    return along * kOne >= hole.cosA * speed;
}

void World::ResolveHoleEntry(int i, int h, i64 t) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    Rebase(b, t);
    if (MouthAccepts(holes_[static_cast<std::size_t>(h)], b)) {
        Capture(b, i, h);
    } else {
        // BodyEvents skips this pocket while the mark stands, so the same entry is not found
        // again. CheckPocketNear clears it once the centre is outside the radius.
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
    // No longer alive, the ball drops out of the contact search; falling hands it to AdvanceFalls,
    // which runs only while anyFalling_ is set.
    b.alive = false;
    b.falling = true;
    anyFalling_ = true;
    b.hole = hole.idx;
    b.fallTargetX = hole.targetx;
    b.fallTargetY = hole.targety;
    // A ball can drop from rest, and with no minimum speed its step would be zero and it would
    // never reach the target.
    b.fallSpeed = Max(speed, kFallSpeedMin);
    b.insideHole = -1;
    b.Stop();
}

}  // namespace pool
