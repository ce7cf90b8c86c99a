// What a contact does: the balls are carried to the moment of the contact, their motion changes,
// and the contact is recorded in the order it happened.
// A pocket's entry is resolved with the rest of the pocket, in Pocket.cpp.
#include "../pool_1_0.h"
#include "Contact.h"
#include "Response.h"
#include "World.h"

namespace pool {

// Earliest skips entries of kind None, so the loop in Tick never brings one here; that case only
// completes the switch.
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

void World::ResolveBallBall(int i, int j, i64 t) {
    Ball& a = balls_[static_cast<std::size_t>(i)];
    Ball& b = balls_[static_cast<std::size_t>(j)];
    // A struck ball may have settled and left hot_. FinishTick walks only hot_, so without these
    // inserts its new motion would never be carried to the end of the tick.
    hot_.Insert(static_cast<std::size_t>(i));
    hot_.Insert(static_cast<std::size_t>(j));
    a.Rebase(t);
    b.Rebase(t);
    a.ApplyTurn();
    b.ApplyTurn();
    i64 nx, ny;
    i64 dx = b.px - a.px, dy = b.py - a.py;
    if (dx == 0 && dy == 0) {
        dx = a.vx - b.vx;  // concentric: push apart along the closing motion
        dy = a.vy - b.vy;
    }
    i64 len = Length(dx, dy);
    // Same centre and same velocity leave no direction at all, so the x axis is taken; this also
    // avoids a division by zero.
    if (len == 0) {
        nx = kOne;
        ny = 0;
    } else {
        // The unit normal points from a to b, with kOne standing for 1: an offset of (3, 4) has
        // length 5 and gives (3 * kOne / 5, 4 * kOne / 5).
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
    // CollideBalls comes last because it changes the velocities, and the record must hold those
    // from before the contact.
    r[POOL_COL_SPEED] = Speed(CollideBalls(a, b, nx, ny));
    records_.push_back(r);
    // Rescan builds the new boxes and contact times from the displacement, so it must match the
    // new velocity before Resolve returns.
    SetDisplacement(a);
    SetDisplacement(b);
}

void World::ResolveWall(int i, const Event& ev) {
    Ball& b = balls_[static_cast<std::size_t>(i)];
    const Wall& w = walls_[static_cast<std::size_t>(ev.b)];
    b.Rebase(ev.t);
    b.ApplyTurn();
    i64 nx, ny;
    // At a cushion's end the normal runs from the end point to the ball's centre. If the two
    // coincide, it opposes the ball's motion.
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
        // Along the cushion the normal is its direction turned a quarter, then flipped to the
        // ball's side. A cushion along +x gives (0, kOne); a ball at smaller y makes the dot
        // product negative, so (0, -kOne) is used.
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

}  // namespace pool
