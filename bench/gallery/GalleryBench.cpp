// How long one frame of the gallery takes on the software renderer at the 720x1280 design
// size: the scene's update (tweens, particles, trails, rolling balls) and its drawing.
// The budget is 16.7 ms (60 frames per second); the figure printed is per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/Scene.h"
#include "scenes/gallery/GalleryScene.h"

namespace {

using namespace banked::engine;

struct Setup {
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Scene> scene;
};

Setup& Shared() {
    static Setup setup = [] {
        Setup s;
        s.backend = SdlBackend::Create(SdlBackendOptions{true});
        if (s.backend) {
            s.scene = std::make_unique<Scene>("gallery");
            banked::table::BuildGalleryScene(*s.scene);
            // Warm up: fonts opened, textures loaded, text laid out.
            for (int i = 0; i < 10; ++i) {
                s.scene->Tick(1.0 / 60);
                s.scene->Render(s.backend->GetRenderer());
                s.backend->GetRenderer().Present();
            }
        }
        return s;
    }();
    return setup;
}

void BM_GalleryFrame(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    Renderer& renderer = s.backend->GetRenderer();
    for (auto _ : state) {
        s.scene->Tick(1.0 / 60);
        s.scene->Render(renderer);
        renderer.Present();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(renderer.TrianglesThisFrame());
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

// The same frame read back into memory, as the screenshot tests do.
void BM_GalleryFrameWithReadback(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.backend) {
        state.SkipWithError("no offscreen SDL renderer");
        return;
    }
    Renderer& renderer = s.backend->GetRenderer();
    for (auto _ : state) {
        s.scene->Tick(1.0 / 60);
        s.scene->Render(renderer);
        benchmark::DoNotOptimize(renderer.ReadPixels());
        renderer.Present();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GalleryFrameWithReadback)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless and software-drawn unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    banked::SetLogLevel(banked::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
