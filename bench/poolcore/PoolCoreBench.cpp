// The pool core's two hot paths on the standard table: one aim update (the sight probe and the
// snap) while the player drags, and the preview of a full-power break played to rest, which the
// rules run at every strike. Each is printed beside the physics library's own cost: its tick
// (and break) for the preview, the same sights made straight on the library for the aim update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/model/FixedPoint.h"
#include "core/model/PoolConfig.h"
#include "core/native/PoolPhysics.h"
#include "core/pool/PoolCore.h"
#include "core/pool/PoolCoreWorld.h"

namespace {

using banked::core::HitInfo;
using banked::core::PoolConfig;
using banked::core::PoolCore;
using banked::core::PoolDefine;
using banked::core::PoolInfo;
using banked::core::RoundToFixed;

constexpr double kSetAimGoalUs = 20.0;
// The preview of a break may cost at most this many times the library's own break: it keeps the
// contacts and the balls at rest, which the rules read, and nothing per tick besides.
constexpr double kPreviewGoalRatio = 1.2;

std::shared_ptr<PoolInfo> Table() {
    static const std::shared_ptr<PoolInfo> table = PoolConfig::ReadyConfig(PoolConfig::STANDARD);
    return table;
}

// Full power from the cue ball at the apex of the rack.
HitInfo BreakShot(const PoolInfo& table) {
    const auto& cue = *table.ballInfos[0];
    const auto& apex = *table.ballInfos[1];
    const double dx = apex.posx - cue.posx, dy = apex.posy - cue.posy, len = std::hypot(dx, dy);
    HitInfo hit;
    hit.force = PoolDefine::MAXPOWER;
    hit.aimx = RoundToFixed(dx / len);
    hit.aimy = RoundToFixed(dy / len);
    return hit;
}

// A fresh copy of the racked table in a core that waits.
std::unique_ptr<PoolCore> RackedCore() {
    auto core = std::make_unique<PoolCore>();
    if (!Table() || !core->Initialize(Table()->CloneInfo())) return nullptr;
    core->ResetAllBall();
    return core;
}

// Aims that sweep across the rack, so the probe meets different balls (and sometimes snaps).
std::vector<std::pair<int, int>> SweepAims(const HitInfo& center) {
    std::vector<std::pair<int, int>> aims;
    const double base = std::atan2(center.aimy, center.aimx);
    for (int i = -8; i <= 8; ++i) {
        const double a = base + i * 0.01;
        aims.emplace_back(RoundToFixed(std::cos(a)), RoundToFixed(std::sin(a)));
    }
    return aims;
}

// The library's own work for aim sights: the calls a probe makes (place the balls, strike at the
// probe's force, tick to the first contact, read its contacts and two velocities), made straight
// on the C interface with nothing of ours around them.
class LibraryProbe {
  public:
    explicit LibraryProbe(const PoolInfo& table) : table_(table) {
        banked::core::FillWorld(world_, table, banked::core::PoolBodyOrder::HolesThenCircles);
    }
    bool Ready() const { return world_.Library() && world_.handler >= 0; }

    // Returns the ticks played.
    int Run(int aimx, int aimy) {
        const banked::core::PoolLibrary& lib = *world_.Library();
        const int h = world_.handler;
        lib.ResetAllBall(h);
        for (const auto& b : table_.ballInfos) lib.SetBall(h, b->idx, b->posx, b->posy, b->alive, b->stop);
        std::int32_t shot[5] = {banked::core::PoolSightBall::kProbeForce, aimx, aimy, 0, 0};
        lib.HitBall(h, shot);
        for (int ticks = 1; ticks <= banked::core::PoolSightBall::kMaxProbeTicks; ++ticks) {
            std::int32_t out[2] = {0, 0};
            lib.UpdateFrameNew(h, out);
            if (out[1] > 0) {
                records_.resize(static_cast<std::size_t>(out[1]) * POOL_COLLISION_INTS);
                lib.UpdateInfoNew(h, records_.data(), out[1]);
                std::int32_t state[POOL_BALL_INFO_INTS];
                lib.GetBallInfo(h, 0, state);
                lib.GetBallInfo(h, records_[POOL_COL_IDXB], state);
                return ticks;
            }
            if (out[0] != 1) return ticks;
        }
        return banked::core::PoolSightBall::kMaxProbeTicks;
    }

  private:
    const PoolInfo& table_;
    banked::core::PoolPhysics world_;
    std::vector<std::int32_t> records_;
};

// The probes one SetAim of each sweep aim makes: the requested aim, and the snapped one when the
// aim snaps onto a ball's centre line.
std::vector<std::vector<std::pair<int, int>>> ProbesOfSweep(PoolCore& core,
                                                            const std::vector<std::pair<int, int>>& aims) {
    std::vector<std::vector<std::pair<int, int>>> probes;
    for (const auto& aim : aims) {
        core.SetAim(aim.first, aim.second);
        probes.push_back({aim});
        if (core.sightInfo.isDirectAim) probes.back().emplace_back(core.hitInfo.aimx, core.hitInfo.aimy);
    }
    return probes;
}

void BM_SetAim(benchmark::State& state) {
    auto core = RackedCore();
    if (!core) return state.SkipWithError("the standard table or the physics library is missing");
    const auto aims = SweepAims(BreakShot(*core->poolInfo));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& aim = aims[i++ % aims.size()];
        core->SetAim(aim.first, aim.second);
        benchmark::DoNotOptimize(core->sightInfo.circleAimPosx);
    }
}
BENCHMARK(BM_SetAim)->Unit(benchmark::kMicrosecond);

// The same sweep's sights made on the bare library.
void BM_LibraryProbe(benchmark::State& state) {
    auto core = RackedCore();
    if (!core) return state.SkipWithError("the standard table or the physics library is missing");
    const auto probes = ProbesOfSweep(*core, SweepAims(BreakShot(*core->poolInfo)));
    LibraryProbe library(*core->poolInfo);
    std::size_t i = 0;
    for (auto _ : state) {
        for (const auto& aim : probes[i++ % probes.size()])
            benchmark::DoNotOptimize(library.Run(aim.first, aim.second));
    }
}
BENCHMARK(BM_LibraryProbe)->Unit(benchmark::kMicrosecond);

void BM_PreviewBreak(benchmark::State& state) {
    auto core = RackedCore();
    if (!core) return state.SkipWithError("the standard table or the physics library is missing");
    core->hitInfo = BreakShot(*core->poolInfo);
    for (auto _ : state) {
        core->PreviewHitBall();
        benchmark::DoNotOptimize(core->previewInfo.tick);
    }
    state.counters["ticks"] = core->previewInfo.tick;
}
BENCHMARK(BM_PreviewBreak)->Unit(benchmark::kMicrosecond);

// The same break in a bare world: the library's own ticks (contacts copied out, nothing built from
// them) without records or snapshots. Returns the ticks played.
int PlayBareBreak(banked::core::PoolPhysics& world, const PoolInfo& table, const HitInfo& hit) {
    world.ResetAllBall();
    for (const auto& b : table.ballInfos) world.SetBall(*b);
    world.HitBall(hit);
    int ticks = 0;
    int result = 0;
    do {
        result = world.Step();
        ++ticks;
    } while (result == 1 && ticks < 36000);
    return ticks;
}

void BM_LibraryBreak(benchmark::State& state) {
    if (!Table()) return state.SkipWithError("the standard table is missing");
    banked::core::PoolPhysics world;
    banked::core::FillWorld(world, *Table(), banked::core::PoolBodyOrder::HolesThenCircles);
    const HitInfo hit = BreakShot(*Table());
    int ticks = 0;
    for (auto _ : state) ticks = PlayBareBreak(world, *Table(), hit);
    state.counters["ticks"] = ticks;
    // Seconds per tick, printed with its SI prefix (n, u).
    state.counters["time_per_tick"] =
        benchmark::Counter(static_cast<double>(ticks) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibraryBreak)->Unit(benchmark::kMicrosecond);

// ---- the summary -----------------------------------------------------------------------------

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Fn>
double MedianMicros(int runs, Fn&& fn) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        fn();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void PrintSummary() {
    auto core = RackedCore();
    if (!core) {
        std::printf("summary skipped: the standard table or the physics library is missing\n");
        return;
    }
    const HitInfo hit = BreakShot(*core->poolInfo);
    const auto aims = SweepAims(hit);

    // The library's own tick: a bare world playing the break.
    banked::core::PoolPhysics world;
    banked::core::FillWorld(world, *core->poolInfo, banked::core::PoolBodyOrder::HolesThenCircles);
    int breakTicks = 0;
    const double rawBreakUs =
        MedianMicros(200, [&] { breakTicks = PlayBareBreak(world, *core->poolInfo, hit); });
    const double tickNs = rawBreakUs * 1000.0 / std::max(1, breakTicks);

    // The library's own share of an aim update: the same sights on the bare library.
    const auto probes = ProbesOfSweep(*core, aims);
    LibraryProbe library(*core->poolInfo);
    std::size_t sights = 0;
    for (const auto& p : probes) sights += p.size();
    const int straightTicks = library.Run(hit.aimx, hit.aimy);
    std::size_t q = 0;
    const double probeUs = MedianMicros(2000, [&] {
        for (const auto& aim : probes[q++ % probes.size()]) library.Run(aim.first, aim.second);
    });

    std::size_t a = 0;
    const double setAimUs = MedianMicros(2000, [&] {
        const auto& aim = aims[a++ % aims.size()];
        core->SetAim(aim.first, aim.second);
    });
    // The preview and the bare break take turns, so a burst of load elsewhere falls on both alike.
    core->hitInfo = hit;
    std::vector<double> previewUs, bareUs, ratios;
    for (int round = 0; round < 25; ++round) {
        previewUs.push_back(MedianMicros(9, [&] { core->PreviewHitBall(); }));
        bareUs.push_back(MedianMicros(9, [&] { PlayBareBreak(world, *core->poolInfo, hit); }));
        ratios.push_back(previewUs.back() / bareUs.back());
    }
    const double ratio = Median(ratios);

    std::printf("\nPool core on the standard table (median):\n");
    std::printf("  physics library tick        %8.3f us  (%d ticks, %.1f us per break to rest)\n",
                tickNs / 1000.0, breakTicks, rawBreakUs);
    std::printf(
        "  SetAim                      %8.2f us  goal < %.0f us  %s  (library's own sights: %.2f us; "
        "%.2f sights per aim, %d ticks to the rack)\n",
        setAimUs, kSetAimGoalUs, setAimUs < kSetAimGoalUs ? "met" : "MISSED", probeUs,
        static_cast<double>(sights) / static_cast<double>(probes.size()), straightTicks);
    std::printf(
        "  PreviewHitBall, break       %8.1f us  (library's own break %.1f us; 25 interleaved rounds)\n"
        "  preview of a break: %.2fx the library's own break (goal %.1fx: %s)\n",
        Median(previewUs), Median(bareUs), ratio, kPreviewGoalRatio,
        ratio <= kPreviewGoalRatio ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
