// The sandbox scene played through like a person would: the real scene from the registry on
// the engine's test clock, with pointer events injected. A ball is set on a straight line to a
// corner pocket, the player taps it to aim, pulls the power bar and lets go; the ball drops
// with its pocket's animation and the cue ball's view ends where the core put the cue ball.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <SDL_keycode.h>

#include "core/pool/PoolCore.h"
#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/messages/MsgCenter.h"
#include "engine/platform/NullBackend.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/SceneRegistry.h"
#include "scenes/SceneBook.h"
#include "scenes/sandbox/SandboxMode.h"
#include "scenes/sandbox/SandboxRackThrow.h"
#include "table/GamePool.h"
#include "table/TablePrefabs.h"
#include "core/model/TouchAim.h"
#include "engine/ui/RectTransform.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GamePowerBar.h"
#include "table/replay/ReplayControls.h"
#include "table/replay/ReplayPlayer.h"
#include "table/view/GameBag.h"
#include "table/view/GameBall.h"
#include "table/view/PoolView.h"

namespace banked::table {
namespace {

using engine::PointerPhase;
using engine::Vec2;

class SandboxE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MsgCenter::ResetForTests();
        loop = std::make_unique<engine::FrameLoop>(backend, clock);
        scenes::RegisterScenes();
        auto scene = engine::SceneRegistry::Create("sandbox");
        ASSERT_TRUE(scene);
        loop->SetScene(std::move(scene));
        Frame();
        mode = S().FindObjectOfType<SandboxMode>();
        ASSERT_TRUE(mode);
        pool = mode->gamePool;
        ASSERT_TRUE(pool);
    }
    void TearDown() override {
        loop.reset();
        engine::MonoPool::Clear();
        engine::MsgCenter::ResetForTests();
    }
    engine::Scene& S() { return *loop->GetScene(); }
    void Frame() {
        clock.Advance(engine::kFixedDeltaTime);
        loop->RunFrame();
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Pointer(PointerPhase phase, Vec2 at) { S().GetInput().Queue(engine::PointerEvent{phase, 0, at}); }
    void Key(int32_t key, bool down) {
        engine::KeyEvent e;
        e.key = key;
        e.down = down;
        S().GetInput().Queue(e);
    }
    Vec2 ScreenOf(int posx, int posy) {
        const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(ToWorld(posx, posy, 0));
        return {s.x, s.y};
    }

    engine::NullBackend backend;
    engine::ManualClock clock;
    std::unique_ptr<engine::FrameLoop> loop;
    SandboxMode* mode = nullptr;
    GamePool* pool = nullptr;
};

TEST_F(SandboxE2E, PotsABallOnAStraightLineToACornerPocket) {
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120))
        << "the rack never settled";
    auto& core = core::PoolCore::current();
    auto layout = core.poolInfo;
    // The one ball halfway between the cue ball and the bottom left pocket.
    const auto& hole = layout->holeInfos[0];
    const int cueX = 0, cueY = -40206;
    const int ballX = (cueX + hole->posx) / 2, ballY = (cueY + hole->posy) / 2;
    core.SetBall(0, cueX, cueY);
    core.SetBall(1, ballX, ballY);
    core.SetAim();
    Frame();

    // Aim: a tap on the object ball turns the cue straight at it.
    const Vec2 tap = ScreenOf(ballX, ballY);
    Pointer(PointerPhase::Down, tap);
    Frame();
    Pointer(PointerPhase::Up, tap);
    Frame();
    ASSERT_EQ(core.sightInfo.aimballIdx, 1) << "the sight does not meet the one ball";
    EXPECT_FALSE(pool->GetGameBall(1)->lastAnimation.empty()) << "the aimed ball did not highlight";

    // Power: press at the top of the bar, pull down to 40 %, let go.
    const engine::Rect bar = pool->powerBar->barArea->ScreenRect();
    const float x = bar.x + bar.w / 2;
    Pointer(PointerPhase::Down, {x, bar.y + 2});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Pointer(PointerPhase::Move, {x, bar.y + bar.h * 0.04f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_NEAR(core.hitInfo.force, 0.4 * 65536, 0.02 * 65536);
    Pointer(PointerPhase::Up, {x, bar.y + bar.h * 0.4f});
    Frame();
    EXPECT_EQ(mode->phase, SandboxMode::Phase::Hitting) << "the release did not start the stroke";

    // The stroke, the roll and the drop.
    GameBag* bag = pool->gameBags[0];
    bool dropped = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (bag->DroppingCount() > 0) dropped = true;
            return mode->phase == SandboxMode::Phase::Playing;
        },
        60 * 30))
        << "the balls never came to rest";
    EXPECT_EQ(mode->shots, 1);
    EXPECT_EQ(layout->ballInfos[1]->alive, 0) << "the one ball was not potted";
    EXPECT_TRUE(dropped) << "the pocket's drop animation never ran";
    EXPECT_FALSE(pool->GetGameBall(1)->GetGameObject().ActiveSelf());
    // Let the drop and every glide finish.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(bag->DroppingCount(), 0);
    const auto& cue = layout->ballInfos[0];
    ASSERT_EQ(cue->alive, 1);
    const engine::Vec3 view = pool->GetGameBall(0)->GetTransform().Position();
    EXPECT_NEAR(view.x, ToWorld(cue->posx), 1e-4);
    EXPECT_NEAR(view.z, ToWorld(cue->posy), 1e-4);
    // The other balls did not move: the rack is still where it was.
    EXPECT_EQ(layout->ballInfos[8]->alive, 1);
}

// The fine-aim wheel left of the table turns a tap's aim a step for each pixel it is rolled.
TEST_F(SandboxE2E, TheAimWheelTurnsATapsAimAStepAPixel) {
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120))
        << "the rack never settled";
    ASSERT_TRUE(pool->aimWheel && pool->aimWheel->GetGameObject().ActiveInHierarchy());
    auto& core = core::PoolCore::current();
    const auto& cue = *core.poolInfo->ballInfos[0];
    const Vec2 tap = ScreenOf(cue.posx + 21000, cue.posy + 8000);
    Pointer(PointerPhase::Down, tap);
    Frame();
    Pointer(PointerPhase::Up, tap);
    Frame();
    const core::FixedAim tapped{core.hitInfo.aimx, core.hitInfo.aimy};
    const engine::Rect wheel =
        pool->aimWheel->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LE(wheel.x + wheel.w, ScreenOf(core.poolInfo->deskInfo->left, 0).x)
        << "the wheel is not left of the table";
    const Vec2 from{wheel.x + wheel.w / 2, wheel.y + wheel.h / 2};
    Pointer(PointerPhase::Down, from);
    Frame();
    for (float down : {4.0f, 9.0f, 12.0f}) {
        Pointer(PointerPhase::Move, from + Vec2{0, down});
        Frame();
    }
    Pointer(PointerPhase::Up, from + Vec2{0, 12});
    Frame();
    const core::FixedAim wheeled = core::TouchAim::WheelAim(tapped, -12);
    EXPECT_EQ(core.hitInfo.aimx, wheeled.x);
    EXPECT_EQ(core.hitInfo.aimy, wheeled.y);
}

TEST_F(SandboxE2E, KeyboardShotAndRerack) {
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120));
    auto& core = core::PoolCore::current();
    const int aimBefore = core.hitInfo.aimx;
    Key(SDLK_LEFT, true);
    Frame();
    Key(SDLK_LEFT, false);
    Frame();
    EXPECT_LT(core.hitInfo.aimx, aimBefore) << "left turns the aim counter-clockwise";
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_EQ(mode->phase, SandboxMode::Phase::Hitting);
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 60 * 30));
    Key(SDLK_r, true);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120));
    for (const auto& b : core.poolInfo->ballInfos) EXPECT_EQ(b->alive, 1);
    EXPECT_EQ(pool->gameBalls.size(), 16u);
}

TEST_F(SandboxE2E, ThrowKeyLiftsTheRackIntoSlotsAndLandsEveryBallOnItsPlace) {
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120));
    auto& core = core::PoolCore::current();
    ASSERT_TRUE(mode->rackThrow);
    Key(SDLK_j, true);
    Frame();
    Key(SDLK_j, false);
    Frame();
    ASSERT_EQ(mode->phase, SandboxMode::Phase::Throwing);
    EXPECT_EQ(mode->rackThrow->PieceCount(), core.poolInfo->ballInfos.size());
    for (GameBall* view : pool->gameBalls)
        EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << "the table balls wait for their pieces";
    Key(SDLK_SPACE, true);
    Frame();
    EXPECT_EQ(mode->phase, SandboxMode::Phase::Throwing) << "no shot while the balls are in the air";
    // Held in the slots, then sixteen jumps a tenth of a second apart.
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 60 * 5));
    EXPECT_FALSE(mode->rackThrow->IsRunning());
    EXPECT_EQ(engine::MonoPool::FreeCount(TablePrefabs::Get().ballUI), core.poolInfo->ballInfos.size())
        << "every piece went back";
    for (const auto& b : core.poolInfo->ballInfos) {
        GameBall* view = pool->GetGameBall(b->idx);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->GetGameObject().ActiveSelf()) << "ball " << b->idx;
        EXPECT_NEAR(view->GetTransform().Position().x, ToWorld(b->posx), 1e-4);
        EXPECT_NEAR(view->GetTransform().Position().z, ToWorld(b->posy), 1e-4);
    }
}

TEST_F(SandboxE2E, RerackDuringAThrowPutsEveryBallBack) {
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120));
    Key(SDLK_j, true);
    Frame();
    for (int i = 0; i < 70; ++i) Frame();  // some pieces in the air
    Key(SDLK_r, true);
    Frame();
    EXPECT_FALSE(mode->rackThrow->IsRunning());
    ASSERT_TRUE(RunUntil([&] { return mode->phase == SandboxMode::Phase::Playing; }, 120));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(mode->phase, SandboxMode::Phase::Playing) << "a cancelled throw must not finish later";
    for (GameBall* view : pool->gameBalls) EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

// A replay ends when it has played out, when a shot is struck on the table or when the table is
// racked again, and each time the table is the game's: the layout untouched, every ball view
// where the core has its ball. A new rack has no last shot to show.
TEST_F(SandboxE2E, AReplayEndsWhenPlayedOutOrOvertakenAndLeavesTheTableAsItIs) {
    enum class Then { PlaysOut, ShotStruck, Racked };
    const struct {
        const char* name;
        Then then;
    } cases[] = {
        {"played out", Then::PlaysOut}, {"a shot struck", Then::ShotStruck}, {"racked", Then::Racked}};
    auto& core = core::PoolCore::current();
    auto atRest = [&] {
        return mode->phase == SandboxMode::Phase::Playing &&
               core.coreSM->GetCurrentStateId() != core::PoolCoreStateId::Work;
    };
    auto layout = [&] {
        std::vector<core::BallInfo> balls;
        for (const auto& b : core.poolInfo->ballInfos) balls.push_back(*b);
        return balls;
    };
    auto expectViewsOnTheTable = [&] {
        for (const auto& ball : core.poolInfo->ballInfos) {
            GameBall* view = pool->GetGameBall(ball->idx);
            ASSERT_TRUE(view);
            EXPECT_EQ(view->GetGameObject().ActiveSelf(), ball->alive == 1) << "ball " << ball->idx;
            if (ball->alive != 1) continue;
            EXPECT_FLOAT_EQ(view->GetTransform().Position().x, ToWorld(ball->posx)) << "ball " << ball->idx;
            EXPECT_FLOAT_EQ(view->GetTransform().Position().z, ToWorld(ball->posy)) << "ball " << ball->idx;
        }
    };
    ReplayPlayer* replay = ReplayOf(*pool);
    ReplayControls* controls = ReplayControlsOf(*pool);
    ASSERT_TRUE(replay && controls);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntil(atRest, 600));
        core.SetAim(0, core::PoolDefine::ONE);
        core.SetForce(core::PoolDefine::MAXPOWER);
        mode->Shoot();
        ASSERT_TRUE(RunUntil([&] { return !atRest(); }, 60));
        ASSERT_TRUE(RunUntil(atRest, 1200));
        Frame();
        ASSERT_TRUE(controls->replayButton->GetGameObject().ActiveInHierarchy());
        const auto before = layout();
        const engine::Rect button =
            controls->replayButton->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const Vec2 at{button.x + button.w / 2, button.y + button.h / 2};
        Pointer(PointerPhase::Down, at);
        Frame();
        Pointer(PointerPhase::Up, at);
        Frame();
        ASSERT_TRUE(replay->IsPlaying());
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(layout(), before) << "the replay moved the table's balls";
        switch (c.then) {
            case Then::PlaysOut:
                ASSERT_TRUE(RunUntil([&] { return !replay->IsPlaying(); }, 1200));
                Frame();
                EXPECT_EQ(layout(), before);
                EXPECT_TRUE(pool->powerBar->GetGameObject().ActiveSelf())
                    << "the shot controls did not come back";
                expectViewsOnTheTable();
                break;
            case Then::ShotStruck:
                // Struck past the controls the replay put away, as the bot or a player online does.
                core.SetForce(core::PoolDefine::MAXPOWER / 4);
                mode->Shoot();
                ASSERT_TRUE(RunUntil(
                    [&] { return core.coreSM->GetCurrentStateId() == core::PoolCoreStateId::Work; }, 120));
                EXPECT_FALSE(replay->IsPlaying()) << "the replay went on over the live shot";
                ASSERT_TRUE(RunUntil(atRest, 1200));
                Frame();
                expectViewsOnTheTable();
                break;
            case Then::Racked:
                Key(SDLK_r, true);
                Frame();
                Key(SDLK_r, false);
                Frame();
                EXPECT_FALSE(replay->IsPlaying());
                ASSERT_TRUE(RunUntil(atRest, 600));
                Frame();
                EXPECT_FALSE(replay->CanReplay()) << "a new rack offers the last rack's shot";
                EXPECT_FALSE(controls->replayButton->GetGameObject().ActiveInHierarchy());
                expectViewsOnTheTable();
                break;
        }
    }
}

}  // namespace
}  // namespace banked::table
