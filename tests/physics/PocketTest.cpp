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
                         ::testing::Values(PocketCase{"StraightIn", 0.0, true}, PocketCase{"Angled", 50.0, true},
                                           PocketCase{"TooSteep", 75.0, false},
                                           PocketCase{"Backwards", 180.0, false}),
                         [](const auto& info) { return info.param.name; });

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
