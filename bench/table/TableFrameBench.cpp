// How long one frame of the playable table takes on the software renderer at the 720x1280
// design size: 16 balls with shadows, the sighter with its lines, ghost ball and cue, the power
// bar and the spin button. Measured while aiming (balls at rest) and while the break rolls
// (balls turning, sparks, the core's ticks), and while the rack is thrown onto the table from
// its interface slots (balls growing as they rise, shadows apart). The budget is 16.7 ms per frame.
// Beside them the bare table (no balls, no controls) drawn from its layer and drawn afresh, and
// the floor under any frame: one opaque copy of a picture the size of the output. The summary
// prints the bare table's frame against that floor, both measured in this run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/model/PoolDefine.h"
#include "core/pool/PoolCore.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "scenes/SceneBook.h"
#include "scenes/sandbox/SandboxMode.h"
#include "scenes/sandbox/SandboxScene.h"
#include "table/view/TableBed.h"

namespace {

using namespace banked;

struct Setup {
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::Scene> scene;
    table::SandboxParts parts;
};

void Frame(Setup& s) {
    s.scene->Tick(1.0 / 60);
    s.scene->Render(s.backend->GetRenderer());
    s.backend->GetRenderer().Present();
}

std::unique_ptr<Setup> Make() {
    auto s = std::make_unique<Setup>();
    s->backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
    if (!s->backend) return s;
    s->scene = std::make_unique<engine::Scene>("sandbox");
    engine::Scene::SetCurrent(s->scene.get());
    s->parts = table::BuildSandboxScene(*s->scene);
    for (int i = 0; i < 30; ++i) Frame(*s);  // racked, textures loaded, balls shaded
    return s;
}

void BM_TableFrameAiming(benchmark::State& state) {
    auto s = Make();
    if (!s->backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        // Keep the sight moving, as a finger would.
        core::PoolCore::current().SetAim((++turn % 200) * 100 - 10000, core::PoolDefine::ONE);
        Frame(*s);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(s->backend->GetRenderer().TrianglesThisFrame());
}
BENCHMARK(BM_TableFrameAiming)->Unit(benchmark::kMillisecond);

void BM_TableFrameBreak(benchmark::State& state) {
    auto s = Make();
    if (!s->backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    auto& core = core::PoolCore::current();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 240 == 0) {
            // A fresh full-power break every four seconds of table time.
            state.PauseTiming();
            s->parts.mode->Rack();
            for (int i = 0; i < 3; ++i) Frame(*s);
            core.SetAim(0, core::PoolDefine::ONE);
            core.SetForce(core::PoolDefine::MAXPOWER);
            s->parts.mode->Shoot();
            state.ResumeTiming();
        }
        Frame(*s);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableFrameBreak)->Unit(benchmark::kMillisecond);

void BM_TableFrameThrow(benchmark::State& state) {
    auto s = Make();
    if (!s->backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 240 == 0) {
            // The rack lifted into the slots and thrown back, again every four seconds.
            state.PauseTiming();
            s->parts.mode->Rack();
            for (int i = 0; i < 30; ++i) Frame(*s);
            s->parts.mode->ThrowRack();
            state.ResumeTiming();
        }
        Frame(*s);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableFrameThrow)->Unit(benchmark::kMillisecond);

// ---- the bare table against the one-copy floor ---------------------------------------------

// The bare table might be at most this many times the floor's frame.
constexpr double kBareTableGoal = 2.0;

struct BareTable {
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::Scene> scene;
    table::TableBed* bed = nullptr;
    engine::TextureRef floor;  // an opaque picture the size of the output
};

std::unique_ptr<BareTable> MakeBareTable() {
    auto b = std::make_unique<BareTable>();
    b->backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
    if (!b->backend) return b;
    scenes::RegisterScenes();
    b->scene = engine::SceneRegistry::Create("table");
    if (!b->scene) return b;
    engine::Scene::SetCurrent(b->scene.get());
    b->bed = b->scene->FindObjectOfType<table::TableBed>();
    engine::Renderer& r = b->backend->GetRenderer();
    b->floor = r.CreateLayer();
    if (b->floor && r.BeginLayer(*b->floor, engine::Color{30, 140, 87, 255})) r.EndLayer();
    return b;
}

void TableFrame(BareTable& b, bool cached) {
    b.bed->cached = cached;
    b.scene->Tick(1.0 / 60);
    b.scene->Render(b.backend->GetRenderer());
    b.backend->GetRenderer().Present();
}

void FloorFrame(BareTable& b) {
    engine::Renderer& r = b.backend->GetRenderer();
    r.BeginFrame(b.scene->clearColor);
    r.CopyLayer(*b.floor, r.OutputRect());
    r.Present();
}

bool Ready(const BareTable& b) { return b.backend && b.scene && b.bed && b.floor; }

void BM_BareTableFrame(benchmark::State& state) {
    auto b = MakeBareTable();
    if (!Ready(*b)) return state.SkipWithError("no offscreen SDL renderer with layers, or no table scene");
    const bool cached = state.range(0) != 0;
    for (int i = 0; i < 3; ++i) TableFrame(*b, cached);
    for (auto _ : state) TableFrame(*b, cached);
    state.SetLabel(cached ? "from its layer" : "drawn afresh");
}
BENCHMARK(BM_BareTableFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_OneOpaqueCopyFrame(benchmark::State& state) {
    auto b = MakeBareTable();
    if (!Ready(*b)) return state.SkipWithError("no offscreen SDL renderer with layers, or no table scene");
    for (auto _ : state) FloorFrame(*b);
}
BENCHMARK(BM_OneOpaqueCopyFrame)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Fn>
double Micros(int n, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

// The three take turns, round after round, so a burst of load elsewhere falls on all alike.
void PrintSummary() {
    auto b = MakeBareTable();
    if (!Ready(*b)) {
        std::printf("summary skipped: no offscreen SDL renderer with layers, or no table scene\n");
        return;
    }
    for (int i = 0; i < 3; ++i) TableFrame(*b, true);
    std::vector<double> cached, afresh, floor, cachedRatio, afreshRatio;
    for (int round = 0; round < 25; ++round) {
        cached.push_back(Micros(20, [&] { TableFrame(*b, true); }));
        afresh.push_back(Micros(20, [&] { TableFrame(*b, false); }));
        // Drawn afresh, the table left its layer: the next cached frame draws it once more.
        TableFrame(*b, true);
        TableFrame(*b, true);
        floor.push_back(Micros(20, [&] { FloorFrame(*b); }));
        cachedRatio.push_back(cached.back() / floor.back());
        afreshRatio.push_back(afresh.back() / floor.back());
    }
    const double ratio = Median(cachedRatio);
    std::printf("\nThe bare table at 720x1280 on the software renderer (median of 25 interleaved rounds):\n");
    std::printf("  from its layer        %8.1f us a frame\n", Median(cached));
    std::printf("  drawn afresh          %8.1f us a frame (%.2fx the floor)\n", Median(afresh),
                Median(afreshRatio));
    std::printf("  one opaque copy       %8.1f us a frame (the floor)\n", Median(floor));
    std::printf("  bare table: %.2fx the one-opaque-copy floor (goal %.1fx: %s)\n", ratio, kBareTableGoal,
                ratio <= kBareTableGoal ? "met" : "MISSED");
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
