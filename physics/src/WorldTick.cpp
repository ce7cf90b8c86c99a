// The tick: cloth friction, then every contact of the 1/60 s found and resolved (WorldContacts,
// WorldResolve), then pockets (Pocket), orientation and the rest test; settled balls are passed
// over.
#include "../pool_1_0.h"
#include "Contact.h"
#include "Friction.h"
#include "Response.h"
#include "World.h"

namespace pool {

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
            search_.overlapSeen = true;  // a jammed cluster: finish without contacts, then separate
            jammed_ = true;
            break;
        }
        const Event* earliest = Earliest();
        if (earliest == nullptr) break;
        const Event ev = *earliest;  // a copy: the rescan clears the entry
        now = ev.t;
        Resolve(ev);
        Rescan(ev, now);
        ++contacts;
    }
    FinishTick();
    out[0] = moving_ ? 1 : 0;
    out[1] = static_cast<std::int32_t>(records_.size());
}

POOL_ALWAYS_INLINE void World::StartTick() {
    search_.overlapSeen = false;
    search_.anyEvent = false;
    SafeBox();
    if (anyFalling_) AdvanceFalls();
    const std::size_t n = balls_.size();
    if (allHot_ || hot_.Size() != n) {
        SizeSearch(n);
        hot_.Assign(n, true);
        allHot_ = false;
    }
    // A tick ends only once every ball's next contact has been taken, so the list is empty
    // again, unless the last tick stopped at its contact limit.
    if (jammed_) search_.next.assign(n, Event{});
    jammed_ = false;
    std::uint16_t* movers = movers_.Room(n);
    std::size_t moverCount = 0;
    Ball* balls = balls_.data();
    const Box safe = safe_;
    // A ball not in hot_ is settled: its box and motion are as the last tick left them.
    hot_.ForEach([&](std::size_t i) {
        Ball& b = balls[i];
        b.base = 0;
        if (!b.alive || b.falling) {
            b.dx = b.dy = 0;
            search_.moves[i] = 0;
            SetBoxOff(i);
            return;
        }
        if (b.vx == 0 && b.vy == 0 && b.sx == 0 && b.sy == 0) {
            b.z = 0;  // resting balls hold no spin of their own
            b.dx = b.dy = 0;
        } else {
            // Cloth friction never speeds a ball beyond what the strike or the last contact
            // gave it, and both of those clamp, so there is nothing to clamp here.
            ApplyFriction(b);
            SetDisplacementUnclamped(b);
            // Stopped by the cloth where the last tick left it: if that is over a pocket it
            // drops this tick, whichever way it was heading.
            if (b.vx == 0 && b.vy == 0) b.pocketCheck = true;
        }
        const Box box = TickBox(b);
        SetBox(i, box);
        const bool translating = b.Translating();
        search_.moves[i] = translating;
        if (translating) {
            movers[moverCount++] = static_cast<std::uint16_t>(i);
            // Whether its course lies in the open middle of the table, away from every cushion
            // and pocket, as the end of the tick asks too. A course that does not is searched for
            // cushions and pockets here: that needs no other ball's box.
            const bool open = Inside(box, safe);
            search_.open[i] = open;
            if (!open) BodyEvents(i, box, 0);
        }
    });
    movers_.SetSize(moverCount);
}

void World::SizeSearch(std::size_t n) {
    search_.next.assign(n, Event{});
    search_.moves.Resize(n);
    search_.open.Resize(n);
    search_.isStale.Resize(n);
    if (search_.ballBoxes.Size() != n) search_.ballBoxes.Reset(n);
    // Each ball asked about has fewer than n overlaps, so a batch of kRoom / n fits the buffer.
    constexpr std::size_t kRoom = 4 * POOL_MAX_BALLS;
    const std::size_t others = n > 0 ? n : 1;
    search_.overlapBatch = kRoom / others;
    search_.overlaps.resize(search_.overlapBatch * others);
}

POOL_ALWAYS_INLINE bool World::EndMotion(Ball& b, std::size_t i) {
    // Only a ball that moved this tick (to its end, or to a contact that stopped it) can have
    // left the table or come to lie over a pocket; every other one is where it was.
    const bool translating = b.Translating();  // only a live ball moves: a drop stops it
    if (!translating && b.base == 0) return true;
    if (translating) {
        b.px = b.EndX();
        b.py = b.EndY();
    }
    // Its displacement is left as it is: the next tick works it out again for every ball it
    // looks at, and one that settles has it cleared as it cools.
    b.base = 0;
    if (translating && search_.open[i]) {
        // Its course lay in the open middle of the table: in bounds, and no pocket can take it
        // unless it was already over one. (A mark left from before stays for a later look,
        // which finds nothing either: the ball is still moving, so it cannot settle first.)
        if (b.insideHole < 0) return false;
        b.pocketCheck = true;
        return true;
    }
    b.pocketCheck = true;
    if (b.px < -kBound || b.px > kBound || b.py < -kBound || b.py > kBound) {
        b.px = Clamp(b.px, -kBound, kBound);
        b.py = Clamp(b.py, -kBound, kBound);
        b.Stop();
    }
    return true;
}

POOL_ALWAYS_INLINE void World::CheckPocket(Ball& b, std::size_t i) {
    if (!b.alive || !b.pocketCheck) return;  // a ball that has not moved stays where it was
    b.pocketCheck = false;
    if (b.insideHole < 0 && InsideSafe({b.px, b.py, b.px, b.py})) return;
    CheckPocketNear(i);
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
                hot_.Insert(i);
                hot_.Insert(j);
                moved = true;
            }
            if (PushOffCushions(i)) moved = true;
        }
        if (!moved) break;
    }
}

bool World::PushOffCushions(std::size_t i) {
    Ball& a = balls_[i];
    const i64 reach = (static_cast<i64>(a.radius) + kSkin) * kQ8;
    // Out of every cushion's reach in the open middle of the table.
    if (InsideSafe({a.px - reach, a.py - reach, a.px + reach, a.py + reach})) return false;
    bool moved = false;
    for (const Wall& w : walls_) {
        if (a.px < w.minx - reach || a.px > w.maxx + reach || a.py < w.miny - reach ||
            a.py > w.maxy + reach) {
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
        hot_.Insert(i);
        moved = true;
    }
    return moved;
}

POOL_ALWAYS_INLINE void World::Turn(Ball& b) {
    const i64 sx = b.sx, sy = b.sy, z = b.z;
    if (!b.alive || b.lockw || (sx | sy | z) == 0) {
        if ((b.turnx | b.turny | b.turnz) != 0) b.ApplyTurn();
        return;
    }
    // Angle per tick, 16.16 radians: roll (sx, sy) = R * (wy, -wx), side z = R * wz.
    i64 ax = (-sy * b.turnScale) >> 24;
    i64 ay = (sx * b.turnScale) >> 24;
    i64 az = (z * b.turnScale) >> 24;
    if (b.lockAxis) {
        if (b.lockx) ax = 0;
        if (b.locky) ay = 0;
        if (b.lockz) az = 0;
    }
    const i64 tx = b.turnx + ax, ty = b.turny + ay, tz = b.turnz + az;
    if (Abs(tx) + Abs(ty) + Abs(tz) >= kOne) {
        Rotate(b.q, tx, ty, tz);
        b.turnx = b.turny = b.turnz = 0;
    } else {
        b.turnx = tx;
        b.turny = ty;
        b.turnz = tz;
    }
}

POOL_ALWAYS_INLINE void World::FinishTick() {
    Ball* balls = balls_.data();
    bool moving = false;
    auto settle = [&](std::size_t i) {
        Ball& b = balls[i];
        Turn(b);
        if (b.Moving()) {
            moving = true;  // and so not settled
        } else if (Settled(b)) {
            Cool(i);
        }
    };
    if (!search_.overlapSeen) {
        // Nothing is to be pushed apart, so each ball is finished on its own, in one pass.
        hot_.ForEach([&](std::size_t i) {
            Ball& b = balls[i];
            if (EndMotion(b, i)) CheckPocket(b, i);
            settle(i);
        });
    } else {
        hot_.ForEach([&](std::size_t i) { EndMotion(balls[i], i); });
        SeparateOverlaps();  // wakes the balls it pushes
        hot_.ForEach([&](std::size_t i) { CheckPocket(balls[i], i); });
        hot_.ForEach(settle);
    }
    moving_ = moving;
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
    Ball& b = balls_[i];
    hot_.Erase(i);
    search_.moves[i] = 0;
    b.dx = b.dy = 0;  // what the other balls' contact times read of it until it wakes
    if (b.alive) {
        SetBox(i, SweptBox(b, 0));
    } else {
        SetBoxOff(i);
    }
}

}  // namespace pool
