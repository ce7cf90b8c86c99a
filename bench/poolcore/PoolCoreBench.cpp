// The pool core's two hot paths on the standard table: one aim update (the sight probe and the
// snap) while the player drags, and the preview of a full-power break played to rest, which the
// rules run at every strike. Each is printed beside the physics library's own cost of a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/model/PoolConfig.h"
#include "core/native/PoolPhysics.h"
#include "core/pool/PoolCore.h"
#include "core/pool/PoolCoreWorld.h"

namespace {

using banked::core::HitInfo;
using banked::core::PoolConfig;
using banked::core::PoolCore;
using banked::core::PoolInfo;

constexpr double kSetAimGoalUs = 20.0;
constexpr double kPreviewGoalUs = 1000.0;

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
    hit.force = 65536;
    hit.aimx = static_cast<int>(std::lround(dx / len * 65536));
    hit.aimy = static_cast<int>(std::lround(dy / len * 65536));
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
        aims.emplace_back(static_cast<int>(std::lround(std::cos(a) * 65536)),
                          static_cast<int>(std::lround(std::sin(a) * 65536)));
    }
    return aims;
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

// The same break in a bare world: the library's own ticks without records or snapshots.
void BM_LibraryBreak(benchmark::State& state) {
    if (!Table()) return state.SkipWithError("the standard table is missing");
    banked::core::PoolPhysics world;
    banked::core::FillWorld(world, *Table(), banked::core::PoolBodyOrder::HolesThenCircles);
    const HitInfo hit = BreakShot(*Table());
    banked::core::TickInfo tick;
    int ticks = 0;
    for (auto _ : state) {
        world.ResetAllBall();
        for (const auto& b : Table()->ballInfos) world.SetBall(*b);
        world.HitBall(hit);
        ticks = 0;
        do {
            world.Tick(tick);
            ++ticks;
        } while (tick.result == 1 && ticks < 36000);
    }
    state.counters["ticks"] = ticks;
    state.counters["ns_per_tick"] =
        benchmark::Counter(static_cast<double>(ticks) * static_cast<double>(state.iterations()) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibraryBreak)->Unit(benchmark::kMicrosecond);

// ---- the summary -----------------------------------------------------------------------------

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
    banked::core::TickInfo tick;
    int breakTicks = 0;
    const double rawBreakUs = MedianMicros(200, [&] {
        world.ResetAllBall();
        for (const auto& b : core->poolInfo->ballInfos) world.SetBall(*b);
        world.HitBall(hit);
        breakTicks = 0;
        do {
            world.Tick(tick);
            ++breakTicks;
        } while (tick.result == 1 && breakTicks < 36000);
    });
    const double tickNs = rawBreakUs * 1000.0 / std::max(1, breakTicks);

    // The sight probe's ticks for the straight aim at the rack.
    core->SetAim(hit.aimx, hit.aimy);
    int probeTicks = 0;
    {
        banked::core::PoolSightBall& sight = *core->poolSightBall;
        sight.SetBalls(core->poolInfo->ballInfos);
        HitInfo probe = hit;
        probe.force = banked::core::PoolSightBall::kProbeForce;
        sight.pool->HitBall(probe);
        banked::core::TickInfo t;
        do {
            sight.pool->Tick(t);
            ++probeTicks;
        } while (t.collisionInfos.empty() && t.result == 1);
    }

    std::size_t a = 0;
    const double setAimUs = MedianMicros(2000, [&] {
        const auto& aim = aims[a++ % aims.size()];
        core->SetAim(aim.first, aim.second);
    });
    core->hitInfo = hit;
    const double previewUs = MedianMicros(200, [&] { core->PreviewHitBall(); });

    std::printf("\nPool core on the standard table (median):\n");
    std::printf("  physics library tick        %8.3f us  (%d ticks, %.1f us per break to rest)\n",
                tickNs / 1000.0, breakTicks, rawBreakUs);
    std::printf(
        "  SetAim                      %8.2f us  goal < %.0f us  %s  (probe: %d ticks = %.2f us of "
        "library)\n",
        setAimUs, kSetAimGoalUs, setAimUs < kSetAimGoalUs ? "met" : "MISSED", probeTicks,
        probeTicks * tickNs / 1000.0);
    std::printf(
        "  PreviewHitBall, break       %8.1f us  goal < %.0f us  %s  (%.2fx the library's own break)\n",
        previewUs, kPreviewGoalUs, previewUs < kPreviewGoalUs ? "met" : "MISSED", previewUs / rawBreakUs);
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
