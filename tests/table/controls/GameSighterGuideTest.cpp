// The tutorial's still sight: built from its template, it draws a fed sight and ignores the core.
#include <gtest/gtest.h>

#include "core/model/SightInfo.h"
#include "engine/scene/MonoPool.h"
#include "table/controls/GameSighterGuide.h"
#include "table/view/PoolView.h"
#include "tests/table/TableTestScene.h"

namespace banked::table {
namespace {

using testing::TableFixture;

TEST_F(TableFixture, GuideShowsTheFedSightAndStaysPutWhenTheAimMoves) {
    auto* guide = engine::MonoPool::Allocate<GameSighterGuide>(TablePrefabs::Get().sighterGuide);
    ASSERT_TRUE(guide);
    ASSERT_TRUE(guide->lineAim);
    ASSERT_TRUE(guide->circle);
    EXPECT_FALSE(guide->GetGameObject().ActiveSelf()) << "hidden until the tutorial shows it";
    guide->Initialize();
    const auto& cue = layout->ballInfos[0];
    core::SightInfo sight;
    // The two offsets differ, so a mix-up of posx and posy would show in the checks below.
    sight.circleAimPosx = cue->posx + 30000;
    sight.circleAimPosy = cue->posy + 50000;
    guide->SetInfo(cue, sight);
    guide->Show();
    EXPECT_TRUE(guide->GetGameObject().ActiveSelf());
    const engine::Vec3 ghost = guide->circle->GetTransform().Position();
    // The table lies flat in the world: posx maps to x and posy to z.
    EXPECT_NEAR(ghost.x, ToWorld(sight.circleAimPosx), 1e-4);
    EXPECT_NEAR(ghost.z, ToWorld(sight.circleAimPosy), 1e-4);
    EXPECT_NEAR(guide->lineAim->startPos.x, ToWorld(cue->posx), 1e-4);
    EXPECT_NEAR(guide->lineAim->finishPos.z, ToWorld(sight.circleAimPosy), 1e-4);
    EXPECT_TRUE(guide->lineAim->IsLineShown());

    // This turns the core's aim straight down the table. The two frames after it give the guide
    // time to move, which it would do if it listened to the core as the fixture's own sighter
    // does.
    Core().SetAim(0, -65536);
    Tick(2);
    EXPECT_NEAR(guide->circle->GetTransform().Position().x, ghost.x, 1e-6);
    EXPECT_NEAR(guide->circle->GetTransform().Position().z, ghost.z, 1e-6);
    guide->Hide();
    EXPECT_FALSE(guide->GetGameObject().ActiveSelf());
}

TEST_F(TableFixture, GuideWithoutABallKeepsItsPlace) {
    auto* guide = engine::MonoPool::Allocate<GameSighterGuide>(TablePrefabs::Get().sighterGuide);
    ASSERT_TRUE(guide);
    const engine::Vec3 before = guide->circle->GetTransform().Position();
    // A null ball is accepted and stored. With no ball to draw from, the circle stays where it
    // was, even though a sight is passed along.
    guide->SetInfo(nullptr, core::SightInfo{});
    EXPECT_EQ(guide->ballInfo, nullptr);
    EXPECT_NEAR(guide->circle->GetTransform().Position().x, before.x, 1e-6);
}

}  // namespace
}  // namespace banked::table
