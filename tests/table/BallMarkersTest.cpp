// Sealed-pocket markers, ball trails and target glows against the real core.
#include <gtest/gtest.h>

#include "engine/frame/MonoPool.h"
#include "table/GameBagClose.h"
#include "table/GameBallTargetEffect.h"
#include "table/GameBallTrail.h"
#include "table/PoolView.h"
#include "tests/table/TableTestScene.h"

namespace banked::table {
namespace {

using testing::TableFixture;

// With false, Show calls back before it returns; with true, the callback waits for the pop, which
// ends somewhere between frame 20 and frame 35, or 0.33 and 0.58 seconds at 60 frames a second.
TEST_F(TableFixture, SealShowsAtOnceOrAfterItsPop) {
    auto* seal = MonoPool::Allocate<GameBagClose>(TablePrefabs::Get().bagClose, &pool->GetGameObject());
    ASSERT_TRUE(seal);
    seal->Initialize();
    const auto& hole = layout->holeInfos[4];
    seal->Binding(HoleCloseMark{hole->idx, hole->posx, hole->posy});
    EXPECT_NEAR(seal->GetTransform().Position().x, ToWorld(hole->posx), 1e-5);
    // The seal answers to the index in its mark, and holeInfos[4] carries index 4.
    EXPECT_TRUE(seal->Equals(4));
    int shown = 0;
    seal->Show([&] { ++shown; }, false);
    EXPECT_EQ(shown, 1);
    seal->Show([&] { ++shown; }, true);
    Tick(20);  // a third of a second: still popping
    EXPECT_EQ(shown, 1);
    Tick(15);
    EXPECT_EQ(shown, 2);
    EXPECT_NEAR(seal->GetTransform().LocalScale().x, 1.0f, 1e-4);
    int hidden = 0;
    seal->Hide([&] { ++hidden; });
    Tick(35);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(seal->GetGameObject().ActiveSelf());
    seal->Unbinding();
}

TEST_F(TableFixture, TrailFollowsItsBallAndOnlyWhileItIsOnTheTable) {
    auto* trail = MonoPool::Allocate<GameBallTrail>(TablePrefabs::Get().ballTrail, &pool->GetGameObject());
    ASSERT_TRUE(trail);
    trail->Binding(layout->ballInfos[3]);
    EXPECT_EQ(trail->trail->startColor, BallColors()[3]);
    // No Tick follows, so the trail must move during the SetBall call itself. The core's y becomes
    // the world's z.
    Core().SetBall(3, 10000, 20000);
    EXPECT_NEAR(trail->GetTransform().Position().z, ToWorld(20000), 1e-5);
    // The clone keeps the layout's shared ball record alive and unchanged while the core is told
    // the ball is gone.
    auto gone = layout->ballInfos[3]->CloneInfo();
    gone->alive = 0;
    Core().SetBall(gone);
    EXPECT_FALSE(trail->GetGameObject().ActiveSelf());
    trail->Unbinding();
}

// The glow takes its colour from the first ball it is bound to. Bound again to ball 4, it follows
// that ball's position but keeps the colour of ball 2.
TEST_F(TableFixture, TargetGlowKeepsItsFirstColour) {
    auto* glow = MonoPool::Allocate<GameBallTargetEffect>(TablePrefabs::Get().ballTargetEffect, &pool->GetGameObject());
    ASSERT_TRUE(glow);
    glow->Initialize();
    glow->Binding(layout->ballInfos[2]);
    EXPECT_EQ(glow->particle->startColor, BallColors()[2]);
    glow->Unbinding();
    glow->Binding(layout->ballInfos[4]);
    Core().SetBall(4, 5000, 5000);
    EXPECT_EQ(glow->particle->startColor, BallColors()[2]);
    EXPECT_NEAR(glow->GetTransform().Position().x, ToWorld(5000), 1e-5);
    glow->Unbinding();
}

}  // namespace
}  // namespace banked::table
