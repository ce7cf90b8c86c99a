// How long the game takes to show its main menu, and one menu frame while the demo table
// plays a shot, on the software renderer at the 720x1280 design size (SDL_VIDEODRIVER=dummy
// or offscreen; SDL_RENDER_DRIVER=software).
//   BM_MainMenuFrameDemoMoving: one frame of the menu (top bar, level card, buttons) over the
//     demo table while its balls run. Budget: 16.7 ms for 60 frames a second.
//   BM_StartToFirstMenuFrame: from nothing (backend, start scene, loading screen, the screens'
//     root) to the first frame drawn in the main menu, less the 2 s the loading screen holds
//     on purpose: the frames run on a fixed 1/60 s clock as fast as they can, and the time
//     spent in the frames of the hold is taken out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/manager/GameManager.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Clock.h"
#include "engine/data/DataPath.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "scenes/SceneBook.h"

namespace {

using namespace banked;
using Clock = std::chrono::steady_clock;
using frame::GameManager;
using frame::GameStateId;

struct Game {
    std::unique_ptr<engine::SdlBackend> backend;
    engine::ManualClock clock;
    std::unique_ptr<engine::FrameLoop> loop;

    bool Open() {
        backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
        if (!backend) return false;
        loop = std::make_unique<engine::FrameLoop>(*backend, clock);
        scenes::RegisterScenes();
        loop->SetScene(engine::SceneRegistry::Create("game"));
        return loop->GetScene() != nullptr;
    }
    void Frame() {
        clock.Advance(engine::kFixedDeltaTime);
        loop->RunFrame();
    }
    ~Game() {
        loop.reset();
        engine::MonoPool::Clear();
    }
};

// A data folder of its own, fresh for each start: the first start of a new player.
std::string FreshDataFolder() {
    static int run = 0;
    const auto folder =
        std::filesystem::temp_directory_path() / ("banked-bench-menu-" + std::to_string(++run));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    data::SetDataPath(folder.string());
    return folder.string();
}

GameStateId State() { return GameManager::Instance().CurrentStateId(); }

void BM_MainMenuFrameDemoMoving(benchmark::State& state) {
    const std::string folder = FreshDataFolder();
    Game game;
    if (!game.Open()) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    for (int i = 0; i < 400 && State() != GameStateId::GameStateMain; ++i) game.Frame();
    for (int i = 0; i < 60; ++i) game.Frame();  // the menu shown, textures loaded
    auto& core = core::PoolCore::current();
    for (auto _ : state) {
        // Only frames in which the balls run are timed; the waits between shots are skipped.
        while (core.coreSM->GetCurrentStateId() != core::PoolCoreStateId::Work) game.Frame();
        const auto start = Clock::now();
        game.Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainMenuFrameDemoMoving)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const std::string folder = FreshDataFolder();
        const auto start = Clock::now();
        Game game;
        if (!game.Open()) {
            state.SkipWithError("no offscreen SDL renderer");
            return;
        }
        // The hold runs from the root's arrival to the change to the main menu.
        Clock::duration held{};
        bool rootUp = false;
        for (int i = 0; i < 600 && State() != GameStateId::GameStateMain; ++i) {
            const auto frameStart = Clock::now();
            game.Frame();
            if (rootUp) held += Clock::now() - frameStart;
            rootUp = rootUp || game.loop->GetScene()->FindWithTag("GameRoot") != nullptr;
        }
        // The frame that changed to the menu drew the menu's first frame.
        const double seconds = std::chrono::duration<double>(Clock::now() - start - held).count();
        state.SetIterationTime(seconds);
        state.counters["hold_frames_ms"] = std::chrono::duration<double, std::milli>(held).count();
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
