// The level mode while it runs on the level screen, with the shipped levels and a throw-away
// data folder:
// - one frame (update and software drawing at 720x1280) while a recorded shot rolls, its
//   pocketed targets flying to the HUD; the budget is 16.7 ms;
// - the judging of a shot at the strike: the rules play it to rest in the level's preview
//   world and do their bookkeeping, and the HUD takes the new judged state; the goal is under
//   1 ms.
// A master-road level is used: its shot meets a pocket target while rolling and a circle
// target at rest, so both kinds of fly effect are in the air.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/manager/GameManager.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Clock.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/progress/PVEMgr.h"
#include "scenes/SceneBook.h"
#include "scenes/level/LevelDevScene.h"

namespace {

using namespace banked;
using levels::PVE_G;
using levels::PVESId_G;

struct Setup {
    std::filesystem::path data;
    std::unique_ptr<engine::SdlBackend> backend;
    engine::ManualClock clock;
    std::unique_ptr<engine::FrameLoop> loop;

    void Frame() {
        clock.Advance(engine::kFixedDeltaTime);
        loop->RunFrame();
    }
    template <class F>
    bool RunUntil(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    PVE_G* Mode() {
        auto* app = loop->GetScene()->FindObjectOfType<levels::LevelDevApp>(true);
        return app ? app->Mode() : nullptr;
    }
    bool Click(const char* name) {
        engine::GameObject* o = loop->GetScene()->Find(name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->onClick.Invoke();
        return true;
    }
    ~Setup() {
        loop.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
};

// The first master-road level of the progress tables, past its start tips, ready to shoot.
std::unique_ptr<Setup> Make() {
    auto s = std::make_unique<Setup>();
    s->data = std::filesystem::temp_directory_path() / "banked-bench-levelmode";
    std::filesystem::remove_all(s->data);
    std::filesystem::create_directories(s->data);
    data::SetDataPath(s->data.string());
    levels::PVEMgr progress;
    progress.Initialize();
    for (std::size_t n = 0; n < progress.pVEConfig.levelRandomInfos.size(); ++n) {
        if (progress.pVEConfig.levelRandomInfos[n].levelType() != levels::PVELevelType::MasterRoad) continue;
        progress.info.currentLevelNumber = static_cast<int>(n) + 1;
        progress.RandomLevelByLevelNumber();
        break;
    }
    s->backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
    if (!s->backend) return s;
    s->loop = std::make_unique<engine::FrameLoop>(*s->backend, s->clock);
    scenes::RegisterScenes();
    s->loop->SetScene(engine::SceneRegistry::Create("level"));
    s->Frame();
    if (!s->RunUntil([&] { return s->Click("Button_Play"); }, 120)) return s;  // the stand-in menu
    s->RunUntil([&] { return s->loop->GetScene()->Find("Panel_PVEStartTipsPop") && s->Mode(); }, 600);
    s->RunUntil([] { return false; }, 90);  // the tips' picture
    s->Click("Button_Play");
    s->RunUntil([&] { return s->Mode() && s->Mode()->sm->GetCurrentStateId() == PVESId_G::Playing; }, 900);
    s->RunUntil([] { return false; }, 120);  // the balls and markers in place
    return s;
}

// Strikes the level's recorded first round as the power bar's release would.
void Strike(PVE_G& mode) {
    auto& core = core::PoolCore::current();
    const core::HitInfo shot = mode.ctr->rulerMgr->dataFactory->poolInfo->roundInfos.front().hitInfo;
    core.SetAim(shot.aimx, shot.aimy);
    core.SetSpin(shot.spinx, shot.spiny);
    core.SetForce(shot.force);
    mode.OnEvent_HitBallUpdate(core.hitInfo);
}

void BM_LevelFrameDuringAShotWithFlyEffects(benchmark::State& state) {
    auto s = Make();
    if (!s->backend || !s->Mode()) {
        state.SkipWithError("the level did not reach play");
        return;
    }
    long long withEffects = 0, frames = 0;
    bool rolling = false;
    for (auto _ : state) {
        PVE_G* mode = s->Mode();
        if (!rolling || (mode && mode->sm->GetCurrentStateId() == PVESId_G::Result &&
                         mode->flyToTarget->CheckAllEffectsFinished())) {
            // Take the shot back and strike it again, out of the timing.
            state.PauseTiming();
            if (rolling) {
                mode->OnButton_LevelReset();
                s->RunUntil([&] { return mode->sm->GetCurrentStateId() == PVESId_G::Playing; }, 600);
                s->RunUntil([] { return false; }, 90);
            }
            Strike(*mode);
            rolling = true;
            state.ResumeTiming();
        }
        s->Frame();
        ++frames;
        if (!mode->flyToTarget->CheckAllEffectsFinished()) ++withEffects;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["effect_frames_pct"] = frames ? 100.0 * static_cast<double>(withEffects) / frames : 0;
}
BENCHMARK(BM_LevelFrameDuringAShotWithFlyEffects)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_JudgeShotAtTheStrike(benchmark::State& state) {
    auto s = Make();
    if (!s->backend || !s->Mode()) {
        state.SkipWithError("the level did not reach play");
        return;
    }
    PVE_G& mode = *s->Mode();
    auto& rules = *mode.ctr->rulerMgr;
    const core::HitInfo shot = rules.dataFactory->poolInfo->roundInfos.front().hitInfo;
    for (auto _ : state) {
        rules.RoundHit(shot);
        mode.vMPVEG->UpdateRulerInfo(rules.info);
        state.PauseTiming();
        rules.RoundReset();
        mode.vMPVEG->UpdateRulerInfo(rules.info);
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 1.0;
}
BENCHMARK(BM_JudgeShotAtTheStrike)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
