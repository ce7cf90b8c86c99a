// Known billiard physics, measured through the library's C interface.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "tests/CaseName.h"

namespace pool::test {
namespace {

constexpr int R = 2321;
constexpr int kElastic = 65536;
constexpr double kDeg = 180.0 / M_PI;

double AngleBetween(double ax, double ay, double bx, double by) {
    return std::acos((ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by))) * kDeg;
}

// Plays ticks until the first ball-ball contact; false if none within a few seconds.
bool TickToFirstContact(TestWorld& w) {
    for (int i = 0; i < 600; ++i) {
        w.Tick();
        for (const auto& r : w.Records()) {
            if (r[POOL_COL_TYPE] == POOL_CONTACT_BALL) return true;
        }
    }
    return false;
}

struct SlideCase {
    int speed;
    int sliding;
};

class FiveSevenths : public ::testing::TestWithParam<SlideCase> {};

TEST_P(FiveSevenths, CentreStruckBallRollsAtFiveSeventhsOfItsSpeed) {
    TestWorld w;
    BallSpec cue;
    cue.sliding = GetParam().sliding;
    w.Balls({cue});
    ASSERT_EQ(w.StrikeSpeed(GetParam().speed, 90.0), POOL_OK);
    double start = w.Ball(0).speed();
    ASSERT_GT(start, 0.0);
    int ticks = 0;
    while (w.Ball(0).motion() == POOL_MOTION_SLIDING && ticks < 600) {
        w.Tick();
        ++ticks;
    }
    ASSERT_EQ(w.Ball(0).motion(), POOL_MOTION_ROLLING);
    EXPECT_GT(ticks, 1);  // it did slide
    EXPECT_NEAR(w.Ball(0).speed() / start, 5.0 / 7.0, 0.01 * 5.0 / 7.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FiveSevenths,
                         ::testing::Values(SlideCase{731025, 13107}, SlideCase{300000, 13107},
                                           SlideCase{60000, 13107}, SlideCase{300000, 6554},
                                           SlideCase{300000, 32768}),
                         [](const auto& info) {
                             return banked::testing::CaseName("speed", info.param.speed, "sliding",
                                                              info.param.sliding);
                         });

class StunCut : public ::testing::TestWithParam<double> {};

TEST_P(StunCut, CueBallLeavesAtRightAnglesToTheObjectBall) {
    double cut = GetParam() / kDeg;
    BallSpec cue, object;
    cue.restitution = object.restitution = kElastic;
    object.x = static_cast<int>(std::lround(2 * R * std::sin(cut)));
    object.y = static_cast<int>(std::lround(2 * R * std::cos(cut))) + 600;  // a hair away: no roll yet
    TestWorld w;
    w.Balls({cue, object});
    ASSERT_EQ(w.StrikeSpeed(250000, 90.0), POOL_OK);
    ASSERT_TRUE(TickToFirstContact(w));
    BallState c = w.Ball(0), o = w.Ball(1);
    EXPECT_NEAR(AngleBetween(c.vx(), c.vy(), o.vx(), o.vy()), 90.0, 2.0);
    // The object ball leaves along the line of centres.
    EXPECT_NEAR(std::atan2(o.vx(), o.vy()) * kDeg, GetParam(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(CutAngles, StunCut, ::testing::Values(10.0, 20.0, 30.0, 45.0, 60.0),
                         [](const auto& info) { return banked::testing::CaseName(info.param, "degrees"); });

class RollingCut : public ::testing::TestWithParam<double> {};

TEST_P(RollingCut, RollingCueBallDeflectsByTheNaturalAngle) {
    double cut = GetParam() / kDeg;
    BallSpec cue, object;
    cue.restitution = object.restitution = kElastic;
    object.x = static_cast<int>(std::lround(2 * R * std::sin(cut)));
    object.y = static_cast<int>(std::lround(2 * R * std::cos(cut))) + 20000;
    TestWorld w;
    w.Balls({cue, object});
    // A tip 2/5 of a radius above centre sets the ball rolling at once.
    ASSERT_EQ(w.StrikeSpeed(250000, 90.0, 0, -52429), POOL_OK);
    ASSERT_EQ(w.Ball(0).motion(), POOL_MOTION_ROLLING);
    ASSERT_TRUE(TickToFirstContact(w));
    ASSERT_EQ(w.Ball(0).motion(), POOL_MOTION_SLIDING);
    for (int i = 0; i < 600 && w.Ball(0).motion() == POOL_MOTION_SLIDING; ++i) w.Tick();
    BallState c = w.Ball(0);
    ASSERT_EQ(c.motion(), POOL_MOTION_ROLLING);
    double expected = std::atan(std::sin(cut) * std::cos(cut) / (std::sin(cut) * std::sin(cut) + 0.4)) * kDeg;
    EXPECT_NEAR(AngleBetween(c.vx(), c.vy(), 0.0, 1.0), expected, 2.0);
}

INSTANTIATE_TEST_SUITE_P(CutAngles, RollingCut, ::testing::Values(15.0, 30.0, 45.0, 60.0),
                         [](const auto& info) { return banked::testing::CaseName(info.param, "degrees"); });

TEST(HeadOn, StunShotWithPerfectRestitutionStopsTheCueBall) {
    BallSpec cue, object;
    cue.restitution = object.restitution = kElastic;
    object.y = 2 * R + 600;
    TestWorld w;
    w.Balls({cue, object});
    ASSERT_EQ(w.StrikeSpeed(250000, 90.0), POOL_OK);
    double before = w.Ball(0).speed();
    ASSERT_TRUE(TickToFirstContact(w));
    EXPECT_LT(w.Ball(0).speed(), 0.01 * before);
    EXPECT_NEAR(w.Ball(1).speed(), before, 0.02 * before);
}

// Head-on hits between balls of different restitution and mass. The pair's restitution is the
// mean of the two balls' (mixing by the product or taking either ball's alone would be caught),
// and momentum is exchanged by the masses: with m1 striking m2 at rest at speed v,
// v1' = (m1 - e m2) / (m1 + m2) v and v2' = (1 + e) m1 / (m1 + m2) v.
struct UnequalCase {
    const char* name;
    int cueMass, objectMass;
    int cueRestitution, objectRestitution;
};

class HeadOnUnequal : public ::testing::TestWithParam<UnequalCase> {};

TEST_P(HeadOnUnequal, SpeedsAfterTheContactFollowTheMeanRestitutionAndTheMasses) {
    const UnequalCase& c = GetParam();
    BallSpec cue, object;
    cue.mass = c.cueMass;
    object.mass = c.objectMass;
    cue.restitution = c.cueRestitution;
    object.restitution = c.objectRestitution;
    object.y = 2 * R + 600;  // close: the cue ball arrives sliding, the contact is a stun
    TestWorld w;
    w.Balls({cue, object});
    ASSERT_EQ(w.StrikeSpeed(250000, 90.0), POOL_OK);
    ASSERT_TRUE(TickToFirstContact(w));
    const Record& contact = w.Records().front();
    ASSERT_EQ(contact[POOL_COL_TYPE], POOL_CONTACT_BALL);
    const double v = contact[POOL_COL_VELAY];  // the cue ball's speed just before the contact
    ASSERT_GT(v, 200000.0);
    EXPECT_EQ(contact[POOL_COL_VELBY], 0);

    const double e = (c.cueRestitution + c.objectRestitution) / 2.0 / 65536.0;
    const double m1 = c.cueMass, m2 = c.objectMass;
    const double cueAfter = (m1 - e * m2) / (m1 + m2) * v;
    const double objectAfter = (1.0 + e) * m1 / (m1 + m2) * v;
    BallState cb = w.Ball(0), ob = w.Ball(1);
    EXPECT_NEAR(cb.vy(), cueAfter, 0.002 * v) << c.name;
    EXPECT_NEAR(ob.vy(), objectAfter, 0.002 * v) << c.name;
    EXPECT_EQ(cb.vx(), 0) << c.name;
    EXPECT_EQ(ob.vx(), 0) << c.name;
    EXPECT_NEAR(m1 * cb.vy() + m2 * ob.vy(), m1 * v, 0.002 * m1 * v) << c.name << ": momentum";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, HeadOnUnequal,
    ::testing::Values(
        // Equal masses: the object ball leaves at (1 + e) / 2, the cue ball follows at (1 - e) / 2.
        UnequalCase{"ElasticMeetsSoft", 170, 170, 65536, 52429},  // 1.0 and 0.8: e = 0.9
        UnequalCase{"SoftMeetsElastic", 170, 170, 52429, 65536},  // the same pair, either way round
        UnequalCase{"TwoLossyBalls", 170, 170, 58982, 32768},     // 0.9 and 0.5: e = 0.7
        UnequalCase{"DeadMeetsElastic", 170, 170, 0, 65536},      // 0 and 1: e = 0.5
        // A heavier ball: the light cue ball comes back off it; a heavy one runs on behind.
        UnequalCase{"HeavyObjectElastic", 170, 340, 65536, 65536},
        UnequalCase{"HeavyObjectLossy", 170, 510, 58982, 45875},  // 0.9 and 0.7: e = 0.8
        UnequalCase{"HeavyCueLossy", 340, 170, 58982, 45875}),
    [](const auto& info) { return info.param.name; });

struct SpinCase {
    const char* name;
    int spiny;
    int sign;  // where the cue ball ends relative to the contact: -1 drawn back, +1 followed
};

class DrawFollow : public ::testing::TestWithParam<SpinCase> {};

TEST_P(DrawFollow, VerticalSpinDecidesWhereTheCueBallGoes) {
    BallSpec cue, object;
    object.y = 2 * R + 30000;
    TestWorld w;
    w.Balls({cue, object});
    ASSERT_EQ(w.StrikeSpeed(400000, 90.0, 0, GetParam().spiny), POOL_OK);
    ASSERT_TRUE(TickToFirstContact(w));
    int contactY = w.Ball(0).y();
    w.RunToRest();
    int travel = w.Ball(0).y() - contactY;
    EXPECT_GT(travel * GetParam().sign, 4 * R) << GetParam().name << " travel " << travel;
    EXPECT_NEAR(w.Ball(0).x(), 0, 2);
}

INSTANTIATE_TEST_SUITE_P(Spins, DrawFollow,
                         ::testing::Values(SpinCase{"back spin draws", 65536, -1},
                                           SpinCase{"top spin follows", -65536, +1}),
                         [](const auto& info) { return info.param.spiny > 0 ? "Draw" : "Follow"; });

// Rebound of a ball struck at 60 degrees into a cushion along y = 30000, with side spin.
double ReboundVx(int spinx) {
    TestWorld w;
    w.Balls({BallSpec{}});
    w.Wall(0, -200000, 30000, 200000, 30000);
    w.StrikeSpeed(300000, 60.0, spinx, 0);
    for (int i = 0; i < 600; ++i) {
        w.Tick();
        if (!w.Records().empty() && w.Records()[0][POOL_COL_TYPE] == POOL_CONTACT_WALL) break;
    }
    EXPECT_LT(w.Ball(0).vy(), 0);  // bounced
    return w.Ball(0).vx();
}

TEST(Cushion, SideSpinTurnsTheReboundAngle) {
    double plain = ReboundVx(0);
    // Right of centre spins the ball anticlockwise seen from above: the cushion throws it on
    // along its run (to the right); left of centre checks it.
    double right = ReboundVx(40000);
    double left = ReboundVx(-40000);
    EXPECT_GT(right, plain * 1.05);
    EXPECT_LT(left, plain * 0.95);
}

TEST(Cushion, HeadOnRightSpinComesBackToTheRight) {
    TestWorld w;
    w.Balls({BallSpec{}});
    w.Wall(0, -200000, 30000, 200000, 30000);
    w.StrikeSpeed(300000, 90.0, 40000, 0);
    w.RunToRest();
    EXPECT_LT(w.Ball(0).y(), 30000 - R);
    EXPECT_GT(w.Ball(0).x(), 2 * R);
}

// Rotation locks keep the shown orientation from turning about a locked axis; they never change
// the ball's motion. A ball rolling along +y turns about x, one rolling along +x about y, and
// side spin turns it about z.
struct LockCase {
    const char* name;
    bool x, y, z, w;
    double heading;
    int side;  // cue-tip offset right of centre
    bool turns;
};

class RotationLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(RotationLock, LockedAxesDoNotTurnAndTheMotionIsUnchanged) {
    const LockCase& c = GetParam();
    TestWorld locked, free;
    for (TestWorld* w : {&locked, &free}) {
        w->Balls({BallSpec{}});
        ASSERT_EQ(w->StrikeSpeed(150000, c.heading, c.side, -52429), POOL_OK);
    }
    ASSERT_EQ(SetBallLockRotation(locked.h(), 0, c.x, c.y, c.z, c.w), POOL_OK);
    for (int tick = 0; tick < 30; ++tick) {
        locked.Tick();
        free.Tick();
    }
    double q[5] = {0, 0, 0, 0, 0};
    ASSERT_EQ(GetRotate(locked.h(), q), POOL_OK);
    const double turned = std::abs(q[2]) + std::abs(q[3]) + std::abs(q[4]);
    if (c.turns) {
        EXPECT_GT(turned, 0.05) << c.name;
    } else {
        EXPECT_EQ(q[1], 1.0) << c.name;
        EXPECT_EQ(turned, 0.0) << c.name;
    }
    EXPECT_EQ(locked.Ball(0).s, free.Ball(0).s) << c.name << ": the locks changed the motion";
}

INSTANTIATE_TEST_SUITE_P(
    Locks, RotationLock,
    ::testing::Values(LockCase{"None", false, false, false, false, 90.0, 0, true},
                      LockCase{"XStopsARollAlongY", true, false, false, false, 90.0, 0, false},
                      LockCase{"YLeavesARollAlongY", false, true, false, false, 90.0, 0, true},
                      LockCase{"YStopsARollAlongX", false, true, false, false, 0.0, 0, false},
                      LockCase{"XLeavesSideSpin", true, false, false, false, 90.0, 50000, true},
                      LockCase{"XAndZStopRollAndSideSpin", true, false, true, false, 90.0, 50000, false},
                      LockCase{"WFreezesEverything", false, false, false, true, 90.0, 50000, false}),
    [](const auto& info) { return std::string(info.param.name); });

double TotalEnergy(const TestWorld& w, int n) {
    double e = 0.0;
    for (int i = 0; i < n; ++i) {
        BallState b = w.Ball(i);
        if (!b.alive()) continue;
        double v2 = double(b.vx()) * b.vx() + double(b.vy()) * b.vy();
        double s2 =
            double(b.rollx()) * b.rollx() + double(b.rolly()) * b.rolly() + double(b.side()) * b.side();
        e += b.s[POOL_BALL_MASS] * (v2 + 0.4 * s2);
    }
    return e;
}

struct EnergyCase {
    const char* name;
    int spinx, spiny, restitution;
};

class Energy : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(Energy, NeverRisesAfterTheStrike) {
    // A boxed rack, broken hard with spin: every kind of contact happens.
    TestWorld w;
    std::vector<BallSpec> balls(1);
    balls[0].y = -60000;
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i <= row; ++i) {
            BallSpec b;
            b.x = (2 * i - row) * (R + 2);
            b.y = 20000 + row * 4030;
            balls.push_back(b);
        }
    }
    for (auto& b : balls) b.restitution = GetParam().restitution;
    w.Balls(balls);
    w.Wall(0, -40000, -80000, 40000, -80000);
    w.Wall(1, 40000, -80000, 40000, 80000);
    w.Wall(2, 40000, 80000, -40000, 80000);
    w.Wall(3, -40000, 80000, -40000, -80000);
    ASSERT_EQ(w.Strike(65536, 1200, 65536, GetParam().spinx, GetParam().spiny), POOL_OK);
    int n = static_cast<int>(balls.size());
    double last = TotalEnergy(w, n);
    for (int tick = 0; tick < 60 * 60; ++tick) {
        bool moving = w.Tick();
        double now = TotalEnergy(w, n);
        ASSERT_LE(now, last) << GetParam().name << " tick " << tick;
        last = now;
        if (!moving) break;
    }
    EXPECT_EQ(last, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Shots, Energy,
                         ::testing::Values(EnergyCase{"Plain", 0, 0, 62259},
                                           EnergyCase{"Draw", 0, 60000, 62259},
                                           EnergyCase{"Follow", 0, -60000, 62259},
                                           EnergyCase{"Side", 50000, 0, 62259},
                                           EnergyCase{"Elastic", -30000, -30000, 65536}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pool::test
