// The C entry points: argument checks and the table of worlds. Nothing here throws or reads
// past an array the caller did not promise.
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "../pool_1_0.h"
#include "World.h"

namespace pool {
namespace {

// A handle is slot + generation * kSlots; a destroyed world's slot takes a new generation, so
// an old handle is refused instead of reaching the slot's next world. A slot whose generations
// are used up is retired for good rather than starting again at 1, which would issue its first
// handles a second time (one slot per half a million worlds).
constexpr std::int32_t kSlots = POOL_MAX_WORLDS;
constexpr std::int32_t kMaxGeneration = (INT32_MAX / kSlots) - 1;
constexpr std::int32_t kRetired = -1;  // no handle carries it

// Slots never move (a fixed array), so worlds may be created and destroyed from several
// threads while other threads step their own worlds; creation and destruction take the lock.
struct Slot {
    std::atomic<World*> world{nullptr};
    std::atomic<std::int32_t> generation{1};
};

struct Table {
    std::array<Slot, kSlots> slots;
    std::mutex lock;
};

// Built in static storage and never destroyed: a host's own static objects may still release
// their worlds while the process exits, after this library's statics would otherwise be gone.
// (Static storage rather than the heap, so nothing looks leaked once the library is unloaded.)
Table& Worlds() {
    alignas(Table) static unsigned char storage[sizeof(Table)];
    static Table* table = new (storage) Table();
    return *table;
}

World* Find(std::int32_t h) {
    if (h <= 0) return nullptr;
    std::int32_t slot = h % kSlots, generation = h / kSlots;
    Slot& s = Worlds().slots[static_cast<std::size_t>(slot)];
    if (s.generation.load(std::memory_order_acquire) != generation) return nullptr;
    return s.world.load(std::memory_order_acquire);
}

std::int32_t Create() {
    Table& table = Worlds();
    std::lock_guard guard(table.lock);
    for (std::size_t i = 0; i < table.slots.size(); ++i) {
        Slot& s = table.slots[i];
        if (s.world.load(std::memory_order_relaxed) ||
            s.generation.load(std::memory_order_relaxed) == kRetired)
            continue;
        World* world = new (std::nothrow) World();
        if (!world) return POOL_REFUSED;
        s.world.store(world, std::memory_order_release);
        return static_cast<std::int32_t>(i) + s.generation.load(std::memory_order_relaxed) * kSlots;
    }
    return POOL_REFUSED;
}

std::int32_t Destroy(std::int32_t h) {
    Table& table = Worlds();
    std::lock_guard guard(table.lock);
    if (!Find(h)) return POOL_REFUSED;
    Slot& s = table.slots[static_cast<std::size_t>(h % kSlots)];
    std::int32_t generation = s.generation.load(std::memory_order_relaxed);
    s.generation.store(generation >= kMaxGeneration ? kRetired : generation + 1, std::memory_order_release);
    delete s.world.exchange(nullptr, std::memory_order_acq_rel);
    return POOL_OK;
}

template <typename Fn>
std::int32_t With(std::int32_t h, Fn&& fn) {
    World* w = Find(h);
    if (!w) return POOL_REFUSED;
    try {
        return fn(*w);
    } catch (...) {  // out of memory: refuse rather than unwind into C
        return POOL_REFUSED;
    }
}

}  // namespace
}  // namespace pool

using pool::With;
using pool::World;

extern "C" {

POOL_API int32_t InitPhysics_1_0(void) {
    try {
        return pool::Create();
    } catch (...) {
        return POOL_REFUSED;
    }
}

POOL_API int32_t DestroyPhysics(int32_t h) { return pool::Destroy(h); }

POOL_API int32_t InitBallNew(int32_t h, int32_t count, const int32_t* xy, const int32_t* alive) {
    return With(h, [&](World& w) { return w.InitBalls(count, xy, alive); });
}

POOL_API int32_t SetBallLockRotation(int32_t h, int32_t idx, int32_t lockx, int32_t locky, int32_t lockz,
                                     int32_t lockw) {
    return With(h, [&](World& w) { return w.SetLocks(idx, lockx != 0, locky != 0, lockz != 0, lockw != 0); });
}

POOL_API int32_t setBallKinematicsParams(int32_t h, int32_t idx, int32_t mass, int32_t radius,
                                         int32_t sliding, int32_t rolling, int32_t angular,
                                         int32_t restitution) {
    return With(h, [&](World& w) {
        return w.SetBallParams(idx, mass, radius, sliding, rolling, angular, restitution);
    });
}

POOL_API int32_t CreateWall(int32_t h, int32_t idx, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
    return With(h, [&](World& w) { return w.CreateWall(idx, sx, sy, tx, ty); });
}

POOL_API int32_t setWallKinematicsParams(int32_t h, int32_t body, int32_t sliding, int32_t angular,
                                         int32_t restitution) {
    return With(h, [&](World& w) { return w.SetWallParams(body, sliding, angular, restitution); });
}

POOL_API int32_t CreateCircle(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t r) {
    return With(h, [&](World& w) { return w.CreateCircle(idx, x, y, r); });
}

POOL_API int32_t CreateHole(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t r) {
    return With(h, [&](World& w) { return w.CreateHole(idx, x, y, r); });
}

POOL_API int32_t setHoleParams(int32_t h, int32_t body, int32_t targetx, int32_t targety, int32_t normalx,
                               int32_t normaly, int32_t angularCos) {
    return With(
        h, [&](World& w) { return w.SetHoleParams(body, targetx, targety, normalx, normaly, angularCos); });
}

POOL_API int32_t ResetAllBall(int32_t h) {
    return With(h, [&](World& w) { return w.ResetAllBalls(); });
}

POOL_API int32_t SetBall(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t alive, int32_t isStop) {
    return With(h, [&](World& w) { return w.PlaceBall(idx, x, y, alive, isStop); });
}

POOL_API int32_t SetRotate(int32_t h, int32_t idx, double qw, double qx, double qy, double qz) {
    return With(h, [&](World& w) { return w.SetRotation(idx, qw, qx, qy, qz); });
}

POOL_API int32_t FreeBall(int32_t h, const int32_t* arr) {
    if (!arr) return POOL_REFUSED;
    return With(h, [&](World& w) { return w.MoveBall(arr[0], arr[1], arr[2]); });
}

POOL_API int32_t ChekBall(int32_t h, const int32_t* arr) {
    World* w = pool::Find(h);
    if (!w || !arr) return POOL_CHECK_REFUSED;
    return w->CheckBall(arr[0], arr[1], arr[2]);
}

POOL_API int32_t HitBall(int32_t h, const int32_t* arr) {
    if (!arr) return POOL_REFUSED;
    return With(h, [&](World& w) { return w.Strike(arr[0], arr[1], arr[2], arr[3], arr[4]); });
}

POOL_API int32_t UpdateFrameNew(int32_t h, int32_t* out) {
    if (!out) return POOL_REFUSED;
    return With(h, [&](World& w) {
        w.Tick(out);
        return POOL_OK;
    });
}

POOL_API int32_t UpdateInfoNew(int32_t h, int32_t* out, int32_t count) {
    if (!out || count < 0) return POOL_REFUSED;
    return With(h, [&](World& w) {
        const auto& records = w.Records();
        int32_t n =
            count < static_cast<int32_t>(records.size()) ? count : static_cast<int32_t>(records.size());
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t k = 0; k < POOL_COLLISION_INTS; ++k)
                out[i * POOL_COLLISION_INTS + k] = records[i][k];
        }
        return n;
    });
}

POOL_API int32_t GetBallInfo(int32_t h, int32_t idx, int32_t* out) {
    if (!out) return POOL_REFUSED;
    return With(h, [&](World& w) { return w.BallState(idx, out); });
}

POOL_API int32_t GetRotate(int32_t h, double* out) {
    if (!out) return POOL_REFUSED;
    double slot = out[0];
    if (!std::isfinite(slot) || slot < 0.0 || slot >= static_cast<double>(POOL_MAX_BALLS))
        return POOL_REFUSED;
    return With(h, [&](World& w) { return w.Rotation(static_cast<int32_t>(slot), out); });
}

POOL_API int32_t GetBallInfoAll(int32_t h, int32_t count, int32_t* out) {
    if (!out || count < 0) return POOL_REFUSED;
    return With(h, [&](World& w) { return w.BallStates(count, out); });
}

POOL_API int32_t GetRotateAll(int32_t h, int32_t count, double* out) {
    if (!out || count < 0) return POOL_REFUSED;
    return With(h, [&](World& w) { return w.Rotations(count, out); });
}

}  // extern "C"
