// The table drawn from its layer is the table drawn afresh, pixel for pixel on the software
// renderer: alone and under a rolling break, at the design's size and letterboxed, and after the
// view or the layout changed under it. Each case plays the same frames twice from the same start,
// once with the table's layer and once drawing it afresh every frame, and compares every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/core/RandomSource.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "scenes/SceneBook.h"
#include "scenes/sandbox/SandboxMode.h"
#include "scenes/sandbox/SandboxScene.h"
#include "table/view/TableBed.h"

namespace banked::table {
namespace {

struct BedCase {
    const char* name;
    const char* scene;  // "table": the bare table; "sandbox": the rack, broken at frame 10
    int width, height;  // of the offscreen output
};

// What one play saw: a hash of every frame, and the table's layer drawings.
struct Play {
    std::vector<std::uint64_t> frames;
    int layerRedraws = 0;
};

std::uint64_t Hash(const engine::PixelImage& image) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t byte : image.rgba) h = (h ^ byte) * 1099511628211ull;
    return (h ^ static_cast<std::uint64_t>(image.width)) * 1099511628211ull;
}

class TableBedScreen : public ::testing::TestWithParam<BedCase> {
  protected:
    void SetUp() override {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        options.offscreenWidth = GetParam().width;
        options.offscreenHeight = GetParam().height;
        backend = engine::SdlBackend::Create(options);
        if (!backend) GTEST_SKIP() << "no offscreen SDL renderer here";
    }

    // Plays `frames` frames from a fresh scene; `change` runs before each frame's tick.
    Play PlayScene(bool cached, int frames, const std::function<void(int, TableBed&)>& change) {
        engine::MsgCenter::ResetForTests();
        engine::RandomSource::SetSeed(20261222);
        std::unique_ptr<engine::Scene> scene;
        SandboxParts parts;
        if (std::string(GetParam().scene) == "sandbox") {
            scene = std::make_unique<engine::Scene>("sandbox");
            engine::Scene::SetCurrent(scene.get());
            parts = BuildSandboxScene(*scene);
        } else {
            scenes::RegisterScenes();
            scene = engine::SceneRegistry::Create(GetParam().scene);
            engine::Scene::SetCurrent(scene.get());
        }
        Play play;
        TableBed* bed = scene ? scene->FindObjectOfType<TableBed>() : nullptr;
        if (bed) {
            bed->cached = cached;
            for (int frame = 0; frame < frames; ++frame) {
                if (frame == 10 && parts.mode) {
                    auto& core = core::PoolCore::current();
                    core.SetAim(0, 65536);
                    core.SetForce(65536);
                    parts.mode->Shoot();
                }
                if (change) change(frame, *bed);
                scene->Tick(1.0 / 60);
                scene->Render(backend->GetRenderer());
                play.frames.push_back(Hash(backend->GetRenderer().ReadPixels()));
                backend->GetRenderer().Present();
            }
            play.layerRedraws = bed->LayerRedraws();
        }
        scene.reset();
        engine::MonoPool::Clear();
        core::PoolCore::DestoryCore();
        engine::MsgCenter::ResetForTests();
        return play;
    }

    // The first frame the two plays differ in, or -1.
    static int FirstDifference(const Play& a, const Play& b) {
        if (a.frames.size() != b.frames.size()) return 0;
        for (std::size_t i = 0; i < a.frames.size(); ++i)
            if (a.frames[i] != b.frames[i]) return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_P(TableBedScreen, TheLayerShowsTheTableDrawnAfresh) {
    const Play cached = PlayScene(true, 45, {});
    const Play direct = PlayScene(false, 45, {});
    ASSERT_EQ(cached.frames.size(), 45u) << "the scene has a table";
    EXPECT_EQ(FirstDifference(cached, direct), -1);
    EXPECT_EQ(cached.layerRedraws, 1) << "drawn into its layer once, then copied";
    EXPECT_EQ(direct.layerRedraws, 0);
}

TEST_P(TableBedScreen, AViewOrLayoutChangeDrawsTheLayerAgain) {
    // A zoom, as a camera move makes, then a pocket moved in the layout itself.
    auto change = [](int frame, TableBed& bed) {
        if (frame == 5) engine::Camera::Main()->orthographicSize *= 1.1f;
        if (frame == 12) bed.poolInfo->holeInfos[0]->posx += 300;
    };
    const Play cached = PlayScene(true, 20, change);
    const Play direct = PlayScene(false, 20, change);
    ASSERT_EQ(cached.frames.size(), 20u);
    EXPECT_EQ(FirstDifference(cached, direct), -1);
    EXPECT_EQ(cached.layerRedraws, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TableBedScreen,
    ::testing::Values(BedCase{"BareTable", "table", engine::kDesignWidth, engine::kDesignHeight},
                      BedCase{"Break", "sandbox", engine::kDesignWidth, engine::kDesignHeight},
                      BedCase{"BareTableLetterboxed", "table", 900, 1280},
                      BedCase{"BreakScaledDown", "sandbox", 405, 720}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::table
