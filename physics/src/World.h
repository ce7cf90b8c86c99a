#pragma once
// One simulated table: its balls, cushions, pockets and circles, and the tick that moves them.
#include <cstdint>
#include <vector>

#include "../pool_1_0.h"
#include "Ball.h"
#include "BallBoxes.h"
#include "BallFlags.h"
#include "BallList.h"
#include "BallSet.h"
#include "Bodies.h"
#include "Contact.h"
#include "Record.h"

namespace pool {

class World {
  public:
    // Each returns >= 0 on success, a negative value when refused (nothing changed).
    int InitBalls(std::int32_t count, const std::int32_t* xy, const std::int32_t* alive);
    int SetLocks(std::int32_t idx, bool x, bool y, bool z, bool w);
    int SetBallParams(std::int32_t idx, std::int32_t mass, std::int32_t radius, std::int32_t sliding,
                      std::int32_t rolling, std::int32_t angular, std::int32_t restitution);
    int CreateWall(std::int32_t idx, std::int32_t sx, std::int32_t sy, std::int32_t tx, std::int32_t ty);
    int SetWallParams(std::int32_t body, std::int32_t sliding, std::int32_t angular,
                      std::int32_t restitution);
    int CreateCircle(std::int32_t idx, std::int32_t x, std::int32_t y, std::int32_t r);
    int CreateHole(std::int32_t idx, std::int32_t x, std::int32_t y, std::int32_t r);
    int SetHoleParams(std::int32_t body, std::int32_t targetx, std::int32_t targety, std::int32_t normalx,
                      std::int32_t normaly, std::int32_t angularCos);

    int ResetAllBalls();
    int PlaceBall(std::int32_t idx, std::int32_t x, std::int32_t y, std::int32_t alive, std::int32_t isStop);
    int SetRotation(std::int32_t idx, double w, double x, double y, double z);
    int MoveBall(std::int32_t idx, std::int32_t x, std::int32_t y);
    std::int32_t CheckBall(std::int32_t idx, std::int32_t x, std::int32_t y) const;
    int Strike(std::int32_t force, std::int32_t aimx, std::int32_t aimy, std::int32_t spinx,
               std::int32_t spiny);

    // One tick: out[0] = 1 while balls still move, out[1] = contacts recorded.
    void Tick(std::int32_t* out);
    const std::vector<Record>& Records() const { return records_; }
    int BallState(std::int32_t idx, std::int32_t* out) const;
    int Rotation(std::int32_t idx, double* out) const;
    // Balls 0..count-1 at once, each as the one-ball call gives it; the count written, or
    // POOL_REFUSED (nothing written) for a count below 0 or past the balls.
    int BallStates(std::int32_t count, std::int32_t* out) const;
    int Rotations(std::int32_t count, double* out) const;

    std::int32_t BallCount() const { return static_cast<std::int32_t>(balls_.size()); }

  private:
    enum class EventKind { None, BallBall, Wall, HoleEntry };
    struct Event {
        EventKind kind = EventKind::None;
        i64 t = 0;
        int a = -1, b = -1;
        bool atEnd = false;
        i64 endx = 0, endy = 0;
    };

    bool ValidBall(std::int32_t idx) const { return idx >= 0 && idx < BallCount(); }
    static void WriteState(const Ball& b, std::int32_t* out);  // POOL_BALL_INFO_INTS
    static void WriteRotation(const Ball& b, double* wxyz);
    void StartTick();
    void SizeSearch(std::size_t n);  // the search's working state for n balls
    // Contact search: StartTick finds each mover's cushions and pockets as it sweeps its box,
    // and FirstContacts its contacts with other balls over the boxes StartTick swept; after a
    // contact, Rescan searches again only for the balls whose course or partner it changed.
    static bool Earlier(const Event& a, const Event& b);
    void Consider(Event& best, const Event& candidate);
    void PairEvent(std::size_t i, std::size_t j, i64 now);
    // Cushions and pockets a moving ball may meet; NearBodyEvents skips the (most) balls whose
    // swept box lies in the open middle of the table.
    // Kept out of line: few movers need it, and inlined it would crowd the movers' loops.
    __attribute__((noinline)) void BodyEvents(std::size_t i, const Box& box, i64 now);
    // A ball's box, where the search reads it.
    void SetBox(std::size_t i, const Box& box) { search_.ballBoxes.Set(i, box); }
    void SetBoxOff(std::size_t i) { search_.ballBoxes.SetOff(i); }
    void NearBodyEvents(std::size_t i, const Box& box, i64 now) {
        if (search_.moves[i]) MoverBodyEvents(i, box, now);
    }
    // The same for a ball known to move.
    void MoverBodyEvents(std::size_t i, const Box& box, i64 now) {
        const bool open = InsideSafe(box);
        search_.open[i] = open;
        if (!open) BodyEvents(i, box, now);
    }
    void FirstContacts();
    // A ball whose course a contact changed: its entry emptied, its motion and box brought up to
    // date at time `now`; false when it has left the table (and so meets nothing).
    bool Restart(std::size_t i, i64 now);
    // Calls fn(i, j) for each of the `count` balls i in turn and every other ball j whose box
    // overlaps i's, j ascending.
    template <typename Fn>
    void ForEachOverlap(const std::uint16_t* balls, std::size_t count, Fn&& fn);
    const Event* Earliest() const;  // the entry in search_.next, or null when none is left
    void Rescan(const Event& ev, i64 now);
    void Resolve(const Event& ev);
    void ResolveBallBall(int i, int j, i64 t);
    void ResolveWall(int i, const Event& ev);
    // The pocket (Pocket.cpp): a ball whose centre enters pocket h at time t drops if it heads
    // into the mouth; one that ends a tick lying over a pocket drops if it heads in or has
    // stopped; a dropped ball is reported and falls toward the pocket's target.
    bool MouthAccepts(const Hole& hole, const Ball& b) const;
    void ResolveHoleEntry(int i, int h, i64 t);
    void CheckPocketNear(std::size_t i);  // the ball is near a pocket
    void Capture(Ball& ball, int ballIndex, int holeIndex);
    void AdvanceFalls();
    void SetDisplacement(Ball& b);
    void SetDisplacementUnclamped(Ball& b);
    void FinishTick();
    // The three steps FinishTick takes for each ball: carry it to the end of the tick, let a
    // pocket take it, turn it by its roll and spin.
    bool EndMotion(Ball& b, std::size_t i);  // false when no pocket can need a look
    void CheckPocket(Ball& b, std::size_t i);
    static void Turn(Ball& b);
    void SeparateOverlaps();
    bool PushOffCushions(std::size_t i);  // true when it pushed ball i
    // A settled ball is at rest with nothing left to do: ticks pass over it until a contact or
    // a call from outside wakes it.
    static bool Settled(const Ball& b);
    void Cool(std::size_t i);
    void WakeAll() { allHot_ = true; }
    // The largest open box found that no cushion or pocket reaches into, within the bounds every
    // body is stopped at: a ball whose swept box lies inside it needs no cushion or pocket tests
    // this tick, and ends it in bounds.
    const Box& SafeBox() {
        if (safeDirty_) MakeSafeBox();
        return safe_;
    }
    void MakeSafeBox();
    Box OpenBox() const;  // SafeBox() before it is held to the bounds
    // Cushions and pockets filed by the cells of a coarse grid their boxes touch, so a ball near
    // a rail tests only the few bodies around it.
    struct Grid {
        i64 minx = 0, miny = 0, cell = 1;
        int nx = 1, ny = 1;
        std::vector<std::vector<std::uint16_t>> cells;  // body handles
        int CellX(i64 x) const { return static_cast<int>(Clamp((x - minx) / cell, 0, nx - 1)); }
        int CellY(i64 y) const { return static_cast<int>(Clamp((y - miny) / cell, 0, ny - 1)); }
    };
    const Grid& BodyGrid() {
        if (gridDirty_) MakeBodyGrid();
        return grid_;
    }
    void MakeBodyGrid();
    // Against the box as SafeBox() last made it (each tick starts by refreshing it).
    // Bodies far beyond any table are stopped there, so no product can overflow.
    static constexpr i64 kBound = static_cast<i64>(POOL_MAX_COORD) * kQ8;
    bool InsideSafe(const Box& b) const { return Inside(b, safe_); }
    static bool Inside(const Box& b, const Box& area) {
        return b.minx > area.minx && b.maxx < area.maxx && b.miny > area.miny && b.maxy < area.maxy;
    }

    std::vector<Ball> balls_;
    std::vector<Wall> walls_;
    std::vector<Hole> holes_;
    std::vector<Circle> circles_;
    std::vector<BodyRef> bodies_;
    std::vector<Record> records_;
    // The contact search's working state, reused from tick to tick.
    struct Search {
        BallBoxes ballBoxes;                       // each ball's swept box for the rest of the tick
        std::vector<BallBoxes::Overlap> overlaps;  // a batch of them, as BallBoxes answers
        std::size_t overlapBatch = 1;              // balls asked about at once: their overlaps fit
        BallFlags moves;                           // whether each ball moves across the cloth
        // Whether a mover's box lay inside SafeBox() when last swept: so did its course to the
        // end of the tick, which therefore stays in bounds and away from every pocket.
        BallFlags open;
        std::vector<Event> next;               // each moving ball's earliest contact this tick
        std::vector<std::uint16_t> stale;      // balls whose search a contact made out of date
        std::vector<std::uint16_t> scanned;    // those of them still on the table
        BallFlags isStale;                     // the same, by ball
        std::vector<std::uint32_t> bodyStamp;  // bodies already met in this ball's grid cells
        std::uint32_t stamp = 0;
        bool overlapSeen = false;  // some pair or cushion was found already touching
        bool anyEvent = false;     // some contact was found this tick (most ticks have none)
    } search_;
    BallList movers_;      // balls moving across the cloth this tick (each at least once)
    BallSet hot_;          // balls the tick has to look at
    bool allHot_ = true;   // a call from outside may have changed any ball
    bool jammed_ = false;  // the last tick stopped at its contact limit
    bool moving_ = false;
    bool anyFalling_ = false;  // some ball still drops toward its pocket's target
    bool safeDirty_ = true;
    bool gridDirty_ = true;
    Grid grid_;
    Box safe_{0, 0, 0, 0};
};

}  // namespace pool
