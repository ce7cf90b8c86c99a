// The sandbox drawn offscreen, checked by sampled pixels: the art sits on the layout's own
// geometry (holes at the pockets, cloth inside the desk, wood outside the cushions), and the
// balls and the sight show where the core has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/MonoPool.h"
#include "scenes/sandbox/SandboxMode.h"
#include "scenes/sandbox/SandboxRackThrow.h"
#include "scenes/sandbox/SandboxScene.h"
#include "table/view/PoolView.h"

namespace banked::table {
namespace {

int Luma(engine::Color c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }
bool Greenish(engine::Color c) { return c.g > c.r + 30 && c.g > c.b + 20; }
bool Woody(engine::Color c) { return c.r > c.g + 20 && c.g > c.b; }

class SandboxScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MsgCenter::ResetForTests();
        backend = engine::SdlBackend::Create(engine::SdlBackendOptions{true});
        if (!backend) GTEST_SKIP() << "no offscreen SDL renderer here";
        scene = std::make_unique<engine::Scene>("sandbox");
        engine::Scene::SetCurrent(scene.get());
        parts = BuildSandboxScene(*scene);
    }
    void TearDown() override {
        scene.reset();
        engine::MonoPool::Clear();
        engine::MsgCenter::ResetForTests();
    }
    engine::PixelImage Frame(int ticks) {
        for (int i = 0; i < ticks; ++i) scene->Tick(1.0 / 60);
        scene->Render(backend->GetRenderer());
        return backend->GetRenderer().ReadPixels();
    }
    engine::Vec2 Screen(int posx, int posy) {
        const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(ToWorld(posx, posy, 0));
        return {s.x, s.y};
    }
    engine::Color At(const engine::PixelImage& image, engine::Vec2 p) {
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::Scene> scene;
    SandboxParts parts;
};

TEST_F(SandboxScreen, TableArtFollowsTheLayout) {
    const auto image = Frame(10);
    auto layout = core::PoolCore::current().poolInfo;
    ASSERT_TRUE(layout);
    for (const auto& h : layout->holeInfos)
        EXPECT_LT(Luma(At(image, Screen(h->posx, h->posy))), 40) << "pocket " << h->idx;
    const auto& d = *layout->deskInfo;
    // Cloth inside the desk away from the balls, wood beyond the cushions.
    EXPECT_TRUE(Greenish(At(image, Screen(d.left / 2, 0))));
    EXPECT_TRUE(Greenish(At(image, Screen(d.right - 6000, d.bottom + 9000))));
    for (engine::Vec2 p : {Screen(d.left / 3, d.top + 8000), Screen(d.right + 8000, d.top / 3)}) {
        const engine::Color c = At(image, p);
        EXPECT_TRUE(Woody(c)) << "at " << p.x << "," << p.y << ": " << int(c.r) << " " << int(c.g) << " "
                              << int(c.b);
    }
}

TEST_F(SandboxScreen, BallsAndTheGhostBallShowWhereTheCoreHasThem) {
    const auto image = Frame(10);
    ASSERT_EQ(parts.mode->phase, SandboxMode::Phase::Playing);
    auto& core = core::PoolCore::current();
    const auto& cue = core.poolInfo->ballInfos[0];
    EXPECT_GT(Luma(At(image, Screen(cue->posx, cue->posy))), 170) << "the cue ball is white";
    const auto& black = core.poolInfo->ballInfos[8];
    EXPECT_LT(Luma(At(image, Screen(black->posx + black->radius / 2, black->posy - black->radius / 2))), 90)
        << "the 8 ball is dark";
    // The sight line runs up the table from the cue ball: its dashes brighten the cloth.
    int bright = 0;
    const engine::Vec2 from = Screen(cue->posx, cue->posy),
                       to = Screen(core.sightInfo.circleAimPosx, core.sightInfo.circleAimPosy);
    for (int i = 10; i < 90; ++i) {
        const engine::Vec2 p = from + (to - from) * (static_cast<float>(i) / 100);
        if (Luma(At(image, p)) > 150) ++bright;
    }
    EXPECT_GT(bright, 20);
}

TEST_F(SandboxScreen, ThrownRackShowsInItsSlotsThenOnTheTable) {
    Frame(10);
    ASSERT_EQ(parts.mode->phase, SandboxMode::Phase::Playing);
    const auto& black = core::PoolCore::current().poolInfo->ballInfos[8];
    // Off the ball's centre, away from the white number disc.
    const float off = ToWorld(black->radius) * 0.5f;
    const engine::Vec2 onTable =
        Screen(black->posx + static_cast<int>(off * 13653), black->posy - static_cast<int>(off * 13653));
    parts.mode->ThrowRack();
    ASSERT_EQ(parts.mode->phase, SandboxMode::Phase::Throwing);
    const engine::Rect slot = parts.mode->rackThrow->slots[8]->ScreenRect();
    // Off the ball's centre, beyond the number disc, on the black.
    const engine::Vec2 inSlot{slot.x + slot.w * 0.68f, slot.y + slot.h * 0.32f};
    auto held = Frame(45);
    EXPECT_LT(Luma(At(held, inSlot)), 70) << "the 8 ball waits in its slot";
    EXPECT_TRUE(Greenish(At(held, onTable))) << "and not yet on the table";
    auto landed = Frame(200);
    ASSERT_EQ(parts.mode->phase, SandboxMode::Phase::Playing);
    EXPECT_LT(Luma(At(landed, onTable)), 90) << "the 8 ball is back on its place";
    EXPECT_TRUE(Greenish(At(landed, inSlot))) << "the slots are gone";
}

// A ball's number must read on a phone: on the 720x1280 screen its digits stand at least
// 10 pixels tall (the rows of the ball's face that hold the number's dark, grey ink).
TEST_F(SandboxScreen, BallNumbersStandTenPixelsTallOnAPhoneScreen) {
    const auto image = Frame(10);
    ASSERT_EQ(image.width, 720);
    auto& core = core::PoolCore::current();
    for (int number : {1, 2, 3, 5, 6, 9, 11, 13, 15}) {
        const auto& ball = core.poolInfo->ballInfos[static_cast<size_t>(number)];
        const engine::Vec2 centre = Screen(ball->posx, ball->posy);
        const engine::Vec2 rim = Screen(ball->posx + ball->radius, ball->posy);
        const float radius = std::abs(rim.x - centre.x);
        int top = 1 << 20, bottom = -1;
        for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y) {
            for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x) {
                if (std::hypot(x - centre.x, y - centre.y) > radius * 0.6f) continue;
                const engine::Color c = image.At(x, y);
                const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
                if (Luma(c) < 110 && spread < 50) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GE(bottom - top + 1, 10) << "ball " << number << " (" << 2 * radius << " px across)";
    }
}

}  // namespace
}  // namespace banked::table
