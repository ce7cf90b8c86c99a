// libpool_1_0 against Box2D and Chipmunk: one 16-ball break to rest on the standard table,
// played by each engine with the same cushions, pockets, rack and strike; how our tick's cost
// grows with the balls in play; the aim sight's probe and a placement check on a full table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BreakWork.h"
#include "PeerScene.h"
#include "PoolBreak.h"
#include "ScalingBench.h"

namespace {

using bench::BreakWork;

const nlohmann::json& Table() {
    static const nlohmann::json table = pool::test::ReadStandardTable(BANKED_RESOURCES_DIR);
    return table;
}

const bench::Scene& PeerTable() {
    static const bench::Scene scene = bench::Scene::FromTable(Table());
    return scene;
}

// How many times faster than each peer a break to rest must be...
constexpr double kBox2dGoal = 20.0;
constexpr double kChipmunkGoal = 5.0;
// ...and the time for each ball stepped, the like-for-like figure: each engine steps the balls it
// chooses to (ours the moving ones, Box2D the awake ones, Chipmunk every ball on the table in
// every substep), so the totals alone mix the engines' speed with how much each does. These are
// floors for our side: measured at 21x and 2.8x with each peer at its best for this scene, just
// under that, and raised only by a faster tick, never by doing less of the physics.
constexpr double kBox2dBallStepFloor = 20.0;
constexpr double kChipmunkBallStepFloor = 2.7;

struct Calibration {
    BreakWork pool;
    double box2dDamping = 0, chipmunkDamping = 0;
};

// Damping for a peer that brings its break to rest in as many steps as ours takes ticks. A peer's
// rest time is not monotonic in damping (a last slow ball may or may not clear a threshold), so
// this scans a range and keeps the closest.
double MatchRestTime(bench::PeerBreak& peer, int ticks) {
    double best = 1.0;
    int bestGap = 1 << 30;
    for (int i = 0; i <= 120; ++i) {
        double d = 0.2 * std::pow(20.0, i / 120.0);  // 0.2 .. 4 per second
        peer.Prepare();
        int gap = std::abs(peer.Run(d).steps - ticks);
        if (gap < bestGap) {
            bestGap = gap;
            best = d;
        }
    }
    return best;
}

const Calibration& Calibrated() {
    static const Calibration c = [] {
        Calibration out;
        bench::PoolTable t(Table());
        out.pool = bench::PoolBreak(t);
        out.box2dDamping = MatchRestTime(*bench::MakeBox2dBreak(PeerTable()), out.pool.steps);
        out.chipmunkDamping = MatchRestTime(*bench::MakeChipmunkBreak(PeerTable()), out.pool.steps);
        return out;
    }();
    return c;
}

void Report(benchmark::State& state, const BreakWork& w) {
    state.counters["steps"] = w.steps;
    state.counters["moved"] = w.moved;
    state.counters["pocketed"] = w.pocketed;
    state.counters["ballContacts"] = w.ballContacts;
    state.counters["cushionContacts"] = w.cushionContacts;
    state.counters["escaped"] = w.escaped;
    state.counters["ballSteps"] = static_cast<double>(w.ballSteps);
}

// Seconds per ball stepped, printed with its SI prefix.
void ReportBallStep(benchmark::State& state, const BreakWork& w) {
    state.counters["time_per_ball_step"] =
        benchmark::Counter(static_cast<double>(w.ballSteps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BreakToRest_Pool(benchmark::State& state) {
    bench::PoolTable t(Table());
    BreakWork work;
    for (auto _ : state) work = bench::PoolBreak(t);
    work.ballSteps = work.ballTicks = bench::PoolBallSteps(t);
    Report(state, work);
    ReportBallStep(state, work);
}
BENCHMARK(BM_BreakToRest_Pool)->Unit(benchmark::kMillisecond);

// A peer's break to rest, in a world built once, with the damping that matches our rest time.
void PeerBreakToRest(benchmark::State& state, bench::PeerBreak& peer, double damping) {
    BreakWork work;
    for (auto _ : state) {
        state.PauseTiming();
        peer.Prepare();
        state.ResumeTiming();
        work = peer.Run(damping);
    }
    Report(state, work);
    ReportBallStep(state, work);
    state.counters["damping"] = damping;
}

void BM_BreakToRest_Box2D(benchmark::State& state) {
    auto peer = bench::MakeBox2dBreak(PeerTable());
    PeerBreakToRest(state, *peer, Calibrated().box2dDamping);
}
BENCHMARK(BM_BreakToRest_Box2D)->Unit(benchmark::kMillisecond);

void BM_BreakToRest_Chipmunk(benchmark::State& state) {
    auto peer = bench::MakeChipmunkBreak(PeerTable());
    PeerBreakToRest(state, *peer, Calibrated().chipmunkDamping);
}
BENCHMARK(BM_BreakToRest_Chipmunk)->Unit(benchmark::kMillisecond);

// The aim sight's probe: place the rack, strike at the sight's force, tick to the first contact.
void BM_SightProbe(benchmark::State& state) {
    bench::PoolTable t(Table());
    int ticks = 0;
    for (auto _ : state) {
        pool::test::Rerack(t.h, t.g);
        std::int32_t shot[5] = {30000, 2000, POOL_ONE, 0, 0};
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
    bench::PoolTable t(Table());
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

void PrintWork(const char* engine, double ms, double nsPerBallStep, const BreakWork& w,
               const std::string& settings) {
    std::printf(
        "  %-9s %8.3f ms  balls stepped %5ld  %7.1f ns a ball-step  steps %4d  moved %2d  pocketed %d  "
        "ball-ball %4d  cushion %4d  off the table %d\n",
        engine, ms, w.ballSteps, nsPerBallStep, w.steps, w.moved, w.pocketed, w.ballContacts,
        w.cushionContacts, w.escaped);
    if (!settings.empty()) std::printf("            (%s)\n", settings.c_str());
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The ratio to one peer, or why there is none.
void PrintRatio(const char* engine, const BreakWork& ours, const BreakWork& peer, double ratio, double goal,
                double ballStepRatio, double ballStepFloor, const bench::WorkTolerance& tolerance) {
    const std::string differences = bench::Differences(ours, peer, tolerance);
    if (!differences.empty()) {
        std::printf("  %s: no ratio, the work differs: %s\n", engine, differences.c_str());
        return;
    }
    std::string byTicks;
    if (peer.ballTicks != peer.ballSteps && peer.ballTicks > 0) {
        // Its balls counted once a step: the figure that leaves out the substeps the engine needs.
        const double perTick =
            ballStepRatio * static_cast<double>(peer.ballSteps) / static_cast<double>(peer.ballTicks);
        byTicks = "; its balls counted once a step of 1/60 s, " + Fixed(perTick) + "x";
    }
    std::printf(
        "  %s: %.1fx slower than pool_1_0 a break (goal %.0fx: %s), %.1fx a ball-step (floor %.1fx: %s%s)\n",
        engine, ratio, goal, ratio >= goal ? "met" : "MISSED", ballStepRatio, ballStepFloor,
        ballStepRatio >= ballStepFloor ? "met" : "MISSED", byTicks.c_str());
}

// The three engines take turns, round after round, so a burst of load elsewhere on the machine
// falls on all of them alike; each figure is the median of its rounds.
void PrintComparison() {
    const Calibration& c = Calibrated();
    const int rounds = 25;
    bench::PoolTable t(Table());
    auto box2d = bench::MakeBox2dBreak(PeerTable());
    auto chipmunk = bench::MakeChipmunkBreak(PeerTable());
    BreakWork pool, b2w, cpw;
    const long poolBallSteps = bench::PoolBallSteps(t);
    std::vector<double> poolMs, b2Ms, cpMs, b2Ratio, cpRatio, poolNs, b2Ns, cpNs, b2StepRatio, cpStepRatio;
    auto nsPerBallStep = [](double ms, const BreakWork& w) { return ms * 1e6 / std::max(1L, w.ballSteps); };
    for (int r = 0; r < rounds; ++r) {
        poolMs.push_back(MillisPer(8, [&] { pool = bench::PoolBreak(t); }));
        pool.ballSteps = pool.ballTicks = poolBallSteps;
        chipmunk->Prepare();
        cpMs.push_back(MillisPer(1, [&] { cpw = chipmunk->Run(c.chipmunkDamping); }));
        box2d->Prepare();
        b2Ms.push_back(MillisPer(1, [&] { b2w = box2d->Run(c.box2dDamping); }));
        b2Ratio.push_back(b2Ms.back() / poolMs.back());
        cpRatio.push_back(cpMs.back() / poolMs.back());
        poolNs.push_back(nsPerBallStep(poolMs.back(), pool));
        b2Ns.push_back(nsPerBallStep(b2Ms.back(), b2w));
        cpNs.push_back(nsPerBallStep(cpMs.back(), cpw));
        b2StepRatio.push_back(b2Ns.back() / poolNs.back());
        cpStepRatio.push_back(cpNs.back() / poolNs.back());
    }
    const bench::WorkTolerance tolerance;
    std::printf("\nbreak to rest on the standard table, median of %d interleaved rounds, steps of 1/60 s:\n",
                rounds);
    PrintWork("pool_1_0", Median(poolMs), Median(poolNs), pool,
              "a ball stepped: one moving as a tick begins");
    PrintWork("Box2D", Median(b2Ms), Median(b2Ns), b2w,
              box2d->Settings() + ", linear damping " + std::to_string(c.box2dDamping) +
                  "/s; a ball stepped: one awake as a step begins");
    PrintWork("Chipmunk", Median(cpMs), Median(cpNs), cpw,
              chipmunk->Settings() + ", damping " + std::to_string(c.chipmunkDamping) +
                  "/s; a ball stepped: one on the table in a substep; " + bench::ChipmunkBuild());
    std::printf("  comparable work: %s\n", bench::Describe(tolerance).c_str());
    PrintRatio("Box2D", pool, b2w, Median(b2Ratio), kBox2dGoal, Median(b2StepRatio), kBox2dBallStepFloor,
               tolerance);
    PrintRatio("Chipmunk", pool, cpw, Median(cpRatio), kChipmunkGoal, Median(cpStepRatio),
               kChipmunkBallStepFloor, tolerance);
}

// `--breaks N` plays N breaks and nothing else, for an instruction count under callgrind:
//   valgrind --tool=callgrind --toggle-collect='*PoolBreak*' bench_physics --breaks 10
int BreaksOnly(int n) {
    bench::PoolTable t(Table());
    int steps = 0;
    for (int i = 0; i < n; ++i) steps += bench::PoolBreak(t).steps;
    std::printf("%d breaks, %d ticks\n", n, steps);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--breaks") == 0) return BreaksOnly(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    bench::PrintScaling(Table());
    return 0;
}
