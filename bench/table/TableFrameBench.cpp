// How long one frame of the playable table takes on the software renderer at the 720x1280
// design size: 16 balls with shadows, the sighter with its lines, ghost ball and cue, the power
// bar and the spin button. Measured while aiming (balls at rest) and while the break rolls
// (balls turning, sparks, the core's ticks), and while the rack is thrown onto the table from
// its interface slots (balls growing as they rise, shadows apart). The budget is 16.7 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/model/PoolDefine.h"
#include "core/pool/PoolCore.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/Scene.h"
#include "table/scenes/SandboxMode.h"
#include "table/scenes/SandboxScene.h"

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

}  // namespace

BENCHMARK_MAIN();
