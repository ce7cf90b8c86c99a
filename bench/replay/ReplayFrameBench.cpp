// What the instant replay costs on the sandbox table (16 balls after a full-power break) at the
// 720x1280 design size on SDL's software renderer, offscreen: one frame while the replay shows
// the break (every ball and shadow placed from the replay's track, the streaks drawn) against
// the table's own frame at rest while aiming, and the replay's start (the shot played again to
// rest in its own world) against the frame budget. The summary prints both frames and their
// ratio, measured in turns in this run, beside the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/model/PoolDefine.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/Scene.h"
#include "scenes/sandbox/SandboxMode.h"
#include "scenes/sandbox/SandboxScene.h"
#include "table/replay/ReplayControls.h"
#include "table/replay/ReplayPlayer.h"

namespace {

using namespace banked;

constexpr double kFrameBudgetMs = 1000.0 / 60;

struct Setup {
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::Scene> scene;
    table::SandboxParts parts;
    table::ReplayPlayer* replay = nullptr;
};

void Frame(Setup& s) {
    s.scene->Tick(1.0 / 60);
    s.scene->Render(s.backend->GetRenderer());
    s.backend->GetRenderer().Present();
}

bool AtRest() { return core::PoolCore::current().coreSM->GetCurrentStateId() == core::PoolCoreStateId::Wait; }

// The sandbox after a full-power break has come to rest: a shot to play again.
std::unique_ptr<Setup> Make() {
    auto s = std::make_unique<Setup>();
    s->backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
    if (!s->backend) return s;
    s->scene = std::make_unique<engine::Scene>("sandbox");
    engine::Scene::SetCurrent(s->scene.get());
    s->parts = table::BuildSandboxScene(*s->scene);
    for (int i = 0; i < 30; ++i) Frame(*s);
    auto& core = core::PoolCore::current();
    core.SetAim(0, core::PoolDefine::ONE);
    core.SetForce(core::PoolDefine::MAXPOWER);
    s->parts.mode->Shoot();
    for (int i = 0; i < 30 || !AtRest(); ++i) Frame(*s);
    for (int i = 0; i < 60; ++i) Frame(*s);
    s->replay = table::ReplayOf(*s->parts.gamePool);
    if (s->replay && !s->replay->CanReplay()) s->replay = nullptr;
    return s;
}

void KeepReplaying(Setup& s) {
    if (!s.replay->IsPlaying()) s.replay->Play();
}

void BM_ReplayFrame(benchmark::State& state) {
    auto s = Make();
    if (!s->backend || !s->replay)
        return state.SkipWithError("no offscreen SDL renderer, or no shot to replay");
    for (auto _ : state) {
        state.PauseTiming();
        KeepReplaying(*s);
        state.ResumeTiming();
        Frame(*s);
    }
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMillisecond);

void BM_TableFrameAtRest(benchmark::State& state) {
    auto s = Make();
    if (!s->backend) return state.SkipWithError("no offscreen SDL renderer");
    int turn = 0;
    for (auto _ : state) {
        core::PoolCore::current().SetAim((++turn % 200) * 100 - 10000, core::PoolDefine::ONE);
        Frame(*s);
    }
}
BENCHMARK(BM_TableFrameAtRest)->Unit(benchmark::kMillisecond);

void BM_ReplayStart(benchmark::State& state) {
    auto s = Make();
    if (!s->backend || !s->replay)
        return state.SkipWithError("no offscreen SDL renderer, or no shot to replay");
    for (auto _ : state) {
        s->replay->Play();
        state.PauseTiming();
        s->replay->Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplayStart)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// Whole replays and stretches of the table at rest take turns, so that load elsewhere falls on
// both; every frame of a replay counts, its streaks growing to their longest.
void PrintSummary() {
    auto s = Make();
    if (!s->backend || !s->replay) {
        std::printf("summary skipped: no offscreen SDL renderer, or no shot to replay\n");
        return;
    }
    std::vector<double> replayFrames, tableFrames, starts;
    for (int round = 0; round < 6; ++round) {
        const auto start = std::chrono::steady_clock::now();
        s->replay->Play();
        starts.push_back(Ms(start));
        while (s->replay->IsPlaying()) {
            const auto t = std::chrono::steady_clock::now();
            Frame(*s);
            replayFrames.push_back(Ms(t));
        }
        for (int i = 0; i < 120; ++i) {
            core::PoolCore::current().SetAim((i % 200) * 100 - 10000, core::PoolDefine::ONE);
            const auto t = std::chrono::steady_clock::now();
            Frame(*s);
            tableFrames.push_back(Ms(t));
        }
    }
    const double replay = Median(replayFrames), table = Median(tableFrames);
    std::sort(replayFrames.begin(), replayFrames.end());
    const double worst = replayFrames.empty() ? 0 : replayFrames[replayFrames.size() * 95 / 100];
    std::printf(
        "\nreplay of a break on the sandbox table, software renderer 720x1280 (budget %.1f ms a frame)\n",
        kFrameBudgetMs);
    std::printf(
        "  replay frame %.2f ms (95th percentile %.2f ms), table frame at rest %.2f ms: %.2fx the table's, "
        "%.0f%% of the budget  %s\n",
        replay, worst, table, table > 0 ? replay / table : 0.0, 100 * replay / kFrameBudgetMs,
        worst < kFrameBudgetMs ? "within budget" : "OVER BUDGET");
    std::printf("  replay start (the shot played again in its own world) %.2f ms, once a replay\n",
                Median(starts));
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    return 0;
}
