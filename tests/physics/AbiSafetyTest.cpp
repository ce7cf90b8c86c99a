// Bad input across the C interface is refused and changes nothing; worlds stay independent.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "TestWorld.h"

namespace pool::test {
namespace {

// Feeds the C physics interface bad handles, pointers, counts, indices and values, and checks that
// each call is turned down with no effect on ball 0. Each BadCall pairs a test name with a
// callable that gets the handle of a fresh MakeWorld world and returns the library's result; the
// Refused suite compares the ball's state on both sides of that call. The Chek suite does the same
// for placement queries. The remaining tests cover handle lifetime, separation between worlds,
// writes past a caller's buffer, exact placement and orientation, some of them through the
// TestWorld wrapper.
struct BadCall {
    std::string name;
    std::function<int(int h)> call;
};

class Refused : public ::testing::TestWithParam<BadCall> {};

// A world with two balls, one cushion (body 0) and one pocket (body 1).
int MakeWorld() {
    // The order of creation matters: setWallKinematicsParams and setHoleParams address bodies by
    // creation order, so the cushion must come before the pocket. Both are created with idx 0,
    // which is a separate number from the body number. Moving a ball, the cushion or the pocket
    // here also changes the expected answers in the Chek cases and in the tests that read ball 1
    // at x = 20000.
    int h = InitPhysics_1_0();
    std::int32_t xy[4] = {0, 0, 20000, 0}, alive[2] = {1, 1};
    InitBallNew(h, 2, xy, alive);
    CreateWall(h, 0, -50000, 30000, 50000, 30000);
    CreateHole(h, 0, 40000, 40000, 3300);
    return h;
}

// The state comparison comes before the tick, because the tick itself may change the world. The
// tick then catches what the comparison could miss, such as the other ball having been set moving.
// For the cases that ignore h and pass a bad handle, the checks show that an unrelated world was
// not touched.
TEST_P(Refused, ReturnsNegativeAndLeavesTheWorldAsItWas) {
    int h = MakeWorld();
    std::int32_t before[13], after[13];
    GetBallInfo(h, 0, before);
    EXPECT_LT(GetParam().call(h), 0) << GetParam().name;
    GetBallInfo(h, 0, after);
    EXPECT_TRUE(std::equal(before, before + 13, after)) << GetParam().name;
    // Starts at -7 so that the 0 expected in out[0] must have been written by UpdateFrameNew.
    std::int32_t out[2] = {-7, -7};
    ASSERT_EQ(UpdateFrameNew(h, out), POOL_OK);
    EXPECT_EQ(out[0], 0) << GetParam().name << ": a refused call set balls moving";
    DestroyPhysics(h);
}

// A shot with nothing wrong in it: full force, a nonzero aim in elements 1 and 2, and no spin. The
// handle cases use it so that the handle is the only reason for refusal.
const std::int32_t kShot[5] = {65536, 0, 65536, 0, 0};

// Each case should break one thing and keep the other arguments acceptable, or the refusal could
// come from the wrong check. For example, the ball parameter cases start from 170, 2321, 13107,
// 655, 852, 62259 and replace a single value; 70000 is refused as restitution because 65536 stands
// for 1.0. The names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, Refused,
    ::testing::Values(
        BadCall{"UnknownHandle", [](int) { return HitBall(123456, kShot); }},
        BadCall{"ZeroHandle", [](int) { return HitBall(0, kShot); }},
        BadCall{"NegativeHandle", [](int) { return ResetAllBall(-5); }},
        BadCall{"NullShot", [](int h) { return HitBall(h, nullptr); }},
        BadCall{"ZeroAim", [](int h) {
                    std::int32_t a[5] = {65536, 0, 0, 0, 0};
                    return HitBall(h, a);
                }},
        BadCall{"ForceAboveFull", [](int h) {
                    std::int32_t a[5] = {65537, 0, 65536, 0, 0};
                    return HitBall(h, a);
                }},
        BadCall{"NegativeForce", [](int h) {
                    std::int32_t a[5] = {-1, 0, 65536, 0, 0};
                    return HitBall(h, a);
                }},
        BadCall{"SpinOutsideTheBall", [](int h) {
                    // INT_MIN has no positive counterpart in an int, so a limit check that simply
                    // negates the spin would overflow.
                    std::int32_t a[5] = {65536, 0, 65536, INT_MIN, 0};
                    return HitBall(h, a);
                }},
        BadCall{"BallIndexPastEnd", [](int h) { return SetBall(h, 2, 0, 0, 1, 1); }},
        BadCall{"BallIndexNegative", [](int h) { return SetBall(h, -1, 0, 0, 1, 1); }},
        BadCall{"PositionFarOffTheWorld", [](int h) { return SetBall(h, 0, INT_MAX, 0, 1, 1); }},
        BadCall{"FreeBallNull", [](int h) { return FreeBall(h, nullptr); }},
        BadCall{"FreeBallIndexPastEnd", [](int h) {
                    std::int32_t a[3] = {99, 0, 0};
                    return FreeBall(h, a);
                }},
        BadCall{"CountLargerThanAWorld", [](int h) {
                    // The arrays hold one ball only, so the count has to be refused before any
                    // element is read by it.
                    std::int32_t xy[2] = {0, 0}, alive[1] = {1};
                    return InitBallNew(h, POOL_MAX_BALLS + 1, xy, alive);
                }},
        BadCall{"NegativeCount", [](int h) { return InitBallNew(h, -1, nullptr, nullptr); }},
        BadCall{"NullBallArrays", [](int h) { return InitBallNew(h, 3, nullptr, nullptr); }},
        BadCall{"ZeroMass", [](int h) { return setBallKinematicsParams(h, 0, 0, 2321, 13107, 655, 852, 62259); }},
        BadCall{"HugeRadius",
                [](int h) { return setBallKinematicsParams(h, 0, 170, INT_MAX, 13107, 655, 852, 62259); }},
        BadCall{"RestitutionAboveOne",
                [](int h) { return setBallKinematicsParams(h, 0, 170, 2321, 13107, 655, 852, 70000); }},
        BadCall{"NegativeFriction",
                [](int h) { return setBallKinematicsParams(h, 0, 170, 2321, -1, 655, 852, 62259); }},
        BadCall{"WallParamsOnAPocket", [](int h) { return setWallKinematicsParams(h, 1, 13107, 0, 55706); }},
        BadCall{"WallParamsUnknownBody", [](int h) { return setWallKinematicsParams(h, 42, 13107, 0, 55706); }},
        BadCall{"WallRestitutionAboveOne", [](int h) { return setWallKinematicsParams(h, 0, 13107, 0, INT_MAX); }},
        BadCall{"HoleParamsOnAWall", [](int h) { return setHoleParams(h, 0, 0, 0, 65536, 0, 32768); }},
        BadCall{"HoleCosineAboveOne", [](int h) { return setHoleParams(h, 1, 0, 0, 65536, 0, 65537); }},
        BadCall{"HoleWithoutMouth", [](int h) { return setHoleParams(h, 1, 0, 0, 0, 0, 32768); }},
        BadCall{"WallOffTheWorld", [](int h) { return CreateWall(h, 9, INT_MIN, 0, 0, 0); }},
        BadCall{"WallNegativeIdx", [](int h) { return CreateWall(h, -1, 0, 0, 10, 10); }},
        BadCall{"HoleNegativeIdx", [](int h) { return CreateHole(h, INT_MIN, 0, 0, 3300); }},
        BadCall{"CircleNegativeIdx", [](int h) { return CreateCircle(h, -3, 0, 0, 3300); }},
        BadCall{"HoleNegativeRadius", [](int h) { return CreateHole(h, 9, 0, 0, -5); }},
        BadCall{"UpdateNullSummary", [](int h) { return UpdateFrameNew(h, nullptr); }},
        BadCall{"InfoNull", [](int h) { return UpdateInfoNew(h, nullptr, 1); }},
        BadCall{"InfoNegativeCount", [](int h) {
                    std::int32_t out[14];
                    return UpdateInfoNew(h, out, -1);
                }},
        BadCall{"BallInfoNull", [](int h) { return GetBallInfo(h, 0, nullptr); }},
        BadCall{"BallInfoPastEnd", [](int h) {
                    std::int32_t out[13];
                    return GetBallInfo(h, 2, out);
                }},
        BadCall{"RotateNaNIndex", [](int h) {
                    // Element 0 carries the ball index in, as a double. NaN makes every ordered
                    // comparison false, so a check written as "below 0 or past the end" would let
                    // it through.
                    double out[5] = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0};
                    return GetRotate(h, out);
                }},
        BadCall{"RotateHugeIndex", [](int h) {
                    // 1e300 does not fit an integer, and converting it is undefined behaviour, so
                    // the range must be checked while the index is still a double.
                    double out[5] = {1e300, 0, 0, 0, 0};
                    return GetRotate(h, out);
                }},
        BadCall{"RotateNull", [](int h) { return GetRotate(h, nullptr); }},
        BadCall{"BallInfoAllNull", [](int h) { return GetBallInfoAll(h, 2, nullptr); }},
        BadCall{"BallInfoAllPastEnd", [](int h) {
                    // The buffer has room for three balls, so the refusal must come from the world
                    // holding only two.
                    std::int32_t out[3 * POOL_BALL_INFO_INTS];
                    return GetBallInfoAll(h, 3, out);
                }},
        BadCall{"BallInfoAllNegativeCount", [](int h) {
                    std::int32_t out[POOL_BALL_INFO_INTS];
                    return GetBallInfoAll(h, -1, out);
                }},
        BadCall{"BallInfoAllUnknownHandle", [](int) {
                    std::int32_t out[POOL_BALL_INFO_INTS];
                    return GetBallInfoAll(123456, 1, out);
                }},
        BadCall{"RotateAllNull", [](int h) { return GetRotateAll(h, 2, nullptr); }},
        BadCall{"RotateAllPastEnd", [](int h) {
                    double out[12];
                    return GetRotateAll(h, 3, out);
                }},
        BadCall{"RotateAllNegativeCount", [](int h) {
                    double out[4];
                    return GetRotateAll(h, INT_MIN, out);
                }},
        BadCall{"RotateAllUnknownHandle", [](int) {
                    double out[4];
                    return GetRotateAll(0, 1, out);
                }},
        BadCall{"SetRotatePastEnd", [](int h) { return SetRotate(h, 5, 1, 0, 0, 0); }},
        BadCall{"LockPastEnd", [](int h) { return SetBallLockRotation(h, 7, 1, 1, 1, 1); }}),
    [](const auto& info) { return info.param.name; });

TEST(Abi, DestroyedHandleIsRefusedEvenWhenItsSlotIsReused) {
    int old = InitPhysics_1_0();
    ASSERT_GT(old, 0);
    ASSERT_EQ(DestroyPhysics(old), POOL_OK);
    // Destroying twice must be an error and must not free whatever world takes the slot next.
    EXPECT_LT(DestroyPhysics(old), 0);
    int fresh = InitPhysics_1_0();
    EXPECT_NE(fresh, old);
    std::int32_t xy[2] = {0, 0}, alive[1] = {1};
    // The same arguments succeed on the fresh handle in the next step, so the old handle alone
    // explains this refusal.
    EXPECT_LT(InitBallNew(old, 1, xy, alive), 0);
    EXPECT_EQ(InitBallNew(fresh, 1, xy, alive), POOL_OK);
    DestroyPhysics(fresh);
}

// A slot's generation has room for about half a million worlds; a destroyed handle must stay
// refused after that too, never come back as the handle of a new world.
TEST(Abi, DestroyedHandleIsNeverIssuedAgain) {
    const int old = InitPhysics_1_0();
    ASSERT_GT(old, 0);
    ASSERT_EQ(DestroyPhysics(old), POOL_OK);
    // Positive handles shared out among the slots give each about INT32_MAX / POOL_MAX_WORLDS
    // values. Two more rounds than that carry a slot that is reused every time past its last
    // generation.
    constexpr int kPastTheGenerations = INT32_MAX / POOL_MAX_WORLDS + 2;
    int reissued = 0;
    for (int i = 0; i < kPastTheGenerations; ++i) {
        const int h = InitPhysics_1_0();
        ASSERT_GT(h, 0) << "after " << i << " worlds";
        if (h == old) ++reissued;
        // Destroying at once keeps a single world alive, so the loop can reuse slots and never
        // runs into the limit on live worlds.
        DestroyPhysics(h);
    }
    EXPECT_EQ(reissued, 0) << "the destroyed handle named a new world again";
    const int fresh = InitPhysics_1_0();
    std::int32_t xy[2] = {0, 0}, alive[1] = {1};
    EXPECT_LT(InitBallNew(old, 1, xy, alive), 0);
    EXPECT_EQ(InitBallNew(fresh, 1, xy, alive), POOL_OK);
    DestroyPhysics(fresh);
}

TEST(Abi, ChekBallRefusalNeverReadsAsAFreeSpot) {
    int h = MakeWorld();
    std::int32_t spot[3] = {0, -20000, 0};
    // Shows first that the spot is free, so the refusals below can only come from the null pointer
    // or the unknown handle.
    EXPECT_EQ(ChekBall(h, spot), POOL_CHECK_FREE);
    EXPECT_EQ(ChekBall(h, nullptr), POOL_CHECK_REFUSED);
    EXPECT_EQ(ChekBall(987654, spot), POOL_CHECK_REFUSED);
    std::int32_t bad[3] = {17, 0, 0};
    EXPECT_EQ(ChekBall(h, bad), POOL_CHECK_REFUSED);
    DestroyPhysics(h);
}

// The expected answer is POOL_CHECK_FREE, the index of the ball in the way, or
// POOL_CHECK_WALL_BASE plus the cushion's idx.
struct CheckCase {
    const char* name;
    int x, y;
    int expected;
};

class Chek : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Chek, AnswersWithoutChangingTheWorld) {
    int h = MakeWorld();
    std::int32_t before[13], after[13];
    GetBallInfo(h, 0, before);
    std::int32_t spot[3] = {0, GetParam().x, GetParam().y};
    EXPECT_EQ(ChekBall(h, spot), GetParam().expected);
    GetBallInfo(h, 0, after);
    EXPECT_TRUE(std::equal(before, before + 13, after));
    DestroyPhysics(h);
}

// Touching is not overlapping. With radius 2321, two centres touch at 4642, so x = 15358 beside
// ball 1 at 20000 is free, while (19000, 100) is only about 1005 away and answers 1. Against the
// cushion at y = 30000, y = 27679 is exactly one radius off and free, while 29000 is too close.
// ItsOwnPlace shows that the asked ball does not block itself.
INSTANTIATE_TEST_SUITE_P(Spots, Chek,
                         ::testing::Values(CheckCase{"Free", -20000, 0, POOL_CHECK_FREE},
                                           CheckCase{"ItsOwnPlace", 0, 0, POOL_CHECK_FREE},
                                           CheckCase{"OnBallOne", 19000, 100, 1},
                                           CheckCase{"TouchingBallOne", 20000 - 4642, 0, POOL_CHECK_FREE},
                                           CheckCase{"IntoTheCushion", 0, 29000, POOL_CHECK_WALL_BASE + 0},
                                           CheckCase{"TouchingTheCushion", 0, 30000 - 2321, POOL_CHECK_FREE}),
                         [](const auto& info) { return info.param.name; });

TEST(Abi, PocketedBallDoesNotBlockAPlacement) {
    int h = MakeWorld();
    // The 0 after the position takes ball 1 out of play but leaves it on the very spot asked
    // about, which would answer 1 if it were still in play.
    SetBall(h, 1, 20000, 0, 0, 1);
    std::int32_t spot[3] = {0, 20000, 0};
    EXPECT_EQ(ChekBall(h, spot), POOL_CHECK_FREE);
    DestroyPhysics(h);
}

TEST(Abi, WorldsAreIndependent) {
    TestWorld a, b;
    a.Balls({BallSpec{}});
    b.Balls({BallSpec{}});
    a.StrikeSpeed(300000, 0.0);
    // The worlds are stepped in turn, so motion leaking from a into b would show on the next tick
    // of b.
    for (int i = 0; i < 30; ++i) {
        a.Tick();
        EXPECT_FALSE(b.Tick());
    }
    EXPECT_GT(a.Ball(0).x(), 100000 / 2);
    EXPECT_EQ(b.Ball(0).x(), 0);
}

TEST(Abi, ManyWorldsCanLiveAtOnce) {
    std::vector<int> handles;
    for (int i = 0; i < 1000; ++i) {
        int h = InitPhysics_1_0();
        ASSERT_GT(h, 0);
        handles.push_back(h);
    }
    // A handle issued twice would fail here, since its second destroy is refused.
    for (int h : handles) EXPECT_EQ(DestroyPhysics(h), POOL_OK);
}

TEST(Abi, InfoCopiesNoMoreThanTheBufferHolds) {
    TestWorld w;
    BallSpec cue, object;
    // Leaves a gap of 100 between the surfaces, so that the cue ball makes contact within the
    // single tick below.
    object.y = 2 * 2321 + 100;
    w.Balls({cue, object});
    w.StrikeSpeed(300000, 90.0);
    std::int32_t out[2] = {0, 0};
    UpdateFrameNew(w.h(), out);
    ASSERT_GE(out[1], 1);
    std::int32_t buffer[2 * POOL_COLLISION_INTS];
    // Marks the first int of the second record. The buffer really has room for it, so an overrun
    // shows as a changed value and not as memory corruption.
    buffer[POOL_COLLISION_INTS] = 12345;
    EXPECT_EQ(UpdateInfoNew(w.h(), buffer, 1), 1);
    EXPECT_EQ(buffer[POOL_COLLISION_INTS], 12345);
    EXPECT_EQ(buffer[POOL_COL_TYPE], POOL_CONTACT_BALL);
}

// The all-balls reads write exactly the balls asked for: nothing when refused, nothing past count.
TEST(Abi, AllBallReadsWriteOnlyTheBallsAskedFor) {
    int h = MakeWorld();
    constexpr std::int32_t kMark = 0x5a5a5a5a;
    std::int32_t states[3 * POOL_BALL_INFO_INTS];
    double turns[3 * 4];
    std::fill(std::begin(states), std::end(states), kMark);
    std::fill(std::begin(turns), std::end(turns), -9.0);
    // Two of the three balls exist, yet the call must fail as a whole: the marks checked below
    // rule out a partial copy.
    EXPECT_LT(GetBallInfoAll(h, 3, states), 0);
    EXPECT_LT(GetRotateAll(h, 3, turns), 0);
    EXPECT_TRUE(std::all_of(std::begin(states), std::end(states), [](std::int32_t v) { return v == kMark; }));
    EXPECT_TRUE(std::all_of(std::begin(turns), std::end(turns), [](double v) { return v == -9.0; }));

    EXPECT_EQ(GetBallInfoAll(h, 1, states), 1);
    EXPECT_EQ(GetRotateAll(h, 1, turns), 1);
    EXPECT_EQ(states[POOL_BALL_INFO_INTS], kMark);
    EXPECT_EQ(turns[4], -9.0);
    // A count of zero is a valid request that returns 0 and writes nothing, unlike a negative
    // count, which is refused.
    EXPECT_EQ(GetBallInfoAll(h, 0, states + 2 * POOL_BALL_INFO_INTS), 0);
    EXPECT_EQ(states[2 * POOL_BALL_INFO_INTS], kMark);

    EXPECT_EQ(GetBallInfoAll(h, 2, states), 2);
    EXPECT_EQ(states[POOL_BALL_INFO_INTS + POOL_BALL_POSX], 20000);
    EXPECT_EQ(states[2 * POOL_BALL_INFO_INTS], kMark);
    DestroyPhysics(h);
}

TEST(Abi, PlacementIsExactAndStops) {
    TestWorld w;
    // Both balls start on the same spot, so they are moved apart before the first tick.
    w.Balls({BallSpec{}, BallSpec{}});
    SetBall(w.h(), 1, 12345, -6789, 1, 1);
    std::int32_t arr[3] = {0, -31000, 27001};
    EXPECT_EQ(FreeBall(w.h(), arr), POOL_OK);
    EXPECT_EQ(w.Ball(1).x(), 12345);
    EXPECT_EQ(w.Ball(1).y(), -6789);
    EXPECT_EQ(w.Ball(0).x(), -31000);
    EXPECT_EQ(w.Ball(0).y(), 27001);
    w.StrikeSpeed(300000, 0.0);
    w.Tick();
    // Placing a moving ball must also clear its velocity, otherwise it would roll off the spot on
    // the next tick.
    EXPECT_EQ(FreeBall(w.h(), arr), POOL_OK);
    EXPECT_EQ(w.Ball(0).speed(), 0.0);
    EXPECT_EQ(w.Ball(0).x(), -31000);
}

TEST(Abi, OrientationRoundTripsAndTurnsWithTheRoll) {
    TestWorld w;
    w.Balls({BallSpec{}});
    SetRotate(w.h(), 0, 0.5, 0.5, 0.5, 0.5);
    double q[5] = {0, 0, 0, 0, 0};
    ASSERT_EQ(GetRotate(w.h(), q), POOL_OK);
    EXPECT_NEAR(q[1], 0.5, 1e-9);
    EXPECT_NEAR(q[4], 0.5, 1e-9);
    // Back to no rotation, so that the angle read later is the turn made by the roll alone.
    SetRotate(w.h(), 0, 1, 0, 0, 0);
    // Rolling along +x turns the ball about +y: after a quarter turn of travel (pi/2 * R).
    w.StrikeSpeed(100000, 0.0, 0, -52429);
    double travelled = 0;
    int x0 = w.Ball(0).x();
    // A quarter turn is about 3646 units of travel. The loop ends on the first tick at or past
    // that, so the angle is compared with the distance really covered.
    while (travelled < M_PI / 2 * 2321) {
        w.Tick();
        travelled = w.Ball(0).x() - x0;
    }
    // GetRotate reads the ball index from q[0], so it is set again before the call.
    q[0] = 0;
    GetRotate(w.h(), q);
    // A turn by angle a about y gives w = cos(a/2) in q[1] and y = sin(a/2) in q[3]. At a quarter
    // turn both are about 0.707, atan2 gives pi/4, and doubling gives pi/2.
    double angle = 2 * std::atan2(q[3], q[1]);
    EXPECT_NEAR(angle, travelled / 2321.0, 0.05);
    EXPECT_NEAR(q[1] * q[1] + q[2] * q[2] + q[3] * q[3] + q[4] * q[4], 1.0, 1e-6);
}

}  // namespace
}  // namespace pool::test
