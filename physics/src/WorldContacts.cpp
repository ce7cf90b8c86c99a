// The contact search: each moving ball's earliest contact of the rest of the tick, by time of
// impact against the other balls, the cushions and the pockets.
#include <algorithm>
#include <tuple>

#include "Contact.h"
#include "Pocket.h"
#include "World.h"

namespace pool {

bool World::Earlier(const Event& a, const Event& b) {
    // Ties go to a fixed order of (kind, a, b), so the result never depends on search order.
    if (b.kind == EventKind::None) return a.kind != EventKind::None;
    if (a.kind == EventKind::None) return false;
    if (a.t != b.t) return a.t < b.t;
    return std::tuple(static_cast<int>(a.kind), a.a, a.b) < std::tuple(static_cast<int>(b.kind), b.a, b.b);
}

void World::Consider(Event& best, const Event& candidate) {
    if (Earlier(candidate, best)) {
        best = candidate;
        search_.anyEvent = true;
    }
}

void World::PairEvent(std::size_t i, std::size_t j, i64 now) {
    std::size_t lo = i < j ? i : j, hi = i < j ? j : i;
    i64 t = BallBallTime(balls_[lo], balls_[hi], now);
    if (t == kGraze) {
        search_.overlapSeen = true;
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
    if (search_.moves[lo]) Consider(search_.next[lo], ev);
    if (search_.moves[hi]) Consider(search_.next[hi], ev);
}

void World::BodyEvents(std::size_t i, const Box& box, i64 now) {
    const Ball& a = balls_[i];
    Event& best = search_.next[i];
    const Grid& grid = BodyGrid();
    if (++search_.stamp == 0) {  // wrapped: forget every old mark
        std::fill(search_.bodyStamp.begin(), search_.bodyStamp.end(), 0);
        search_.stamp = 1;
    }
    int cx0 = grid.CellX(box.minx), cx1 = grid.CellX(box.maxx);
    int cy0 = grid.CellY(box.miny), cy1 = grid.CellY(box.maxy);
    for (int cy = cy0; cy <= cy1; ++cy) {
        for (int cx = cx0; cx <= cx1; ++cx) {
            const auto& cell = grid.cells[static_cast<std::size_t>(cy * grid.nx + cx)];
            for (std::uint16_t body : cell) {
                if (search_.bodyStamp[body] == search_.stamp) continue;  // met in an earlier cell
                search_.bodyStamp[body] = search_.stamp;
                const BodyRef& ref = bodies_[body];
                if (ref.kind == BodyKind::Wall) {
                    const Wall& wall = walls_[static_cast<std::size_t>(ref.index)];
                    if (box.maxx < wall.minx || box.minx > wall.maxx || box.maxy < wall.miny ||
                        box.miny > wall.maxy) {
                        continue;
                    }
                    WallHit hit = BallWallTime(a, wall, now);
                    if (hit.graze) search_.overlapSeen = true;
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
                    if (box.maxx < hole.cx - hole.r || box.minx > hole.cx + hole.r ||
                        box.maxy < hole.cy - hole.r || box.miny > hole.cy + hole.r) {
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

template <typename Fn>
void World::ForEachOverlap(const std::uint16_t* balls, std::size_t count, Fn&& fn) {
    // A batch at a time, as many balls as the overlap buffer covers (SizeSearch made it so).
    const std::size_t batch = search_.overlapBatch;
    BallBoxes::Overlap* const overlaps = search_.overlaps.data();
    for (std::size_t done = 0; done < count; done += batch) {
        const std::size_t found =
            search_.ballBoxes.Overlapping(balls + done, std::min(batch, count - done), overlaps);
        for (std::size_t k = 0; k < found; ++k) fn(overlaps[k].ball, overlaps[k].other);
    }
}

void World::FirstContacts() {
    // Only a moving ball can meet another: each mover is tested against every box at once,
    // and a pair of movers is taken from the lower-numbered one. Resting clusters such as the
    // rack cost nothing. The order in which pairs are met never changes a result, since ties
    // between equal times are settled by Earlier.
    const bool* moves = search_.moves.Data();
    ForEachOverlap(movers_.data(), movers_.size(), [&](std::size_t i, std::size_t j) {
        if (!moves[j] || j > i) PairEvent(i, j, 0);
    });
}

bool World::Restart(std::size_t i, i64 now) {
    const Ball& b = balls_[i];
    search_.next[i] = Event{};
    const bool wasMoving = search_.moves[i];
    search_.moves[i] = b.Translating();
    // Set going by a contact: from now on it may hold a pending contact of its own.
    if (search_.moves[i] && !wasMoving) movers_.PushBack(static_cast<std::uint16_t>(i));
    if (!b.alive) {
        SetBoxOff(i);
        return false;
    }
    SetBox(i, SweptBox(b, now));
    return true;
}

const World::Event* World::Earliest() const {
    // Only a moving ball holds a pending contact, so only the movers' entries are looked at,
    // and none at all in a tick that has found no contact.
    if (!search_.anyEvent) return nullptr;
    const Event* best = nullptr;
    for (std::uint16_t k : movers_) {
        const Event& e = search_.next[k];
        if (e.kind == EventKind::None) continue;
        if (best == nullptr || e.t < best->t || (e.t == best->t && Earlier(e, *best))) best = &e;
    }
    return best;
}

void World::Rescan(const Event& ev, i64 now) {
    // The balls of the contact changed course; so did every event that named them.
    const bool pair = ev.kind == EventKind::BallBall;
    auto& stale = search_.stale;
    stale.clear();
    stale.push_back(static_cast<std::uint16_t>(ev.a));
    if (pair) stale.push_back(static_cast<std::uint16_t>(ev.b));
    // Only movers hold contacts; one set going twice in a tick is listed twice.
    for (std::uint16_t k : movers_) {
        const Event& e = search_.next[k];
        if (e.kind != EventKind::BallBall || k == ev.a || (pair && k == ev.b)) continue;
        if (e.a == ev.a || e.b == ev.a || (pair && (e.a == ev.b || e.b == ev.b))) stale.push_back(k);
    }
    // Mostly just the contact's own balls, already in order (a pair's lower index first).
    if (stale.size() > 2 || (stale.size() == 2 && stale[0] > stale[1])) {
        std::sort(stale.begin(), stale.end());
        stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    }
    // Every stale ball's motion and box first, so that each pair below is judged on the boxes
    // and motions the rest of the tick has. A pair of two stale balls is then met once, from
    // the lower one: its event goes to both balls' entries.
    BallFlags& isStale = search_.isStale;
    auto& scanned = search_.scanned;
    scanned.clear();
    for (std::uint16_t k : stale) {
        if (Restart(k, now)) scanned.push_back(k);
        isStale[k] = true;
    }
    const bool* moves = search_.moves.Data();
    ForEachOverlap(scanned.data(), scanned.size(), [&](std::size_t i, std::size_t j) {
        if (isStale[j] && j < i) return;
        if (moves[i] || moves[j]) PairEvent(i, j, now);
    });
    for (std::uint16_t k : scanned) NearBodyEvents(k, search_.ballBoxes.Get(k), now);
    for (std::uint16_t k : stale) isStale[k] = false;
}

}  // namespace pool
