// Sealed-pocket markers, ball trails and target glows against the real core.
#include <gtest/gtest.h>

#include "engine/scene/MonoPool.h"
#include "core/model/PoolDefine.h"
#include "table/markers/GameBagClose.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GameBallCircle.h"
#include "table/markers/GameBallTargetEffect.h"
#include "table/markers/GameBallTrail.h"
#include "table/view/PoolView.h"
#include "tests/table/TableTestScene.h"

namespace banked::table {
namespace {

using testing::TableFixture;

// Show calls back inside the call when its second argument is false, and only after the pop when
// it is true. One counter runs through both, so a callback fired twice or too early shows up as a
// wrong count.
TEST_F(TableFixture, SealShowsAtOnceOrAfterItsPop) {
    auto* seal =
        engine::MonoPool::Allocate<GameBagClose>(TablePrefabs::Get().bagClose, &pool->GetGameObject());
    ASSERT_TRUE(seal);
    seal->Initialize();
    const auto& hole = layout->holeInfos[4];
    seal->Binding(HoleCloseMark{hole->idx, hole->posx, hole->posy});
    EXPECT_NEAR(seal->GetTransform().Position().x, ToWorld(hole->posx), 1e-5);
    EXPECT_TRUE(seal->Equals(4));
    int shown = 0;
    seal->Show([&] { ++shown; }, false);
    EXPECT_EQ(shown, 1);
    seal->Show([&] { ++shown; }, true);
    // The two waits bracket the end of the pop: 20 frames are 0.33 s and too few, 35 frames are
    // 0.58 s and enough.
    Tick(20);  // a third of a second: still popping
    EXPECT_EQ(shown, 1);
    Tick(15);
    EXPECT_EQ(shown, 2);
    EXPECT_NEAR(seal->GetTransform().LocalScale().x, 1.0f, 1e-4);
    int hidden = 0;
    // Hide has an animation too, so the callback and the switched-off object are checked after 35
    // frames and not straight after the call.
    seal->Hide([&] { ++hidden; });
    Tick(35);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(seal->GetGameObject().ActiveSelf());
    seal->Unbinding();
}

// No frame is ticked here: the trail has to react inside SetBall itself, both to a move and to the
// ball leaving the table. The table's posy becomes the world's z.
TEST_F(TableFixture, TrailFollowsItsBallAndOnlyWhileItIsOnTheTable) {
    auto* trail =
        engine::MonoPool::Allocate<GameBallTrail>(TablePrefabs::Get().ballTrail, &pool->GetGameObject());
    ASSERT_TRUE(trail);
    trail->Binding(layout->ballInfos[3]);
    EXPECT_EQ(trail->trail->startColor, BallColors()[3]);
    Core().SetBall(3, 10000, 20000);
    EXPECT_NEAR(trail->GetTransform().Position().z, ToWorld(20000), 1e-5);
    // The change to alive is made on a clone and handed over through SetBall, which is how the
    // trail gets to hear of it.
    auto gone = layout->ballInfos[3]->CloneInfo();
    gone->alive = 0;
    Core().SetBall(gone);
    EXPECT_FALSE(trail->GetGameObject().ActiveSelf());
    trail->Unbinding();
}

// A ball pocketed and spotted again comes back without a streak from where it went down.
TEST_F(TableFixture, TrailOfARespottedBallStartsAtItsNewSpot) {
    auto* trail =
        engine::MonoPool::Allocate<GameBallTrail>(TablePrefabs::Get().ballTrail, &pool->GetGameObject());
    ASSERT_TRUE(trail);
    trail->Binding(layout->ballInfos[3]);
    // Six steps of 4000 units, one per frame, take the ball from x 10000 to 30000 and lay down a
    // streak. The assertion after the loop makes sure there is one, since otherwise the final
    // check would prove nothing.
    for (int i = 0; i < 6; ++i) {
        Core().SetBall(3, 10000 + 4000 * i, 20000);
        Tick(1);
    }
    ASSERT_GT(trail->trail->PositionCount(), 1);
    auto gone = layout->ballInfos[3]->CloneInfo();
    gone->alive = 0;
    Core().SetBall(gone);
    // A frame passes while the ball is gone, so the trail goes through a real off and on again and
    // not two changes within one frame.
    Tick(1);
    auto back = layout->ballInfos[3]->CloneInfo();
    back->alive = 1;
    back->posx = -30000;
    back->posy = -40000;
    Core().SetBall(back);
    Tick(2);
    ASSERT_TRUE(trail->GetGameObject().ActiveSelf());
    const engine::Vec3 spot = trail->GetTransform().Position();
    // A single point left over from the old path, near x 30000, would draw a line across the table
    // to x -30000. So every point is compared with the new spot, not just the newest.
    for (int i = 0; i < trail->trail->PositionCount(); ++i) {
        const engine::Vec3 p = trail->trail->GetPosition(i);
        EXPECT_NEAR(p.x, spot.x, 1e-3) << "point " << i;
        EXPECT_NEAR(p.z, spot.z, 1e-3) << "point " << i;
    }
    trail->Unbinding();
}

// The colour is taken at the first Binding and survives Unbinding and a second Binding. The
// position does follow the new ball: after the switch to ball 4 the glow stands at ball 4's x but
// still has ball 2's colour.
TEST_F(TableFixture, TargetGlowKeepsItsFirstColour) {
    auto* glow = engine::MonoPool::Allocate<GameBallTargetEffect>(TablePrefabs::Get().ballTargetEffect,
                                                                  &pool->GetGameObject());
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

namespace banked::table {
namespace {

using testing::TableFixture;

// Two rings at full scale around the table's origin, for ball 2. Each detail is a ring index and
// its scale. With the centre at (0, 0), a ball at (5000, 0) is simply 5000 units away, which keeps
// the distances in the tests easy to read.
BallCircleMark TwoRings() {
    BallCircleMark m;
    m.ballIdx = 2;
    m.posx = 0;
    m.posy = 0;
    m.details = {{0, 1.0f}, {1, 1.0f}};
    return m;
}

// RingOf takes the squared distance from the centre and returns the innermost ring that holds it,
// or -1 when none does. Passing a plain distance would give wrong rings without any error.
TEST(RingOf, InsideIsStrict) {
    const BallCircleMark m = TwoRings();
    const double r0 = core::PoolDefine::BALLCIRCLERADIUS[0], r1 = core::PoolDefine::BALLCIRCLERADIUS[1];
    EXPECT_EQ(GameBallCircle::RingOf(m, 0), 0);
    EXPECT_EQ(GameBallCircle::RingOf(m, r0 * r0 - 1), 0);
    EXPECT_EQ(GameBallCircle::RingOf(m, r0 * r0), 1);  // exactly on the inner ring's radius: outside it
    // The same strict comparison at the outer edge: ring 1 refuses a distance equal to its radius,
    // and as the mark has no further ring the answer is -1.
    EXPECT_EQ(GameBallCircle::RingOf(m, r1 * r1), -1);
}

// A shake is counted when the ball enters a ring from further out: once for ring 1 and once for
// ring 0, so two. Moving about within a ring or leaving them all adds nothing.
TEST_F(TableFixture, BallMovingInwardShakesTheNewRingOnce) {
    auto* circle =
        engine::MonoPool::Allocate<GameBallCircle>(TablePrefabs::Get().ballCircle, &pool->GetGameObject());
    ASSERT_TRUE(circle);
    circle->Initialize();
    circle->Binding(TwoRings());
    EXPECT_TRUE(circle->Ring(0)->ActiveSelf());
    EXPECT_TRUE(circle->Ring(1)->ActiveSelf());
    EXPECT_FALSE(circle->Ring(2)->ActiveSelf());
    Core().SetBall(2, 5000, 0);  // ring 1
    EXPECT_EQ(circle->currentCircleNumber, 1);
    Core().SetBall(2, 1000, 0);  // ring 0
    EXPECT_EQ(circle->currentCircleNumber, 0);
    EXPECT_EQ(circle->shakes, 2);
    Core().SetBall(2, 1200, 0);  // still ring 0
    EXPECT_EQ(circle->shakes, 2);
    // This is 50000 units from the centre (40000 and 30000 are the short sides of a 3-4-5
    // triangle), well past ring 1.
    Core().SetBall(2, 40000, 30000);  // out of every ring
    EXPECT_EQ(circle->currentCircleNumber, -1);
    EXPECT_EQ(circle->shakes, 2);
    // Ball 3 is put on the exact centre, which would be ring 0 if the circle did not check whose
    // ball moved.
    Core().SetBall(3, 0, 0);  // another ball changes nothing
    EXPECT_EQ(circle->currentCircleNumber, -1);
    circle->Unbinding();
}

// Show and Hide report once for the whole circle, when the last ring is done. Hide runs from the
// outside in, the reverse of Show.
TEST_F(TableFixture, CircleShowsItsRingsThenReports) {
    auto* circle =
        engine::MonoPool::Allocate<GameBallCircle>(TablePrefabs::Get().ballCircle, &pool->GetGameObject());
    circle->Initialize();
    circle->Binding(TwoRings());
    int shown = 0;
    circle->Show([&] { ++shown; });
    // Ring 1 is done at 0.6 s, which is frame 36. So 30 frames must leave the count at zero and 40
    // must bring it to one.
    Tick(30);  // ring 1 starts at 0.1 s and takes 0.5 s
    EXPECT_EQ(shown, 0);
    Tick(10);
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(circle->Ring(1)->GetTransform().LocalScale().x, 1.0f, 1e-4);
    int hidden = 0;
    circle->Hide([&] { ++hidden; });
    // The end is at 0.8 s, or frame 48, so 45 frames fall just short and the five after them go
    // past it.
    Tick(45);  // the inner ring starts last, at 0.3 s, and takes 0.5 s
    EXPECT_EQ(hidden, 0);
    Tick(5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(circle->GetGameObject().ActiveSelf());
    circle->Unbinding();
}

}  // namespace
}  // namespace banked::table

#include "table/markers/GamePoolAssist.h"

namespace banked::table {
namespace {

using testing::TableFixture;

// Adds a GamePoolAssist to the table fixture, with the prefabs it needs to make circles, glows,
// trails and seals.
class AssistFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        const auto& p = TablePrefabs::Get();
        assist = scene->CreateGameObject("GamePoolAssist")->AddComponent<GamePoolAssist>();
        // The prefabs are filled in by hand before Initialize, as nothing else in this scene sets
        // them.
        assist->ballCirclePrefab = p.ballCircle;
        assist->ballTargetEffectPrefab = p.ballTargetEffect;
        assist->ballTrailPrefab = p.ballTrail;
        assist->bagClosePrefab = p.bagClose;
        assist->Initialize();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the assist gives up its markers before the
        // base fixture does its own cleaning.
        assist->Clear();
        TableFixture::TearDown();
    }
    GamePoolAssist* assist = nullptr;
};

// ShowBagCloses compares the wanted list with what already stands: missing markers are made,
// matching ones kept and surplus ones removed. The callback waits only for new markers to pop in,
// so the second and third calls finish without a frame.
TEST_F(AssistFixture, SealsAreReconciledWithTheWantedList) {
    const std::vector<HoleCloseMark> wanted = {{1, 40560, -80767}, {4, -41506, 0}};
    int finished = 0;
    assist->ShowBagCloses(
        wanted, [&] { ++finished; }, true);
    EXPECT_EQ(finished, 0);  // two new markers pop in first
    Tick(35);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(assist->bagCloses.size(), 2u);
    // Kept to compare after the second call: the same instance under key 1 means that the marker
    // was not replaced by another.
    GameBagClose* first = assist->dicBagClose.at(1);
    // The same list again makes nothing new and finishes at once.
    assist->ShowBagCloses(
        wanted, [&] { ++finished; }, true);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(assist->dicBagClose.at(1), first);
    // Dropping a pocket from the list takes its marker away.
    assist->ShowBagCloses(
        {{1, 40560, -80767}}, [&] { ++finished; }, true);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(assist->bagCloses.size(), 1u);
    EXPECT_EQ(assist->dicBagClose.count(4), 0u);
}

// With no circle there is no last one to report, so both calls have to call back themselves.
// Otherwise a caller waiting for the callback would be stuck.
TEST_F(AssistFixture, EmptyCirclesFinishAtOnce) {
    int finished = 0;
    assist->ShowCircles({}, [&] { ++finished; });
    assist->HideCircles([&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(AssistFixture, CirclesShowAndHideAsAGroup) {
    BallCircleMark a;
    a.ballIdx = 1;
    a.details = {{0, 1.0f}};
    BallCircleMark b = a;
    b.ballIdx = 2;
    b.posx = 10000;
    int finished = 0;
    // The callback is for the group: two circles finish, yet the count goes up by one.
    assist->ShowCircles({{1, a}, {2, b}}, [&] { ++finished; });
    Tick(20);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(assist->circles.size(), 2u);
    // The map is emptied inside the call while the circles are still shrinking, so the callback
    // comes later. Code that needs a circle must not look for it in the map once hiding has begun.
    assist->HideCircles([&] { ++finished; });
    EXPECT_TRUE(assist->circles.empty());
    Tick(60);
    EXPECT_EQ(finished, 2);
}

// Circles grow in ring by ring, or stand at once at a level's start.
TEST_F(AssistFixture, CirclesGrowInOrStandAtOnce) {
    struct Case {
        bool animated;
        float firstScale;  // of the outer ring, before any frame
        int finishedAtOnce;
    };
    // Both cases run on the same assist, so the hide and the 60 frames at the end of the loop body
    // clear the table for the next one.
    for (const Case c : {Case{true, 0.0f, 0}, Case{false, 0.8f, 1}}) {
        SCOPED_TRACE(c.animated ? "animated" : "at once");
        BallCircleMark mark;
        mark.ballIdx = 0;
        // Ring 1 is left out on purpose: the indices in a record may have gaps, and a ring must
        // not be shown just because a larger one is. The scale of 0.8 also shows that rings end at
        // their own scale and not at 1.
        mark.details = {{0, 1.0f}, {2, 0.8f}};
        int finished = 0;
        assist->ShowCircles(
            {{0, mark}}, [&] { ++finished; }, c.animated);
        GameBallCircle* circle = assist->circles.at(0);
        EXPECT_EQ(finished, c.finishedAtOnce);
        EXPECT_FLOAT_EQ(circle->Ring(2)->GetTransform().LocalScale().x, c.firstScale);
        Tick(60);
        // After 60 frames both cases agree. The animated one has gone from zero to one, and the
        // other must not have reported a second time.
        EXPECT_EQ(finished, 1);
        EXPECT_FLOAT_EQ(circle->Ring(2)->GetTransform().LocalScale().x, 0.8f);
        EXPECT_FALSE(circle->Ring(1)->ActiveSelf()) << "a ring the record does not name is shown";
        assist->HideCircles({});
        Tick(60);
    }
}

// The maps hold one entry per ball passed in, and hiding empties them within the call, with no
// frame in between.
TEST_F(AssistFixture, TrailsAndGlowsOnePerBall) {
    assist->ShowBallTrails({layout->ballInfos[1], layout->ballInfos[2]});
    assist->ShowTargetEffects({layout->ballInfos[3]});
    EXPECT_EQ(assist->dicBallTrail.size(), 2u);
    EXPECT_EQ(assist->dicTargetEffects.size(), 1u);
    assist->HideBallTrails();
    assist->HideTargetEffects();
    EXPECT_TRUE(assist->dicBallTrail.empty());
    EXPECT_TRUE(assist->dicTargetEffects.empty());
}

}  // namespace
}  // namespace banked::table

namespace banked::table {
namespace {

using testing::TableFixture;

// Sets up an arrow line with its two arrow prefabs in place before Initialize, and a helper for
// simple paths.
class ArrowFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        line = scene->CreateGameObject("ArrowLine")->AddComponent<GameBallArrowLine>();
        line->arrowBluePrefab = TablePrefabs::Get().arrowBlue;
        line->arrowYellowPrefab = TablePrefabs::Get().arrowYellow;
        line->Initialize();
    }
    // A path of length 1 along z through three points 0.5 apart, with two arrows. At speed 2 an
    // arrow needs 0.5 s for it, and the second starts 0.5 / 2 = 0.25 s after the first, so it
    // arrives at 0.75 s.
    static BallArrowMark Straight(int ball, float x) {
        BallArrowMark m;
        m.ballIdx = ball;
        m.speed = 2;
        m.distance = 0.5f;
        m.count = 2;
        m.positions = {{x, 3, 0}, {x, 3, 0.5f}, {x, 3, 1}};
        return m;
    }
    GameBallArrowLine* line = nullptr;
};

TEST_F(ArrowFixture, GroupRunsItsPathAndFinishesWhenTheLastArrowArrives) {
    line->Binding({{0, Straight(0, 0)}});
    int finished = 0, arrowsDone = 0;
    // Two callbacks with different meanings: this one comes for each arrow that arrives, the one
    // passed to StartOnceDoPath once the last has.
    line->SetOneArrowFinish([&](int) { ++arrowsDone; });
    line->StartOnceDoPath([&] { ++finished; });
    ASSERT_EQ(line->arrows.size(), 2u);
    Tick(12);  // 0.2 s: the lead arrow is 0.4 along; the second waits 0.25 s to keep its distance
    ASSERT_TRUE(line->arrows[0].object.Get());
    EXPECT_NEAR(line->arrows[0].object.Get()->GetTransform().Position().z, 0.4f, 0.05f);
    EXPECT_FALSE(line->arrows[1].object.Get()->ActiveSelf());
    // Now at 35 frames, or 0.58 s: the first arrow arrived at 0.5 s and the second is still under
    // way until 0.75 s. The next 15 frames reach 0.83 s and end the group.
    Tick(23);
    EXPECT_EQ(arrowsDone, 1);
    EXPECT_EQ(finished, 0);
    Tick(15);
    EXPECT_EQ(arrowsDone, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(line->arrows.empty());
}

TEST_F(ArrowFixture, CueBallsHitStartsTheStruckBallsArrows) {
    BallArrowMark cue = Straight(0, 0);
    core::CollisionInfo hit;
    hit.collisionType = core::CollisionInfo::BallBall;
    hit.idxA = 0;
    hit.idxB = 5;
    // The key is the index of the path point where the hit happens. Here it is the middle point,
    // 0.5 along the path, with ball 0 striking ball 5.
    cue.dicCollisionInfos[1] = {hit};
    line->Binding({{0, cue}, {5, Straight(5, 1)}});
    line->StartOnceDoPath({});
    // Both balls are bound, but only the cue ball's two arrows exist yet. Those of ball 5 wait for
    // the hit.
    EXPECT_EQ(line->arrows.size(), 2u);
    // After 0.33 s the lead arrow is 0.67 along, past the hit at 0.5 but short of the end. So the
    // cue ball's two arrows are still there when ball 5's two join them, which makes four.
    Tick(20);  // the lead arrow passes path point 1
    EXPECT_EQ(line->arrows.size(), 4u);
    line->CancelDoPath();
    EXPECT_TRUE(line->arrows.empty());
}

}  // namespace
}  // namespace banked::table
