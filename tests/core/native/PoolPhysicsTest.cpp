/*
 * Tests the physics wrapper in two ways. Most tests run it over a scripted library: they set the
 * answers through s_, call the wrapper, then compare the unpacked fields or the text of the logged
 * calls, whose first number is the world's handle. The last test builds a standard table in the
 * real library and ticks it until the balls rest. Throughout, a wrapper owns one world, and a
 * handler of -1 means it has none.
 */
#include "core/native/PoolPhysics.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScriptedWorld.h"
#include "core/model/PoolConfig.h"
#include "tests/CaseName.h"

namespace banked::core {
namespace {

// The wrapper against the scripted library: what it sends and how it unpacks the answers.
class ScriptedPhysics : public ScriptedWorld {
  protected:
    // Builds one contact record of 14 ints: the type in slot 0, the two indices in slots 3 and 8,
    // the speed in slot 13. The other slots stay zero.
    static std::vector<std::int32_t> RecordOfType(int type, int idxA, int idxB) {
        std::vector<std::int32_t> r(14, 0);
        r[0] = type;
        r[3] = idxA;
        r[8] = idxB;
        r[13] = 1234;
        return r;
    }
};

TEST_F(ScriptedPhysics, TickSplitsRecordsByType) {
    PoolPhysics physics(lib_.get());
    for (int type : {0, 2, 0}) {
        auto r = RecordOfType(type, 1, 2);
        // Records lie back to back in one flat array, so three of them make 42 ints and Tick has
        // to step 14 at a time to count 3.
        s_->records.insert(s_->records.end(), r.begin(), r.end());
    }
    TickInfo tick;
    tick.tick = 41;
    physics.Tick(tick);
    EXPECT_EQ(tick.result, 1);
    EXPECT_EQ(tick.collisionCount, 3);
    EXPECT_EQ(tick.collisionInfos.size(), 3u);
    EXPECT_EQ(tick.ball2ball.size(), 2u);
    EXPECT_EQ(tick.ball2bag.size(), 1u);
    EXPECT_EQ(tick.ball2wall.size(), 0u);
    EXPECT_EQ(tick.collisionInfos[1], tick.ball2bag[0]);  // the same record, not a copy
    EXPECT_EQ(tick.ball2bag[0]->tick, 41);
    EXPECT_EQ(tick.ball2bag[0]->speed, 1234);
    // The caller numbers the tick: Tick copies the number into each record and leaves the caller's
    // own as it was.
    EXPECT_EQ(tick.tick, 41);
}

TEST_F(ScriptedPhysics, TickWithoutContactsLeavesEmptyLists) {
    PoolPhysics physics(lib_.get());
    TickInfo tick;
    // A leftover from an earlier tick. Tick must drop it even when there are no contacts, because
    // callers reuse one TickInfo and would otherwise count old contacts again.
    tick.collisionInfos.push_back(std::make_shared<CollisionInfo>());
    s_->result = 0;
    physics.Tick(tick);
    EXPECT_EQ(tick.result, 0);
    EXPECT_EQ(tick.collisionCount, 0);
    EXPECT_TRUE(tick.collisionInfos.empty());
    EXPECT_TRUE(tick.ball2ball.empty() && tick.ball2wall.empty() && tick.ball2bag.empty());
}

TEST_F(ScriptedPhysics, UnknownRecordTypesStayOnlyInTheFullList) {
    PoolPhysics physics(lib_.get());
    s_->records = RecordOfType(9, 0, 0);
    TickInfo tick;
    physics.Tick(tick);
    EXPECT_EQ(tick.collisionInfos.size(), 1u);
    EXPECT_TRUE(tick.ball2ball.empty() && tick.ball2wall.empty() && tick.ball2bag.empty());
}

TEST_F(ScriptedPhysics, CollisionRecordSlotsMapToFields) {
    PoolPhysics physics(lib_.get());
    s_->records.resize(14);
    // Slot 0 must be 1 for the record to land in ball2wall. The others hold ten times their slot
    // number, so a field read from the wrong place shows which slot it came from: idxB is 80, from
    // slot 8.
    for (int i = 0; i < 14; ++i) s_->records[i] = i == 0 ? 1 : i * 10;
    TickInfo tick;
    physics.Tick(tick);
    ASSERT_EQ(tick.ball2wall.size(), 1u);
    const CollisionInfo& c = *tick.ball2wall[0];
    EXPECT_EQ(c.posx, 10);
    EXPECT_EQ(c.posy, 20);
    EXPECT_EQ(c.idxA, 30);
    EXPECT_EQ(c.velocityAx, 40);
    EXPECT_EQ(c.velocityAy, 50);
    EXPECT_EQ(c.posAx, 60);
    EXPECT_EQ(c.posAy, 70);
    EXPECT_EQ(c.idxB, 80);
    EXPECT_EQ(c.velocityBx, 90);
    EXPECT_EQ(c.velocityBy, 100);
    EXPECT_EQ(c.posBx, 110);
    EXPECT_EQ(c.posBy, 120);
    EXPECT_EQ(c.speed, 130);
}

TEST_F(ScriptedPhysics, IdentityRotationIsPassedWFirst) {
    PoolPhysics physics(lib_.get());
    BallInfo b;
    b.idx = 3;
    b.quaw = 1.0;
    physics.SetBallRotate(b);
    EXPECT_TRUE(Called("SetRotate 1 3 1 0 0 0"));
}

struct CheckCase {
    int answer;
    bool fits;
};

class ScriptedCheck : public ScriptedPhysics, public ::testing::WithParamInterface<CheckCase> {};

// Zero is an answer that does not fit, so the wrapper has to test the sign; testing for nonzero
// would get both 0 and 3 wrong.
TEST_P(ScriptedCheck, FitsOnlyOnANegativeAnswer) {
    PoolPhysics physics(lib_.get());
    s_->chekAnswer = GetParam().answer;
    BallInfo b;
    b.idx = 2;
    b.posx = 5;
    b.posy = 6;
    EXPECT_EQ(physics.CheckBall(b), GetParam().fits);
    EXPECT_TRUE(Called("ChekBall 1 2 5 6"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ScriptedCheck,
                         ::testing::Values(CheckCase{-1, true}, CheckCase{-7, true}, CheckCase{0, false},
                                           CheckCase{3, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so an answer like -7 cannot be used as it is.
                             return banked::testing::CaseName("answer", info.param.answer);
                         });

// One GetBallInfo call fills the state and the orientation, the latter through a GetRotate call
// for the same ball. The idx must therefore be set beforehand.
TEST_F(ScriptedPhysics, BallStateAndOrientationAreReadFromTheirSlots) {
    PoolPhysics physics(lib_.get());
    BallInfo b;
    b.idx = 2;
    physics.GetBallInfo(b);
    EXPECT_EQ(b.alive, 200);
    EXPECT_EQ(b.posx, 201);
    EXPECT_EQ(b.posy, 202);
    EXPECT_EQ(b.quaw, 0.5);
    EXPECT_EQ(b.quax, -0.5);
    EXPECT_EQ(b.quay, 0.25);
    EXPECT_EQ(b.quaz, 2.0);  // the scripted library echoes slot 0, the ball's idx
    EXPECT_TRUE(Called("GetRotate 1 2 0 0 0 0"));
    physics.GetBallLineVel(b);
    EXPECT_EQ(b.lineVelx, 207);
    EXPECT_EQ(b.lineVely, 208);
}

TEST_F(ScriptedPhysics, AllBallsAreReadInOneCallEach) {
    PoolPhysics physics(lib_.get());
    // The caller provides both buffers, with one block per ball: POOL_BALL_INFO_INTS ints of state
    // and four doubles of rotation. The last double of ball 2 is at 2 * 4 + 3 = 11, the end of the
    // 12.
    std::int32_t states[3 * POOL_BALL_INFO_INTS] = {};
    double turns[3 * 4] = {};
    ASSERT_TRUE(physics.GetAllBalls(3, states, turns));
    EXPECT_TRUE(Called("GetBallInfoAll 1 3"));
    EXPECT_TRUE(Called("GetRotateAll 1 3"));
    EXPECT_EQ(states[2 * POOL_BALL_INFO_INTS + POOL_BALL_POSX], 201);
    EXPECT_EQ(turns[2 * 4 + 3], 2.0);
}

TEST_F(ScriptedPhysics, RecordsArePackedAsTheLibraryExpects) {
    PoolPhysics physics(lib_.get());
    BallInfoList balls;
    for (int i = 0; i < 2; ++i) {
        auto b = std::make_shared<BallInfo>();
        b->idx = i;
        b->posx = 10 + i;
        b->posy = 20 + i;
        b->alive = i;
        b->stop = 1;
        b->mass = 170;
        b->radius = 2321;
        b->lockRotationy = true;
        balls.push_back(b);
    }
    physics.InitBall(balls);
    physics.SetBallKinematicsParams(*balls[1]);
    physics.SetBallLockRotation(*balls[1]);
    physics.SetBall(*balls[1]);
    physics.SetBallPosition(*balls[1]);
    WallInfo w;
    w.idx = 4;
    w.sx = 1;
    w.sy = 2;
    w.tx = 3;
    w.ty = 4;
    w.crash_coefficient = 9;
    // The library answers with a handle of its own, 104 for the wall with idx 4. Later calls about
    // the wall must pass that handle and not the idx; the hole with idx 1 likewise becomes 301.
    EXPECT_EQ(physics.CreateWall(w), 104);
    physics.SetWallKinematicsParams(104, w);
    HoleInfo hole;
    hole.idx = 1;
    hole.angularCos = 5;
    EXPECT_EQ(physics.CreateHole(hole), 301);
    physics.SetHoleParams(301, hole);
    HitInfo shot;
    shot.force = 65536;
    shot.spinx = -3;
    physics.HitBall(shot);
    EXPECT_TRUE(Called("InitBallNew 1 2 (10,20,0) (11,21,1)"));
    EXPECT_TRUE(Called("setBallKinematicsParams 1 1 170 2321 0 0 0 0"));
    EXPECT_TRUE(Called("SetBallLockRotation 1 1 0 1 0 0"));
    EXPECT_TRUE(Called("SetBall 1 1 11 21 1 1"));
    EXPECT_TRUE(Called("FreeBall 1 1 11 21"));
    EXPECT_TRUE(Called("CreateWall 1 4 1 2 3 4"));
    EXPECT_TRUE(Called("setWallKinematicsParams 1 104 0 0 9"));
    EXPECT_TRUE(Called("setHoleParams 1 301 0 0 0 0 5"));
    EXPECT_TRUE(Called("HitBall 1 65536 0 65536 -3 0"));
}

TEST_F(ScriptedPhysics, WorldIsReleasedWhenDestroyedReplacedOrDropped) {
    {
        PoolPhysics physics(lib_.get());
        EXPECT_EQ(physics.handler, 1);
        physics.Destroy();
        EXPECT_EQ(physics.handler, -1);
        // Neither this second call nor the destructor may release the world again, so the list
        // below holds 1 just once.
        physics.Destroy();  // once only
    }
    EXPECT_EQ(s_->destroyed, (std::vector<std::int32_t>{1}));
    {
        PoolPhysics a(lib_.get());    // world 2
        // World 3 is created before world 2 is released, and the emptied temporary must not take
        // world 3 with it; the list therefore reads 1, 2 until a goes out of scope.
        a = PoolPhysics(lib_.get());  // world 3 replaces it
        EXPECT_EQ(a.handler, 3);
        EXPECT_EQ(s_->destroyed, (std::vector<std::int32_t>{1, 2}));
    }
    EXPECT_EQ(s_->destroyed, (std::vector<std::int32_t>{1, 2, 3}));
}

// An explicit null library leaves the wrapper without a world, and its calls give answers a caller
// can act on: a result of 0 ends a loop that ticks while the result is 1, no ball fits, and a
// wall's handle is -1.
TEST(PoolPhysics, WithoutALibraryEveryCallIsInert) {
    PoolPhysics physics(nullptr);
    EXPECT_EQ(physics.handler, -1);
    TickInfo tick;
    physics.Tick(tick);
    EXPECT_EQ(tick.result, 0);
    BallInfo b;
    EXPECT_FALSE(physics.CheckBall(b));
    EXPECT_EQ(physics.CreateWall(WallInfo{}), -1);
}

// The real library behind the wrapper: the standard table, broken.
TEST(PoolPhysics, StandardTableBreaksAndComesToRest) {
    auto info = PoolConfig::ReadyConfig(PoolConfig::STANDARD);
    ASSERT_NE(info, nullptr);
    PoolPhysics physics;
    ASSERT_GT(physics.handler, 0);
    physics.InitBall(info->ballInfos);
    for (const auto& b : info->ballInfos) {
        physics.SetBallLockRotation(*b);
        physics.SetBallKinematicsParams(*b);
    }
    // The inner call returns the handle the outer one needs, so each wall is created before its
    // parameters are set. Holes below follow the same pattern.
    for (const auto& w : info->wallInfos) physics.SetWallKinematicsParams(physics.CreateWall(*w), *w);
    for (const auto& c : info->circleInfos) physics.CreateCircle(*c);
    for (const auto& h : info->holeInfos) physics.SetHoleParams(physics.CreateHole(*h), *h);
    HitInfo shot;
    shot.force = 65536;
    physics.HitBall(shot);
    TickInfo tick;
    int ticks = 0, ballContacts = 0, cushionContacts = 0;
    // A result of 1 means the balls are still moving. The limit of 60 * 30 = 1800 ticks stops a
    // table that never settles from hanging the test; the result would then still be 1 and fail
    // the check after the loop.
    do {
        tick.tick = ticks++;
        physics.Tick(tick);
        ballContacts += static_cast<int>(tick.ball2ball.size());
        cushionContacts += static_cast<int>(tick.ball2wall.size());
    } while (tick.result == 1 && ticks < 60 * 30);
    EXPECT_EQ(tick.result, 0);
    EXPECT_LT(ticks, 60 * 10);  // a break settles within about eight seconds
    EXPECT_GT(ballContacts, 15);
    EXPECT_GT(cushionContacts, 5);
    int moved = 0;
    for (const auto& b : info->ballInfos) {
        // The copy brings along the idx that GetBallInfo looks up, and keeps the starting position
        // in b untouched for the comparison.
        BallInfo now = *b;
        physics.GetBallInfo(now);
        if (now.posx != b->posx || now.posy != b->posy) ++moved;
        physics.GetBallLineVel(now);
        EXPECT_EQ(now.lineVelx, 0);
        EXPECT_EQ(now.lineVely, 0);
    }
    EXPECT_GE(moved, 10);  // the rack spread
}

}  // namespace
}  // namespace banked::core
