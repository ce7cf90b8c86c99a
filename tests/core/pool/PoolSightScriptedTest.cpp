// The aim sight against contacts the test writes itself (the scripted stand-in library): which
// record answers the sight and which later records of the same tick refine its directions.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/pool/PoolSightBall.h"
#include "tests/core/native/ScriptedWorld.h"

namespace banked::core {
namespace {

struct Contact {
    int type, idxA, idxB;
    int velAx = 0, velAy = 0;
    int velBx = 0, velBy = 0;
    int posAx = 0, posAy = 0;
};

struct Expected {
    int aimballIdx;
    int ghostx, ghosty;
    int cuex, cuey;
    int objectx, objecty;
};

struct RefineCase {
    const char* name;
    std::vector<Contact> contacts;  // the first tick's records, in order; none: the probe stops
    Expected expected;
};

void PrintTo(const RefineCase& c, std::ostream* os) { *os << c.name; }

// The scripted library answers GetBallInfo of ball i with slot k = 100 i + k: ball i's velocity is
// (100 i + 7, 100 i + 8) and its position (100 i + 1, 100 i + 2).
constexpr int VelX(int ball) { return 100 * ball + 7; }
constexpr int VelY(int ball) { return 100 * ball + 8; }

class SightRefinement : public ScriptedWorld, public ::testing::WithParamInterface<RefineCase> {};

TEST_P(SightRefinement, FirstContactAnswersAndTheRestOfItsTickRefines) {
    const RefineCase& c = GetParam();
    for (const Contact& k : c.contacts) {
        std::vector<std::int32_t> r(CollisionInfo::kInts, 0);
        r[0] = k.type;
        r[3] = k.idxA;
        r[4] = k.velAx;
        r[5] = k.velAy;
        r[6] = k.posAx;
        r[7] = k.posAy;
        r[8] = k.idxB;
        r[9] = k.velBx;
        r[10] = k.velBy;
        s_->records.insert(s_->records.end(), r.begin(), r.end());
    }
    if (c.contacts.empty()) s_->result = 0;  // at rest at once, touching nothing

    PoolSightBall sight;
    sight.pool = std::make_unique<PoolPhysics>(lib_.get());
    BallInfoList balls;
    for (int i = 0; i < 6; ++i) {
        balls.push_back(std::make_shared<BallInfo>());
        balls.back()->idx = i;
        balls.back()->alive = 1;
    }
    SightInfo info;
    info.aimx = 3;
    info.aimy = 4;
    info.directionAimballx = 999;  // stale, from an earlier sight
    sight.SightBall(balls, info);

    const Expected& e = c.expected;
    EXPECT_EQ(info.aimballIdx, e.aimballIdx);
    EXPECT_EQ(info.circleAimPosx, e.ghostx);
    EXPECT_EQ(info.circleAimPosy, e.ghosty);
    EXPECT_EQ(info.directionCueballx, e.cuex);
    EXPECT_EQ(info.directionCuebally, e.cuey);
    EXPECT_EQ(info.directionAimballx, e.objectx);
    EXPECT_EQ(info.directionAimbally, e.objecty);
    // The probe itself: the given aim at the probe's force, without spin.
    EXPECT_TRUE(Called("HitBall 1 " + std::to_string(PoolSightBall::kProbeForce) + " 3 4 0 0"));
}

constexpr int kBall = CollisionInfo::BallBall;
constexpr int kWall = CollisionInfo::BallWall;
constexpr int kHole = CollisionInfo::BallHole;

INSTANTIATE_TEST_SUITE_P(
    Cases, SightRefinement,
    ::testing::Values(
        RefineCase{"cushionFirst", {{kWall, 0, 3, 1, 2, 0, 0, 11, 12}}, {0, 11, 12, VelX(0), VelY(0), 0, 0}},
        RefineCase{"pocketFirst", {{kHole, 0, 1, 1, 2, 0, 0, 21, 22}}, {0, 21, 22, VelX(0), VelY(0), 0, 0}},
        RefineCase{"ballAlone",
                   {{kBall, 0, 3, 1, 2, 5, 6, 31, 32}},
                   {3, 31, 32, VelX(0), VelY(0), VelX(3), VelY(3)}},
        RefineCase{"laterContactsOfBothBalls",
                   {{kBall, 0, 3, 0, 0, 0, 0, 31, 32}, {kWall, 3, 2, 41, 42}, {kWall, 0, 1, 51, 52}},
                   {3, 31, 32, 51, 52, 41, 42}},
        RefineCase{"objectMetAsTheOtherBall",
                   {{kBall, 0, 3, 0, 0, 0, 0, 31, 32}, {kBall, 2, 3, 1, 1, 61, 62}},
                   {3, 31, 32, VelX(0), VelY(0), 61, 62}},
        RefineCase{"objectAsTheBallWinsOverAsTheOther",
                   {{kBall, 0, 3, 0, 0, 0, 0, 31, 32}, {kBall, 2, 3, 1, 1, 61, 62}, {kWall, 3, 0, 41, 42}},
                   {3, 31, 32, VelX(0), VelY(0), 41, 42}},
        RefineCase{"aCushionNumberedLikeTheObjectIsNotIt",
                   {{kBall, 0, 3, 0, 0, 0, 0, 31, 32}, {kWall, 4, 3, 1, 1, 71, 72}},
                   {3, 31, 32, VelX(0), VelY(0), VelX(3), VelY(3)}},
        RefineCase{"onlyTheFirstLaterCueContactCounts",
                   {{kBall, 0, 3, 0, 0, 0, 0, 31, 32}, {kWall, 0, 1, 51, 52}, {kWall, 0, 2, 53, 54}},
                   {3, 31, 32, 51, 52, VelX(3), VelY(3)}},
        RefineCase{"restWithoutContact", {}, {0, 1, 2, VelX(0), VelY(0), 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::core
