// How long one frame of the level screen takes on the software renderer at the 720x1280 design
// size, beside the bare table it is drawn over: the same 16 balls on the same table, then with
// the HUD (level, difficulty, two target items, shots left, three buttons), a fly effect and a
// burst of 10 chips always in flight. Goal: the level screen under 12 ms, so the game keeps
// 60 frames per second with room for the table's own effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "levels/play/effects/FloatingPanels.h"
#include "levels/play/screen/LevelScreenPanels.h"
#include "levels/play/screen/LevelTable.h"
#include "table/view/TableBed.h"

namespace {

using namespace banked;

struct Setup {
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::Scene> scene;
    levels::LevelTable table;
    levels::LevelScreenPanels panels;
    levels::VMFloatingTipsFlyIcon* flyIcon = nullptr;
    std::shared_ptr<levels::PVEInfo_G> progress = std::make_shared<levels::PVEInfo_G>();

    ~Setup() {
        scene.reset();
        if (core::PoolCore::HasCurrent()) core::PoolCore::DestoryCore();
    }
};

void Frame(Setup& s) {
    s.scene->Tick(1.0 / 60);
    s.scene->Render(s.backend->GetRenderer());
    s.backend->GetRenderer().Present();
}

std::unique_ptr<Setup> MakeTable() {
    auto s = std::make_unique<Setup>();
    s->backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
    if (!s->backend) return s;
    s->scene = std::make_unique<engine::Scene>("level-screen-bench");
    engine::Scene::SetCurrent(s->scene.get());
    s->table = levels::BuildLevelTable(*s->scene);
    auto layout = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    s->table.gamePool->Initialize(layout);
    s->table.gamePool->GetGameObject().GetComponent<table::TableBed>()->poolInfo = layout;
    return s;
}

std::shared_ptr<levels::PVETargetInfo> Target(levels::PVETargetType type) {
    auto target = std::make_shared<levels::PVETargetInfo>();
    target->SetTargetType(type);
    return target;
}

// The level screen over the table: the HUD shown with two kinds of target.
void AddScreen(Setup& s) {
    s.panels = levels::BuildLevelScreenPanels(*s.scene, s.table.virtualCamera, nullptr);
    engine::Canvas* tips = engine::ui::CreateCanvas(*s.scene, "Canvas_Tips", 20);
    s.flyIcon = levels::BuildFlyIconPanel(tips->GetGameObject());
    s.flyIcon->Initialize();
    s.panels.game->Initialize();
    s.panels.game->Show();
    levels::VMPVEG& hud = *s.panels.hud;
    hud.Initialize();
    hud.InitTargets({Target(levels::PVETargetType::InHole), Target(levels::PVETargetType::InHole),
                     Target(levels::PVETargetType::InCircle)});
    auto layout = std::make_shared<levels::PVEPoolInfo>();
    layout->totalRoundCount = 5;
    layout->defficulty = 2;
    hud.UpdatePoolInfo(layout);
    hud.UpdateRulerInfo(levels::RulerInfo_G{});
    s.progress->currentLevelNumber = 12;
    hud.UpdateDataContext(ui::Value::Record(s.progress));
    hud.Show();
    s.panels.flyToTarget->Initialize();
}

// Keeps a fly effect and at least a full burst of 10 chips in the air (a new burst starts as
// the first chips of the last one land).
void Relaunch(Setup& s) {
    if (s.panels.flyToTarget->CheckAllEffectsFinished()) {
        auto info = std::make_shared<levels::FloatingEffectFlyToTargetInfo>();
        info->startWorldPos = {0.5f, 0, 3.0f};
        info->targetWorldPos = {376, 66, 0};
        s.panels.flyToTarget->UpdateDataContext(ui::Value::Record(info));
    }
    if (s.flyIcon->goIcons.size() < 10) {
        auto info = std::make_shared<levels::FloatingTipsFlyIconInfo>();
        info->iconCount = 10;
        info->target = &s.panels.hud->GetGameObject().FindChild("GO_TopBar/GO_Rounds")->GetTransform();
        s.flyIcon->UpdateDataContext(ui::Value::Record(info));
    }
}

void Report(benchmark::State& state, Setup& s) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(s.backend->GetRenderer().TrianglesThisFrame());
}

void BM_BareTableFrame(benchmark::State& state) {
    auto s = MakeTable();
    if (!s->backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    for (int i = 0; i < 30; ++i) Frame(*s);
    for (auto _ : state) Frame(*s);
    Report(state, *s);
}
BENCHMARK(BM_BareTableFrame)->Unit(benchmark::kMillisecond);

void BM_LevelScreenFrame(benchmark::State& state) {
    auto s = MakeTable();
    if (!s->backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    AddScreen(*s);
    for (int i = 0; i < 60; ++i) {  // the HUD has slid in, textures and texts are made
        Relaunch(*s);
        Frame(*s);
    }
    double icons = 0;
    for (auto _ : state) {
        Relaunch(*s);
        icons += static_cast<double>(s->flyIcon->goIcons.size());
        Frame(*s);
    }
    Report(state, *s);
    state.counters["iconsInFlight"] =
        icons / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["effects"] = static_cast<double>(s->panels.flyToTarget->goEffcts.size());
}
BENCHMARK(BM_LevelScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    SetLogLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
