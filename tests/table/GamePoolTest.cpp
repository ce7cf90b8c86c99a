// The table view against the real pool core: building and tearing down, how views follow the
// core's updates and in which order, and the sounds chosen for strikes, contacts and pots.
#include <gtest/gtest.h>

#include <cmath>

#include "table/view/GameBag.h"
#include "table/view/GameBallInHole.h"
#include "table/view/PoolView.h"
#include "tests/table/TableTestScene.h"
#include "tests/CaseName.h"

namespace banked::table {
namespace {

using testing::TableFixture;

struct SoundIndexCase {
    int power;
    int maxPower;
    int expected;
};

class SoundIndex : public ::testing::TestWithParam<SoundIndexCase> {};

// The range up to maxPower is cut into thirds, and a power takes the number of the third it falls
// in. For 65536 a third is 21845.33, so 21845 still gives 1 while 21846 gives 2, and 43691 lies
// just past two thirds and gives 3. Zero and negative powers give 0, and powers above the maximum
// stay at 3.
TEST_P(SoundIndex, GradesByPower) {
    const auto& c = GetParam();
    EXPECT_EQ(GetSoundIndexByPower(c.power, c.maxPower), c.expected);
}

INSTANTIATE_TEST_SUITE_P(CueAndPot, SoundIndex,
                         ::testing::Values(SoundIndexCase{0, 65536, 0}, SoundIndexCase{1, 65536, 1},
                                           SoundIndexCase{21845, 65536, 1}, SoundIndexCase{21846, 65536, 2},
                                           SoundIndexCase{43691, 65536, 3}, SoundIndexCase{65536, 65536, 3},
                                           SoundIndexCase{900000, 65536, 3}, SoundIndexCase{-5, 65536, 0},
                                           SoundIndexCase{500000, 500000, 3}, SoundIndexCase{0, 500000, 0}),
                         [](const auto& info) {
                             // Both numbers go into the name because gtest needs unique names
                             // within a suite, and power 0 is tried with two maxima.
                             return banked::testing::CaseName("power", info.param.power, "of",
                                                              info.param.maxPower);
                         });

// The volume is the speed divided by 500000 and held at 1, so 250000 gives 0.5 and 800000 sounds
// no louder than 500000.
TEST(ContactVolume, IsImpactSpeedOverTheFastestBall) {
    EXPECT_FLOAT_EQ(ContactVolume(0), 0.0f);
    EXPECT_FLOAT_EQ(ContactVolume(250000), 0.5f);
    EXPECT_FLOAT_EQ(ContactVolume(500000), 1.0f);
    EXPECT_FLOAT_EQ(ContactVolume(800000), 1.0f);
}

TEST_F(TableFixture, BuildsOneViewPerBallShadowAndPocketInLayoutOrder) {
    ASSERT_EQ(pool->gameBalls.size(), layout->ballInfos.size());
    ASSERT_EQ(pool->gameBallShadows.size(), layout->ballInfos.size());
    ASSERT_EQ(pool->gameBags.size(), layout->holeInfos.size());
    for (size_t i = 0; i < layout->ballInfos.size(); ++i) {
        EXPECT_TRUE(pool->gameBalls[i]->Equals(layout->ballInfos[i]->idx));
        // Hidden until the core first reports the ball.
        EXPECT_FALSE(pool->gameBalls[i]->GetGameObject().ActiveSelf());
    }
    // The lookup goes by the ball's idx, which equals its position in the standard layout. An idx
    // that no view has gives null, so a caller must be ready for that.
    EXPECT_EQ(pool->GetGameBall(7), pool->gameBalls[7]);
    EXPECT_EQ(pool->GetGameBall(99), nullptr);
}

TEST_F(TableFixture, LaterSubscribersSeeTheViewsAlreadyMoved) {
    // Views subscribe in creation order (each ball, then its shadow), then the sighter and the
    // table touch; a listener added afterwards must find all of them already updated.
    bool checked = false;
    // Added after the fixture's Initialize, this listener runs last and can read the moved
    // transforms from inside the callback.
    Core().onUpdateBall.Add([&](const std::shared_ptr<core::BallInfo>& b, core::PoolUpdateType,
                                const core::BallUpdateDone&) {
        if (b->idx != 0) return;
        const engine::Vec3 expected = ToWorld(b->posx, b->posy, 0);
        const engine::Vec3 ball = pool->GetGameBall(0)->GetTransform().Position();
        EXPECT_NEAR(ball.x, expected.x, 1e-5);
        EXPECT_NEAR(ball.z, expected.z, 1e-5);
        const engine::Vec3 shadow = pool->gameBallShadows[0]->GetTransform().Position();
        const engine::Vec3 shadowExpected =
            GameBallShadow::ShadowOffset(ToWorld(b->posx, b->posy, shadow.y), *layout->deskInfo, b->radius);
        EXPECT_NEAR(shadow.x, shadowExpected.x, 1e-5);
        EXPECT_NEAR(shadow.z, shadowExpected.z, 1e-5);
        EXPECT_NEAR(pool->sighter->GetTransform().Position().x, expected.x, 1e-5);
        EXPECT_EQ(pool->table->ballInfo->posx, b->posx);
        checked = true;
    });
    Core().SetBall(0, 12000, -30000);
    // SetBall notifies its listeners before it returns, so no tick is needed. Without this check
    // the test would pass even if the callback never ran.
    EXPECT_TRUE(checked);
}

TEST_F(TableFixture, GlideToWhereTheBallAlreadyIsStillFinishesOnce) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    int finished = 0;
    auto cue = layout->ballInfos[0];
    Core().SetBall(
        0, cue->posx, cue->posy, [&] { ++finished; }, core::PoolUpdateType::Lerp);
    EXPECT_EQ(finished, 0);  // it completes with the move, on the next frame
    // Three frames are more than the empty move needs, so a callback fired again on a later frame
    // would be counted.
    Tick(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(TableFixture, GlideMovesAtTheSyncSpeed) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    auto* view = pool->GetGameBall(0);
    const float startZ = view->GetTransform().Position().z;
    int finished = 0;
    // One world unit away: ten units a second takes six frames.
    Core().SetBall(
        0, layout->ballInfos[0]->posx, layout->ballInfos[0]->posy + 13653, [&] { ++finished; },
        core::PoolUpdateType::Lerp);
    // Each frame covers 10/60, about 0.167 units, so three frames reach 0.5. The tolerance of 0.02
    // is well under one frame's step, so a frame too many or too few fails.
    Tick(3);
    EXPECT_NEAR(view->GetTransform().Position().z - startZ, 0.5f, 0.02f);
    EXPECT_EQ(finished, 0);
    // This makes seven frames, one more than needed: the view must stop on the target and not run
    // on to 1.17.
    Tick(4);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(view->GetTransform().Position().z - startZ, 1.0f, 1e-4f);
}

TEST_F(TableFixture, DeadBallHidesWithItsShadowAndComesBack) {
    // Views start hidden, so the balls must be shown first or the checks for hiding would pass
    // with nothing done.
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    auto ball = layout->ballInfos[3]->CloneInfo();
    ball->alive = 0;
    Core().SetBall(ball);
    EXPECT_FALSE(pool->gameBalls[3]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(pool->gameBallShadows[3]->GetGameObject().ActiveSelf());
    ball->alive = 1;
    Core().SetBall(ball);
    EXPECT_TRUE(pool->gameBalls[3]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pool->gameBallShadows[3]->GetGameObject().ActiveSelf());
}

TEST_F(TableFixture, RollingBallTakesTheLibraryOrientation) {
    auto ball = layout->ballInfos[5]->CloneInfo();
    // The squares of the four parts sum to 1, so this is already a unit quaternion, and the mixed
    // signs expose a swapped axis or a missing minus.
    ball->quax = 0.5;
    ball->quay = 0.5;
    ball->quaz = -0.5;
    ball->quaw = 0.5;
    pool->gameBalls[5]->OnEvent_UpdateBall(ball, core::PoolUpdateType::None, {});
    const engine::Quaternion q = pool->gameBalls[5]->GetTransform().LocalRotation();
    // x = quax, y = quaz, z = -quay, w = quaw.
    EXPECT_NEAR(q.x, 0.5f, 1e-5);
    EXPECT_NEAR(q.y, -0.5f, 1e-5);
    EXPECT_NEAR(q.z, -0.5f, 1e-5);
    EXPECT_NEAR(q.w, 0.5f, 1e-5);
}

TEST_F(TableFixture, UpdateForAnotherIndexChangesNothing) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    const engine::Vec3 before = pool->gameBalls[2]->GetTransform().Position();
    auto stranger = layout->ballInfos[2]->CloneInfo();
    stranger->idx = 42;
    stranger->posx += 5000;
    // The ball views share onUpdateBall, so each must pick out its own ball by idx. Taking this
    // one by mistake would shift the view by 5000 / 13653, about 0.37 units.
    pool->gameBalls[2]->OnEvent_UpdateBall(stranger, core::PoolUpdateType::None, {});
    EXPECT_EQ(pool->gameBalls[2]->GetTransform().Position(), before);
}

TEST_F(TableFixture, ClearThenSmallerLayoutLeavesNoStaleListeners) {
    // Clear has to drop the old views' subscriptions, because the core outlives them; any left
    // behind would raise the counts below.
    pool->Clear();
    auto small = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    small->ballInfos.resize(2);
    ASSERT_TRUE(pool->Initialize(small));
    // Two balls, two shadows, the sighter and the table touch.
    EXPECT_EQ(Core().onUpdateBall.Count(), 6u);
    EXPECT_EQ(Core().onUpdateBall2Hole.Count(), small->holeInfos.size());
    EXPECT_EQ(pool->gameBalls.size(), 2u);
}

TEST_F(TableFixture, ShadowLeansAwayFromTheCentre) {
    const core::DeskInfo desk = *layout->deskInfo;
    // Half of this radius is 1160.5 units, about 0.085 in world units. The corner point used below
    // is pushed out by that much in x and in z alike.
    const int r = 2321;
    const engine::Vec3 centre = GameBallShadow::ShadowOffset({0, 3, 0}, desk, r);
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.z, 0);
    // At the right cushion the shadow sits half a radius further out.
    const engine::Vec3 edge =
        GameBallShadow::ShadowOffset({ToWorld(desk.right), 3, ToWorld(desk.top)}, desk, r);
    EXPECT_NEAR(edge.x - ToWorld(desk.right), ToWorld(r) * 0.5f, 1e-5);
    EXPECT_NEAR(edge.z - ToWorld(desk.top), ToWorld(r) * 0.5f, 1e-5);
}

TEST_F(TableFixture, PocketEventStartsADropOnlyAtItsOwnPocket) {
    auto ball = layout->ballInfos[1];
    auto collision = std::make_shared<core::CollisionInfo>();
    collision->speed = 90000;
    // The events are raised by hand, with no physics behind them. The pockets all hear both, and
    // the hole passed along decides which one starts a drop.
    Core().onUpdateBall2Hole.Invoke(ball, layout->holeInfos[2], collision);
    Core().onUpdateBall2Hole.Invoke(layout->ballInfos[2], layout->holeInfos[2], collision);
    EXPECT_EQ(pool->gameBags[2]->DroppingCount(), 2);  // two balls, two falling balls
    for (size_t i = 0; i < pool->gameBags.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(pool->gameBags[i]->DroppingCount(), 0);
        }
    }
    Tick(120);
    EXPECT_EQ(pool->gameBags[2]->DroppingCount(), 0);
}

struct DropCase {
    int speed;
    float f;  // how far past the pocket centre the ball drops, in units of c along its travel
};

class DropPoint : public ::testing::TestWithParam<DropCase> {};

// The drop lies (speed / 65536 - 1) times c past the pocket's centre, capped at one c: 32768 falls
// half a c short, 65536 right on the centre, and both 131072 and 500000 a full c beyond. Here c is
// 3300 - 2321 = 979 units, the room the ball has inside the mouth.
TEST_P(DropPoint, CarriesAcrossTheMouthWithSpeed) {
    core::HoleInfo hole;
    hole.posx = 0;
    hole.posy = 0;
    hole.radius = 3300;
    hole.normalx = 65536;
    core::BallInfo ball;
    ball.radius = 2321;
    const engine::Vec3 from{-1, 3, 0};  // approaching along +x
    const auto plan = GameBallInHole::PlanDrop(from, ball, hole, GetParam().speed);
    const float c = ToWorld(hole.radius - ball.radius);
    EXPECT_NEAR(plan.drop.x, GetParam().f * c, 1e-5);
    EXPECT_NEAR(plan.beyond.x, 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DropPoint,
                         ::testing::Values(DropCase{65536, 0.0f}, DropCase{2 * 65536, 1.0f},
                                           DropCase{500000, 1.0f}, DropCase{32768, -0.5f}),
                         [](const auto& info) {
                             return banked::testing::CaseName("speed", info.param.speed);
                         });

// Speed 0 is a case of its own. The pattern of the moving cases would put the drop a full c short
// of the centre, but a ball without speed has no travel, so it falls from where it is and t1 is 0.
TEST(DropPlan, NoSpeedDropsWhereTheBallIs) {
    core::HoleInfo hole;
    hole.radius = 3300;
    core::BallInfo ball;
    ball.radius = 2321;
    const auto plan = GameBallInHole::PlanDrop({0.1f, 3, 0.1f}, ball, hole, 0);
    EXPECT_EQ(plan.t1, 0.0f);
    EXPECT_NEAR(plan.drop.x, 0.1f, 1e-6);
}

}  // namespace
}  // namespace banked::table
