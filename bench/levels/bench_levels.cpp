// Judging one shot of a level: the shot played to rest in the preview world and the rules'
// verdict, as happens at every strike. Beside it, the preview alone and the physics library's
// own run of the same shot, so the rules' share is visible. Goal: judging under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/model/PoolDefine.h"
#include "engine/core/Log.h"
#include "levels/rules/RulerMgr_G.h"

using namespace banked;
using namespace banked::levels;

namespace {

// A shipped level with a full-table shot: the sealed-pocket levels hold the most balls.
std::string BusiestLevel() {
    namespace fs = std::filesystem;
    std::string best = "P1_01";
    std::size_t most = 0;
    for (const auto& e : fs::directory_iterator(fs::path(BANKED_RESOURCES) / "Configs/PVEPooInfos")) {
        std::string id = e.path().stem().string().substr(9);
        auto level = PVEPoolInfo::Load(id);
        if (!level) continue;
        std::size_t alive = 0;
        for (const auto& b : level->ballInfos) alive += b->alive == 1;
        if (alive > most) {
            most = alive;
            best = id;
        }
    }
    return best;
}

// Judges `shot` over and over on the busiest level, taking each round back again.
void JudgeRepeatedly(benchmark::State& state, const core::HitInfo* shot) {
    SetLogLevel(LogLevel::Error);
    static const std::string id = BusiestLevel();
    RulerMgr_G rules;
    if (!rules.Initialize(id)) {
        state.SkipWithError("level does not load");
        return;
    }
    const core::HitInfo played = shot ? *shot : rules.dataFactory->poolInfo->roundInfos.at(0).hitInfo;
    for (auto _ : state) {
        rules.RoundHit(played);
        benchmark::DoNotOptimize(rules.resultInfo.resultTypeNumber);
        rules.RoundReset();
    }
    state.SetLabel(id + ", " + std::to_string(rules.dataFactory->previewInfo.tick) + " ticks");
    rules.Clear();
}

// The level's recorded solution.
void BM_JudgeShot(benchmark::State& state) { JudgeRepeatedly(state, nullptr); }
BENCHMARK(BM_JudgeShot)->Unit(benchmark::kMicrosecond);

// A full-power shot straight up the table: the longest kind of shot a level can ask to judge.
void BM_JudgeBreak(benchmark::State& state) {
    core::HitInfo shot;
    shot.force = core::PoolDefine::MAXPOWER;
    JudgeRepeatedly(state, &shot);
}
BENCHMARK(BM_JudgeBreak)->Unit(benchmark::kMicrosecond);

void BM_PreviewOnly(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    static const std::string id = BusiestLevel();
    PVEDataFactory_G factory;
    if (!factory.Initialize(id)) {
        state.SkipWithError("level does not load");
        return;
    }
    core::HitInfo shot = factory.poolInfo->roundInfos.at(0).hitInfo;
    auto balls = factory.poolInfo->CloneBallInfos();
    for (auto _ : state) {
        factory.PoolPreview(balls, shot);
        benchmark::DoNotOptimize(factory.previewInfo.tick);
    }
    factory.Clear();
}
BENCHMARK(BM_PreviewOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
