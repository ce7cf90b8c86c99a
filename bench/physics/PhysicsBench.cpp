// libpool_1_0 against Box2D and Chipmunk: one 16-ball break to rest on the standard table, and
// the aim sight's probe and a placement check on a full table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "PeerScenes.h"
#include "fixtures/physics/StandardTable.h"

namespace {

using pool::test::TableGeometry;

const nlohmann::json& Table() {
    static const nlohmann::json table = pool::test::ReadStandardTable(BANKED_RESOURCES_DIR);
    return table;
}

struct PoolTable {
    int h = InitPhysics_1_0();
    TableGeometry g = pool::test::SetUpStandardTable(h, Table());
    ~PoolTable() { DestroyPhysics(h); }
};

// The break: rack, full power straight up the table, tick to rest. Returns ticks.
int PoolBreak(PoolTable& t) {
    pool::test::Rerack(t.h, t.g);
    std::int32_t shot[5] = {65536, 0, 65536, 0, 0};
    HitBall(t.h, shot);
    std::int32_t out[2] = {1, 0};
    int ticks = 0;
    while (out[0] == 1 && ticks < 60 * 60) {
        UpdateFrameNew(t.h, out);
        ++ticks;
    }
    return ticks;
}

// How many times faster than each peer a break to rest must be.
constexpr double kBox2dGoal = 10.0;
constexpr double kChipmunkGoal = 3.0;

int g_poolTicks = 0;
double g_box2dDamping = 0.0, g_chipmunkDamping = 0.0;

// Damping for a peer that brings its break to rest in as many steps as ours takes ticks. A peer's
// rest time is not monotonic in damping (a last slow ball may or may not clear a threshold), so
// this scans a range and keeps the closest.
double MatchRestTime(bench::PeerBreak& peer, int ticks) {
    double best = 1.0;
    int bestGap = 1 << 30;
    for (int i = 0; i <= 120; ++i) {
        double d = 0.2 * std::pow(20.0, i / 120.0);  // 0.2 .. 4 per second
        int gap = std::abs(peer.Run(d) - ticks);
        if (gap < bestGap) {
            bestGap = gap;
            best = d;
        }
    }
    return best;
}

void Calibrate() {
    static bool done = false;
    if (done) return;
    done = true;
    PoolTable t;
    g_poolTicks = PoolBreak(t);
    auto box2d = bench::MakeBox2dBreak(Table());
    auto chipmunk = bench::MakeChipmunkBreak(Table());
    g_box2dDamping = MatchRestTime(*box2d, g_poolTicks);
    g_chipmunkDamping = MatchRestTime(*chipmunk, g_poolTicks);
}

void BM_BreakToRest_Pool(benchmark::State& state) {
    PoolTable t;
    int ticks = 0;
    for (auto _ : state) ticks = PoolBreak(t);
    state.counters["steps"] = ticks;
}
BENCHMARK(BM_BreakToRest_Pool)->Unit(benchmark::kMillisecond);

// A peer's break to rest, with the damping that matches our rest time.
void PeerBreakToRest(benchmark::State& state, bench::PeerBreak& peer, double damping) {
    int steps = 0;
    for (auto _ : state) steps = peer.Run(damping);
    state.counters["steps"] = steps;
    state.counters["damping"] = damping;
}

void BM_BreakToRest_Box2D(benchmark::State& state) {
    Calibrate();
    PeerBreakToRest(state, *bench::MakeBox2dBreak(Table()), g_box2dDamping);
}
BENCHMARK(BM_BreakToRest_Box2D)->Unit(benchmark::kMillisecond);

void BM_BreakToRest_Chipmunk(benchmark::State& state) {
    Calibrate();
    PeerBreakToRest(state, *bench::MakeChipmunkBreak(Table()), g_chipmunkDamping);
}
BENCHMARK(BM_BreakToRest_Chipmunk)->Unit(benchmark::kMillisecond);

// The aim sight's probe: place the rack, strike at the sight's force, tick to the first contact.
void BM_SightProbe(benchmark::State& state) {
    PoolTable t;
    int ticks = 0;
    for (auto _ : state) {
        pool::test::Rerack(t.h, t.g);
        std::int32_t shot[5] = {30000, 2000, 65536, 0, 0};
        HitBall(t.h, shot);
        std::int32_t out[2] = {1, 0};
        ticks = 0;
        do {
            UpdateFrameNew(t.h, out);
            ++ticks;
        } while (out[1] == 0 && out[0] == 1);
    }
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_SightProbe)->Unit(benchmark::kMicrosecond);

void BM_ChekBall_FullTable(benchmark::State& state) {
    PoolTable t;
    pool::test::Rerack(t.h, t.g);
    std::int32_t spot[3] = {0, 1000, -30000};
    for (auto _ : state) {
        spot[1] = (spot[1] + 977) % 30000;
        benchmark::DoNotOptimize(ChekBall(t.h, spot));
    }
}
BENCHMARK(BM_ChekBall_FullTable);

template <typename Fn>
double MillisPer(int n, Fn&& fn) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The three engines take turns, round after round, so a burst of load elsewhere on the machine
// falls on all of them alike; each figure is the median of its rounds.
void PrintRatios() {
    Calibrate();
    const int rounds = 25;
    PoolTable t;
    auto box2d = bench::MakeBox2dBreak(Table());
    auto chipmunk = bench::MakeChipmunkBreak(Table());
    int poolSteps = 0, box2dSteps = 0, chipmunkSteps = 0;
    std::vector<double> pool, b2, cp, b2Ratio, cpRatio;
    for (int r = 0; r < rounds; ++r) {
        pool.push_back(MillisPer(8, [&] { poolSteps = PoolBreak(t); }));
        cp.push_back(MillisPer(8, [&] { chipmunkSteps = chipmunk->Run(g_chipmunkDamping); }));
        b2.push_back(MillisPer(1, [&] { box2dSteps = box2d->Run(g_box2dDamping); }));
        b2Ratio.push_back(b2.back() / pool.back());
        cpRatio.push_back(cp.back() / pool.back());
    }
    const double b2x = Median(b2Ratio), cpx = Median(cpRatio);
    std::printf("\nbreak to rest, median of %d interleaved rounds (steps of 1/60 s):\n", rounds);
    std::printf("  pool_1_0  %8.3f ms  (%d ticks)\n", Median(pool), poolSteps);
    std::printf("  Box2D     %8.3f ms  (%d steps, damping %.3f)  %.1fx pool_1_0\n", Median(b2), box2dSteps,
                g_box2dDamping, b2x);
    std::printf("  Chipmunk  %8.3f ms  (%d steps, damping %.3f)  %.1fx pool_1_0\n", Median(cp), chipmunkSteps,
                g_chipmunkDamping, cpx);
    std::printf("  goals: 10x Box2D %s, 3x Chipmunk %s\n", b2x >= kBox2dGoal ? "met" : "MISSED",
                cpx >= kChipmunkGoal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
