// Pockets take a ball whose centre reaches the capture circle heading into the mouth, report the
// drop once and draw the ball to the pocket's target; circles never touch anything.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"

namespace pool::test {
namespace {

struct PocketCase {
    const char* name;
    double heading;  // degrees; the pocket's mouth faces +x
    bool drops;
};

class Pocket : public ::testing::TestWithParam<PocketCase> {};

TEST_P(Pocket, CapturesOnlyBallsHeadingIntoTheMouth) {
    TestWorld w;
    double a = GetParam().heading * M_PI / 180.0;
    BallSpec cue;
    // Start so that the straight path passes over the pocket centre at (40000, 0).
    cue.x = 40000 - static_cast<int>(std::lround(std::cos(a) * 30000));
    cue.y = -static_cast<int>(std::lround(std::sin(a) * 30000));
    w.Balls({cue});
    int body = CreateHole(w.h(), 7, 40000, 0, 3300);
    ASSERT_EQ(setHoleParams(w.h(), body, 43000, 0, 65536, 0, 32768), POOL_OK);  // 60 degrees
    ASSERT_EQ(w.StrikeSpeed(300000, GetParam().heading), POOL_OK);
    int drops = 0;
    for (int i = 0; i < 600; ++i) {
        bool moving = w.Tick();
        for (const auto& r : w.Records()) {
            if (r[POOL_COL_TYPE] != POOL_CONTACT_HOLE) continue;
            ++drops;
            EXPECT_EQ(r[POOL_COL_IDXA], 0);
            EXPECT_EQ(r[POOL_COL_IDXB], 7);
            EXPECT_GT(r[POOL_COL_SPEED], 0);
        }
        if (!moving) break;
    }
    EXPECT_EQ(drops, GetParam().drops ? 1 : 0) << GetParam().name;
    BallState b = w.Ball(0);
    if (GetParam().drops) {
        EXPECT_EQ(b.alive(), 0);
        EXPECT_EQ(b.motion(), POOL_MOTION_POCKETED);
        EXPECT_EQ(b.s[POOL_BALL_HOLE], 7);
        EXPECT_EQ(b.x(), 43000);
        EXPECT_EQ(b.y(), 0);
    } else {
        EXPECT_EQ(b.alive(), 1);
        EXPECT_EQ(b.s[POOL_BALL_HOLE], -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, Pocket,
                         ::testing::Values(PocketCase{"StraightIn", 0.0, true},
                                           PocketCase{"Angled", 50.0, true},
                                           PocketCase{"TooSteep", 75.0, false},
                                           PocketCase{"Backwards", 180.0, false}),
                         [](const auto& info) { return info.param.name; });

// A ball that comes to rest over a pocket drops on the tick it stops, whatever its heading.
// The pocket at (40000, 0), radius 3300, opens toward +x and accepts up to 60 degrees off it.
constexpr int kPocketX = 40000;
constexpr int kPocketR = 3300;

int AddPocket(TestWorld& w) {
    int body = CreateHole(w.h(), 7, kPocketX, 0, kPocketR);
    setHoleParams(w.h(), body, kPocketX + 3000, 0, 65536, 0, 32768);
    return body;
}

bool OverPocket(const BallState& b) { return std::hypot(b.x() - kPocketX, b.y()) <= kPocketR; }

// Ticks to rest. Fails if a live ball is ever left still over the pocket, and returns the
// tick on which ball `idx` dropped (-1 if it never did).
int TickWatchingPocket(TestWorld& w, int balls, int idx) {
    int dropTick = -1;
    for (int tick = 1; tick <= 60 * 30; ++tick) {
        bool moving = w.Tick();
        for (const auto& r : w.Records()) {
            if (r[POOL_COL_TYPE] != POOL_CONTACT_HOLE) continue;
            EXPECT_EQ(r[POOL_COL_IDXB], 7);
            if (r[POOL_COL_IDXA] == idx) {
                EXPECT_EQ(dropTick, -1) << "dropped twice";
                dropTick = tick;
            }
        }
        for (int i = 0; i < balls; ++i) {
            BallState b = w.Ball(i);
            EXPECT_FALSE(b.alive() && b.speed() == 0 && OverPocket(b))
                << "ball " << i << " lies still over the pocket after tick " << tick << " at (" << b.x()
                << ", " << b.y() << ")";
        }
        if (!moving) break;
    }
    return dropTick;
}

struct SlowStopCase {
    const char* name;
    double heading;   // degrees; never into the mouth, so only stopping can drop it
    int startOffset;  // start this far from the pocket centre, against the heading
    int speed;
};

class StopsOverPocket : public ::testing::TestWithParam<SlowStopCase> {};

TEST_P(StopsOverPocket, RollingBallThatStopsInsideDrops) {
    const SlowStopCase& c = GetParam();
    double a = c.heading * M_PI / 180.0;
    BallSpec ball;
    ball.x = kPocketX - static_cast<int>(std::lround(std::cos(a) * c.startOffset));
    ball.y = -static_cast<int>(std::lround(std::sin(a) * c.startOffset));
    TestWorld w;
    w.Balls({ball});
    AddPocket(w);
    // A tip at the natural-roll height: it rolls from the start and slows only by rolling friction.
    ASSERT_EQ(w.StrikeSpeed(c.speed, c.heading, 0, -52429), POOL_OK);
    int dropTick = TickWatchingPocket(w, 1, 0);
    EXPECT_GT(dropTick, 1) << c.name;
    BallState b = w.Ball(0);
    EXPECT_EQ(b.alive(), 0) << c.name;
    EXPECT_EQ(b.motion(), POOL_MOTION_POCKETED) << c.name;
    EXPECT_EQ(b.s[POOL_BALL_HOLE], 7) << c.name;
}

// Rolling friction of the standard cloth (0.01 g) stops a ball rolling at v after v^2 / 15900
// units: 7500 units/s runs about 3500 units.
INSTANTIATE_TEST_SUITE_P(Headings, StopsOverPocket,
                         ::testing::Values(SlowStopCase{"OutOfTheMouth", 180.0, 4000, 7500},
                                           SlowStopCase{"Across", 90.0, 4000, 7500},
                                           SlowStopCase{"SteeplyOut", 120.0, 3800, 7000}),
                         [](const auto& info) { return info.param.name; });

struct StunCase {
    const char* name;
    int restitution;  // 1.0 stops the cue ball dead at the contact; less leaves it creeping on
};

class StunOverPocket : public ::testing::TestWithParam<StunCase> {};

TEST_P(StunOverPocket, CueBallStoppedByAStunShotDrops) {
    // The cue ball runs out of the mouth (-x) and meets the object ball, which lies outside
    // the capture circle, with its centre well inside it.
    BallSpec cue, object;
    cue.restitution = object.restitution = GetParam().restitution;
    cue.x = kPocketX + 6000;
    object.x = kPocketX + 2800 - 2 * 2321 - 1;
    TestWorld w;
    w.Balls({cue, object});
    AddPocket(w);
    ASSERT_EQ(w.StrikeSpeed(300000, 180.0), POOL_OK);
    int dropTick = TickWatchingPocket(w, 2, 0);
    EXPECT_GT(dropTick, 0) << GetParam().name;
    EXPECT_EQ(w.Ball(0).alive(), 0) << GetParam().name;
    EXPECT_EQ(w.Ball(1).alive(), 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Restitutions, StunOverPocket,
                         ::testing::Values(StunCase{"DeadAtTheContact", 65536}, StunCase{"Creeping", 62259}),
                         [](const auto& info) { return info.param.name; });

TEST(Pocket, BallAtRestOverAPocketDropsOnTheFirstTickWhileAnotherMoves) {
    BallSpec cue, resting;
    cue.x = -40000;
    resting.x = kPocketX + 1000;
    resting.y = 500;
    TestWorld w;
    w.Balls({cue, resting});
    AddPocket(w);
    ASSERT_EQ(SetBall(w.h(), 1, resting.x, resting.y, 1, 1), POOL_OK);
    ASSERT_EQ(w.StrikeSpeed(100000, 90.0), POOL_OK);  // away from the pocket
    EXPECT_EQ(TickWatchingPocket(w, 2, 1), 1);
    EXPECT_EQ(w.Ball(1).alive(), 0);
    EXPECT_EQ(w.Ball(0).alive(), 1);
}

TEST(Pocket, DroppedBallNoLongerCollides) {
    TestWorld w;
    BallSpec cue, other;
    cue.x = 20000;
    other.x = 60000;  // behind the pocket, on the path
    w.Balls({cue, other});
    int body = CreateHole(w.h(), 0, 40000, 0, 3300);
    setHoleParams(w.h(), body, 40000, 0, 65536, 0, 0);
    w.StrikeSpeed(300000, 0.0);
    w.RunToRest();
    EXPECT_EQ(w.Ball(0).alive(), 0);
    EXPECT_EQ(w.Ball(1).x(), 60000);
}

TEST(Circle, RegisteredCirclesDoNotCollide) {
    TestWorld w;
    w.Balls({BallSpec{}});
    EXPECT_GE(CreateCircle(w.h(), 0, 20000, 0, 6690), 0);
    w.StrikeSpeed(200000, 0.0);
    for (int i = 0; i < 30; ++i) {
        w.Tick();
        EXPECT_TRUE(w.Records().empty());
    }
    EXPECT_GT(w.Ball(0).x(), 40000);
}

}  // namespace
}  // namespace pool::test
